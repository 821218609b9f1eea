#pragma once

// One run of the classic organiser on the desktop: the login window `PDWD`, loaded again for
// every login, the tray window `TASKICO`, loaded hidden once and kept until the run ends, and
// the main window `MAIN`, created after a successful login and again after a return from the
// tray. Each MAIN attaches to the run's notebook; the run outlives every one of them.

#include <QPointer>
#include <memory>

#include "classic/core/classic_notebook.h"
#include "classic/dialogs/startup.h"
#include "classic/folderimages/folderimagelist.h"
#include "platform/qtservices.h"

namespace jx {

class GameLauncher;
class MAIN;
class PDWD;
class TASKICO;
struct TrayWindowContext;

class ClassicRun final : public LoginHandOver {
public:
    explicit ClassicRun(StartupContext context);
    ~ClassicRun();
    ClassicRun(const ClassicRun&) = delete;
    ClassicRun& operator=(const ClassicRun&) = delete;

    StartupContext& context() { return context_; }
    Document& document() { return notebook().document(); }

    // "Load PDWD": creates the login window when it is not loaded and runs its loading,
    // which is the whole start-up. The window may be closed again when this returns.
    PDWD* loadLoginWindow();
    PDWD* loginWindow() const; // nullptr when not loaded
    void unloadLoginWindow();

    TASKICO& loadTrayWindow();
    TASKICO* trayWindow() const;
    void unloadTrayWindow();

    // Loads MAIN when needed (its loading may close the login window) and brings it forward.
    void showMainWindow() override;
    // Closes the open MAIN without saving.
    void closeMainWindow() override;
    // The document's files are MAIN's: they close with it.
    void closeFiles() override {}
    void startTrayWindow() override;
    MAIN* mainWindow() const; // nullptr when not loaded

private:
    void endProgram();
    const Clock& clock() const;
    ClassicNotebook& notebook() const;

    StartupContext context_;
    std::unique_ptr<TrayWindowContext> trayContext_;
    // The main image list's pictures, for the windows that show them outside the tree.
    FolderImageList images_{16};
    QtFileChooser chooser_;
    std::unique_ptr<GameLauncher> game_;
    QPointer<PDWD> login_;
    QPointer<TASKICO> tray_;
    QPointer<MAIN> main_;
};

} // namespace jx
