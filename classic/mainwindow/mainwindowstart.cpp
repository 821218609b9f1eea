#include "classic/mainwindow/mainwindowstart.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <memory>

#include "classic/core/message.h"
#include "classic/core/option_store.h"
#include "classic/core/reminders.h"
#include "classic/dialogs/cpp_dialog.h"
#include "classic/dialogs/dnew.h"
#include "classic/dialogs/mnew.h"
#include "classic/dialogs/startup.h"
#include "classic/dialogs/taskico.h"
#include "classic/folderimages/folderimagelist.h"
#include "classic/game/ui/gamelauncher.h"
#include "classic/mainwindow/foldercommands.h"
#include "classic/mainwindow/mainitemviews.h"
#include "classic/mainwindow/mainreminders.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/codec.h"
#include "platform/qtservices.h"

namespace jx {

// The search, preview, print, clip-list and file commands live in MainItemViews; the
// window's procedures and menu entries of those names reach them from here.
void attachItemViews(MAIN& m, Prompter& prompter, const ItemViewsKit& kit) {
    auto views = std::make_shared<MainItemViews>(m, kit.chooser, prompter);
    m.hooks.itemSearch = [views](int mode) { views->views().ItemSearch(mode); };
    m.hooks.preSave = [views](int kind) { return views->views().PreSave(kind); };
    m.hooks.prevList = [views](int mode, const std::string& key) {
        views->views().PrevList(mode, key);
    };
    FolderCommands& commands = m.folderCommands();
    commands.PreFolder = [views](int mode, const std::string& key) {
        views->views().PreFolder(mode, key);
    };
    views->hooks.MCNFOLDER_Click = [&commands] { commands.MCNFOLDER_Click(); };
    // The hidden word: the game enables MAIN again however it closes, and goes with MAIN.
    if (GameLauncher* game = kit.game) {
        views->hooks.showGame = [game, main = QPointer<MAIN>(&m)] {
            return game->open(
                [main] {
                    if (main) main->setMainWindowEnabled(true);
                },
                main);
        };
        m.hooks.beforeDestroy = [game] { game->close(); };
    }
    // Copy to folder, from the item menu and the folder menu: the destination dialog.
    auto destination = [&m] {
        DestinationDialogContext c;
        c.document = &m.document();
        c.main = &m;
        c.showStatusBar = m.layoutChecked(ShowStatusBar);
        c.copyNotes = [&m](const std::string& to, bool move) { return m.CopyNotes(to, move); };
        c.copyNodes = [&m](const std::string& from, const std::string& to, bool move) {
            return m.CopyNodes(from, to, move);
        };
        return c;
    };
    commands.openItemDestinationDialog = [destination] { CPP::openForItems(destination()); };
    commands.openFolderDestinationDialog = [destination](const std::string& key) {
        CPP::openForFolder(destination(), key);
    };
    views->hooks.showFolderCopyDialog = [&commands](const std::string& key) {
        commands.openFolderDestinationDialog(key);
    };
    // Add and Edit in the scheduler folder: the reminder editor.
    commands.openReminderEditor = [&m](int storePosition) {
        const LocalTime now = m.clock().now();
        ReminderEditorContext c;
        c.document = &m.document();
        c.run = &m.run();
        c.main = &m;
        c.lastSelectedRow = [&m] {
            const std::vector<int> rows = m.selectedStorePositions();
            return rows.empty() ? 0 : rows.back();
        };
        c.refresh = [&m] { m.DoReFresh(); };
        c.nextReminder = [&m] { m.NextReminder(0, 0); };
        c.today = {now.year, now.month, now.day};
        if (storePosition > 0)
            DNEW::openForEdit(std::move(c), m.document().items.at(storePosition));
        else
            DNEW::openForNew(std::move(c), reminderPickerToday(now.year, now.month, now.day,
                                                               m.behaviourChecked(ReverseDate)));
    };
    // The folder menu's icon entry: the folder-icon dialog.
    views->hooks.showFolderIconDialog = [&m, images = &kit.images] {
        m.setEnabled(false);
        QPointer<MAIN> main(&m);
        MNEW::open({&m.document().tree, &m.run().DefaultFolderIcon, images,
                    [main] {
                        if (main) main->syncTree();
                    },
                    [main] {
                        if (main) main->setEnabled(true);
                    },
                    &m});
    };
    using Command = void (ItemViews::*)();
    const std::pair<QAction*, Command> entries[] = {
        {m.MCNCUT, &ItemViews::MCNCUT_Click},
        {m.MCNCOPY, &ItemViews::MCNCOPY_Click},
        {m.MNDEXPORT, &ItemViews::MNDEXPORT_Click},
        {m.MCNPASTE, &ItemViews::MCNPASTE_Click},
        {m.MNDIMPORT, &ItemViews::MNDIMPORT_Click},
        {m.MCNJOTTERIX, &ItemViews::MCNJOTTERIX_Click},
        {m.MNDPRINT, &ItemViews::MNDPRINT_Click},
        {m.MNDTXT, &ItemViews::MNDTXT_Click},
        {m.MCFCUT, &ItemViews::MCFCUT_Click},
        {m.MCFCOPY, &ItemViews::MCFCOPY_Click},
        {m.MCFPASTE, &ItemViews::MCFPASTE_Click},
        {m.MCFFOLDER, &ItemViews::MCFFOLDER_Click},
        {m.MCFCOLLECT, &ItemViews::MCFCOLLECT_Click},
        {m.MCFJOTTERIX, &ItemViews::MCFJOTTERIX_Click},
        {m.MFMPREVIEW, &ItemViews::MFMPREVIEW_Click},
        {m.MFMBROWSE, &ItemViews::MFMBROWSE_Click},
        {m.MFMCHANGEICON, &ItemViews::MFMCHANGEICON_Click},
        {m.MFMPRINT, &ItemViews::MFMPRINT_Click},
        {m.MFMTXT, &ItemViews::MFMTXT_Click},
        {m.MFMIMPORT, &ItemViews::MFMIMPORT_Click},
        {m.MFMEXPORT, &ItemViews::MFMEXPORT_Click},
    };
    for (const auto& [action, command] : entries)
        QObject::connect(action, &QAction::triggered, &m,
                         [views, command] { (views->views().*command)(); });
    QObject::connect(m.CALCTEXT, &QLineEdit::textChanged, &m,
                     [&m](const QString& term) { m.CALCSUME->setText(calcBarResult(term)); });
}

MainWindowStart::MainWindowStart(StartupWindows& start)
    : start_(start),
      game_(std::make_unique<GameLauncher>(start.context().keys, start.context().random)) {
    StartupContext& ctx = start_.context();
    // The tray window serves the program's one notebook, with the main window open or not.
    TrayWindowContext& c = start_.trayContext();
    c.run = ctx.run;
    // In the tray the options window is gone; the program only went there with reminders on.
    c.remindersOn = [this] { return main_ ? main_->remindersChecked() : true; };
    c.schedulerPicture = [this] {
        const FolderTree& tree = document_.tree;
        return tree.count() >= 2 ? images_.icon(tree.node(2).image) : QIcon();
    };
    c.nextReminder = [this](int force, int second) {
        if (MAIN* m = main_) {
            m->NextReminder(force, second);
            return;
        }
        if (RunState* run = start_.context().run)
            NextReminder(force, second,
                         {document_.items, *run, clock(), true, start_.trayWindow()});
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
            m->NextReminder(0, 0);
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
    return start_.context().clock;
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
    Prompter& prompter = ctx.prompter;
    MainWindowServices services{document_,  *ctx.run, prompter, clock(),
                                ctx.random, ctx.keys, ctx.links};
    services.ender = ctx.ender;
    services.commandLine = parseCommandLine(ctx.args);
    services.programFilePath = fsPath(QCoreApplication::applicationFilePath());
    services.homepage = ctx.homepage;
    services.sound = ctx.sound;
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
    attachItemViews(*m, prompter, {chooser_, images_, game_.get()});
    attachReminders(*m, clock(),
                    [this] { return static_cast<ReminderTray*>(start_.trayWindow()); });
    main_ = m;
    m->Form_Load();
}

} // namespace jx
