#include "classic/dialogs/startup.h"

#include "classic/dialogs/pdwd.h"
#include "classic/dialogs/taskico.h"

#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jx {
namespace {

bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the flag: check, then rename (a tiny window, never our own race).
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

StartupWindows::StartupWindows(StartupContext context)
    : context_(std::move(context)), trayContext_(std::make_unique<TrayWindowContext>()) {
    if (!context_.loadTrayWindow) context_.loadTrayWindow = [this] { loadTrayWindow().hide(); };
}

StartupWindows::~StartupWindows() {
    delete login_.data();
    delete tray_.data();
}

TrayWindowContext& StartupWindows::trayContext() {
    return *trayContext_;
}

PDWD* StartupWindows::loadLoginWindow() {
    if (!login_) login_ = new PDWD(context_);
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

std::optional<std::string> moveDamagedAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        const std::string target =
            path + ".damaged" + (n == 1 ? std::string() : "." + std::to_string(n));
        if (renameNoReplace(path, target)) return target;
        if (errno != EEXIST) return std::nullopt; // the name was free: the rename itself failed
    }
    return std::nullopt;
}

bool probeCreate(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    return ::unlink(path.c_str()) == 0;
}

} // namespace jx
