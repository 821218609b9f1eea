#pragma once

// The peak resident memory of this process since its start, in KiB, as the probes that run
// in a process of their own report it to their benchmark: the one the kernel reports for a
// child counts the parent's pages it was forked with.

#include <cstdlib>
#include <fstream>
#include <string>

namespace jx::bench {

inline long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:")) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

} // namespace jx::bench
