#pragma once

// The classic organiser's start: what the login window `PDWD` works with and the hooks by
// which it hands over to the run (the main window and the tray window).

#include "base/desktopservices.h"
#include "base/services.h"
#include "classic/core/classic_notebook.h"
#include "classic/dialogs/classicservices.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jx {

// What the login window hands over to: the run with its main and tray windows.
// `showMainWindow` loads the main window when needed (its loading reads the notebook's path
// and may close the login window, whose deletion is then deferred), shows and enables it;
// `closeMainWindow` closes it when it is open; `closeFiles` closes every open file, the
// document's lock included ("all files are closed" before the login check and the create-new
// action); `startTrayWindow` loads the tray window hidden at the first start of a run.
class LoginHandOver {
public:
    virtual void showMainWindow() = 0;
    virtual void closeMainWindow() = 0;
    virtual void closeFiles() = 0;
    virtual void startTrayWindow() = 0;

protected:
    ~LoginHandOver() = default;
};

// What the login window `PDWD` is loaded with: the run's services and the start's own facts.
struct StartupContext : ClassicServices {
    explicit StartupContext(const ClassicServices& services) : ClassicServices(services) {}
    ClassicNotebook* notebook = nullptr; // the run's notebook, its command line and path
    std::string programFolder;           // for the help file's path
    std::string programName = "jotterix";
    std::string homepage; // offered by the version error
    // Without it a successful start ends the program with code 0, and no tray window is loaded.
    LoginHandOver* handOver = nullptr;
    // The application's help file: the loading sets the path, nothing opens it.
    std::string helpFile;
};

} // namespace jx
