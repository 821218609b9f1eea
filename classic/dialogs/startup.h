#pragma once

// The classic organiser's start: what the login window `PDWD` works with, the hooks by which
// it hands over to the main window, and the windows it loads (`PDWD`, `TASKICO`).

#include "base/desktopservices.h"
#include "base/services.h"
#include "classic/core/commandline.h"
#include "classic/core/document_model.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace jx {

class PDWD;
class QtTrayService;
class TASKICO;
struct TrayWindowContext;

struct StartupContext {
    RunState* run = nullptr;
    Prompter* prompter = nullptr;
    ProgramEnder* ender = nullptr;
    const Clock* clock = nullptr;
    RandomSource* random = nullptr;
    std::vector<std::string> args;   // the program's arguments, without its own name
    std::string defaultDocumentPath; // when the command line names none
    std::string programFolder;       // for the help file's path
    std::string programName = "jotterix";
    std::string homepage; // offered by the version error
    SoundPlayer* sound = nullptr;  // the reminder sound; nullptr: silence
    QtTrayService* tray = nullptr; // the tray icon's events and pictures
};

// The main window installs these. `show` loads the main window when needed (its loading
// reads `DocumentPath` and may close the login window: use unloadLoginWindow, which defers
// the deletion), shows and enables it; `close` closes it when it is open; `closeFiles`
// closes every open file, the document's lock included ("all files are closed" before the
// login check and the create-new action). Without `show` a successful start ends the
// program with code 0.
struct MainWindowHooks {
    std::function<void()> show;
    std::function<void()> close;
    std::function<void()> closeFiles;
};
void setMainWindowHooks(MainWindowHooks hooks);
const MainWindowHooks& mainWindowHooks();

// The context the program's login window is loaded with (set once in main).
void setStartupContext(StartupContext context);
StartupContext& startupContext();

// "Load PDWD": creates the login window when it is not loaded and runs its loading, which
// is the whole start-up. The window may be closed again when this returns.
PDWD* loadLoginWindow();
PDWD* loginWindow(); // nullptr when not loaded
void unloadLoginWindow();

// The tray window, loaded hidden once per run; it stays loaded until the program ends.
TASKICO& loadTrayWindow();
// What the tray window is created with (the main window's hand-over sets it).
void setTrayWindowContext(const TrayWindowContext& context);
TASKICO* trayWindow();
void unloadTrayWindow();

// The application's help file: the path is set, nothing opens it.
std::string& appHelpFile();

// The create-new action's file steps. A damaged document is moved aside in its folder
// ("<name>.damaged", then ".damaged.2", ...); nullopt when that fails. Paths are native.
std::optional<std::string> moveDamagedAside(const std::string& path);
// Creates `path` empty and deletes it again, proving a document can be made there. Never
// touches an existing file.
bool probeCreate(const std::string& path);

} // namespace jx
