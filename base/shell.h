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

// Hands the target to the shell; a target it cannot open is ignored.
void OpenLink(LinkOpener& opener, std::string_view target);

} // namespace jx
