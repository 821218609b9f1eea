/*
 * Both TrayIconAdd forms fill one file-scope record and hand it to the service. TrayIconDelete
 * changes only that record's id, so window, icon and tip reach the service as the last add left
 * them. A delete therefore relies on an earlier add for the same window. trayIconData exposes the
 * record in that state.
 */
#include "base/tray.h"

#include <algorithm>

namespace jx {
namespace {
// Holds the struct's defaults until the first add; every later call writes into this one record.
TrayIconData record;
} // namespace

std::string_view TrayIconData::tipText() const {
    // A tip of 64 or more bytes has no NUL, so end is the array's end and the view covers all 64
    // bytes.
    const auto end = std::find(tip.begin(), tip.end(), '\0');
    return {tip.data(), static_cast<std::size_t>(end - tip.begin())};
}

const TrayIconData& trayIconData() {
    return record;
}

void TrayIconAdd(TrayService& service, std::uintptr_t window, std::uintptr_t icon,
                 std::string_view tip) {
    // The icon handle doubles as the id, so TrayIconDelete takes that same handle to remove this
    // icon.
    TrayIconAdd(service, window, icon, icon, tip);
}

void TrayIconAdd(TrayService& service, std::uintptr_t window, std::uintptr_t id,
                 std::uintptr_t icon, std::string_view tip) {
    record.size = 88;
    record.window = window;
    record.id = id;
    record.flags = 7;
    record.callbackMessage = 512;
    record.icon = icon;
    // tip & NUL, cut or blank-padded to the field: a tip of 64 or more keeps no NUL.
    record.tip.fill(' ');
    const std::size_t n = std::min(tip.size(), record.tip.size());
    std::copy_n(tip.begin(), n, record.tip.begin());
    if (n < record.tip.size()) record.tip[n] = '\0';
    service.add(record);
}

void TrayIconDelete(TrayService& service, std::uintptr_t id) {
    // Only the id is set; the service gets the window, flags and tip of the last add along with
    // it.
    record.id = id;
    service.remove(record);
}

} // namespace jx
