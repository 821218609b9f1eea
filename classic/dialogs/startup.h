#pragma once

// The classic organiser's start: what the login window `PDWD` works with, the hooks by which
// it hands over to the main window, and the windows it loads (`PDWD`, `TASKICO`).

#include "base/desktopservices.h"
#include "base/services.h"
#include "classic/core/classic_notebook.h"
#include "classic/dialogs/classicservices.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jx {

class PDWD;
class TASKICO;
struct TrayWindowContext;

// The main window installs these. `show` loads the main window when needed (its loading
// reads the notebook's path and may close the login window: use unloadLoginWindow, which defers
// the deletion), shows and enables it; `close` closes it when it is open; `closeFiles`
// closes every open file, the document's lock included ("all files are closed" before the
// login check and the create-new action). Without `show` a successful start ends the
// program with code 0.
struct MainWindowHooks {
    std::function<void()> show;
    std::function<void()> close;
    std::function<void()> closeFiles;
};

// What the login window `PDWD` is loaded with: the run's services and the start's own facts.
struct StartupContext : ClassicServices {
    explicit StartupContext(const ClassicServices& services) : ClassicServices(services) {}
    ClassicNotebook* notebook = nullptr; // the run's notebook, its command line and path
    std::string programFolder;           // for the help file's path
    std::string programName = "jotterix";
    std::string homepage; // offered by the version error
    MainWindowHooks mainWindow;
    // Loads the tray window hidden at the first start of a run; empty: no tray window.
    std::function<void()> loadTrayWindow;
    // The application's help file: the loading sets the path, nothing opens it.
    std::string helpFile;
};

// The start's two windows for one run: the login window, loaded again for every login, and
// the tray window, loaded hidden once and kept until the run ends. Both go with this object.
class StartupWindows {
public:
    explicit StartupWindows(StartupContext context);
    ~StartupWindows();
    StartupWindows(const StartupWindows&) = delete;
    StartupWindows& operator=(const StartupWindows&) = delete;

    StartupContext& context() { return context_; }
    // What the tray window is created with (the main window's hand-over fills it in).
    TrayWindowContext& trayContext();

    // "Load PDWD": creates the login window when it is not loaded and runs its loading,
    // which is the whole start-up. The window may be closed again when this returns.
    PDWD* loadLoginWindow();
    PDWD* loginWindow() const; // nullptr when not loaded
    void unloadLoginWindow();

    TASKICO& loadTrayWindow();
    TASKICO* trayWindow() const;
    void unloadTrayWindow();

private:
    StartupContext context_;
    std::unique_ptr<TrayWindowContext> trayContext_;
    QPointer<PDWD> login_;
    QPointer<TASKICO> tray_;
};

} // namespace jx
