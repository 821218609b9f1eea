#include "base/shell.h"

namespace jx {
namespace {
LinkOpener* installed = nullptr;
} // namespace

void setLinkOpener(LinkOpener* opener) {
    installed = opener;
}
LinkOpener* linkOpener() {
    return installed;
}

void OpenLink(std::string_view target) {
    if (installed) installed->open(target);
}

} // namespace jx
