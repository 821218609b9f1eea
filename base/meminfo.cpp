/*
 * Reads available physical memory from the Linux /proc/meminfo text and formats it in megabytes
 * into a template. ProcMemoryStatus loads the file and hands the text to parseMemAvailable. A
 * missing file or a malformed line gives 0 rather than an error.
 */
#include "base/desktopservices.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace jx {

std::uint64_t parseMemAvailable(std::string_view meminfo) {
    constexpr std::string_view key = "MemAvailable:";
    std::size_t pos = 0;
    // Each pass takes one line and moves pos past its newline; a last line without a newline ends
    // at the text's end.
    while (pos < meminfo.size()) {
        const std::size_t end = std::min(meminfo.find('\n', pos), meminfo.size());
        std::string_view line = meminfo.substr(pos, end - pos);
        pos = end + 1;
        if (line.substr(0, key.size()) != key) continue;
        line.remove_prefix(key.size());
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        std::uint64_t kib = 0;
        const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), kib);
        // Only the first MemAvailable line counts: if it has no number or no "kB" unit, the search
        // ends with 0. For "MemAvailable:  8000000 kB" the result is 8000000 * 1024 = 8192000000
        // bytes.
        if (ec != std::errc() || ptr == line.data()) return 0;
        std::string_view unit(ptr, static_cast<std::size_t>(line.data() + line.size() - ptr));
        while (!unit.empty() && unit.front() == ' ')
            unit.remove_prefix(1);
        if (unit.substr(0, 2) != "kB") return 0;
        return kib > UINT64_MAX / 1024 ? 0 : kib * 1024;
    }
    return 0;
}

// Whole megabytes, rounded down, replace only the first "$": 3221225472 bytes in "Free: $ MB"
// gives "Free: 3072 MB", and a template without "$" gets the number appended.
std::string freeMemoryText(std::string_view templateText, std::uint64_t bytes) {
    const std::string megabytes = std::to_string(bytes / 1024 / 1024);
    const std::size_t dollar = templateText.find('$');
    if (dollar == std::string_view::npos) return std::string(templateText) + megabytes;
    return std::string(templateText.substr(0, dollar)) + megabytes +
           std::string(templateText.substr(dollar + 1));
}

std::uint64_t ProcMemoryStatus::availablePhysical() const {
    std::ifstream in("/proc/meminfo");
    if (!in) return 0;
    std::ostringstream text;
    text << in.rdbuf();
    return parseMemAvailable(text.str());
}

} // namespace jx
