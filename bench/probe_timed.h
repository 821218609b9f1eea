#pragma once

// A step of a probe timed until the window has painted what it changed, with the minor page
// faults it took, and the line a probe prints for its benchmark.

#include <sys/resource.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <functional>

#include "bench/peak_memory.h"

namespace jx::bench {

inline long minorFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Timed {
    double ms = 0;
    long faults = 0;
};

inline Timed timed(const std::function<void()>& step) {
    const long faults = minorFaults();
    const auto start = std::chrono::steady_clock::now();
    step();
    QApplication::processEvents(); // the paint of the changed list
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - start).count(), minorFaults() - faults};
}

// The first time, the same again, and the peak resident memory in KiB, on one line.
inline void printFirstAndAgain(const Timed& first, const Timed& again) {
    std::printf("%.3f %ld %.3f %ld %ld\n", first.ms, first.faults, again.ms, again.faults,
                peakResidentKiB());
}

} // namespace jx::bench
