#pragma once

// One run of an earlier classic build: the start (command line, the missing or damaged
// notebook, the login, the password set-up of a new notebook, the load), the main window
// with its save and quit hooks, the tray mode, and the end. Which windows come in which
// order follows the feature table.

#include "base/services.h"
#include "classic/core/document_file.h"
#include "classic/earlier/notebook.h"
#include "classic/earlier/ui/earlier_login_window.h"
#include "classic/earlier/ui/earlier_main_window.h"
#include "classic/earlier/ui/earlier_password_dialog.h"
#include "classic/earlier/ui/earlier_tray_window.h"
#include "variants/profile.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

namespace jx {

class LinkOpener;
class ProgramEnder;
class QtTrayService;

struct EarlierServices {
    Prompter& prompter;
    ProgramEnder& ender;
    QtTrayService& tray;    // the tray icon, its events and picture
    LinkOpener& links;      // the homepage the refusal offers
    std::string homepage{}; // offered by the refusal of a current notebook
    SaveFileOptions saveOptions{};
    PrintJobs* printer = nullptr; // where the main window prints; nullptr: it prints nothing
};

class EarlierSession : public QObject {
    Q_OBJECT
public:
    // `args` without the program's own name; paths are the file system's bytes.
    EarlierSession(const Features& features, EarlierServices services,
                   std::vector<std::string> args, std::string defaultPath);
    ~EarlierSession() override;

    // The start, up to the main window, the login window waiting, or the end.
    void start();

    // The main window's hooks, as it calls them.
    bool save();
    void quit();
    void toTray();

    EarlierNotebook& notebook() { return notebook_; }
    EarlierMainWindow* mainWindow() const { return main_; }
    EarlierLoginWindow* loginWindow() const { return login_; }
    EarlierPasswordDialog* passwordDialog() const { return password_; }
    EarlierTrayWindow* trayWindow() const { return tray_; }
    bool ended() const { return ended_; }

private:
    enum class Check { Open, Login, NewNotebook, Stopped };
    Check checkDocument();
    void askLogin();
    void loadAfterLogin();
    void newNotebook();
    // The new notebook got its password: the damaged file it replaces is kept beside it, and
    // the new one written. False when the program ends instead.
    bool replaceDamagedNotebook();
    void changePassword();
    void openMainWindow();
    void closeMainWindow();
    bool holdDocument(const DocumentHeaderBytes& head);
    ClaimResult claimPath();
    bool trayUsable() const;
    void intoTray();
    void restoreFromTray();
    void closeToTray();
    void trayModeOff();
    void exitFromTray();
    void end(int code);
    int ask(const EarlierMessage& message, std::string_view a = {}, std::string_view b = {});

    Features features_;
    EarlierServices services_;
    std::vector<std::string> args_;
    std::string defaultPath_;
    EarlierNotebook notebook_;
    std::string loginField_; // the password field the login accepted
    NotebookClaim claim_;    // the path is this run's from its start to its end, tray included
    DocumentFileLock lock_;
    QPointer<EarlierMainWindow> main_;
    QPointer<EarlierLoginWindow> login_;
    QPointer<EarlierPasswordDialog> password_;
    QPointer<EarlierTrayWindow> tray_;
    bool ended_ = false;
    bool replacesDamaged_ = false; // the new notebook is to take a damaged file's place
    // The file at the path is not this notebook's (a damaged one it replaces): the next save
    // makes the notebook private instead of taking that file's permissions.
    bool privateOnSave_ = false;
};

} // namespace jx
