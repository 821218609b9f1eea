#pragma once

// Hands the start-up over to the main window: after a successful login the start-up's
// "show" hook creates MAIN (loading the document) or brings the loaded one forward.

#include <QPointer>
#include <memory>

#include "classic/core/classic_notebook.h"
#include "classic/folderimages/folderimagelist.h"
#include "platform/qtservices.h"

namespace jx {

class ClassicNotebook;
class GameLauncher;
class MAIN;
class StartupWindows;

// The main window's side of one run. It installs the start-up's main-window hooks and the
// tray window's context; each MAIN (one per run, again after a return from the tray)
// attaches to the run's notebook. The open MAIN goes with it.
class MainWindowStart {
public:
    explicit MainWindowStart(StartupWindows& start);
    ~MainWindowStart();
    MainWindowStart(const MainWindowStart&) = delete;
    MainWindowStart& operator=(const MainWindowStart&) = delete;

    // The loaded main window, or nullptr.
    MAIN* mainWindow() const;
    Document& document() { return notebook().document(); }
    // Loads MAIN when needed and brings it forward.
    void showMain();

private:
    void endProgram();
    const Clock& clock() const;
    ClassicNotebook& notebook() const;

    StartupWindows& start_;
    // The main image list's pictures, for the windows that show them outside the tree.
    FolderImageList images_{16};
    QtFileChooser chooser_;
    std::unique_ptr<GameLauncher> game_;
    QPointer<MAIN> main_;
};

} // namespace jx
