#pragma once

// Links through the desktop shell: web addresses, mail links and files open with the
// program the desktop associates with them.

#include <string>
#include <string_view>
#include <vector>

namespace jx {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // true when the desktop accepted the target.
    virtual bool open(std::string_view target) = 0;
};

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

// The opener `OpenLink` uses; nullptr (the default) opens nothing.
void setLinkOpener(LinkOpener* opener);
LinkOpener* linkOpener();

// Hands the target to the shell; a target it cannot open is ignored.
void OpenLink(std::string_view target);

} // namespace jx
