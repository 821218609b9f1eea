/*
 * Passes a link target to the desktop opener and discards whether it succeeded.
 */
#include "base/shell.h"

namespace jx {
void OpenLink(LinkOpener& opener, std::string_view target) {
    opener.open(target);
}

} // namespace jx
