// The language-file reader on arbitrary bytes: the first byte picks the section asked for,
// the rest is the file; every line after the section is read to the end.

#include "classic/core/lang.h"
#include "classic/core/message.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string_view sections[] = {"",         "[Global]", "[MSGRun]",
                                                "[Common]", "[Login]",  "[MSGWork]"};
    if (size == 0) return 0;
    const std::string_view section = sections[data[0] % std::size(sections)];
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    if (jx::seekLangSection(in, section, jx::langHeaderLine())) {
        while (const auto line = jx::readLangLine(in))
            (void)jx::buildLangMessage(*line, "%#|", "#%|");
    }
    return 0;
}
