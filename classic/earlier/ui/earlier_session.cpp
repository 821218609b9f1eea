#include "classic/earlier/ui/earlier_session.h"

#include "base/desktopservices.h"
#include "base/shell.h"
#include "base/text.h"
#include "classic/core/message.h"
#include "classic/core/startup.h"
#include "classic/earlier/earlier_commandline.h"
#include "classic/earlier/earlier_start.h"
#include "classic/earlier/ui/earlier_login_window.h"
#include "classic/earlier/ui/earlier_password_dialog.h"
#include "classic/earlier/ui/earlier_tray_window.h"
#include "platform/dialogabove.h"
#include "platform/qttray.h"
#include "platform/windowing.h"

#include <QCoreApplication>

namespace jx {

EarlierSession::EarlierSession(const Features& features, EarlierServices services,
                               std::vector<std::string> args, std::string defaultPath)
    : features_(features), services_(std::move(services)), args_(std::move(args)),
      defaultPath_(std::move(defaultPath)) {}

EarlierSession::~EarlierSession() {
    delete login_.data();
    delete password_.data();
    delete main_.data();
    delete tray_.data();
    // Windows closed earlier may still wait for their deletion; they hold the notebook.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int EarlierSession::ask(const EarlierMessage& message, std::string_view a, std::string_view b) {
    return LangMsgBox(services_.prompter, message.text, message.style, a, b);
}

void EarlierSession::start() {
    notebook_.path = earlierDocumentPath(features_.classic.commandLineRule, args_, defaultPath_);
    const bool loadsFirst =
        features_.classic.startupWindow == ClassicFeatures::StartupWindow::MainWindow;
    switch (checkDocument()) {
    case Check::Stopped:
        return;
    case Check::NewNotebook:
        return newNotebook();
    case Check::Login:
        return askLogin();
    case Check::Open:
        return loadsFirst ? openMainWindow() : loadAfterLogin();
    }
}

EarlierSession::Check EarlierSession::checkDocument() {
    const EarlierFormatRules rules = earlierFormatRules(features_);
    // The build whose main window starts reads the whole notebook before any login; the other
    // looks at the header, and reads the rest once the password is accepted.
    const bool loadsFirst =
        features_.classic.startupWindow == ClassicFeatures::StartupWindow::MainWindow;
    const std::string shown = pathAsText(notebook_.path);
    std::string createFailure; // why the last Yes made nothing: said when asking again
    const auto inUse = [&] {
        ask(earlierInUseMessage(), shown);
        end(ExitNoDocument);
        return Check::Stopped;
    };
    const auto inTheWay = [&] {
        ask(earlierInUseMessage(), claimInTheWayValue(shown, claim_.failure()));
        end(ExitNoDocument);
        return Check::Stopped;
    };
    for (;;) {
        // A folder, a pipe, an unreadable file: no notebook, and none is made over it.
        if (const DocumentPathCheck at = checkDocumentPath(notebook_.path);
            at.state == DocumentPathState::Unusable) {
            showUnusableDocument(services_.prompter, shown, at.reason);
            end(ExitNoDocument);
            return Check::Stopped;
        }
        // Two running copies would each write their own notebook over the other's: the path
        // is this run's from here, file or not, and a second copy is told before it asks
        // anything.
        const ClaimResult claim = claimPath();
        if (claim == ClaimResult::InTheWay) return inTheWay();
        if (claim == ClaimResult::HeldElsewhere || heldByAnotherCopy(notebook_.path, claim_))
            return inUse();
        EarlierDecoded doc;
        if (loadsFirst) {
            doc = loadEarlierDocument(notebook_.path, rules);
        } else if (FileByteSource source(notebook_.path); source.ok()) {
            doc.head = readEarlierHead(source, rules);
        } else {
            doc.head.result = EarlierRead::NotFound;
        }
        switch (earlierStartStep(doc.head)) {
        case EarlierStartStep::AskCreate:
            if (ask(earlierNotFoundMessage(), notFoundValue(shown, createFailure)) != AnswerYes) {
                end(ExitNoDocument);
                return Check::Stopped;
            }
            // Nothing is made at a path this run does not hold. Where no claim can be made,
            // nothing can be made either, and the make's own reason says why.
            if (const ClaimResult again = claimPath(); again == ClaimResult::HeldElsewhere) {
                return inUse();
            } else if (again == ClaimResult::InTheWay) {
                return inTheWay();
            } else if (probeCreate(notebook_.path, &createFailure)) {
                if (again == ClaimResult::Taken) return Check::NewNotebook;
                createFailure = claim_.failure();
            }
            continue; // nothing can be made there: asked again until the user says No
        case EarlierStartStep::AskReplace:
            if (ask(earlierRefusalMessage(EarlierRead::Corrupted), shown) != AnswerYes) {
                end(ExitNoDocument);
                return Check::Stopped;
            }
            // The damaged file is kept beside the new one, never destroyed, and stays as it is
            // until the new one has its password: a run left before then changes nothing.
            if (claimPath() == ClaimResult::Taken && damagedCopyCanBeMade(notebook_.path) &&
                temporaryCanBeMade(notebook_.path)) {
                replacesDamaged_ = true;
                return Check::NewNotebook;
            }
            return inUse();
        case EarlierStartStep::RefuseCurrent:
            if (ask(earlierRefusalMessage(EarlierRead::CurrentFormat),
                    versionText(doc.head.signature), services_.homepage) == AnswerYes)
                OpenLink(services_.links, services_.homepage);
            end(ExitNoDocument);
            return Check::Stopped;
        case EarlierStartStep::Login:
        case EarlierStartStep::Open:
            break;
        }
        if (!holdDocument(doc.head.signature)) return Check::Stopped;
        loginField_ = doc.head.header.passwordField;
        if (loadsFirst) takeEarlierDocument(notebook_, std::move(doc));
        return earlierFieldHasPassword(loginField_) ? Check::Login : Check::Open;
    }
}

bool EarlierSession::holdDocument(const DocumentHeaderBytes& head) {
    // Held from here to the end of the run, in the tray too: a second copy is refused at its
    // start, before either copy asks for the password. A notebook that cannot be written is
    // refused now, not at Quit, when all the work done in it would be lost.
    if (claimPath() != ClaimResult::Taken || !claim_.lockDocument(lock_, notebook_.path) ||
        !writeBackTest(notebook_.path, head) || !temporaryCanBeMade(notebook_.path)) {
        lock_.release();
        ask(earlierInUseMessage(), pathAsText(notebook_.path));
        end(ExitNoDocument);
        return false;
    }
    return true;
}

ClaimResult EarlierSession::claimPath() {
    // What a killed save or a killed copy of a damaged notebook left goes as the path is
    // taken, whatever the notebook itself is found to be.
    return claimNotebook(claim_, notebook_.path);
}

void EarlierSession::askLogin() {
    const bool loadsFirst =
        features_.classic.startupWindow == ClassicFeatures::StartupWindow::MainWindow;
    EarlierLoginWindow::Hooks hooks;
    hooks.accepts = [this](std::string_view typed) {
        return earlierPasswordAccepts(typed, loginField_);
    };
    hooks.loggedIn = [this, loadsFirst] {
        if (login_) login_->deleteLater();
        loadsFirst ? openMainWindow() : loadAfterLogin();
    };
    hooks.cancelled = [this] { end(ExitOk); };
    login_ = new EarlierLoginWindow(std::move(hooks));
    login_->showForPassword();
}

void EarlierSession::loadAfterLogin() {
    EarlierDecoded doc = loadEarlierDocument(notebook_.path, earlierFormatRules(features_));
    if (doc.head.result == EarlierRead::NotFound) {
        // Removed or moved since it was checked: the window opens with an empty tree, and
        // Quit writes what is made in it, under the password the run was opened with.
        const EarlierOptions options = notebook_.header.options;
        startNewEarlierNotebook(notebook_);
        notebook_.header.passwordField = loginField_;
        notebook_.header.options = options;
    } else if (doc.head.result == EarlierRead::Ok && doc.head.header.passwordField == loginField_) {
        takeEarlierDocument(notebook_, std::move(doc));
    } else {
        // The file is no longer the one the password was asked for: nothing of it is taken,
        // and since the notebook stays unloaded, nothing is ever written over it.
        std::string path = std::move(notebook_.path);
        notebook_ = EarlierNotebook{};
        notebook_.path = std::move(path);
        ask(earlierFieldChangedMessage(), pathAsText(notebook_.path));
    }
    openMainWindow();
}

void EarlierSession::newNotebook() {
    startNewEarlierNotebook(notebook_);
    EarlierPasswordDialog::Hooks hooks;
    hooks.accepted = [this](const std::string& field) {
        notebook_.header.passwordField = field;
        loginField_ = field;
        if (replacesDamaged_ && !replaceDamagedNotebook()) return;
        openMainWindow();
        // The window stays disabled until the user names the first folder, a top-level one.
        if (main_) main_->openFolderNameDialog(true);
    };
    hooks.lettersRefused = [this] { ask(earlierPasswordLettersMessage()); };
    password_ = new EarlierPasswordDialog(std::move(hooks), false);
    password_->show();
    password_->activateWindow();
}

bool EarlierSession::replaceDamagedNotebook() {
    replacesDamaged_ = false;
    // From here the file is a whole notebook again, whatever ends the run; a failed write
    // says so, and the copy stays for the write at Quit.
    if (!keepDamagedCopy(notebook_.path)) {
        ask(earlierInUseMessage(), pathAsText(notebook_.path));
        end(ExitNoDocument);
        return false;
    }
    privateOnSave_ = true;
    save();
    return true;
}

void EarlierSession::openMainWindow() {
    EarlierMainWindow::Hooks hooks;
    hooks.save = [this] { return save(); };
    hooks.quit = [this] { quit(); };
    // The window hides itself first; without a notification area the program ends instead.
    hooks.toTray = [this] { quit(); };
    hooks.trayMode = [this](bool) { toTray(); };
    hooks.password = [this] { changePassword(); };
    main_ = new EarlierMainWindow(features_, notebook_, services_.prompter, std::move(hooks));
    main_->setPrinter(services_.printer);
    main_->loadDocumentView();
    main_->show();
    main_->raise();
    main_->activateWindow();
    toTray(); // a notebook saved in tray mode opens in tray mode
}

void EarlierSession::changePassword() {
    if (password_) {
        giveKeysTo(password_);
        return;
    }
    EarlierPasswordDialog::Hooks hooks;
    // Held in memory until the notebook is written; a restore still compares with the file.
    hooks.accepted = [this](const std::string& field) {
        notebook_.header.passwordField = field;
        if (main_) main_->updatePasswordMark();
    };
    hooks.lettersRefused = [this] { ask(earlierPasswordLettersMessage()); };
    password_ = new EarlierPasswordDialog(std::move(hooks), true);
    // As every other dialog of the window: nothing else is done there until it is answered.
    openOverDisabledOpener(password_, main_);
    password_->show();
    password_->activateWindow();
}

void EarlierSession::closeMainWindow() {
    if (!main_) return;
    EarlierMainWindow* window = main_;
    main_ = nullptr;
    window->hide();
    window->deleteLater(); // it may be the caller
}

bool EarlierSession::save() {
    if (!notebook_.loaded) return true; // a refused load is never written over
    if (features_.classic.minimiseBeforeSaving && main_) main_->showMinimized();
    std::string error;
    SaveFileOptions options = services_.saveOptions;
    options.keepMode = !privateOnSave_;
    if (saveEarlierNotebook(notebook_, notebook_.path, features_, lock_, &error, options)) {
        claim_.holdSaved(lock_);
        loginField_ = notebook_.header.passwordField; // what a restore compares the file with
        privateOnSave_ = false;
        return true;
    }
    if (main_) main_->showNormal();
    ask(earlierSaveFailedMessage(), pathAsText(notebook_.path), error);
    return false;
}

bool EarlierSession::trayUsable() const {
    return features_.hasTrayMode && services_.tray.available();
}

void EarlierSession::quit() {
    // Without a notification area nobody could reach a program left in the tray.
    if (notebook_.header.options.taskBar && trayUsable()) return intoTray();
    end(ExitOk);
}

void EarlierSession::toTray() {
    if (!features_.hasTrayMode) return;
    if (!notebook_.header.options.taskBar) {
        if (tray_) tray_->unload();
        tray_ = nullptr;
        return;
    }
    if (tray_) return;
    EarlierTrayWindow::Hooks hooks;
    hooks.restore = [this] { restoreFromTray(); };
    hooks.close = [this] { closeToTray(); };
    hooks.disable = [this] { trayModeOff(); };
    hooks.exit = [this] { exitFromTray(); };
    tray_ = new EarlierTrayWindow(std::move(hooks), services_.tray);
}

void EarlierSession::intoTray() {
    toTray();
    // A password not yet confirmed goes with the window: one confirmed in the tray would be
    // read over by the restore, which takes the notebook anew from the file.
    if (password_) password_->close();
    closeMainWindow();
    if (tray_) tray_->enterTray();
}

void EarlierSession::restoreFromTray() {
    if (!tray_ || !tray_->inTray()) return;
    tray_->leaveTray();
    loadAfterLogin(); // the notebook read anew, no second login
}

void EarlierSession::closeToTray() {
    if (!main_ || !save()) return;
    intoTray();
}

void EarlierSession::trayModeOff() {
    notebook_.header.options.taskBar = false;
    if (main_) main_->setTrayMode(false);
    toTray();
}

void EarlierSession::exitFromTray() {
    // With the main window open, its closing writes the notebook first.
    if (main_ && !save()) return;
    end(ExitOk);
}

void EarlierSession::end(int code) {
    if (ended_) return;
    ended_ = true;
    closeMainWindow();
    if (login_) login_->deleteLater();
    if (tray_) tray_->unload();
    tray_ = nullptr;
    lock_.release();
    claim_.release();
    services_.ender.end(code);
}

} // namespace jx
