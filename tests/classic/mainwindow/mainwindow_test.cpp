// The main window under the offscreen platform: loading, folder display, toggles, menus,
// splitters and closing, with scripted message boxes.

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <memory>

#include "base/keystore.h"
#include "base/registry.h"
#include "base/text.h"
#include "classic/core/document_format.h"
#include "classic/core/document_session.h"
#include "classic/core/lang.h"
#include "classic/core/scramble.h"
#include "classic/dialogs/pnew.h"
#include "classic/dialogs/snew.h"
#include "classic/mainwindow/foldercommands.h"
#include "classic/mainwindow/foldertreemodel.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainwindow.h"
#include "classic/mainwindow/splitterbar.h"
#include "platform/codec.h"
#include "tests/classic/mainwindow/mainrig.h"
#include "tests/support/letters.h"
#include "tests/support/paste.h"
#include "variants/maker.h"
#include <QCheckBox>

using namespace jx;

namespace {

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A small notebook: two folders, a column definition, a hidden item, reminders around
// 14 December 2026 and a notes text.
void fillNotebook(Document& document) {
    FolderTree& t = document.tree;
    t.add("ROOT", "ROOT\\LETTERS", "Letters", 2, SelectedImageFor(2, 42));
    t.add("ROOT", "ROOT\\LETTERS2", "Letters2", 2, SelectedImageFor(2, 42));
    ItemStore& s = document.items;
    s.append("ROOT\\LETTERS $Name|Phone");
    s.append("ROOT\\LETTERS Zoe|555");
    s.append("ROOT\\LETTERS Ann|123");
    s.append("ROOT\\LETTERS #hidden one");
    s.append("ROOT\\LETTERS2 sibling");
    s.append("SCHEDULER 2026-12-13|10:00|past");
    s.append("SCHEDULER 2026-12-14|09:00|today");
    s.append("SCHEDULER 2026-12-15|08:00|future");
    s.append("TRASH #not hidden here");
    document.notes.assign("Hello notes");
}

// Not loaded: each test loads the window as it needs.
struct Rig : test::MainRig {
    explicit Rig(bool mini = false, bool writeFile = true)
        : MainRig({.notebook = writeFile ? fillNotebook : test::NotebookFill{}, .mini = mini}) {}
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void loadingStartsOnTheSchedulerWithVersionAndLimits();
    void loadingWithoutADocumentEndsUnderThePasswordSetup();
    void folderListsItsOwnItemsWithTitlesAndHidesMarkedOnes();
    void detailsModeListsHiddenItemsForOneRefresh();
    void listKeepsItsRowsUntilTheRefreshAfterAChange();
    void workAfterTheStartChangesNothingShown();
    void largestFolderListedAheadShowsWhatItHoldsWhenClicked();
    void treeClickShowsTheFolder();
    void notesFolderShowsThePadInsteadOfListAndPreview();
    void schedulerRowsAreColouredAroundToday();
    void commandStatesFollowTheFolderKind();
    void functionKeysToggleBarsAndTwiceRestores();
    void itemMenuKeysWorkWhetherTheEntryIsShownOrHidden();
    void optionsMenuKeysWorkWithTheMenuBarHidden();
    void sortEntriesShareOneMarkAndColumnClickSortsOnlyWhenOn();
    void statusBarToggleKeepsTheCalculatorBar();
    void permanentSearchBoxOffHidesItOutsideSearch();
    void splitterDragStoresTheByteOnRelease();
    void panesFollowTheFrameAddedAfterShowing();
    void windowRefusesToShrinkPastItsControls();
    void closeBoxSavesAndEnds();
    void notesPadIsTheDocumentsNotes();
    void padEditKeepsEveryByteTheUserDidNotTouch();
    void padShowsAtOnceWhatIsStored();
    void everySaveStoresWhatThePadShows_data();
    void everySaveStoresWhatThePadShows();
    void pasteFromAnEmptyClipboardChangesNoTextBox();
    void failedSaveOnCloseKeepsTheWindow();
    void saveShowsTheBusyPointerWhileItWritesAndNotOverItsError();
    void discardAndQuitAsksAndEndsWithoutSaving();
    void reloadReadsTheFileAgain();
    void miniModeShowsOnlyTheArchiveAndQuitEndsWithoutSaving();
    void refreshProgressAndArchiveTotals();
    void passwordEntryOpensThePasswordDialogOverADisabledWindow();
    void desktopSessionEndSavesOnce();
    void registryFactsAreMirroredIntoTheOptionStore();
    void homepageComesFromTheRegistryAndOpensThroughTheDesktop();
    void captionsComeFromTheLanguageFile();
};

void MainWindowTest::pasteFromAnEmptyClipboardChangesNoTextBox() {
    Rig rig;
    rig.main->Form_Load();
    rig.show("ROOT\\LETTERS");
    test::pasteNothingInto(rig.main->PREV, "preview");
    rig.show("JOTTERIX");
    test::pasteNothingInto(rig.main->JTT, "notes pad");
    QCOMPARE(rig.document.notes.text(), std::string("Hello notes"));
}

void MainWindowTest::loadingStartsOnTheSchedulerWithVersionAndLimits() {
    Rig rig;
    rig.main->Form_Load();
    QCOMPARE(rig.document.tree.selected(), 2);
    QCOMPARE(rig.run.CurrentFolderKey, std::string("SCHEDULER"));
    QCOMPARE(rig.main->statusPanel(7), QString("Jotterix 1.00"));
    QCOMPARE(rig.main->windowTitle(), "Jotterix - " + QString::fromStdString(rig.path));
    QCOMPARE(rig.main->CALCSUME->text(), QString("znCalc 1.00.07"));
    QCOMPARE(rig.run.MaxFolders, 1024);
    QCOMPARE(rig.run.MaxItems, 65535);
    QCOMPARE(rig.main->ProgressMinItems, 512);
    QCOMPARE(rig.main->ProgressInterval, 64);
    QVERIFY(rig.main->isVisible());
    QVERIFY(rig.main->isEnabled());
    QVERIFY(rig.main->session().documentLocked());
    QVERIFY(!rig.main->splash()); // the splash is gone
    QCOMPARE(rig.main->itemListModel()->rowCount(), 3);
    // New-document options travel with the file: menu bar and status bar shown.
    QVERIFY(rig.main->menuBar()->isVisible());
    QVERIFY(rig.main->MOPSHOWMENUS->isChecked());
    QVERIFY(rig.prompter.shown.empty());
}

void MainWindowTest::loadingWithoutADocumentEndsUnderThePasswordSetup() {
    Rig rig(false, false);
    bool asked = false;
    rig.main->hooks.passwordSetup = [&](bool cancelAllowed) {
        asked = true;
        QVERIFY(!cancelAllowed);
    };
    rig.main->Form_Load();
    QVERIFY(asked);
    QVERIFY(!rig.main->isEnabled());
    QCOMPARE(rig.document.tree.count(), 6);
}

void MainWindowTest::folderListsItsOwnItemsWithTitlesAndHidesMarkedOnes() {
    Rig rig;
    rig.main->Form_Load();
    rig.show("ROOT\\LETTERS");
    QCOMPARE(rig.main->CDIR->text(), QString("Archive\\Letters"));
    // Sorted (the option is on in a new document), hidden and sibling items left out.
    QCOMPARE(rig.column(0), (QStringList{"Ann", "Zoe"}));
    QCOMPARE(rig.column(1), (QStringList{"123", "555"}));
    auto* m = rig.main->itemListModel();
    QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Name"));
    QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Phone"));
    QCOMPARE(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString());
    QCOMPARE(m->index(0, 0).data(ItemListModel::KeyRole).toString(), QString("R3"));
    // The top row is selected after a refill.
    QCOMPARE(rig.selectedItems(), std::vector<int>{3});

    rig.show("TRASH");
    QCOMPARE(rig.column(0), (QStringList{"#not hidden here"}));
}

// A command changes the store and then refreshes; a paint in between (a message box, a
// dialog) shows the rows as they were, keys and selection included.
void MainWindowTest::listKeepsItsRowsUntilTheRefreshAfterAChange() {
    Rig rig;
    rig.main->Form_Load();
    rig.show("ROOT\\LETTERS");
    const QStringList names = rig.column(0), phones = rig.column(1);
    QCOMPARE(names, (QStringList{"Ann", "Zoe"}));
    rig.document.items.set(3, "ROOT\\LETTERS Anne|999");
    rig.document.items.remove(1);
    rig.document.items.append("ROOT\\LETTERS Bea|777");
    rig.main->SHW->viewport()->repaint();
    QCOMPARE(rig.column(0), names);
    QCOMPARE(rig.column(1), phones);
    QCOMPARE(rig.main->itemListModel()->index(0, 0).data(ItemListModel::KeyRole).toString(),
             QString("R3"));
    QCOMPARE(rig.selectedItems(), std::vector<int>{3});
    rig.main->DoReFresh();
    QCOMPARE(rig.column(0), (QStringList{"Anne", "Bea", "Zoe"}));
    rig.document.items.clear();
    QCOMPARE(rig.column(0), (QStringList{"Anne", "Bea", "Zoe"}));
    rig.main->DoReFresh();
    QCOMPARE(rig.main->itemListModel()->rowCount(), 0);
}

// What the window readies once it is up (fonts, the search's threads) shows nothing: the
// preview, the list and its selection stay as the start left them, and a search after it
// finds what it finds.
void MainWindowTest::workAfterTheStartChangesNothingShown() {
    Rig rig;
    rig.main->Form_Load();
    rig.show("ROOT\\LETTERS");
    const QString preview = rig.main->PREV->toHtml();
    const QStringList names = rig.column(0);
    const std::vector<int> selected = rig.selectedItems();
    rig.main->afterStart();
    QCOMPARE(rig.main->PREV->toHtml(), preview);
    QCOMPARE(rig.column(0), names);
    QCOMPARE(rig.selectedItems(), selected);
    rig.main->SXT->setText("zoe");
    rig.main->SXF_Click();
    QCOMPARE(rig.column(1), (QStringList{"Zoe"}));
}

// The largest folder, listed while the window waits after the start, shows sorted as a
// listing made at the click would, also with an item changed in between; the folder shown
// meanwhile keeps its rows.
void MainWindowTest::largestFolderListedAheadShowsWhatItHoldsWhenClicked() {
    constexpr int kItems = 5000;
    test::MainRig rig({.notebook = [](Document& document) {
        fillNotebook(document);
        document.tree.add("ROOT", "ROOT\\BIG", "Big", 2, SelectedImageFor(2, 42));
        for (int i = 0; i < kItems; ++i)
            document.items.append("ROOT\\BIG Item " + std::to_string(1000 + (i * 37) % kItems));
    }});
    QStringList sorted;
    for (int i = 0; i < kItems; ++i)
        sorted << QStringLiteral("Item %1").arg(1000 + i);
    rig.main->Form_Load();
    QVERIFY(rig.main->behaviourChecked(SortFoldersItems));
    for (const bool changed : {false, true}) {
        rig.show("ROOT\\LETTERS");
        const QStringList letters = rig.column(0);
        rig.main->prepareLargestFolder();
        QCOMPARE(rig.column(0), letters);
        QStringList expected = sorted;
        if (changed) {
            const std::vector<std::string>& texts = rig.document.items.texts();
            const auto at = std::find(texts.begin(), texts.end(), "ROOT\\BIG Item 1000");
            rig.document.items.set(static_cast<int>(at - texts.begin()) + 1, "ROOT\\BIG Item 0");
            expected.removeOne(QStringLiteral("Item 1000"));
            expected.prepend(QStringLiteral("Item 0"));
        }
        rig.show("ROOT\\BIG");
        QCOMPARE(rig.column(0), expected);
    }
}

void MainWindowTest::detailsModeListsHiddenItemsForOneRefresh() {
    Rig rig;
    rig.main->Form_Load();
    rig.show("ROOT\\LETTERS");
    rig.main->MNDDETAILS_Click();
    QCOMPARE(rig.main->itemListModel()->rowCount(), 4); // definition and hidden item too
    QVERIFY(rig.main->SREM->isEnabled());
    rig.main->DoReFresh();
    QCOMPARE(rig.main->itemListModel()->rowCount(), 2);

    rig.show("SCHEDULER");
    rig.main->MNDDETAILS_Click(); // outside the archive: nothing
    QVERIFY(rig.main->SREM->isEnabled());
}

void MainWindowTest::treeClickShowsTheFolder() {
    Rig rig;
    rig.main->Form_Load();
    const int node = rig.document.tree.find("TRASH");
    const QModelIndex index = rig.main->folderTreeModel()->indexOfNode(node);
    const QRect r = rig.main->TRE->visualRect(index);
    QTest::mouseClick(rig.main->TRE->viewport(), Qt::LeftButton, {}, r.center());
    QTRY_COMPARE(rig.run.CurrentFolderKey, std::string("TRASH"));
    QCOMPARE(rig.document.tree.selected(), node);

    // Selecting from code does not show the folder.
    rig.main->selectNode(rig.document.tree.find("COLLECT"));
    QTest::qWait(20);
    QCOMPARE(rig.run.CurrentFolderKey, std::string("TRASH"));
}

void MainWindowTest::notesFolderShowsThePadInsteadOfListAndPreview() {
    Rig rig;
    rig.main->Form_Load();
    rig.show("JOTTERIX");
    QVERIFY(rig.main->JTT->isVisible());
    QVERIFY(!rig.main->SHW->isVisible());
    QVERIFY(!rig.main->PREV->isVisible());
    QVERIFY(!rig.main->RSIZE2->isVisible());
    QVERIFY(!rig.main->MNTMENU->isEnabled());
    rig.show("ROOT");
    QVERIFY(!rig.main->JTT->isVisible());
    QVERIFY(rig.main->SHW->isVisible());
    QVERIFY(rig.main->PREV->isVisible());
    QVERIFY(rig.main->MNTMENU->isEnabled());
}

void MainWindowTest::schedulerRowsAreColouredAroundToday() {
    Rig rig;
    rig.main->Form_Load();
    auto* m = rig.main->itemListModel();
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Date"));
    QCOMPARE(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Description"));
    QCOMPARE(m->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(128, 0, 0));
    QVERIFY(!m->index(1, 0).data(Qt::ForegroundRole).isValid());
    QCOMPARE(m->index(2, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 128, 0));
    // Grid lines in the reminder list only: the first cell's right edge as drawn.
    const auto cellEdge = [&rig] {
        QTreeView* list = rig.main->SHW;
        const QRect cell = list->visualRect(list->model()->index(0, 0));
        return list->viewport()->grab().toImage().pixelColor(cell.right(), cell.center().y());
    };
    const QColor grey(0xc0, 0xc0, 0xc0);
    QCOMPARE(cellEdge(), grey);
    rig.show("ROOT\\LETTERS");
    QVERIFY(cellEdge() != grey);
    rig.show("SCHEDULER");
    QCOMPARE(cellEdge(), grey);
}

void MainWindowTest::commandStatesFollowTheFolderKind() {
    Rig rig;
    rig.main->Form_Load();
    rig.show("COLLECT");
    QVERIFY(!rig.main->MCFCOLLECT->isVisible());
    QVERIFY(rig.main->MCNPASTE->isVisible());
    QVERIFY(!rig.main->SADD->isEnabled());
    rig.show("JOTTERIX");
    QVERIFY(!rig.main->CPM->isEnabled());
    QVERIFY(rig.main->MFMIMPORT->isVisible());
    rig.show("ROOT");
    QVERIFY(rig.main->MADD->isEnabled());
    QVERIFY(rig.main->SADD->isEnabled());
    QVERIFY(!rig.main->MMXSORTED->isVisible()); // settings are not in the menus
    rig.main->CheckLayout(ShowSettingsInMenus, OptionMode::On);
    QVERIFY(rig.main->MMXSORTED->isVisible());
    QVERIFY(rig.main->MOPSHOWMENUS->isVisible());
    rig.main->CheckLayout(ShowSettingsInMenus, OptionMode::Off);
    QVERIFY(!rig.main->MOPSHOWMENUS->isVisible());
}

void MainWindowTest::functionKeysToggleBarsAndTwiceRestores() {
    Rig rig;
    rig.main->Form_Load();
    MAIN& m = *rig.main;
    m.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    struct Case {
        Qt::Key key;
        std::function<bool()> shown;
        int option;
    } cases[] = {
        {Qt::Key_F7, [&] { return m.menuBar()->isVisible(); }, ShowMenus},
        {Qt::Key_F8, [&] { return m.SADD->isVisible(); }, ShowAllButtons},
        {Qt::Key_F11, [&] { return m.CALCBACK->isVisible(); }, ShowCalculatorBar},
        {Qt::Key_F12, [&] { return m.statusBar()->isVisible(); }, ShowStatusBar},
        {Qt::Key_F9, [&] { return m.PREV->isVisible(); }, ShowPreview},
    };
    for (const Case& c : cases) {
        rig.show("ROOT");
        const bool before = c.shown();
        QVERIFY2(before, qPrintable(QString::number(c.key)));
        QTest::keyClick(&m, c.key);
        QCOMPARE(c.shown(), !before);
        QCOMPARE(m.layoutChecked(c.option), !before);
        QCOMPARE(m.settings()->LAYOUT->item(c.option - 1)->checkState() == Qt::Checked, !before);
        QTest::keyClick(&m, c.key);
        QCOMPARE(c.shown(), before);
    }
}

void MainWindowTest::optionsMenuKeysWorkWithTheMenuBarHidden() {
    Rig rig;
    rig.main->Form_Load();
    MAIN& m = *rig.main;
    m.CheckLayout(ShowMenus, OptionMode::Off);
    m.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    QVERIFY(!m.menuBar()->isVisible());
    const std::pair<QAction*, const char*> shown[] = {
        {m.MUSEPDWD, "Ctrl+W"},    {m.MSTMENU, "Ctrl+O"},   {m.MOFSAVE, "Ctrl+S"},
        {m.MOFSAVEQUIT, "Ctrl+Q"}, {m.MOPSHOWMENUS, "F7"},  {m.MOPBUTTONS, "F8"},
        {m.MOPCALCULATOR, "F11"},  {m.MOPSTATUSBAR, "F12"},
    };
    for (const auto& [action, key] : shown)
        QVERIFY2(action->text().endsWith(QString("\t") + key), key);

    // Save, then the password dialog over a disabled window.
    rig.document.items.append("ROOT saved by its key");
    const std::string before = fileBytes(rig.path);
    QTest::keySequence(&m, QKeySequence("Ctrl+S"));
    QVERIFY(fileBytes(rig.path) != before);
    QVERIFY(!rig.ender.ended);
    QSet<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows.insert(w);
    QTest::keySequence(&m, QKeySequence("Ctrl+W"));
    QVERIFY(!m.isEnabled());
    PNEW* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<PNEW*>(w); p && p->isVisible() && !windows.contains(w))
            dialog = p;
    QVERIFY(dialog);
    dialog->CCC_Click();
    QTRY_VERIFY(m.isEnabled());

    // Save and quit ends the program with what was typed.
    const std::string saved = fileBytes(rig.path);
    rig.document.items.append("ROOT saved on quitting");
    m.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    QTest::keySequence(&m, QKeySequence("Ctrl+Q"));
    QVERIFY(rig.ender.ended);
    QVERIFY(fileBytes(rig.path) != saved);
}

void MainWindowTest::itemMenuKeysWorkWhetherTheEntryIsShownOrHidden() {
    Rig rig;
    rig.main->Form_Load();
    MAIN& m = *rig.main;
    m.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    // The archive's top folder holds no items, so no command opens a dialog here.
    rig.show("ROOT");
    const std::pair<QAction*, const char*> keys[] = {
        {m.MNTEDIT, "Ctrl+E"},      {m.MCNCUT, "Ctrl+X"},
        {m.MCNCOPY, "Ctrl+C"},      {m.MCNPASTE, "Ctrl+V"},
        {m.MCNFOLDER, "Ctrl+F"},    {m.MNDDETAILS, "Ctrl+D"},
        {m.MNDGOTO, "Ctrl+G"},      {m.MNDPRINT, "Ctrl+P"},
        {m.MNDSELECTALL, "Ctrl+A"}, {m.MNDINVERTSELECTION, "Ctrl+N"},
    };
    // Every key works from the folder tree as from the list, the entry shown or hidden.
    for (const auto& [action, key] : keys) {
        const QKeySequence sequence(key);
        QVERIFY2(action->text().endsWith(QString("\t") + key), key); // the menu shows it
        QSignalSpy spy(action, &QAction::triggered);
        int expected = 0;
        for (QWidget* from : {static_cast<QWidget*>(m.SHW), static_cast<QWidget*>(m.TRE)}) {
            const QByteArray where = QByteArray(key) + " from " + from->objectName().toLatin1();
            QTest::keySequence(from, sequence);
            QVERIFY2(spy.count() == ++expected, where.constData());
            action->setVisible(false);
            QTest::keySequence(from, sequence);
            QVERIFY2(spy.count() == ++expected, where.constData());
            action->setVisible(true);
        }
    }

    // The menu's order, separators included; a submenu lists its entries after its name.
    QStringList names, separators;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            names << (a->menu() ? a->menu()->objectName() : a->objectName());
            if (a->isSeparator()) separators << a->objectName();
            if (a->menu()) walk(a->menu());
        }
    };
    walk(m.MNTMENU);
    // clang-format off
    const QStringList order = {
        "MNTADD", "MNTEDIT",
        "MCNMENU", "MCNCUT", "MCNCOPY", "MCNPASTE", "MCN2", "MCNFOLDER", "MCN1",
            "MCNCOLLECT", "MCNJOTTERIX",
        "MNDMENU", "MNDDETAILS", "MNDGOTO", "MND1", "MNDPRINT", "MNDTXT", "MND2",
            "MNDIMPORT", "MNDEXPORT", "MND3", "MNDCLEAR",
        "MNT2", "MMYPREVIEW", "MMYRESIZECOLUMNS", "MMYSORTED", "MMYALWAYSDETAILS",
        "MNT1", "MNDSELECTALL", "MNDINVERTSELECTION",
        "MND4", "MNTREMOVE"};
    // clang-format on
    QCOMPARE(names, order);
    QCOMPARE(separators,
             QStringList({"MCN2", "MCN1", "MND1", "MND2", "MND3", "MNT2", "MNT1", "MND4"}));

    // A text box keeps its own copy key; over the notes pad the item menu is off.
    QSignalSpy copies(m.MCNCOPY, &QAction::triggered);
    m.CALCTEXT->setText("1+2");
    m.CALCTEXT->selectAll();
    QTest::keySequence(m.CALCTEXT, QKeySequence("Ctrl+C"));
    QCOMPARE(copies.count(), 0);
    rig.show("JOTTERIX");
    QSignalSpy edits(m.MNTEDIT, &QAction::triggered);
    QTest::keySequence(m.JTT, QKeySequence("Ctrl+E"));
    QCOMPARE(edits.count(), 0);

    // The keys run the commands: select all, invert, then edit the one row left selected.
    rig.show("ROOT\\LETTERS");
    QTest::keySequence(m.SHW, QKeySequence("Ctrl+A"));
    QCOMPARE(rig.selectedItems().size(), std::size_t(2));
    rig.selectItems({2});
    QTest::keySequence(m.SHW, QKeySequence("Ctrl+N"));
    QCOMPARE(rig.selectedItems(), std::vector<int>{3});
    // The same from the tree: the key's release there does not show the folder afresh,
    // which would undo the selection.
    m.TRE->setFocus();
    rig.selectItems({2});
    QTest::keySequence(m.TRE, QKeySequence("Ctrl+A"));
    QCoreApplication::processEvents();
    QCOMPARE(rig.selectedItems().size(), std::size_t(2));
    rig.selectItems({2});
    QTest::keySequence(m.TRE, QKeySequence("Ctrl+N"));
    QCoreApplication::processEvents();
    QCOMPARE(rig.selectedItems(), std::vector<int>{3});
    // A key of the tree's own still shows the folder it moves to.
    QTest::keyClick(m.TRE, Qt::Key_Down);
    QCoreApplication::processEvents();
    QCOMPARE(rig.run.CurrentFolderKey, std::string("ROOT\\LETTERS2"));
    QTest::keyClick(m.TRE, Qt::Key_Up);
    QCoreApplication::processEvents();
    QCOMPARE(rig.run.CurrentFolderKey, std::string("ROOT\\LETTERS"));
    QCOMPARE(m.CDIR->text(), QString("Archive\\Letters"));
    QTest::keySequence(m.SHW, QKeySequence("Ctrl+E"));
    QPointer<SNEW> editor = m.folderCommands().itemEditor();
    QVERIFY(editor);
    QVERIFY(!m.isEnabled());
    editor->CCC->click();
    QTRY_VERIFY(editor.isNull());
    QVERIFY(m.isEnabled());
}

void MainWindowTest::sortEntriesShareOneMarkAndColumnClickSortsOnlyWhenOn() {
    Rig rig;
    rig.main->Form_Load();
    rig.show("ROOT\\LETTERS");
    rig.main->MMXSORTED->trigger();
    QVERIFY(!rig.main->MMXSORTED->isChecked());
    QVERIFY(!rig.main->MMYSORTED->isChecked());
    rig.main->DoReFresh();
    QCOMPARE(rig.column(0), (QStringList{"Zoe", "Ann"})); // store order
    rig.main->SHW->header()->sectionClicked(1);
    QCOMPARE(rig.column(0), (QStringList{"Zoe", "Ann"}));
    rig.main->MMYSORTED->trigger();
    QVERIFY(rig.main->MMXSORTED->isChecked());
    QCOMPARE(rig.column(0), (QStringList{"Ann", "Zoe"})); // switching on sorts at once
    rig.main->SHW->header()->sectionClicked(1);           // by Phone
    QCOMPARE(rig.column(1), (QStringList{"123", "555"}));
}

void MainWindowTest::statusBarToggleKeepsTheCalculatorBar() {
    Rig rig;
    rig.main->Form_Load();
    MAIN& m = *rig.main;
    m.CheckLayout(ShowStatusBar, OptionMode::Off);
    QVERIFY(!m.statusBar()->isVisible());
    m.CheckLayout(ShowStatusBar, OptionMode::On);
    QVERIFY(m.statusBar()->isVisible());
    QVERIFY(m.CALCBACK->isVisible());
    m.CheckLayout(ShowCalculatorBar, OptionMode::Off);
    m.CheckLayout(ShowStatusBar, OptionMode::Toggle);
    m.CheckLayout(ShowStatusBar, OptionMode::Toggle);
    QVERIFY(!m.CALCBACK->isVisible());
    // Calculator help only changes the bar's height.
    const int before = m.CALCBACK->height();
    m.CheckLayout(ShowCalculatorHelp, OptionMode::Toggle);
    QVERIFY(m.CALCBACK->height() != before);
    QVERIFY(!m.CALCBACK->isVisible());
}

void MainWindowTest::permanentSearchBoxOffHidesItOutsideSearch() {
    Rig rig;
    rig.main->Form_Load();
    MAIN& m = *rig.main;
    QVERIFY(m.SX->isVisible());
    rig.show("SEARCH");
    m.CheckLayout(PermanentSearchBox, OptionMode::Off);
    QVERIFY(m.SX->isVisible()); // stays while the search folder is shown
    rig.show("ROOT");
    QVERIFY(!m.SX->isVisible());
    m.SXF->click();
    QCOMPARE(rig.run.CurrentFolderKey, std::string("SEARCH"));
    QVERIFY(m.SX->isVisible());
}

void MainWindowTest::splitterDragStoresTheByteOnRelease() {
    Rig rig;
    rig.main->Form_Load();
    MAIN& m = *rig.main;
    m.showNormal();
    m.resize(768, 576);
    QTest::qWait(20);
    const QPoint start = m.RSIZE1->rect().center();
    const int leftBefore = m.RSIZE1->x();
    QTest::mousePress(m.RSIZE1, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(100, 0)),
                     m.RSIZE1->mapToGlobal(QPointF(start + QPoint(100, 0))), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(m.RSIZE1, &move);
    QVERIFY(m.RSIZE1->x() > leftBefore);
    QTest::mouseRelease(m.RSIZE1, Qt::LeftButton, {}, start);
    QVERIFY(rig.document.SplitterPosition[0] > 60);
    QVERIFY(!m.RSIZE1->dragging());
    QVERIFY(std::abs(m.RSIZE1->x() - (leftBefore + 100)) < 8);

    // A move with the right button pressed does not move the bar; release still lays out.
    const int x = m.RSIZE1->x();
    QTest::mousePress(m.RSIZE1, Qt::RightButton, {}, start);
    QMouseEvent rightMove(QEvent::MouseMove, QPointF(start + QPoint(50, 0)),
                          m.RSIZE1->mapToGlobal(QPointF(start + QPoint(50, 0))), Qt::NoButton,
                          Qt::RightButton, {});
    QApplication::sendEvent(m.RSIZE1, &rightMove);
    QCOMPARE(m.RSIZE1->x(), x);
    QTest::mouseRelease(m.RSIZE1, Qt::RightButton, {}, start);
}

void MainWindowTest::panesFollowTheFrameAddedAfterShowing() {
    // The window manager frames the window after it is shown and moves it into the frame;
    // no resize follows, and the panes must still reach the window's edge at once.
    Rig rig;
    MAIN& m = *rig.main;
    m.setWindowFlag(Qt::FramelessWindowHint);
    m.resize(800, 600);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QCOMPARE(m.frameGeometry().size(), m.size());
    m.windowHandle()->setFlags(m.windowHandle()->flags() & ~Qt::FramelessWindowHint);
    // The platform reports the new place, as the window manager's notice does.
    m.windowHandle()->setPosition(m.windowHandle()->position() + QPoint(2, 2));
    QTRY_VERIFY(m.frameGeometry().size() != m.size());
    QWidget* const panes[] = {m.TRE, m.CDIR, m.SHW, m.JTT, m.QIT};
    QList<QRect> shown;
    for (QWidget* w : panes)
        shown << w->geometry();
    m.ress();
    for (std::size_t i = 0; i < std::size(panes); ++i)
        QCOMPARE(panes[i]->geometry(), shown[static_cast<int>(i)]);
}

void MainWindowTest::windowRefusesToShrinkPastItsControls() {
    Rig rig;
    rig.main->Form_Load();
    MAIN& m = *rig.main;
    rig.show("ROOT");
    m.resize(300, 220);
    QCoreApplication::processEvents();
    QVERIFY(m.width() > 300);
    QVERIFY(m.height() > 220);
    // Every command button whole, inside the panes (not under the bars) and on its own.
    const QList<QPushButton*> buttons = {m.MADD, m.MED, m.CPM, m.MREM,   m.OPTT, m.QIT,
                                         m.SADD, m.chg, m.CPY, m.NTMORE, m.SREM};
    const QRect panes = m.QIT->parentWidget()->rect();
    for (QPushButton* b : buttons) {
        QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
        QVERIFY2(panes.contains(b->geometry()), qPrintable(b->objectName()));
        QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
        for (QPushButton* other : buttons)
            QVERIFY2(b == other || !b->geometry().intersects(other->geometry()),
                     qPrintable(b->objectName() + " " + other->objectName()));
    }
    QVERIFY(m.TRE->height() > 0 && !m.TRE->geometry().intersects(m.SX->geometry()));
}

void MainWindowTest::closeBoxSavesAndEnds() {
    Rig rig;
    rig.main->Form_Load();
    rig.document.items.append("ROOT typed before closing");
    const std::string before = fileBytes(rig.path);
    QVERIFY(rig.main->close());
    QVERIFY(rig.ender.ended);
    QVERIFY(fileBytes(rig.path) != before);

    Rig again;
    again.path = rig.path;
    again.run.DocumentPath() = rig.path;
    again.main->Form_Load();
    again.show("ROOT");
    QVERIFY(again.column(0).contains("typed before closing"));
}

void MainWindowTest::notesPadIsTheDocumentsNotes() {
    Rig rig;
    rig.main->Form_Load();
    rig.show("JOTTERIX");
    QCOMPARE(rig.main->JTT->toPlainText(), QString("Hello notes"));

    // Typed lines, a soft line break and a non-ASCII letter reach the file.
    rig.main->JTT->moveCursor(QTextCursor::End);
    QTest::keyClick(rig.main->JTT, Qt::Key_Return);
    QTest::keyClicks(rig.main->JTT, "caf");
    rig.main->JTT->insertPlainText(QString(QChar(0xE9))); // typed through an input method
    QTest::keyClick(rig.main->JTT, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(rig.main->JTT, "last");
    QCOMPARE(rig.document.notes.text(), std::string("Hello notes\r\ncaf\xE9\r\nlast"));
    QVERIFY(rig.main->close());
    QVERIFY(rig.ender.ended);

    Rig again(false, false);
    again.path = rig.path;
    again.run.DocumentPath() = rig.path;
    again.main->Form_Load();
    QCOMPARE(again.document.notes.text(), std::string("Hello notes\r\ncaf\xE9\r\nlast"));
    QCOMPARE(again.main->JTT->toPlainText(), QString::fromUtf8("Hello notes\ncaf\u00e9\nlast"));

    // A new document empties the pad along with the notes.
    again.prompter.answers = {AnswerYes};
    again.main->MOFNEW->trigger();
    QVERIFY(again.main->JTT->toPlainText().isEmpty());
    QVERIFY(again.document.notes.text().empty());
}

void MainWindowTest::padEditKeepsEveryByteTheUserDidNotTouch() {
    // One line per byte from 0x80 to 0xFF, the byte between two letters.
    std::string stored;
    for (int b = 0x80; b <= 0xFF; ++b)
        stored += std::string("x") + static_cast<char>(b) + "y\r\n";
    const auto fill = [&stored](Document& d) { d.notes.assign(stored); };
    test::MainRig rig({.notebook = fill});
    rig.load();
    rig.show("JOTTERIX");
    rig.main->JTT->setFocus();
    rig.main->JTT->moveCursor(QTextCursor::End);
    QTest::keyClicks(rig.main->JTT, "!");
    QVERIFY(rig.main->close());

    test::MainRig again;
    again.run.DocumentPath() = rig.path;
    again.load();
    const std::string& notes = again.document.notes.text();
    QCOMPARE(notes.size(), stored.size() + 1);
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::size_t at = static_cast<std::size_t>(b - 0x80) * 5;
        // The file keeps no byte 255: its scrambler stores a blank there, edited or not.
        const char kept = b == 0xFF ? ' ' : static_cast<char>(b);
        const QByteArray name = "byte 0x" + QByteArray::number(b, 16).toUpper();
        QVERIFY2(notes.compare(at, 5, std::string("x") + kept + "y\r\n") == 0, name.constData());
    }
    QCOMPARE(notes.back(), '!');
}

void MainWindowTest::padShowsAtOnceWhatIsStored() {
    Rig rig;
    rig.main->Form_Load();
    rig.show("JOTTERIX");
    rig.main->JTT->setFocus();
    rig.main->JTT->moveCursor(QTextCursor::End);
    test::typeAndPasteSample(rig.main->JTT);
    const QString shown = "Hello notes" + test::keptSample() + test::keptSample();
    QCOMPARE(rig.main->JTT->toPlainText(), shown);
    QCOMPARE(rig.main->JTT->textCursor().position(), shown.size());
    QCOMPARE(rig.document.notes.text(),
             "Hello notes" + test::keptSampleBytes() + test::keptSampleBytes());

    // The notes file marks line breaks with "|" and blanks "\xFF" and a tab: the pad shows
    // a typed or pasted "|" as the line break it reads back as and the others as blanks, the
    // file holds "|" for each break, and the next start shows exactly what was shown.
    test::typeLetters(rig.main->JTT, QString::fromUtf8("a|b\tc\u00FF"));
    QTest::keyClick(rig.main->JTT, Qt::Key_Tab);
    test::pasteLetters(rig.main->JTT, QString::fromUtf8("|x\u00FF|"));
    const QString more = shown + QStringLiteral("a\nb c  \nx \n");
    QCOMPARE(rig.main->JTT->toPlainText(), more);
    const std::string stored =
        "Hello notes" + test::keptSampleBytes() + test::keptSampleBytes() + "a|b c  |x |";
    std::string inTheModel;
    appendBarsAsLineBreaks(inTheModel, stored);
    QCOMPARE(rig.document.notes.text(), inTheModel);
    QVERIFY(rig.main->close());
    // The notes are the file's last record: the salt character and one byte a character.
    const std::string file = fileBytes(rig.path);
    QVERIFY(file.size() > stored.size() + 1);
    QCOMPARE(Code4Decode(std::string_view(file).substr(file.size() - stored.size() - 1),
                         NoPasswordMarker(), SoundPathLevel),
             stored);
    test::MainRig again;
    again.run.DocumentPath() = rig.path;
    again.load();
    again.show("JOTTERIX");
    QCOMPARE(again.main->JTT->toPlainText(), more);
}

// The ways a notebook is saved from its main window. Save and quit is also the reminder
// pop-up's quit while the window is open.
enum class SaveRoute { CloseBox, MenuSave, SaveAndQuit, SessionEnd, CloseIntoTheTray };

void MainWindowTest::everySaveStoresWhatThePadShows_data() {
    QTest::addColumn<SaveRoute>("route");
    QTest::newRow("close box") << SaveRoute::CloseBox;
    QTest::newRow("options file save") << SaveRoute::MenuSave;
    QTest::newRow("save and quit") << SaveRoute::SaveAndQuit;
    QTest::newRow("desktop session end") << SaveRoute::SessionEnd;
    QTest::newRow("close box into the tray") << SaveRoute::CloseIntoTheTray;
}

// Whatever changed the pad last (the program's own fill, typing, a paste, an undo, and a long
// text file loaded whose filling has not ended yet), every way of saving stores exactly what
// the pad shows, and the pad then shows all of it.
void MainWindowTest::everySaveStoresWhatThePadShows() {
    QFETCH(SaveRoute, route);
    // A folder whose text is longer than the pad writes at once and at the next turn of the
    // event loop (which a save lets run).
    const std::string line(150, 'w');
    const auto fill = [&line](Document& d) {
        fillNotebook(d);
        d.tree.add("ROOT", "ROOT\\BIG", "Big", 2);
        for (int i = 0; i < 6000; ++i)
            d.items.append("ROOT\\BIG entry " + std::to_string(i) + "|" + line);
    };
    bool inTray = false;
    MainWindowCallbacks hooks;
    hooks.goToTray = [&inTray] { inTray = true; };
    hooks.trayAvailable = [] { return true; };
    ScriptedFileChooser files;
    test::MainRig rig({.notebook = fill, .hooks = hooks, .chooser = &files});
    rig.load();
    QPlainTextEdit& pad = *rig.main->JTT;

    // A text file loaded at the end of the pad (a tab shows as the blank the file keeps).
    const std::string file = (rig.dir / "loaded.txt").string();
    std::ofstream(file, std::ios::binary) << "loaded\tline\r\nsecond\r\n";
    files.answers = {file};
    rig.show("JOTTERIX");
    rig.main->MFMIMPORT->trigger();
    // A folder's text sent to the notes (its hidden and column items left out).
    rig.show("ROOT\\LETTERS");
    rig.main->MCFJOTTERIX->trigger();
    rig.show("JOTTERIX");
    pad.setFocus();
    pad.moveCursor(QTextCursor::End);
    // A typed "|" shows as the line break the notes file reads back.
    QTest::keyClicks(&pad, "typed|bar ");
    test::pasteLetters(&pad, QStringLiteral("pasted\tx"));
    QTest::keyClick(&pad, Qt::Key_Return);
    QTest::keyClicks(&pad, "oops");
    QTest::keyClick(&pad, Qt::Key_Z, Qt::ControlModifier);
    const std::string edited = "Hello notes\r\nloaded line\r\nsecond\r\n\r\n\r\nZoe\r\n555\r\n\r\n"
                               "\r\nAnn\r\n123\r\ntyped\r\nbar pasted x\r\n";
    QCOMPARE(pad.toPlainText(), toQtLines(edited));

    // The long folder text sent last: the save comes while the pad still writes it.
    rig.show("ROOT\\BIG");
    rig.main->MCFJOTTERIX->trigger();
    std::string expected = edited;
    for (int i = 0; i < 6000; ++i)
        expected += "\r\n\r\nentry " + std::to_string(i) + "\r\n" + line + "\r\n";
    QVERIFY(static_cast<std::size_t>(pad.document()->characterCount()) < expected.size() / 2);

    const std::string before = fileBytes(rig.path);
    switch (route) {
    case SaveRoute::CloseBox:
        QVERIFY(rig.main->close());
        QVERIFY(rig.ender.ended);
        break;
    case SaveRoute::MenuSave:
        rig.main->MOFSAVE->trigger();
        break;
    case SaveRoute::SaveAndQuit:
        rig.main->MOFSAVEQUIT->trigger();
        QVERIFY(rig.ender.ended);
        break;
    case SaveRoute::SessionEnd:
        rig.main->sessionEnding();
        break;
    case SaveRoute::CloseIntoTheTray:
        rig.main->options().setReminders(true);
        rig.run.PendingReminder = "010:30|Call Ann";
        QVERIFY(rig.main->close());
        QVERIFY(inTray);
        break;
    }
    const std::string saved = fileBytes(rig.path);
    QVERIFY(saved != before);
    QCOMPARE(decodeDocument(saved, NoPasswordMarker()).notes, expected);
    QCOMPARE(rig.document.notes.text(), expected);
    QCOMPARE(pad.toPlainText(), toQtLines(expected));
}

void MainWindowTest::failedSaveOnCloseKeepsTheWindow() {
    Rig rig;
    rig.main->Form_Load();
    rig.main->showNormal();
    rig.document.items.append("ROOT unsaved");
    // A folder that can take no file, not even for root: the save fails.
    rig.run.DocumentPath() = "/proc/jotterix-no-such-folder/notes.jtx";
    const std::string before = fileBytes(rig.path);
    QVERIFY(!rig.main->close());
    QVERIFY(!rig.ender.ended);
    QVERIFY(rig.main->isVisible());
    QVERIFY(!rig.main->isMinimized());
    QCOMPARE(fileBytes(rig.path), before);
    QVERIFY(!rig.prompter.shown.empty());
    QCOMPARE(rig.prompter.shown.back().title, std::string("Error saving file"));
}

// What runs while the save lets events through (a repaint) sees the busy pointer; once the file
// is written, or its error is shown, the pointer is the window's own again.
void MainWindowTest::saveShowsTheBusyPointerWhileItWritesAndNotOverItsError() {
    Rig rig;
    rig.main->Form_Load();
    const auto pointer = [] {
        const QCursor* shown = QApplication::overrideCursor();
        return shown ? static_cast<int>(shown->shape()) : -1;
    };
    int whileSaving = -1;
    QTimer::singleShot(0, [&] { whileSaving = pointer(); });
    rig.main->MOFSAVE->trigger();
    QCOMPARE(whileSaving, static_cast<int>(Qt::WaitCursor));
    QCOMPARE(pointer(), -1);

    rig.run.DocumentPath() = "/proc/jotterix-no-such-folder/notes.jtx";
    int underTheError = 0;
    rig.prompter.whileShown = [&](const ScriptedPrompter::Shown&) { underTheError = pointer(); };
    rig.main->MOFSAVE->trigger();
    QCOMPARE(rig.prompter.shown.back().title, std::string("Error saving file"));
    QCOMPARE(underTheError, -1);
    QCOMPARE(pointer(), -1);
}

void MainWindowTest::discardAndQuitAsksAndEndsWithoutSaving() {
    Rig rig;
    rig.main->Form_Load();
    rig.document.items.append("ROOT thrown away");
    const std::string before = fileBytes(rig.path);
    rig.prompter.answers = {AnswerNo};
    rig.main->MOFDISCARDQUIT->trigger();
    QVERIFY(!rig.ender.ended);
    QCOMPARE(rig.prompter.shown.back().title, std::string("Warning"));
    QCOMPARE(rig.prompter.shown.back().style, 20);
    rig.prompter.answers = {AnswerYes};
    rig.main->MOFDISCARDQUIT->trigger();
    QVERIFY(rig.ender.ended);
    QCOMPARE(fileBytes(rig.path), before);
}

void MainWindowTest::reloadReadsTheFileAgain() {
    Rig rig;
    int planned = 0;
    rig.main->hooks.nextReminder = [&](ReminderForce, ReminderSecond) { ++planned; };
    rig.main->Form_Load();
    rig.show("ROOT\\LETTERS");
    const QString totals = rig.main->statusPanel(6);
    QVERIFY(!totals.trimmed().isEmpty());
    const int itemsOnDisk = rig.document.items.count();
    rig.document.items.append("ROOT\\LETTERS not saved");
    rig.prompter.answers = {AnswerYes};
    const int plannedBefore = planned;
    rig.main->MOFRELOAD->trigger();
    QCOMPARE(rig.document.items.count(), itemsOnDisk);
    // The shown folder comes back as the file has it, with the archive totals.
    QCOMPARE(rig.run.CurrentFolderKey, std::string("ROOT\\LETTERS"));
    QCOMPARE(rig.column(0), (QStringList{"Ann", "Zoe"}));
    QCOMPARE(rig.main->statusPanel(6), totals);
    QVERIFY(planned > plannedBefore); // the reminder is planned again
    QCOMPARE(rig.main->folderTreeModel()->rowCount(), 6);
}

void MainWindowTest::miniModeShowsOnlyTheArchiveAndQuitEndsWithoutSaving() {
    Rig rig(true);
    rig.main->Form_Load();
    MAIN& m = *rig.main;
    QCOMPARE(m.windowTitle(), QString("Jotterix"));
    QCOMPARE(rig.document.tree.count(), 3); // ROOT and its two folders
    QCOMPARE(rig.document.tree.node(1).key, std::string("ROOT"));
    for (int i = 1; i <= 8; ++i)
        QVERIFY(!m.layoutChecked(i));
    QVERIFY(!m.SHW->isVisible());
    QVERIFY(!m.SX->isVisible());
    QVERIFY(!m.SADD->isVisible());
    QCOMPARE(m.QIT->text(), QString("Quit"));
    QVERIFY(m.QIT->isVisible());
    rig.document.items.append("ROOT never saved");
    const std::string before = fileBytes(rig.path);
    m.QIT->click();
    QVERIFY(rig.ender.ended);
    QCOMPARE(fileBytes(rig.path), before);
}

void MainWindowTest::refreshProgressAndArchiveTotals() {
    Rig rig;
    rig.main->Form_Load();
    QCOMPARE(rig.main->statusPanel(6), QString("  2 folders, 5 items  "));
    for (int i = 0; i < 600; ++i)
        rig.document.items.append("ROOT\\LETTERS2 bulk " + std::to_string(i));
    rig.show("ROOT\\LETTERS2");
    QCOMPARE(rig.main->itemListModel()->rowCount(), 601);
    QCOMPARE(rig.main->statusPanel(1), QString("100%"));
    QVERIFY(!rig.main->STAT[0]->isEnabled());
    // The totals are counted again after a change of the items or of the folder keys, and
    // only then: a search leaves them.
    QCOMPARE(rig.main->statusPanel(6), QString("  2 folders, 605 items  "));
    rig.document.items.set(rig.document.items.count(), "TRASH moved out of the archive");
    rig.main->SXT->setText(QStringLiteral("bulk"));
    rig.main->SXF->click();
    QCOMPARE(rig.main->statusPanel(6), QString("  2 folders, 604 items  "));
    rig.document.tree.add("ROOT", "ROOT\\NEW", "New", 2);
    rig.show("ROOT\\LETTERS2");
    QCOMPARE(rig.main->statusPanel(6), QString("  3 folders, 604 items  "));
}

void MainWindowTest::passwordEntryOpensThePasswordDialogOverADisabledWindow() {
    Rig rig;
    rig.main->Form_Load();
    // Earlier tests may leave password dialogs of their own windows behind: take the new one.
    QSet<QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets())
        before.insert(w);
    rig.main->MUSEPDWD->trigger();
    QVERIFY(!rig.main->isEnabled());
    PNEW* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<PNEW*>(w); p && p->isVisible() && !before.contains(w))
            dialog = p;
    QVERIFY(dialog);
    QVERIFY(dialog->CCC->isVisible()); // opened from the menu: Cancel is offered
    dialog->CCC_Click();
    QTRY_VERIFY(rig.main->isEnabled());
}

void MainWindowTest::desktopSessionEndSavesOnce() {
    Rig rig;
    rig.main->Form_Load();
    rig.document.items.append("ROOT typed before logging out");
    const std::string before = fileBytes(rig.path);
    rig.main->sessionEnding();
    const std::string saved = fileBytes(rig.path);
    QVERIFY(saved != before);
    // The close that follows the session's end neither saves again nor stays in the tray.
    rig.document.items.append("ROOT after the save");
    QVERIFY(rig.main->close());
    QCOMPARE(fileBytes(rig.path), saved);
}

void MainWindowTest::registryFactsAreMirroredIntoTheOptionStore() {
    Rig rig;
    MemoryKeyStore& keys = rig.keys;
    // The value name carries the upper-case path, so another letter case still matches.
    RegSave(keys, HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0,
            "Jotterix - " + upperCase(rig.path), rig.path);
    RegSave(keys, HKEY_CLASSES_ROOT, ".jtx", 0, "", "JotterixFile");
    rig.main->Form_Load();
    QVERIFY(rig.main->settings()->AUTORUN->isChecked());
    // The document's file-type option is off: reading it removed the registration, so the
    // check that follows finds none and sets no mark.
    QVERIFY(!rig.main->behaviourChecked(RegisterFileType));
    QVERIFY(!keys.keyExists(HKEY_CLASSES_ROOT, ".jtx"));

    // With the option on, the registration is written again and its mark found.
    rig.main->CheckSetts(RegisterFileType, OptionMode::On);
    rig.main->session().SaverX("", SaverXFlag::KeepWindow);
    test::MainRig again({.notebook = fillNotebook, .registry = &keys});
    again.path = rig.path;
    again.run.DocumentPath() = rig.path;
    again.main->Form_Load();
    QVERIFY(again.main->behaviourChecked(RegisterFileType));
    QCOMPARE(RegRead(keys, HKEY_CLASSES_ROOT, ".jtx", ""), std::string("JotterixFile"));
}

void MainWindowTest::homepageComesFromTheRegistryAndOpensThroughTheDesktop() {
    MemoryKeyStore keys;
    RegSave(keys, HKEY_CURRENT_USER, "Software\\zantel\\Jotterix", 2, "Homepage",
            "https://example.org/own");
    for (const bool stored : {false, true}) {
        test::MainRig rig({.notebook = fillNotebook, .registry = stored ? &keys : nullptr});
        rig.load();
        rig.main->MOPHOMEPAGE->trigger();
        const std::string expected =
            stored ? "https://example.org/own" : std::string(maker::kHomepage);
        QCOMPARE(rig.links.opened, std::vector<std::string>{expected});
    }
}

void MainWindowTest::captionsComeFromTheLanguageFile() {
    const auto lng = std::filesystem::temp_directory_path() / "jx_main_test.LNG";
    {
        std::ofstream out(lng, std::ios::binary);
        out << langHeaderLine() << "\r\n[Common]\r\nOK\r\nCancel\r\nNeu\r\nUmbenennen\r\n"
            << "[OMFile]\r\n&neu\r\n";
    }
    LangFile texts;
    const CurrentLanguage language(texts);
    texts.setPath(lng.string());
    Rig rig;
    rig.main->Form_Load();
    texts.setPath({});
    std::filesystem::remove(lng);
    QCOMPARE(rig.main->MADD->text(), QString("Neu"));
    QCOMPARE(rig.main->SADD->text(), QString("Neu"));
    QCOMPARE(rig.main->MFLADD->text(), QString("Neu"));
    QCOMPARE(rig.main->chg->text(), QString("Umbenennen"));
    QCOMPARE(rig.main->MOFNEW->text(), QString("&neu"));
    // Lines the file does not have keep their built-in captions.
    QCOMPARE(rig.main->MOFRELOAD->text(), QString("&reload"));
    QCOMPARE(rig.main->MOFSAVE->text(), QString("&save\tCtrl+S"));
    QCOMPARE(rig.main->SXF->text(), QString("go"));
}

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
