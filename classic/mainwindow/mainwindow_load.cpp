// MAIN: loading, closing, and the file, options and pop-up menu commands.

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

#include "base/registry.h"
#include "base/shell.h"
#include "base/text.h"
#include "classic/core/lang.h"
#include "classic/core/message.h"
#include "classic/core/search.h"
#include "classic/core/textfiles.h"
#include "classic/dialogs/info.h"
#include "classic/mainwindow/foldercommands.h"
#include "classic/mainwindow/folderlabeledit.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainitemviews.h"
#include "classic/mainwindow/mainwindow.h"
#include "classic/mainwindow/previewdoc.h"
#include "classic/mainwindow/splitterbar.h"
#include "platform/codec.h"
#include "platform/windowing.h"
#include "second/calc/calc.h"
#include "variants/maker.h"

namespace jx {

namespace {

constexpr int kDesignWidth = 9600, kDesignHeight = 7200; // twips
// Work that no step of the start waits for runs this long after the window is up.
constexpr int kAfterStartMs = 300;

void setCaption(QObject* target, const QString& text) {
    if (auto* a = qobject_cast<QAction*>(target)) {
        const QString old = a->text();
        const int tab = old.indexOf('\t');
        a->setText(tab >= 0 ? text + old.mid(tab) : text);
    } else if (auto* m = qobject_cast<QMenu*>(target)) {
        m->setTitle(text);
    } else if (auto* b = qobject_cast<QPushButton*>(target)) {
        b->setText(text);
    } else if (auto* l = qobject_cast<QLabel*>(target)) {
        l->setText(text);
    }
}

// A folder name still being typed counts, as it does when its editor loses the focus.
void finishLabelEdit(MAIN& main) {
    FolderLabelEdit& edit = main.folderCommands().labelEdit();
    if (!edit.labelEditor()) return;
    edit.endLabelEdit(true);
    QCoreApplication::processEvents(); // the rename runs once the editor has closed
}

QString versionLine() {
    return toQt(statusVersionText(ClassicProgramVersion.major, ClassicProgramVersion.minor,
                                  ClassicProgramVersion.revision));
}

// The language icon sits beside the language file: the program's name and ".ICO".
std::string languageIconPath() {
    const std::string& language = langFile().path();
    if (language.empty()) return {};
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const qsizetype dot = name.indexOf('.');
    return (QFileInfo(QString::fromStdString(language)).absolutePath() + '/' +
            (dot < 0 ? name : name.left(dot)) + ".ICO")
        .toStdString();
}

} // namespace

void MAIN::applyLanguageTexts() {
    struct Row {
        int line;
        std::vector<QObject*> controls;
    };
    struct Section {
        std::string_view name;
        std::vector<Row> rows;
    };
    const Section sections[] = {
        {"[Main]", {{1, {PRETITLE}}, {2, {SXA}}, {3, {SXF}}}},
        {"[Common]",
         {{3, {MFLADD, MADD, MNTADD, SADD}},
          {4, {MFLRENAME, MED, MNTEDIT, chg}},
          {5, {MCFMENU, CPM, MCNMENU, CPY}},
          {6, {MFMMORE, OPTT, MNDMENU, NTMORE}},
          {7, {MFLREMOVE, MREM, MNTREMOVE, SREM}}}},
        {"[MMCopy]",
         {{1, {MCFCUT, MCNCUT}},
          {2, {MCFCOPY, MCNCOPY}},
          {3, {MCFPASTE, MCNPASTE}},
          {4, {MCFFOLDER, MCNFOLDER}},
          {5, {MCFJOTTERIX, MCNJOTTERIX}},
          {6, {MCFCOLLECT, MCNCOLLECT}}}},
        {"[MMMore]",
         {{1, {MFMPRINT, MNDPRINT}},
          {2, {MFMTXT, MNDTXT}},
          {3, {MFMIMPORT, MNDIMPORT}},
          {4, {MFMEXPORT, MNDEXPORT}}}},
        {"[MMFolder]", {{1, {MFLMENU}}, {2, {MFMPREVIEW}}, {3, {MFMBROWSE}}, {4, {MFMCHANGEICON}}}},
        {"[MMItem]",
         {{1, {MNTMENU}},
          {2, {MNDSELECTALL}},
          {3, {MNDINVERTSELECTION}},
          {4, {MNDDETAILS}},
          {5, {MNDGOTO}},
          {6, {MNDCLEAR}}}},
        {"[MMOptions]",
         {{1, {MOPMENU, QIT}},
          {2, {MOPABOUT}},
          {3, {MOPHOMEPAGE}},
          {4, {MUSEPDWD}},
          {5, {MSTMENU}},
          {6, {MOFMENU}},
          {7, {MADLOSTDATA}}}},
        {"[OMFile]",
         {{1, {MOFNEW}},
          {2, {MOFRELOAD}},
          {3, {MOFDISCARDQUIT}},
          {4, {MOFSAVE}},
          {5, {MOFSAVEQUIT}}}},
    };
    for (const Section& s : sections) {
        // A missing file or section keeps every built-in caption of the section.
        const std::size_t count = static_cast<std::size_t>(s.rows.back().line);
        const auto lines = readLangLines(s.name, count);
        for (const Row& r : s.rows) {
            const auto& line = lines[static_cast<std::size_t>(r.line - 1)];
            if (!line) continue;
            for (QObject* c : r.controls)
                setCaption(c, toQt(*line));
        }
    }
}

QString MAIN::setupQuitCaption() const {
    // The reduced mode's quit caption: line 8 of "[MMOptions]", after the menu's own lines.
    if (const auto line = readLangLines("[MMOptions]", 8)[7]) return toQt(*line);
    return "Quit";
}

void MAIN::placeWindow() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect sg = screen->geometry();
    ScreenInfo info{toTwips(sg.width()), toTwips(sg.height()), twipsPerPixel(logicalDpiX())};
    const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    const WindowPlacement p = placeMainWindow(info, mini(), normal, kDesignWidth, kDesignHeight);
    if (mini()) QIT->setText(setupQuitCaption());
    if (p.maximise) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    resize(toPixels(p.width), toPixels(p.height));
    move(sg.x() + toPixels(p.left), sg.y() + toPixels(p.top));
}

void MAIN::Form_Load() {
    session().attach(*this);
    const int startMark = splashStartMark(services_.clock.now().secondsSinceMidnight());

    // The options window and this window observe the store before the document reader
    // applies the options to it; this window's part of an option runs last.
    settings_ =
        new SETTINGS(options(), services_.keys, services_.desktopEntries, this, &services_.run);
    options().addObserver(this);
    settings_->setProgramFilePath(services_.programFilePath);
    settings_->setSoundPlayer(services_.sound);
    // The notebook keeps the sound file's path as 8-bit text, as it keeps every text.
    settings_->chooseSoundFile = [this] {
        return pathAsText(itemViews_->views().PreSave(DialogSoundFile));
    };
    optionTextsChanged();

    info_ = new INFO(aboutContext());
    info_->show();
    processEvents();

    ProgressMinItems = 512;
    ProgressInterval = 64;
    applyLanguageTexts();
    placeWindow();
    if (!mini()) setWindowTitle("Jotterix - " + qtPath(services_.notebook.path()));
    if (hooks.closeLoginWindow) hooks.closeLoginWindow();
    setPanel(7, versionLine());

    const bool fallback = session().LoadDocument();
    syncTree();
    // The archive's totals, one pass over the store, while the splash is up: the refresh
    // after it finds them counted.
    countedArchiveTotals();
    processEvents();
    if (info_) info_->GFX->hide();
    processEvents();
    processEvents();

    FolderTree& tree = services_.document.tree;
    if (!mini()) {
        // Every run starts on the reminder folder.
        if (tree.count() >= 2) selectNode(2);
    } else {
        for (int i = 1; i <= 8; ++i)
            CheckLayout(i, OptionMode::Off);
        OPTT->hide();
        CDIR->hide();
        SHW->hide();
        PREV->hide();
        RSIZE1->hide();
        selectNode(1);
        for (int i = 6; i >= 2; --i)
            if (i <= tree.count()) tree.remove(i);
        selectNode(1);
    }

    services_.run.MaxFolders = kMaxFolders;
    services_.run.MaxItems = kMaxItems;

    if (!fallback && services_.splashMinimum) {
        // The events run as they come; in between, the wait sleeps until the next look at
        // the clock instead of waking every few milliseconds to poll.
        QTimer nextLook;
        nextLook.setSingleShot(true);
        for (;;) {
            const double now = services_.clock.now().secondsSinceMidnight();
            if (splashMinimumReached(now, startMark)) break;
            nextLook.start(splashWaitMs(now, startMark));
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    if (info_) {
        info_->close();
        delete info_.data();
    }

    CALCSUME->setText(toQt(CalcTerm("", 0)));
    NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread);
    processEvents();
    DoReFresh();

    const std::string autorunName = "Jotterix - " + upperCase(services_.notebook.path());
    if (!RegRead(services_.keys, HKEY_LOCAL_MACHINE,
                 "Software\\Microsoft\\Windows\\CurrentVersion\\Run", autorunName)
             .empty())
        settings_->setAutorunChecked(true);
    if (!RegRead(services_.keys, HKEY_CLASSES_ROOT, ".jtx", "").empty())
        options().setMark(OptionSet::Behaviour, RegisterFileType, true);

    // The lock is taken again; should another program hold the file now, the next save
    // takes it (the start-up checks make that rare).
    session().closeAllFiles();
    session().lockDocument();
    processEvents();

    loaded_ = true;
    if (fallback) {
        // The new document asks for its password first.
        setEnabled(false);
    } else {
        show();
        setEnabled(true);
        raise();
        activateWindow();
    }
    ress();
    QTimer::singleShot(kAfterStartMs, this, [this] { afterStart(); });
}

void MAIN::afterStart() {
    // What the first preview and the first search would wait for is ready while the window
    // waits for its first command: the preview's fonts, the search's threads.
    if (mini()) return;
    warmPreviewFonts(SHW->font());
    prepareWordSearch(static_cast<std::size_t>(services_.document.items.count()));
    // Apart, so that input waiting since the fonts is taken first.
    QTimer::singleShot(0, this, [this] { prepareLargestFolder(); });
}

// ---------------------------------------------------------------------------------------
// Closing

void MAIN::closeEvent(QCloseEvent* event) {
    // Only a close by the user saves; the program's own unload and a close after the
    // desktop session's save do not.
    if (unloading_ || sessionSaved_ || !loaded_) {
        event->accept();
        return;
    }
    // The desktop's close box still reaches a window that a dialog has disabled (password
    // set-up, item editor, options): that dialog is finished first.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    finishLabelEdit(*this);
    if (!session().SaverX("", SaverXFlag::MinimiseFirst)) {
        // Nothing was saved: the window stays, so nothing typed is lost.
        showNormal();
        event->ignore();
        return;
    }
    // Where no tray can take the program, the window waits for the reminder, minimised.
    if (!session().SaverZ()) {
        event->ignore();
        return;
    }
    event->accept();
    processEvents();
}

void MAIN::unload() {
    unloading_ = true;
    if (settings_) settings_->deleteLater();
    close();
    leaveNotebook();
}

void MAIN::leaveNotebook() {
    // The notebook outlives this window, and the next window may attach before this one is
    // deleted: only this window's own ties are undone.
    options().removeObserver(this);
    session().detach(*this);
}

void MAIN::sessionEnding() {
    if (sessionSaved_ || !loaded_) return;
    finishLabelEdit(*this);
    if (session().SaverX("", SaverXFlag::KeepWindow)) sessionSaved_ = true;
}

bool MAIN::trayAvailable() const {
    return !hooks.trayAvailable || hooks.trayAvailable();
}

void MAIN::goToTray() {
    if (hooks.goToTray) hooks.goToTray();
    unload();
}

void MAIN::endProgram() {
    if (services_.ender)
        services_.ender->end(0);
    else
        QCoreApplication::exit(0);
}

// ---------------------------------------------------------------------------------------
// File and options menu

bool MAIN::discardQuestion() {
    const std::string text = LangLine("[MSGWork]", 1, "Warning|Discard all changes?");
    return LangMsgBox(services_.prompter, text, StyleYesNoStop) == AnswerYes;
}

void MAIN::MOFNEW_Click() {
    if (!discardQuestion()) return;
    session().NewDocument(true, true);
    // Show the archive the new tree selects: the old current folder is gone, and an item
    // added to it would be filed where no one sees it.
    DoReFresh();
}

void MAIN::MOFRELOAD_Click() {
    if (!discardQuestion()) return;
    const std::string shown = services_.run.CurrentFolderKey;
    session().NewDocument(false, true);
    Document& doc = services_.document;
    doc.items.clear();
    doc.tree.clear();
    listModel_->clear();
    syncTree();
    JTT->clear();
    PREV->clear();
    processEvents();
    session().LoadDocument();
    // The folder shown before is shown again, filled from the file; a shown folder that
    // was never saved is gone and the archive takes its place, or the next item added
    // would be filed where no one sees it.
    if (!doc.tree.empty()) {
        const int node = doc.tree.find(shown);
        selectNode(node != 0 ? node : 1);
        DoReFresh();
    } else {
        syncTree();
    }
    ress();
    processEvents();
    // The reloaded scheduler may hold another next reminder.
    NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread);
}

void MAIN::MOFDISCARDQUIT_Click() {
    if (!discardQuestion()) return;
    endProgram();
}

void MAIN::MOFSAVE_Click() {
    session().SaverX("", SaverXFlag::KeepWindow);
}

void MAIN::MOFSAVEQUIT_Click() {
    if (!session().SaverX("", SaverXFlag::MinimiseFirst)) {
        showNormal();
        return;
    }
    endProgram();
}

AboutContext MAIN::aboutContext() const {
    return {services_.links, versionLine(), services_.homepage, std::string(maker::kContactAddress),
            languageIconPath()};
}

void MAIN::MOPABOUT_Click() {
    about_ = new INFO(aboutContext());
    about_->setAttribute(Qt::WA_DeleteOnClose);
    openOverDisabledOpener(about_, this);
    about_->onOk = [this] {
        setEnabled(true);
        show();
    };
    about_->show();
    about_->OKK->setVisible(true);
}

void MAIN::MOPHOMEPAGE_Click() {
    OpenLink(services_.links, services_.homepage);
}

void MAIN::MSTMENU_Click() {
    if (!settings_) return;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect sg = screen->geometry();
        settings_->adjustSize();
        settings_->move(sg.x() + (sg.width() - settings_->width()) / 2,
                        sg.y() + (sg.height() - settings_->height()) / 2);
    }
    openOverDisabledOpener(settings_, this);
    settings_->show();
    settings_->raise();
}

void MAIN::MUSEPDWD_Click() {
    setEnabled(false);
    showPasswordSetup(true);
}

void MAIN::QIT_Click() {
    // The reduced mode saves nothing: its quit button just ends.
    if (mini()) {
        endProgram();
        return;
    }
    MOPMENU->popup(QCursor::pos());
}

void MAIN::OPTT_Click() {
    MFMMORE->popup(QCursor::pos());
}

void MAIN::NTMORE_Click() {
    MNDMENU->popup(QCursor::pos());
}

} // namespace jx
