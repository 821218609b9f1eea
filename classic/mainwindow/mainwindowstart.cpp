#include "classic/mainwindow/mainwindowstart.h"

#include <QCoreApplication>
#include <memory>

#include "classic/core/message.h"
#include "classic/core/option_store.h"
#include "classic/core/reminders.h"
#include "classic/dialogs/startup.h"
#include "classic/dialogs/taskico.h"
#include "classic/folderimages/folderimagelist.h"
#include "classic/game/ui/gamelauncher.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/codec.h"
#include "platform/qtservices.h"

namespace jx {

MainWindowStart::MainWindowStart(StartupWindows& start)
    : start_(start),
      game_(std::make_unique<GameLauncher>(start.context().keys, start.context().random)) {
    StartupContext& ctx = start_.context();
    // The tray window serves the program's one notebook, with the main window open or not.
    TrayWindowContext& c = start_.trayContext();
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
        NextReminder(force, second,
                     {n.document().items, n.run(), clock(), true, start_.trayWindow()});
    };
    c.showMain = [this] { showMain(); };
    c.showLogin = [this] { start_.loadLoginWindow(); };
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

    ctx.mainWindow.show = [this] { showMain(); };
    ctx.mainWindow.close = [this] {
        if (MAIN* m = main_) m->unload();
    };
}

MainWindowStart::~MainWindowStart() {
    start_.context().mainWindow = {};
    delete main_.data();
}

MAIN* MainWindowStart::mainWindow() const {
    return main_.data();
}

const Clock& MainWindowStart::clock() const {
    return start_.context().notebook->services().clock;
}

ClassicNotebook& MainWindowStart::notebook() const {
    return *start_.context().notebook;
}

void MainWindowStart::endProgram() {
    // The game keeps its high score only through its own closing steps.
    game_->close();
    if (ProgramEnder* ender = start_.context().ender)
        ender->end(0);
    else
        QCoreApplication::exit(0);
}

void MainWindowStart::showMain() {
    if (MAIN* m = main_) {
        m->show();
        m->setEnabled(true);
        m->raise();
        m->activateWindow();
        return;
    }
    StartupContext& ctx = start_.context();
    MainWindowServices services(notebook(), ctx.keys, ctx.links);
    services.ender = ctx.ender;
    services.programFilePath = fsPath(QCoreApplication::applicationFilePath());
    services.homepage = ctx.homepage;
    services.sound = ctx.sound;
    services.chooser = &chooser_;
    services.pictures = &images_;
    services.game = game_.get();
    services.reminderTray = [this] { return static_cast<ReminderTray*>(start_.trayWindow()); };
    MainWindowCallbacks callbacks;
    callbacks.closeLoginWindow = [this] { start_.unloadLoginWindow(); };
    callbacks.goToTray = [this] {
        start_.unloadLoginWindow();
        // The tray window is what keeps the program reachable: it is there in every run.
        TASKICO& tray = start_.loadTrayWindow();
        tray.MREST->setEnabled(true);
        tray.QTTI->setEnabled(true);
    };
    auto* m = new MAIN(std::move(services), std::move(callbacks));
    m->setAttribute(Qt::WA_DeleteOnClose);
    main_ = m;
    m->Form_Load();
}

} // namespace jx
