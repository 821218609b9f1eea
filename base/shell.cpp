#include "base/shell.h"

#include "base/installed.h"

namespace jx {
LinkOpener* linkOpener() {
    return Installed<LinkOpener>::current();
}

void OpenLink(std::string_view target) {
    if (LinkOpener* opener = linkOpener()) opener->open(target);
}

} // namespace jx
