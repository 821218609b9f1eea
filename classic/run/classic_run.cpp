#include "classic/run/classic_run.h"

#include <QCoreApplication>
#include <QTimer>
#include <memory>

#include "classic/core/reminders.h"
#include "classic/dialogs/pdwd.h"
#include "classic/dialogs/taskico.h"
#include "classic/game/ui/gamelauncher.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/codec.h"
#include "platform/qttray.h"

namespace jx {

ClassicRun::ClassicRun(StartupContext context)
    : context_(std::move(context)), trayContext_(std::make_unique<TrayWindowContext>(context_)),
      game_(std::make_unique<GameLauncher>(context_.keys, context_.random)) {
    context_.handOver = this;

    // The tray window serves the program's one notebook, with the main window open or not.
    TrayWindowContext& c = *trayContext_;
    c.run = &notebook().run();
    // In the tray the options window is gone; the program only went there with reminders on.
    c.remindersOn = [this] { return main_ ? main_->remindersChecked() : true; };
    c.schedulerPicture = [this] {
        const FolderTree& tree = notebook().document().tree;
        return tree.count() >= 2 ? images_.icon(tree.node(2).image) : QIcon();
    };
    c.nextReminder = [this](ReminderForce force, ReminderSecond second) {
        if (MAIN* m = main_) {
            m->NextReminder(force, second);
            return;
        }
        ClassicNotebook& n = notebook();
        NextReminder(force, second, {n.document().items, n.run(), clock(), true, trayWindow()});
    };
    // In the tray the notebook was let go: another copy may hold it now, or have changed it.
    // Coming back takes the login's checks, which open a notebook without a password at once
    // and refuse one held elsewhere, so that two copies never save over each other.
    c.showMain = [this] { loadLoginWindow(); };
    c.showLogin = [this] { loadLoginWindow(); };
    c.saveAndQuit = [this] {
        MAIN* m = main_;
        if (!m) {
            endProgram();
            return;
        }
        // A dialog over the main window holds an edit that no save can reach: the pop-up only
        // goes away (its button reads "Cancel"), the next reminder is planned as after
        // "Update", and the dialog gets the keys back with its edit as it was.
        if (m->dialogAbove()) {
            m->NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread);
            m->giveKeysToDialogAbove();
            return;
        }
        m->MOFSAVEQUIT_Click();
    };
    c.endProgram = [this] { endProgram(); };
}

ClassicRun::~ClassicRun() {
    context_.handOver = nullptr;
    delete main_.data();
    delete login_.data();
    delete tray_.data();
}

const Clock& ClassicRun::clock() const {
    return context_.notebook->services().clock;
}

ClassicNotebook& ClassicRun::notebook() const {
    return *context_.notebook;
}

PDWD* ClassicRun::loadLoginWindow() {
    if (!login_) login_ = new PDWD(context_);
    QPointer<PDWD> window = login_;
    window->load();
    return window.data();
}

PDWD* ClassicRun::loginWindow() const {
    return login_.data();
}

void ClassicRun::unloadLoginWindow() {
    if (login_) {
        login_->hide();
        login_->deleteLater(); // its own loading may still be on the stack
        login_ = nullptr;
    }
}

TASKICO& ClassicRun::loadTrayWindow() {
    if (!tray_) tray_ = new TASKICO(*trayContext_);
    return *tray_;
}

void ClassicRun::startTrayWindow() {
    loadTrayWindow().hide();
}

TASKICO* ClassicRun::trayWindow() const {
    return tray_.data();
}

void ClassicRun::unloadTrayWindow() {
    if (tray_) {
        // Its context may end before the deferred delete runs: no tick in between.
        tray_->TMX->stop();
        tray_->hide();
        tray_->deleteLater();
        tray_ = nullptr;
    }
}

MAIN* ClassicRun::mainWindow() const {
    return main_.data();
}

void ClassicRun::closeMainWindow() {
    if (MAIN* m = main_) m->unload();
}

void ClassicRun::endProgram() {
    // The game keeps its high score only through its own closing steps.
    game_->close();
    if (ProgramEnder* ender = context_.ender)
        ender->end(0);
    else
        QCoreApplication::exit(0);
}

void ClassicRun::showMainWindow() {
    if (MAIN* m = main_) {
        m->show();
        m->setEnabled(true);
        m->raise();
        m->activateWindow();
        return;
    }
    MainWindowServices services(notebook(), context_.keys, context_.links, context_.desktopEntries);
    services.ender = context_.ender;
    services.programFilePath = fsPath(QCoreApplication::applicationFilePath());
    services.homepage = context_.homepage;
    services.sound = context_.sound;
    services.printer = context_.printer;
    services.chooser = &chooser_;
    services.pictures = &images_;
    services.game = game_.get();
    services.reminderTray = [this] { return static_cast<ReminderTray*>(trayWindow()); };
    MainWindowCallbacks callbacks;
    callbacks.closeLoginWindow = [this] { unloadLoginWindow(); };
    callbacks.goToTray = [this] {
        unloadLoginWindow();
        // The tray window is what keeps the program reachable: it is there in every run.
        TASKICO& tray = loadTrayWindow();
        tray.MREST->setEnabled(true);
        tray.QTTI->setEnabled(true);
    };
    callbacks.trayAvailable = [this] { return context_.tray.available(); };
    auto* m = new MAIN(std::move(services), std::move(callbacks));
    m->setAttribute(Qt::WA_DeleteOnClose);
    main_ = m;
    m->Form_Load();
}

} // namespace jx
