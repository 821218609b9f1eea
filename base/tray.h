#pragma once

// The notification-area icon pair `TrayIconAdd` / `TrayIconDelete` and the record they share.
// Handles are opaque numbers: the window that receives the icon's mouse events and the icon
// picture, which also identifies the icon.

#include <array>
#include <cstdint>
#include <string_view>

namespace jx {

// Mouse events arrive as these codes, as the tray of origin numbered them.
enum TrayMouse : int {
    TrayMouseMove = 512,
    TrayLeftDown = 513,
    TrayLeftUp = 514,
    TrayLeftDouble = 515,
    TrayRightDown = 516,
    TrayRightUp = 517,
};

struct TrayIconData {
    std::uint32_t size = 88;
    std::uintptr_t window = 0;
    std::uintptr_t id = 0;
    std::uint32_t flags = 7; // callback message, icon and tip are valid
    std::uint32_t callbackMessage = 512;
    std::uintptr_t icon = 0;
    std::array<char, 64> tip{}; // tip text, NUL, blanks; cut to 64 characters

    // The tip up to its first NUL.
    std::string_view tipText() const;
};

class TrayService {
public:
    virtual ~TrayService() = default;
    virtual void add(const TrayIconData& data) = 0;
    virtual void remove(const TrayIconData& data) = 0;
};

// The one record both routines share, as the last call left it.
const TrayIconData& trayIconData();

void TrayIconAdd(TrayService& service, std::uintptr_t window, std::uintptr_t icon,
                 std::string_view tip);
// The earlier builds' form: the caller names the icon id.
void TrayIconAdd(TrayService& service, std::uintptr_t window, std::uintptr_t id,
                 std::uintptr_t icon, std::string_view tip);
// Removes the icon `id` of the window the last `TrayIconAdd` named.
void TrayIconDelete(TrayService& service, std::uintptr_t id);

} // namespace jx
