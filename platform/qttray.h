#pragma once

// The tray service on the desktop: one QSystemTrayIcon per added icon. A window registers
// the handler for its mouse codes and the pictures it adds; where the desktop has no tray,
// icons are kept but never shown, and the program must stay reachable through its windows.

#include "base/tray.h"

#include <QIcon>
#include <QObject>
#include <functional>
#include <map>
#include <memory>

class QSystemTrayIcon;

namespace jx {

class QtTrayService : public QObject, public TrayService {
public:
    using Handler = std::function<void(int mouseCode)>;

    QtTrayService();
    ~QtTrayService() override;

    // A stable handle for a window or picture object.
    static std::uintptr_t handleOf(const void* object) {
        return reinterpret_cast<std::uintptr_t>(object);
    }
    // Whether icons are shown now (a notification area may come and go): the desktop's
    // answer, or the one a test gives.
    bool available() const;
    void setAvailability(std::function<bool()> availability) {
        availability_ = std::move(availability);
    }

    void setHandler(std::uintptr_t window, Handler handler);
    void setPicture(std::uintptr_t icon, const QIcon& picture);

    void add(const TrayIconData& data) override;
    void remove(const TrayIconData& data) override;

    // The icon shown for (window, id); nullptr when there is none.
    QSystemTrayIcon* icon(std::uintptr_t window, std::uintptr_t id) const;
    // Delivers a mouse code as the tray would: for tests and for the tray's own signal.
    void deliver(std::uintptr_t window, int mouseCode) const;

private:
    std::function<bool()> availability_;
    std::map<std::uintptr_t, Handler> handlers_;
    std::map<std::uintptr_t, QIcon> pictures_;
    std::map<std::pair<std::uintptr_t, std::uintptr_t>, std::unique_ptr<QSystemTrayIcon>> icons_;
};

} // namespace jx
