/*
 * A hidden widget that owns the tray icon and its four-action menu. The session's hooks are wired
 * to the actions and always run queued, after the menu has returned. The icon is added in the
 * constructor and removed by detach, which runs from both unload and the destructor. enterTray and
 * leaveTray switch which actions are enabled, and Restore's enabled state also serves as the
 * in-tray flag that inTray reads.
 */
#include "classic/earlier/ui/earlier_tray_window.h"

#include "base/tray.h"
#include "classic/folderimages/folderimagelist.h"
#include "platform/qttray.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>

namespace jx {

EarlierTrayWindow::EarlierTrayWindow(Hooks hooks, QtTrayService& tray, QWidget* parent)
    : QWidget(parent), hooks_(std::move(hooks)), tray_(&tray) {
    setObjectName(QStringLiteral("TASKICO"));
    M14 = new QMenu(this);
    MREST = M14->addAction(QStringLiteral("Restore"));
    MHIDE = M14->addAction(QStringLiteral("Close"));
    DISBLE = M14->addAction(QStringLiteral("TaskBar"));
    DISBLE->setCheckable(true);
    DISBLE->setChecked(true);
    QTTI = M14->addAction(QStringLiteral("Exit"));
    // Restore starts disabled because the window is built while the main window is open, so
    // inTray() is false until enterTray.
    MREST->setEnabled(false);
    // Queued: each of these may delete this window, which must not happen inside its menu.
    const auto later = [this](const std::function<void()>& hook) {
        return [this, hook] {
            if (hook) QMetaObject::invokeMethod(this, hook, Qt::QueuedConnection);
        };
    };
    connect(MREST, &QAction::triggered, this, later(hooks_.restore));
    connect(MHIDE, &QAction::triggered, this, later(hooks_.close));
    connect(DISBLE, &QAction::triggered, this, later(hooks_.disable));
    connect(QTTI, &QAction::triggered, this, later(hooks_.exit));

    // The tray service sends mouse events for this window's handle to trayMouse; detach clears the
    // handler by passing an empty function.
    tray.setHandler(windowHandle(), [this](int code) { trayMouse(code); });
    tray.setPicture(iconHandle(), QApplication::windowIcon().isNull()
                                      ? QIcon(FolderImageList(16).pixmap(2))
                                      : QApplication::windowIcon());
    TrayIconAdd(tray, windowHandle(), iconHandle(), iconHandle(), "Animated TrayIcon");
    iconShown_ = true;
}

EarlierTrayWindow::~EarlierTrayWindow() {
    detach();
}

void EarlierTrayWindow::unload() {
    // The services may be gone by the time the deletion comes round.
    detach();
    deleteLater();
}

// The second call does nothing: removeIcon returns early once iconShown_ is false or tray_ is
// null, and setHandler is skipped once tray_ is null.
void EarlierTrayWindow::detach() {
    removeIcon();
    if (tray_) tray_->setHandler(windowHandle(), {});
    tray_ = nullptr;
}

void EarlierTrayWindow::removeIcon() {
    if (!iconShown_ || !tray_) return;
    iconShown_ = false;
    TrayIconDelete(*tray_, iconHandle());
}

std::uintptr_t EarlierTrayWindow::windowHandle() const {
    return QtTrayService::handleOf(this);
}

std::uintptr_t EarlierTrayWindow::iconHandle() const {
    // The icon's handle is taken from the menu, so setPicture, TrayIconAdd and TrayIconDelete all
    // key on M14.
    return QtTrayService::handleOf(M14);
}

void EarlierTrayWindow::enterTray() {
    MREST->setEnabled(true);
    MHIDE->setEnabled(false);
    DISBLE->setEnabled(false);
}

void EarlierTrayWindow::leaveTray() {
    MREST->setEnabled(false);
    MHIDE->setEnabled(true);
    DISBLE->setEnabled(true);
}

bool EarlierTrayWindow::inTray() const {
    return MREST->isEnabled();
}

void EarlierTrayWindow::trayMouse(int code) {
    // Only a released right button pops the menu, at the cursor position; every other code is
    // ignored.
    if (code == TrayRightUp) M14->popup(QCursor::pos());
}

} // namespace jx
