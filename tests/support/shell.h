#pragma once

// Double of the desktop shell's link opener.

#include "base/shell.h"

#include <string>
#include <string_view>
#include <vector>

namespace jx {

// Test double: remembers every target and answers `result`.
class RecordingLinkOpener : public LinkOpener {
public:
    std::vector<std::string> opened;
    bool result = true;
    bool open(std::string_view target) override {
        opened.emplace_back(target);
        return result;
    }
};

} // namespace jx
