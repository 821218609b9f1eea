#pragma once

// A benchmark whose every iteration is a probe program in a process of its own that prints the
// first time of a step in ms, its minor page faults, the same for the step again warm, and its
// peak resident memory in KiB, then any further figure. The first time is the iteration's;
// the rest stand beside it as counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "bench/probe_run.h"

namespace jx::bench {

// extra: the counter of the probe's sixth figure, averaged and set only where it is above 0.
inline void firstAndAgain(benchmark::State& state, const char* program,
                          const std::vector<std::string>& args, const char* extra = nullptr) {
    double firstFaults = 0, again = 0, againFaults = 0, peak = 0, extraTotal = 0;
    for (auto _ : state) {
        const ProbeRun run = runProbe(program, args);
        std::istringstream out(run.out);
        double firstMs = 0, firstF = 0, againMs = 0, againF = 0, peakKiB = 0;
        if (!run.ok || !(out >> firstMs >> firstF >> againMs >> againF >> peakKiB)) {
            state.SkipWithError("the probe did not finish");
            break;
        }
        double more = 0;
        if (extra && out >> more) extraTotal += more;
        state.SetIterationTime(firstMs / 1e3);
        firstFaults += firstF;
        again += againMs;
        againFaults += againF;
        peak = std::max(peak, peakKiB / 1024.0);
    }
    const auto runs =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["minflt"] = firstFaults / runs;
    state.counters["again_ms"] = again / runs;
    state.counters["again_minflt"] = againFaults / runs;
    state.counters["peak_rss_MiB"] = peak;
    if (extra && extraTotal > 0) state.counters[extra] = extraTotal / runs;
}

} // namespace jx::bench

// A command of a selection probe over a whole folder of 32,768 and of 65,535 items: the probe
// takes the command and the number of items.
#define JX_PROBE_SELECTION(name, program, command)                                                 \
    void name(benchmark::State& state) {                                                           \
        jx::bench::firstAndAgain(state, program, {command, std::to_string(state.range(0))});       \
    }                                                                                              \
    BENCHMARK(name)                                                                                \
        ->Arg(32768)                                                                               \
        ->Arg(65535)                                                                               \
        ->UseManualTime()                                                                          \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(3)                                                                            \
        ->Repetitions(3)
