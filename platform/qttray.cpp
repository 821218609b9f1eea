/*
 * Keeps one QSystemTrayIcon for each (window, id) pair: it is made at the pair's first add and
 * destroyed by remove. Handlers and pictures are registered by handle beforehand, and add only
 * looks them up. Tray activations come back through deliver as mouse codes to the window's
 * handler.
 */
#include "platform/qttray.h"

#include "platform/codec.h"

#include <QSystemTrayIcon>

namespace jx {

QtTrayService::QtTrayService() = default;
QtTrayService::~QtTrayService() = default;

bool QtTrayService::available() const {
    return availability_ ? availability_() : QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayService::setHandler(std::uintptr_t window, Handler handler) {
    handlers_[window] = std::move(handler);
}

void QtTrayService::setPicture(std::uintptr_t icon, const QIcon& picture) {
    pictures_[icon] = picture;
}

void QtTrayService::add(const TrayIconData& data) {
    // operator[] creates an empty slot for a new pair, so a repeated add reuses the icon and only
    // refreshes its picture and tip.
    auto& slot = icons_[{data.window, data.id}];
    if (!slot) {
        slot = std::make_unique<QSystemTrayIcon>();
        const std::uintptr_t window = data.window;
        connect(slot.get(), &QSystemTrayIcon::activated, this,
                [this, window](QSystemTrayIcon::ActivationReason reason) {
                    switch (reason) {
                    case QSystemTrayIcon::Trigger:
                        deliver(window, TrayLeftUp);
                        break;
                    case QSystemTrayIcon::DoubleClick:
                        deliver(window, TrayLeftDouble);
                        break;
                    case QSystemTrayIcon::Context:
                        deliver(window, TrayRightUp);
                        break;
                    // Other reasons, such as a middle click, deliver nothing.
                    default:
                        break;
                    }
                });
    }
    const auto picture = pictures_.find(data.icon);
    // A picture never given to setPicture shows as an empty icon.
    slot->setIcon(picture != pictures_.end() ? picture->second : QIcon());
    // The tip field ends in a NUL on the desktop of origin: 63 characters show at most.
    slot->setToolTip(toQt(data.tipText().substr(0, data.tip.size() - 1)).trimmed());
    slot->show();
}

void QtTrayService::remove(const TrayIconData& data) {
    // Destroying the icon takes it off the tray and ends its signal connection; erasing a pair
    // that was never added does nothing.
    icons_.erase({data.window, data.id});
}

QSystemTrayIcon* QtTrayService::icon(std::uintptr_t window, std::uintptr_t id) const {
    const auto it = icons_.find({window, id});
    return it == icons_.end() ? nullptr : it->second.get();
}

void QtTrayService::deliver(std::uintptr_t window, int mouseCode) const {
    const auto it = handlers_.find(window);
    // A window with no handler, or with an empty one, drops the code.
    if (it != handlers_.end() && it->second) it->second(mouseCode);
}

} // namespace jx
