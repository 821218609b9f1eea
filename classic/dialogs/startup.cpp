#include "classic/dialogs/startup.h"

#include "classic/dialogs/pdwd.h"
#include "classic/dialogs/taskico.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jx {
namespace {

MainWindowHooks hooks;
StartupContext context;
QPointer<PDWD> login;
QPointer<TASKICO> tray;
TrayWindowContext trayContext;

// Windows without a parent: deleted when the application goes, at the latest.
void deleteWindowsAtExit() {
    delete login.data();
    delete tray.data();
}

void registerCleanup() {
    static bool done = false;
    if (!done) {
        qAddPostRoutine(deleteWindowsAtExit);
        done = true;
    }
}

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

void setMainWindowHooks(MainWindowHooks h) {
    hooks = std::move(h);
}
const MainWindowHooks& mainWindowHooks() {
    return hooks;
}

void setStartupContext(StartupContext c) {
    context = std::move(c);
}
StartupContext& startupContext() {
    return context;
}

PDWD* loadLoginWindow() {
    registerCleanup();
    if (!login) login = new PDWD(context);
    QPointer<PDWD> window = login;
    window->load();
    return window.data();
}

PDWD* loginWindow() {
    return login.data();
}

void unloadLoginWindow() {
    if (login) {
        login->hide();
        login->deleteLater(); // its own loading may still be on the stack
        login = nullptr;
    }
}

TASKICO& loadTrayWindow() {
    registerCleanup();
    if (!tray) tray = new TASKICO(trayContext);
    return *tray;
}

void setTrayWindowContext(const TrayWindowContext& c) {
    trayContext = c;
}

TASKICO* trayWindow() {
    return tray.data();
}

void unloadTrayWindow() {
    if (tray) {
        // Its context may end before the deferred delete runs: no tick in between.
        tray->TMX->stop();
        tray->hide();
        tray->deleteLater();
        tray = nullptr;
    }
}

std::string& appHelpFile() {
    static std::string path;
    return path;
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
