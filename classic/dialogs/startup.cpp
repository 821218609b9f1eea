/*
 * Owns the run's login window and tray window, creating each on first request and keeping it
 * behind a QPointer so a window that is already destroyed reads as null. Unloading hides a window
 * and defers its deletion, while the destructor deletes whatever is still alive at once.
 */
#include "classic/dialogs/startup.h"

#include "classic/dialogs/pdwd.h"
#include "classic/dialogs/taskico.h"

#include <QTimer>

namespace jx {
StartupWindows::StartupWindows(StartupContext context)
    : context_(std::move(context)), trayContext_(std::make_unique<TrayWindowContext>(context_)) {
    // The default hook creates the tray window hidden; it captures this, so it must not run after
    // this object is gone.
    if (!context_.loadTrayWindow) context_.loadTrayWindow = [this] { loadTrayWindow().hide(); };
}

StartupWindows::~StartupWindows() {
    // Deleting a null QPointer's data is a no-op, so windows already unloaded are skipped.
    delete login_.data();
    delete tray_.data();
}

TrayWindowContext& StartupWindows::trayContext() {
    return *trayContext_;
}

PDWD* StartupWindows::loadLoginWindow() {
    if (!login_) login_ = new PDWD(context_);
    // The window is re-read through a QPointer after load(), so null is returned if loading
    // destroyed it.
    QPointer<PDWD> window = login_;
    window->load();
    return window.data();
}

PDWD* StartupWindows::loginWindow() const {
    return login_.data();
}

void StartupWindows::unloadLoginWindow() {
    if (login_) {
        login_->hide();
        login_->deleteLater(); // its own loading may still be on the stack
        login_ = nullptr;
    }
}

TASKICO& StartupWindows::loadTrayWindow() {
    if (!tray_) tray_ = new TASKICO(*trayContext_);
    return *tray_;
}

TASKICO* StartupWindows::trayWindow() const {
    return tray_.data();
}

void StartupWindows::unloadTrayWindow() {
    if (tray_) {
        // Its context may end before the deferred delete runs: no tick in between.
        tray_->TMX->stop();
        tray_->hide();
        tray_->deleteLater();
        tray_ = nullptr;
    }
}

} // namespace jx
