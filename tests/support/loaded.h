#pragma once

// Whether this process has mapped a file whose path holds `fragment`: for the tests that keep
// costly libraries out of the start until they are used.

#include <fstream>
#include <string>
#include <string_view>

namespace jx {

inline bool libraryLoaded(std::string_view fragment) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace jx
