// The folder and item commands of the main window under the offscreen platform: the tree's
// label edit, deleting folders, removing items, the item editor, lost data, and the drops
// of the window's drag-and-drop protocol as synthetic events, also in the order a display
// sends them while a drag crosses the controls.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "classic/core/document_session.h"
#include "classic/core/message.h"
#include "classic/dialogs/snew.h"
#include "classic/mainwindow/foldercommands.h"
#include "classic/mainwindow/folderlabeledit.h"
#include "classic/mainwindow/foldertreemodel.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/maindragdrop.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/codec.h"
#include "tests/classic/mainwindow/mainrig.h"
#include "tests/support/letters.h"

using namespace jx;

namespace {

// Three folders and six items whose store order the whole suite relies on. selectItems takes
// 1-based store positions, and items() is indexed from 0, so "ROOT\B beta" is position 4 and
// items()[3]. The last item names a folder that does not exist, and the scheduler item packs a
// date, a time and a text between bars.
void fillNotebook(Document& document) {
    FolderTree& t = document.tree;
    t.add("ROOT", "ROOT\\A", "A", 2, SelectedImageFor(2, 42));
    t.add("ROOT", "ROOT\\B", "B", 2, SelectedImageFor(2, 42));
    t.add("ROOT\\A", "ROOT\\A\\SUB", "Sub", 2, SelectedImageFor(2, 42));
    ItemStore& s = document.items;
    s.append("ROOT\\A one");
    s.append("ROOT\\A two");
    s.append("ROOT\\A\\SUB deep");
    s.append("ROOT\\B beta");
    s.append("SCHEDULER 2026-12-15|08:00|soon");
    s.append("ROOT\\GONE lost");
}

// A control the pointer crosses with a drag, and in the tree the folder under it.
struct Over {
    DropControl control;
    // With no folder, the event goes to point (5, 5) of the control's viewport.
    const char* folder = nullptr;
};

// What a display sends while the pointer carries a drag of the window's own across its
// controls: an enter to each; one that takes the drag in gets a move, then a leave as the
// pointer goes on, or in the last control the drop (with `drop` false, a leave out of the
// window); one that refuses the enter gets nothing more. Whether each control took the drag
// in, and whether a drop was taken.
struct Carried {
    // One flag per step of the path, in order, telling whether that control accepted the enter.
    std::vector<bool> entered;
    bool dropTaken = false;
};

// Drag events go to each view's viewport, where item views receive them. The null after the switch
// is reached only for a value outside the four controls.
QWidget* viewportOf(MAIN& main, DropControl control) {
    switch (control) {
    case DropControl::Tree:
        return main.TRE->viewport();
    case DropControl::List:
        return main.SHW->viewport();
    case DropControl::Preview:
        return main.PREV->viewport();
    case DropControl::Notes:
        return main.JTT->viewport();
    }
    return nullptr;
}

// A base of its own so that the log outlives the window whose hook writes to it.
struct ReminderLog {
    std::vector<std::string> reminders;
};

// Records each reminder request as its two arguments printed as integers, for example "0 0". The
// lambda captures the log by reference, so the log must outlive the window.
MainWindowCallbacks logReminders(ReminderLog& log) {
    MainWindowCallbacks hooks;
    hooks.nextReminder = [&log](ReminderForce force, ReminderSecond second) {
        log.reminders.push_back(std::to_string(static_cast<int>(force)) + " " +
                                std::to_string(static_cast<int>(second)));
    };
    return hooks;
}

// ReminderLog is listed as the first base, so it is built before MainRig, which is handed the hook
// that refers to it. The notebook is loaded here, so every test starts from fillNotebook's
// contents.
struct Rig : ReminderLog, test::MainRig {
    explicit Rig(FileChooser* chooser = nullptr)
        : MainRig({.notebook = fillNotebook, .hooks = logReminders(*this), .chooser = chooser}) {
        load();
    }
    FolderCommands& commands() { return main->folderCommands(); }
    // syncTree makes the model match the document, and scrollTo makes the row visible so that its
    // rectangle is real. The centre of that rectangle is where the pointer acts on the folder.
    QPoint nodePoint(std::string_view key) {
        main->syncTree();
        const QModelIndex i = main->folderTreeModel()->indexOfNode(document.tree.find(key));
        main->TRE->scrollTo(i);
        return main->TRE->visualRect(i).center();
    }
    // The mime type marks the drag as the window's own. Each step sends at most one enter, one
    // move and then either a leave or the drop; a refused enter sends nothing further, by
    // `continue`. dropTaken stays false unless the final step drops and the drop is accepted.
    Carried carry(const std::vector<Over>& path, bool drop) {
        QMimeData data;
        data.setData(MainDragDrop::kMimeType, "1");
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        Carried carried;
        for (std::size_t i = 0; i < path.size(); ++i) {
            QWidget* viewport = viewportOf(*main, path[i].control);
            const QPoint at = path[i].folder ? nodePoint(path[i].folder) : QPoint(5, 5);
            QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(viewport, &enter);
            carried.entered.push_back(enter.isAccepted());
            if (!enter.isAccepted()) continue;
            QDragMoveEvent move(at, actions, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(viewport, &move);
            if (drop && i + 1 == path.size()) {
                // The drop event takes a floating-point position, unlike the enter and move
                // events.
                QDropEvent dropped(QPointF(at), actions, &data, Qt::LeftButton, {});
                QCoreApplication::sendEvent(viewport, &dropped);
                carried.dropTaken = dropped.isAccepted();
            } else {
                // A leave carries no data: it is no drop event.
                QDragLeaveEvent leave;
                QCoreApplication::sendEvent(viewport, &leave);
            }
        }
        return carried;
    }
};

// A drop of our own drag (or, with `ours` false, of another program) onto a control.
void drop(QWidget* viewport, QPoint at, bool ours, Qt::KeyboardModifiers mods = {}) {
    // Sends the enter and then the drop, with the same modifiers on both and no move or leave
    // between them. That lets Shift or Control reach the drop handling.
    QMimeData data;
    if (ours)
        data.setData(MainDragDrop::kMimeType, "1");
    else
        data.setText("from elsewhere");
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, mods);
    QCoreApplication::sendEvent(viewport, &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, mods);
    QCoreApplication::sendEvent(viewport, &dropped);
}

// Binary mode keeps the file's bytes as written, carriage returns included.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// Each slot builds its own Rig, so no state carries from one test to the next. The definitions
// follow in the order declared.
class FolderItemsTest : public QObject {
    Q_OBJECT
private slots:
    void newFolderEditsItsLabelAndRenamesAfterTheEditorClosed();
    void renameRekeysTheSubtreeAndEscapeAbandons();
    void renameShowsAtOnceWhatIsStored();
    void windowDestroyedDuringALabelEditReachesNoHelper();
    void deleteFolderAsksAndFilesItsItemsIntoTheTrash();
    void deleteKeyOnTheTreePressesDelete();
    void removeAndClearItemsFollowTheTrashRules();
    void removingARemindersReplansIt();
    void addOpensTheEditorAndNewStoresTheItem();
    void editKeepsTheItemInItsFolder();
    void lostDataGoesToTheArchive();
    void collectCopiesAndShowsTheNotes();
    void debugViewTogglesTheStoreList();
    void folderDropMovesAndShiftCopies();
    void itemDropFilesSelectedItems();
    void foreignDropsAndUnacceptedControlsDoNothing();
    void previewTextDropOpensTheEditorWithTheSelection();
    void previewTakesNoInputAndItsExportWritesTheStoredItem();
    void selectAllAndInvert();
    void wholeFolderCommandsKeepTheOrdersAndTheTrashRules();
    void theCommandsTakeWholeSelectedRowsInListOrder();
    void copyProceduresReportTheirResult();
    void goToFolderJumpsFromASearchResult();
    void rightButtonMenusAndDoubleClick();
    void dragOverHighlightsTheFolderUnderThePointer();
    void dragsCarriedAcrossTheControlsFollowTheDropRules_data();
    void dragsCarriedAcrossTheControlsFollowTheDropRules();
};

// MADD adds ROOT\B\NEW_FOLDER with the caption "New folder" and opens the label editor on it. The
// caption that is typed decides the new key: "Letters two" becomes LETTERS_TWO, in capitals and
// with an underscore for the space.
void FolderItemsTest::newFolderEditsItsLabelAndRenamesAfterTheEditorClosed() {
    Rig rig;
    rig.show("ROOT\\B");
    rig.main->MADD->click();
    QLineEdit* editor = rig.commands().labelEdit().labelEditor();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("New folder"));
    QVERIFY(rig.document.tree.contains("ROOT\\B\\NEW_FOLDER"));
    QTest::keyClicks(editor, "Letters two");
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!rig.commands().labelEdit().labelEditor());
    // Nothing is re-keyed while the editor is still on its way out.
    QVERIFY(rig.document.tree.contains("ROOT\\B\\NEW_FOLDER"));
    // Letting the event loop run once lets the editor finish closing, and only then is the folder
    // re-keyed, selected and made current.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QVERIFY(!rig.document.tree.contains("ROOT\\B\\NEW_FOLDER"));
    const int node = rig.document.tree.find("ROOT\\B\\LETTERS_TWO");
    QVERIFY(node != 0);
    QCOMPARE(rig.document.tree.node(node).caption, std::string("Letters two"));
    QCOMPARE(rig.document.tree.selected(), node);
    QCOMPARE(rig.run.CurrentFolderKey, std::string("ROOT\\B\\LETTERS_TWO"));
}

void FolderItemsTest::windowDestroyedDuringALabelEditReachesNoHelper() {
    // The window goes while the editor has the focus (the tray unloads it so): the focus
    // leaving the dying editor must not reach the folder commands, which read the window.
    Rig rig;
    rig.main->show();
    QVERIFY(QTest::qWaitForWindowActive(rig.main.get()));
    rig.show("ROOT\\A");
    rig.main->MED->click();
    QLineEdit* editor = rig.commands().labelEdit().labelEditor();
    QVERIFY(editor);
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    editor->setText("Never confirmed");
    // The window is destroyed while the editor holds the focus. The tree keeping ROOT\A and
    // gaining no ROOT\NEVER_CONFIRMED shows the unconfirmed text was never applied.
    rig.main.reset();
    QVERIFY(rig.document.tree.contains("ROOT\\A"));
    QVERIFY(!rig.document.tree.contains("ROOT\\NEVER_CONFIRMED"));
}

void FolderItemsTest::renameShowsAtOnceWhatIsStored() {
    Rig rig;
    rig.show("ROOT\\A");
    rig.main->MED->click();
    QLineEdit* editor = rig.commands().labelEdit().labelEditor();
    QVERIFY(editor);
    editor->selectAll();
    // After everything is selected, the sample is typed over it and then pasted, so the editor
    // ends with the sample twice.
    test::typeAndPasteSample(editor);
    QCOMPARE(editor->text(), test::keptSample() + test::keptSample());
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    // The stored caption must be the byte form of exactly the text the editor showed, twice over.
    const int node = rig.document.tree.selected();
    QCOMPARE(rig.document.tree.node(node).caption,
             test::keptSampleBytes() + test::keptSampleBytes());
}

void FolderItemsTest::renameRekeysTheSubtreeAndEscapeAbandons() {
    Rig rig;
    rig.show("ROOT\\A");
    rig.main->MED->click();
    QLineEdit* editor = rig.commands().labelEdit().labelEditor();
    QVERIFY(editor);
    // Escape abandons the edit, so the folder keeps its key.
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(rig.document.tree.contains("ROOT\\A"));

    rig.main->MED->click();
    editor = rig.commands().labelEdit().labelEditor();
    editor->setText("Gamma");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Renaming A rewrites the keys of its subtree and of its items: "ROOT\A\SUB deep" becomes
    // "ROOT\GAMMA\SUB deep". The list, still on the renamed folder, shows its two items.
    QVERIFY(rig.document.tree.contains("ROOT\\GAMMA\\SUB"));
    QCOMPARE(rig.items()[0], std::string("ROOT\\GAMMA one"));
    QCOMPARE(rig.items()[2], std::string("ROOT\\GAMMA\\SUB deep"));
    QCOMPARE(rig.main->itemListModel()->rowCount(), 2);

    // A refused name keeps the old caption.
    rig.main->MED->click();
    // "2nd" is refused, so the caption and therefore the key stay "Gamma".
    rig.commands().labelEdit().labelEditor()->setText("2nd");
    QTest::keyClick(rig.commands().labelEdit().labelEditor(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(rig.document.tree.node(rig.document.tree.find("ROOT\\GAMMA")).caption,
             std::string("Gamma"));
}

void FolderItemsTest::deleteFolderAsksAndFilesItsItemsIntoTheTrash() {
    Rig rig;
    rig.show("ROOT\\A");
    // The first click receives the scripted No. The second click finds no answer left and goes
    // ahead, as the existing "Yes" note on that call says.
    rig.prompter.answers = {AnswerNo};
    rig.main->MREM->click();
    QCOMPARE(rig.prompter.shown.size(), std::size_t(1));
    // The counts cover the whole subtree: one subfolder (SUB) and three items (one, two, deep).
    QCOMPARE(rig.prompter.shown[0].text,
             std::string("Really remove?\r\nThis folder contains 1 folder and 3 items."));
    QVERIFY(rig.document.tree.contains("ROOT\\A"));

    rig.main->MREM->click(); // Yes
    QVERIFY(!rig.document.tree.contains("ROOT\\A"));
    QVERIFY(!rig.document.tree.contains("ROOT\\A\\SUB"));
    // Items of the removed folders go to TRASH with their text kept and their store positions
    // unchanged. B's item is left alone.
    QCOMPARE(rig.items()[0], std::string("TRASH one"));
    QCOMPARE(rig.items()[2], std::string("TRASH deep"));
    QCOMPARE(rig.items()[3], std::string("ROOT\\B beta"));

    // An empty folder goes without a question; the notes folder empties the pad.
    rig.show("ROOT\\B");
    // Store position 4, B's only item, is moved under ROOT so that B is empty, and B is shown
    // again so the list reflects that.
    rig.main->document().items.set(4, "ROOT beta moved");
    rig.show("ROOT\\B");
    rig.prompter.shown.clear();
    rig.main->MREM->click();
    QVERIFY(rig.prompter.shown.empty());
    QVERIFY(!rig.document.tree.contains("ROOT\\B"));
    rig.main->JTT->setPlainText("pad");
    // JOTTERIX is the notes folder. Removing it clears the notes pad without asking.
    rig.show("JOTTERIX");
    rig.main->MREM->click();
    QVERIFY(rig.main->JTT->toPlainText().isEmpty());
    QVERIFY(rig.prompter.shown.empty());
}

void FolderItemsTest::deleteKeyOnTheTreePressesDelete() {
    Rig rig;
    rig.show("ROOT\\B");
    rig.prompter.answers = {AnswerNo};
    // The Delete key on the tree leads to the same question as the Remove button, and the scripted
    // No keeps the folder.
    QTest::keyClick(rig.main->TRE, Qt::Key_Delete);
    QCOMPARE(rig.prompter.shown.size(), std::size_t(1));
    QVERIFY(rig.document.tree.contains("ROOT\\B"));
}

void FolderItemsTest::removeAndClearItemsFollowTheTrashRules() {
    Rig rig;
    rig.show("ROOT\\A");
    rig.selectItems({2});
    // Only "two" goes to the trash. Clearing the folder afterwards sends the remaining "one" there
    // as well.
    QTest::keyClick(rig.main->SHW, Qt::Key_Delete); // Yes by default
    QCOMPARE(rig.items()[1], std::string("TRASH two"));
    QCOMPARE(rig.items()[0], std::string("ROOT\\A one"));
    rig.main->MNDCLEAR->trigger();
    QCOMPARE(rig.items()[0], std::string("TRASH one"));
    rig.show("TRASH");
    QCOMPARE(rig.main->itemListModel()->rowCount(), 2);
    rig.selectItems({1});
    // In the trash, removing deletes for good. The count drops from 6 to 5, and "TRASH two" moves
    // up to the front.
    rig.main->SREM->click();
    QCOMPARE(rig.items()[0], std::string("TRASH two"));
    QCOMPARE(rig.document.items.count(), 5);
}

void FolderItemsTest::removingARemindersReplansIt() {
    Rig rig;
    rig.show("SCHEDULER");
    rig.reminders.clear();
    rig.selectItems({5});
    // The reminder goes to the trash, and the window then asks once for the next reminder, with
    // both arguments 0.
    rig.main->SREM->click();
    QCOMPARE(rig.items()[4], std::string("TRASH 2026-12-15|08:00|soon"));
    QCOMPARE(rig.reminders, std::vector<std::string>{"0 0"});
}

void FolderItemsTest::addOpensTheEditorAndNewStoresTheItem() {
    Rig rig;
    rig.show("ROOT\\B");
    rig.main->SADD->click();
    SNEW* editor = rig.commands().itemEditor();
    QVERIFY(editor);
    QVERIFY(!rig.main->isEnabled());
    editor->NCOLS->setPlainText("Line 1\nLine 2\n");
    editor->OKK[1]->click();
    QVERIFY(rig.main->isEnabled());
    QCOMPARE(rig.items().back(), std::string("ROOT\\B Line 1|Line 2"));
    QCOMPARE(rig.main->itemListModel()->rowCount(), 2);

    // At the limit Add only tells the maximum.
    rig.run.MaxItems = rig.document.items.count();
    // With the store already at MaxItems, Add shows one message and opens no editor, so the window
    // stays enabled.
    rig.prompter.shown.clear();
    rig.main->SADD->click();
    QCOMPARE(rig.prompter.shown.size(), std::size_t(1));
    QVERIFY(rig.main->isEnabled());
}

void FolderItemsTest::editKeepsTheItemInItsFolder() {
    Rig rig;
    rig.show("ROOT\\A");
    rig.selectItems({1, 2});
    rig.main->chg->click();
    SNEW* editor = rig.commands().itemEditor();
    QVERIFY(editor);
    // With rows 1 and 2 selected, the editor opens on "two". OKK[0] is the default button, and it
    // writes the item back in place under ROOT\A.
    QCOMPARE(editor->NCOLS->toPlainText(), QString("two\n"));
    QVERIFY(editor->OKK[0]->isDefault());
    editor->NCOLS->setPlainText("changed");
    editor->OKK[0]->click();
    QCOMPARE(rig.items()[1], std::string("ROOT\\A changed"));
    QVERIFY(rig.main->isEnabled());
}

void FolderItemsTest::lostDataGoesToTheArchive() {
    Rig rig;
    rig.show("SCHEDULER");
    rig.main->MADLOSTDATA->trigger();
    QCOMPARE(rig.run.CurrentFolderKey, std::string("ROOT"));
    // The item whose folder is missing is rewritten in its own store position. It is filed under
    // ROOT and prefixed with "LostData: " and its whole old line, and ROOT becomes the current
    // folder showing that one row.
    QCOMPARE(rig.items()[5], std::string("ROOT LostData: ROOT\\GONE lost"));
    QCOMPARE(rig.main->itemListModel()->rowCount(), 1);
}

void FolderItemsTest::collectCopiesAndShowsTheNotes() {
    Rig rig;
    rig.show("ROOT\\A");
    rig.selectItems({1, 2});
    rig.main->MCNCOLLECT->trigger();
    // Collecting appends copies of both selected items under COLLECT, taking the store from 6 to 8
    // items, and then shows the notes folder.
    QCOMPARE(rig.document.items.count(), 8);
    QCOMPARE(rig.items()[6], std::string("COLLECT one"));
    QCOMPARE(rig.items()[7], std::string("COLLECT two"));
    QCOMPARE(rig.run.CurrentFolderKey, std::string("JOTTERIX"));
}

void FolderItemsTest::debugViewTogglesTheStoreList() {
    Rig rig;
    rig.show("ROOT\\A");
    rig.main->MADDEBUG->trigger();
    QVERIFY(rig.commands().ASHW()->isVisible());
    QVERIFY(!rig.main->SHW->isVisible());
    // The debug list replaces the item list and shows all six store entries, whatever folder is
    // current.
    QCOMPARE(rig.commands().ASHW()->model()->rowCount(), 6);
    QVERIFY(rig.main->MADDEBUG->isChecked());
    rig.main->MADDEBUG->trigger();
    QVERIFY(!rig.commands().ASHW()->isVisible());
    QVERIFY(rig.main->SHW->isVisible());
    QVERIFY(!rig.main->MADDEBUG->isChecked());
}

void FolderItemsTest::folderDropMovesAndShiftCopies() {
    Rig rig;
    rig.show("ROOT\\A");
    QWidget* tree = rig.main->TRE->viewport();
    // Press on Beta: the drag's source.
    QTest::mousePress(tree, Qt::LeftButton, {}, rig.nodePoint("ROOT\\B"));
    // Pressing on a folder in the tree records it as the drag's source key before any drag starts.
    QTest::mouseRelease(tree, Qt::LeftButton, {}, rig.nodePoint("ROOT\\B"));
    QCOMPARE(rig.document.DragSourceKey, std::string("ROOT\\B"));
    // While a drag runs the preview is writable. Completing the drag makes it read-only again and
    // clears the highlighted folder.
    rig.commands().dragDrop().OLEStartDrag(DropControl::Tree);
    QVERIFY(!rig.main->PREV->isReadOnly());
    // With Shift the drop copies: B stays, ROOT\A\B appears, and a copy of beta is appended at the
    // end of the store.
    drop(tree, rig.nodePoint("ROOT\\A"), true, Qt::ShiftModifier);
    rig.commands().dragDrop().OLECompleteDrag(DropControl::Tree);
    QVERIFY(rig.main->PREV->isReadOnly());
    QCOMPARE(rig.commands().dragDrop().highlightedNode(), 0);
    QVERIFY(rig.document.tree.contains("ROOT\\B"));
    QVERIFY(rig.document.tree.contains("ROOT\\A\\B"));
    QCOMPARE(rig.items().back(), std::string("ROOT\\A\\B beta"));

    // Without Shift the folder moves; onto the trash nothing happens.
    QTest::mousePress(tree, Qt::LeftButton, {}, rig.nodePoint("ROOT\\B"));
    QTest::mouseRelease(tree, Qt::LeftButton, {}, rig.nodePoint("ROOT\\B"));
    rig.commands().dragDrop().OLEStartDrag(DropControl::Tree);
    // Dropping onto the trash does nothing, and the drag is still running for the next drop.
    drop(tree, rig.nodePoint("TRASH"), true);
    QVERIFY(rig.document.tree.contains("ROOT\\B"));
    // Without Shift the folder moves; the Control modifier does not make this drop a copy. B's
    // item is re-keyed in place at position 4 rather than appended.
    drop(tree, rig.nodePoint("ROOT\\A\\SUB"), true, Qt::ControlModifier);
    rig.commands().dragDrop().OLECompleteDrag(DropControl::Tree);
    QVERIFY(!rig.document.tree.contains("ROOT\\B"));
    QVERIFY(rig.document.tree.contains("ROOT\\A\\SUB\\B"));
    QCOMPARE(rig.items()[3], std::string("ROOT\\A\\SUB\\B beta"));
}

void FolderItemsTest::itemDropFilesSelectedItems() {
    Rig rig;
    rig.show("ROOT\\A");
    QWidget* tree = rig.main->TRE->viewport();
    QTest::mousePress(tree, Qt::LeftButton, {}, rig.nodePoint("ROOT\\A"));
    QTest::mouseRelease(tree, Qt::LeftButton, {}, rig.nodePoint("ROOT\\A"));
    QCoreApplication::processEvents();
    rig.selectItems({2});
    rig.commands().dragDrop().OLEStartDrag(DropControl::List);
    // Dropping rows onto the folder they are already in changes nothing. Dropping them onto B
    // re-keys them in place, and A is left with one row.
    drop(tree, rig.nodePoint("ROOT\\A"), true); // its own folder: nothing
    QCOMPARE(rig.items()[1], std::string("ROOT\\A two"));
    drop(tree, rig.nodePoint("ROOT\\B"), true);
    rig.commands().dragDrop().OLECompleteDrag(DropControl::List);
    QCOMPARE(rig.items()[1], std::string("ROOT\\B two"));
    QCOMPARE(rig.main->itemListModel()->rowCount(), 1);
}

void FolderItemsTest::foreignDropsAndUnacceptedControlsDoNothing() {
    Rig rig;
    rig.show("ROOT\\A");
    QWidget* tree = rig.main->TRE->viewport();
    QTest::mousePress(tree, Qt::LeftButton, {}, rig.nodePoint("ROOT\\B"));
    QTest::mouseRelease(tree, Qt::LeftButton, {}, rig.nodePoint("ROOT\\B"));
    rig.commands().dragDrop().OLEStartDrag(DropControl::Tree);
    rig.commands().dragDrop().OLECompleteDrag(DropControl::Tree);
    const std::vector<std::string> before = rig.items();
    // The last internal drag left the tree accepting; a drop from elsewhere replays nothing.
    drop(tree, rig.nodePoint("ROOT\\A"), false);
    // Neither text from another program nor the window's own format without a running drag replays
    // the last drag. Both leave the tree and the items as they were.
    drop(tree, rig.nodePoint("ROOT\\A"), true); // our format, but no drag is running
    QVERIFY(rig.document.tree.contains("ROOT\\B"));
    QCOMPARE(rig.items(), before);
    // A folder drag leaves the list refusing.
    rig.commands().dragDrop().OLEStartDrag(DropControl::Tree);
    // During a folder drag the list does not accept drops, so a drop there opens no editor and
    // files nothing.
    QVERIFY(!rig.commands().dragDrop().dropModes().list);
    drop(rig.main->SHW->viewport(), {5, 5}, true);
    rig.commands().dragDrop().OLECompleteDrag(DropControl::Tree);
    QVERIFY(!rig.commands().itemEditor());
    QCOMPARE(rig.items(), before);
}

void FolderItemsTest::previewTextDropOpensTheEditorWithTheSelection() {
    Rig rig;
    rig.show("ROOT\\A");
    rig.main->PREV->setPlainText("Some preview text");
    QTextCursor c = rig.main->PREV->textCursor();
    // The selection covers characters 5 to 11 of "Some preview text", which is "preview". Dropping
    // it onto the list opens the item editor on that text.
    c.setPosition(5);
    c.setPosition(12, QTextCursor::KeepAnchor);
    rig.main->PREV->setTextCursor(c);
    rig.commands().dragDrop().OLEStartDrag(DropControl::Preview);
    drop(rig.main->SHW->viewport(), {5, 5}, true);
    rig.commands().dragDrop().OLECompleteDrag(DropControl::Preview);
    SNEW* editor = rig.commands().itemEditor();
    QVERIFY(editor);
    QCOMPARE(editor->NCOLS->toPlainText(), QString("preview"));
    editor->CCC->click();
    QVERIFY(rig.main->isEnabled());

    // In the scheduler the same drop does nothing.
    rig.show("SCHEDULER");
    // In the scheduler the same drop opens no editor, so the window stays enabled.
    rig.commands().dragDrop().OLEStartDrag(DropControl::Preview);
    drop(rig.main->SHW->viewport(), {5, 5}, true);
    rig.commands().dragDrop().OLECompleteDrag(DropControl::Preview);
    QVERIFY(rig.main->isEnabled());
}

void FolderItemsTest::previewTakesNoInputAndItsExportWritesTheStoredItem() {
    ScriptedFileChooser chooser;
    Rig rig(&chooser);
    // Store position 1 gets a byte 0xA0 after "one". This lets the export be checked byte for byte
    // against the stored item.
    rig.document.items.set(1, "ROOT\\A one\xA0no-break");
    rig.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.main.get()));
    rig.show("ROOT\\A");
    rig.selectItems({1});
    QTextEdit* preview = rig.main->PREV;
    const QString shown = preview->toPlainText();
    QVERIFY2(shown.startsWith("one"), qPrintable(shown));

    // Clicked into, it takes no typing, no paste and no Tab; its text stays selectable.
    QTest::mouseClick(preview->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    // None of typing, Ctrl+V or Tab changes the preview's text, yet selectAll still selects it.
    QTest::keyClicks(preview, " STRAY TYPING");
    QGuiApplication::clipboard()->setText("STRAY PASTE");
    QTest::keyClick(preview, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(preview, Qt::Key_Tab);
    QGuiApplication::clipboard()->clear();
    QCOMPARE(preview->toPlainText(), shown);
    preview->selectAll();
    QVERIFY(preview->textCursor().hasSelection());

    // Tab walks the window's controls past the preview.
    rig.main->SHW->setFocus();
    // Thirty presses of Tab starting from the list never land on the preview, so the focus chain
    // leaves it out.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() != preview, qPrintable(QString::number(i)));
    }

    // The text export writes the stored item, its no-break space included.
    const std::filesystem::path exported = rig.dir / "item.txt";
    chooser.answers = {exported.string()};
    rig.main->MNDTXT->trigger();
    // The export writes the stored bytes with the 0xA0 kept, followed by two CR LF pairs. The
    // chooser supplies the path.
    QCOMPARE(fileBytes(exported), std::string("one\xA0no-break\r\n\r\n"));

    // A folder dragged from the tree still drops its text there, and the lock comes back.
    QWidget* tree = rig.main->TRE->viewport();
    QTest::mousePress(tree, Qt::LeftButton, {}, rig.nodePoint("ROOT\\B"));
    QTest::mouseRelease(tree, Qt::LeftButton, {}, rig.nodePoint("ROOT\\B"));
    rig.commands().dragDrop().OLEStartDrag(DropControl::Tree);
    drop(preview->viewport(), {5, 5}, true);
    rig.commands().dragDrop().OLECompleteDrag(DropControl::Tree);
    // Dropping a folder onto the preview shows that folder's item text, and the preview is locked
    // again once the drag completes.
    QCOMPARE(preview->toPlainText(), QString("beta\n"));
    QVERIFY(preview->isReadOnly());
    QTest::keyClicks(preview, "more");
    QCOMPARE(preview->toPlainText(), QString("beta\n"));
}

void FolderItemsTest::selectAllAndInvert() {
    Rig rig;
    rig.show("ROOT\\A");
    rig.selectItems({1});
    // Inverting {1} within A's two items gives {2}, and select all gives both.
    rig.main->MNDINVERTSELECTION->trigger();
    QCOMPARE(rig.selectedItems(), std::vector<int>{2});
    rig.main->MNDSELECTALL->trigger();
    QCOMPARE(rig.selectedItems(), (std::vector<int>{1, 2}));
}

// Every command over a whole selected folder: clip lines in list order, the store in its
// own order, the trash rules.
void FolderItemsTest::wholeFolderCommandsKeepTheOrdersAndTheTrashRules() {
    Rig rig;
    rig.document.items.append("ROOT\\A alpha");
    rig.show("ROOT\\A");
    // The list is sorted on its first column, so list order differs from store order and the
    // checks below can tell the two apart.
    rig.main->Sortt(1); // list order alpha, one, two: not store order
    rig.main->MNDSELECTALL->trigger();
    // Copy fills the clip list in list order. Cut leaves the same clip list and sends the items to
    // the trash in place, alpha included at position 7.
    rig.main->MCNCOPY->trigger();
    const std::vector<std::string> lines{"1 alpha", "1 one", "1 two"};
    QCOMPARE(rig.document.clipList, lines);
    rig.main->MCNCUT->trigger();
    QCOMPARE(rig.document.clipList, lines);
    QCOMPARE(rig.items(),
             (std::vector<std::string>{"TRASH one", "TRASH two", "ROOT\\A\\SUB deep",
                                       "ROOT\\B beta", "SCHEDULER 2026-12-15|08:00|soon",
                                       "ROOT\\GONE lost", "TRASH alpha"}));
    QCOMPARE(rig.main->itemListModel()->rowCount(), 0);

    rig.show("ROOT\\B");
    // Paste empties the clip list and adds the three items to B, so B lists four rows.
    rig.main->MCNPASTE->trigger();
    QVERIFY(rig.document.clipList.empty());
    QCOMPARE(rig.main->itemListModel()->rowCount(), 4);

    // All four dragged onto the first folder, then Del there: into the trash.
    QWidget* tree = rig.main->TRE->viewport();
    QTest::mousePress(tree, Qt::LeftButton, {}, rig.nodePoint("ROOT\\B"));
    QTest::mouseRelease(tree, Qt::LeftButton, {}, rig.nodePoint("ROOT\\B"));
    QCoreApplication::processEvents();
    rig.main->MNDSELECTALL->trigger();
    rig.commands().dragDrop().OLEStartDrag(DropControl::List);
    drop(tree, rig.nodePoint("ROOT\\A"), true);
    rig.commands().dragDrop().OLECompleteDrag(DropControl::List);
    QCOMPARE(rig.main->itemListModel()->rowCount(), 0);
    // Beta was re-keyed in place at position 4. The three pasted items were appended after the
    // original seven, so they fill positions 8 to 10 in their pasted order.
    const std::vector<std::string> refiled{"ROOT\\A beta", "ROOT\\A alpha", "ROOT\\A one",
                                           "ROOT\\A two"};
    const std::vector<std::string> after = rig.items();
    QCOMPARE(std::vector<std::string>(after.begin() + 7, after.end()),
             std::vector<std::string>(refiled.begin() + 1, refiled.end()));
    QCOMPARE(after[3], refiled[0]);
    rig.show("ROOT\\A");
    rig.main->MNDSELECTALL->trigger();
    // A now holds only the four refiled items, and Delete with the default Yes sends all four to
    // the trash.
    QTest::keyClick(rig.main->SHW, Qt::Key_Delete); // Yes by default
    QCOMPARE(rig.main->itemListModel()->rowCount(), 0);

    // In the trash, Del removes for good and leaves the rest in its order.
    rig.show("TRASH");
    // The trash now holds seven items: the three cut earlier and the four just deleted. Deleting
    // them all leaves the other three items in their store order.
    QCOMPARE(rig.main->itemListModel()->rowCount(), 7);
    rig.main->MNDSELECTALL->trigger();
    QTest::keyClick(rig.main->SHW, Qt::Key_Delete);
    QCOMPARE(rig.items(),
             (std::vector<std::string>{"ROOT\\A\\SUB deep", "SCHEDULER 2026-12-15|08:00|soon",
                                       "ROOT\\GONE lost"}));
}

void FolderItemsTest::theCommandsTakeWholeSelectedRowsInListOrder() {
    Rig rig;
    rig.document.items.append("ROOT\\A alpha");
    rig.show("ROOT\\A");
    rig.main->Sortt(1); // rows: alpha (7), one (1), two (2)
    const ItemListModel* m = rig.main->itemListModel();
    QItemSelectionModel* sel = rig.main->SHW->selectionModel();
    const auto rows = QItemSelectionModel::Select | QItemSelectionModel::Rows;
    // Row 2 is selected by a cell in column 0 and row 0 by a cell in column 3. With the Rows flag
    // both count as whole rows.
    sel->select(m->index(2, 0), rows);
    sel->select(m->index(0, 3), rows);
    // The store positions come back in list order (alpha at 7, then two at 2), whatever the order
    // of selection.
    QCOMPARE(m->selectedStoreIndexes(*sel), (std::vector<int>{7, 2}));
    rig.main->MNDINVERTSELECTION->trigger();
    // Inverting over the three rows leaves only "one", at position 1.
    QCOMPARE(m->selectedStoreIndexes(*sel), std::vector<int>{1});
    // A cell alone is no selected row; its whole row beside it is.
    sel->clear();
    // A single cell selected without the Rows flag yields no store position. Only a whole selected
    // row does.
    sel->select(m->index(0, 1), QItemSelectionModel::Select);
    QCOMPARE(m->selectedStoreIndexes(*sel), std::vector<int>{});
    sel->select(m->index(2, 0), rows);
    QCOMPARE(m->selectedStoreIndexes(*sel), std::vector<int>{2});
    rig.main->MCNCOPY->trigger();
    // Copy takes exactly the selected rows, here one line for "two".
    QCOMPARE(rig.document.clipList, std::vector<std::string>{"1 two"});
}

void FolderItemsTest::copyProceduresReportTheirResult() {
    Rig rig;
    rig.show("ROOT\\A");
    // With MaxFolders equal to the current folder count, copying with false as the last argument
    // shows "Maximum reached" and copies nothing.
    rig.run.MaxFolders = rig.document.tree.count();
    QVERIFY(!rig.main->CopyNodes("ROOT\\A", "ROOT\\B", false));
    QCOMPARE(rig.prompter.shown.size(), std::size_t(1));
    QCOMPARE(rig.prompter.shown[0].text, std::string("Maximum reached"));
    // Copying a folder into its own subfolder returns false. With the last argument true, the copy
    // to B then succeeds despite the limit and makes ROOT\B\A current with its two items.
    QVERIFY(!rig.main->CopyNodes("ROOT\\A", "ROOT\\A\\SUB", true));
    QVERIFY(rig.main->CopyNodes("ROOT\\A", "ROOT\\B", true));
    QCOMPARE(rig.run.CurrentFolderKey, std::string("ROOT\\B\\A"));
    QCOMPARE(rig.main->itemListModel()->rowCount(), 2);

    rig.selectItems({1});
    // Copying notes into the current folder returns false. Copying to B appends a copy of "one"
    // under B.
    QVERIFY(!rig.main->CopyNotes("ROOT\\B\\A", false)); // the current folder
    QVERIFY(rig.main->CopyNotes("ROOT\\B", false));
    QCOMPARE(rig.items().back(), std::string("ROOT\\B one"));
}

void FolderItemsTest::goToFolderJumpsFromASearchResult() {
    Rig rig;
    rig.show("SEARCH");
    // Rows as a search result shows them, with the folder keys as their first column.
    const auto showResults = [&rig] {
        // Between beginRefill and endRefill the listing is rebuilt as search results. Each row
        // pairs a store position with the folder key shown in the first column.
        ItemListModel& model = *rig.main->itemListModel();
        FolderListing& results = model.beginRefill();
        results.keyLetter = 'K';
        results.add(4, "ROOT\\B");
        results.add(3, "ROOT\\A\\SUB");
        results.add(6, "ROOT\\GONE");
        model.endRefill();
    };
    showResults();
    // Going to folder from the row of position 3 opens ROOT\A\SUB and keeps that item selected
    // there.
    rig.selectItems({3});
    rig.main->MNDGOTO->trigger();
    QCOMPARE(rig.run.CurrentFolderKey, std::string("ROOT\\A\\SUB"));
    QCOMPARE(rig.selectedItems(), std::vector<int>{3});

    // A folder key that names no folder only refreshes the view it is in.
    rig.show("SEARCH");
    showResults();
    // ROOT\GONE names no folder, so going to it leaves the current folder as SEARCH.
    rig.selectItems({6});
    rig.main->MNDGOTO->trigger();
    QCOMPARE(rig.run.CurrentFolderKey, std::string("SEARCH"));
}

void FolderItemsTest::rightButtonMenusAndDoubleClick() {
    Rig rig;
    rig.show("ROOT\\A");
    QTest::mouseClick(rig.main->TRE->viewport(), Qt::RightButton, {}, rig.nodePoint("ROOT\\B"));
    QCoreApplication::processEvents();
    QVERIFY(rig.main->MFLMENU->isVisible());
    rig.main->MFLMENU->hide();

    // A right click on a folder opens the folder menu and one on a row opens the item menu. A
    // double click on the row opens the item editor, which Cancel closes so the window is enabled
    // again.
    const QRect row = rig.main->SHW->visualRect(rig.main->itemListModel()->index(0, 0));
    QTest::mouseClick(rig.main->SHW->viewport(), Qt::RightButton, {}, row.center());
    QCoreApplication::processEvents();
    QVERIFY(rig.main->MNTMENU->isVisible());
    rig.main->MNTMENU->hide();

    QTest::mouseDClick(rig.main->SHW->viewport(), Qt::LeftButton, {}, row.center());
    QVERIFY(rig.commands().itemEditor());
    rig.commands().itemEditor()->CCC->click();
    QVERIFY(rig.main->isEnabled());
}

void FolderItemsTest::dragOverHighlightsTheFolderUnderThePointer() {
    Rig rig;
    rig.show("ROOT\\A");
    QWidget* tree = rig.main->TRE->viewport();
    QTest::mousePress(tree, Qt::LeftButton, {}, rig.nodePoint("ROOT\\A"));
    QTest::mouseRelease(tree, Qt::LeftButton, {}, rig.nodePoint("ROOT\\A"));
    rig.commands().dragDrop().OLEStartDrag(DropControl::Tree);
    QMimeData data;
    data.setData(MainDragDrop::kMimeType, "1");
    // The enter over A is accepted, and the move over B is accepted too, marking B as the
    // highlighted folder. Completing the drag clears the mark to 0.
    QDragEnterEvent enter(rig.nodePoint("ROOT\\A"), Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(tree, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(rig.nodePoint("ROOT\\B"), Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(tree, &move);
    QVERIFY(move.isAccepted());
    QCOMPARE(rig.commands().dragDrop().highlightedNode(), rig.document.tree.find("ROOT\\B"));
    rig.commands().dragDrop().OLECompleteDrag(DropControl::Tree);
    QCOMPARE(rig.commands().dragDrop().highlightedNode(), 0);
}

namespace {

struct CarriedDrag {
    const char* name;
    const char* shown;   // the folder the list shows
    const char* pressed; // the folder last pressed in the tree: `DragSourceKey`
    DropControl from;
    std::vector<Over> path;
    bool drop = true; // false: carried out of the window
    // The control-by-control enter results expected from Rig::carry, and whether the drop was
    // expected to be accepted.
    std::vector<bool> entered;
    bool dropTaken = false;
    // What the drop made: the items of ROOT\B, what the notes pad gained, the text of the
    // item editor it opened (null: none).
    std::vector<std::string> itemsOfB{"ROOT\\B beta"};
    // The text expected to be appended to the pad's "pad", and the expected editor text. Both are
    // empty by default.
    QString notesGained{};
    QString editorText{};
};

// In each case a control refuses a drag that came from itself, as with list rows over the list or
// preview text over the preview. The notes pad gains "\n\n" and B's item "beta\n". The list rows
// selected at position 2 ("two") are refiled in place under B, so "two" comes before beta in store
// order. A path that ends without a drop, or in a refusing control, changes nothing.
const CarriedDrag kCarriedDrags[] = {
    {.name = "folder from the tree onto the notes pad",
     .shown = "JOTTERIX",
     .pressed = "ROOT\\B",
     .from = DropControl::Tree,
     .path = {{DropControl::Tree, "ROOT\\B"}, {DropControl::Notes}},
     .entered = {true, true},
     .dropTaken = true,
     .notesGained = "\n\nbeta\n"},
    // The list refuses its own rows: their drop there is not even delivered.
    {.name = "rows over the tree and back onto the list",
     .shown = "ROOT\\A",
     .pressed = "ROOT\\A",
     .from = DropControl::List,
     .path = {{DropControl::List}, {DropControl::Tree, "ROOT\\B"}, {DropControl::List}},
     .entered = {false, true, false}},
    // The hand overshoots the tree once.
    {.name = "rows across the tree onto another folder",
     .shown = "ROOT\\A",
     .pressed = "ROOT\\A",
     .from = DropControl::List,
     .path = {{DropControl::List},
              {DropControl::Tree, "ROOT\\A\\SUB"},
              {DropControl::List},
              {DropControl::Tree, "ROOT\\B"}},
     .entered = {false, true, false, true},
     .dropTaken = true,
     .itemsOfB = {"ROOT\\B two", "ROOT\\B beta"}},
    {.name = "preview text over the list and the tree onto the list",
     .shown = "ROOT\\A",
     .pressed = "ROOT\\A",
     .from = DropControl::Preview,
     .path = {{DropControl::Preview},
              {DropControl::List},
              {DropControl::Tree, "ROOT\\B"},
              {DropControl::List}},
     .entered = {false, true, false, true},
     .dropTaken = true,
     .editorText = "preview"},
    {.name = "folder carried out of the window",
     .shown = "ROOT\\A",
     .pressed = "ROOT\\B",
     .from = DropControl::Tree,
     .path = {{DropControl::Tree, "ROOT\\B"}, {DropControl::Preview}},
     .drop = false,
     .entered = {true, true}},
    {.name = "notes-pad text over the preview and back",
     .shown = "JOTTERIX",
     .pressed = "ROOT\\A",
     .from = DropControl::Notes,
     .path = {{DropControl::Notes}, {DropControl::Preview}, {DropControl::Notes}},
     .entered = {false, false, false}},
};

} // namespace

// One data row per case, named after it, carrying the index into kCarriedDrags.
void FolderItemsTest::dragsCarriedAcrossTheControlsFollowTheDropRules_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < std::size(kCarriedDrags); ++i)
        QTest::newRow(kCarriedDrags[i].name) << static_cast<int>(i);
}

void FolderItemsTest::dragsCarriedAcrossTheControlsFollowTheDropRules() {
    QFETCH(int, index);
    const CarriedDrag& c = kCarriedDrags[index];
    Rig rig;
    rig.show(c.shown);
    QWidget* tree = rig.main->TRE->viewport();
    // The press records the source key but also selects that folder, so the shown folder is set
    // again before the rows are selected.
    QTest::mousePress(tree, Qt::LeftButton, {}, rig.nodePoint(c.pressed));
    QTest::mouseRelease(tree, Qt::LeftButton, {}, rig.nodePoint(c.pressed));
    QCoreApplication::processEvents();
    rig.show(c.shown);
    // Every case starts from the same sources: store item 2 selected, "preview" selected in the
    // preview, and "pad" in the notes pad.
    rig.selectItems({2});
    rig.main->PREV->setPlainText("Some preview text");
    QTextCursor selection = rig.main->PREV->textCursor();
    selection.setPosition(5);
    selection.setPosition(12, QTextCursor::KeepAnchor);
    rig.main->PREV->setTextCursor(selection);
    rig.main->JTT->setPlainText("pad");

    MainDragDrop& drag = rig.commands().dragDrop();
    drag.OLEStartDrag(c.from);
    const Carried carried = rig.carry(c.path, c.drop);
    // Once the pointer has left the tree no folder stays marked; the drag's end clears a drop's.
    if (c.path.back().control != DropControl::Tree) QCOMPARE(drag.highlightedNode(), 0);
    // A drop on the tree leaves its folder marked until the drag ends, so the mark is checked
    // early only when the path ends elsewhere. After the end, it must always be 0.
    drag.OLECompleteDrag(c.from);
    QCOMPARE(drag.highlightedNode(), 0);

    QCOMPARE(carried.entered, c.entered);
    QCOMPARE(carried.dropTaken, c.dropTaken);
    std::vector<std::string> itemsOfB;
    // Matching the prefix "ROOT\B " with its space keeps items of B's subfolders out of the count.
    for (const std::string& item : rig.items())
        if (item.rfind("ROOT\\B ", 0) == 0) itemsOfB.push_back(item);
    QCOMPARE(itemsOfB, c.itemsOfB);
    QCOMPARE(rig.main->JTT->toPlainText(), "pad" + c.notesGained);
    SNEW* editor = rig.commands().itemEditor();
    QCOMPARE(editor ? editor->NCOLS->toPlainText() : QString(), c.editorText);
    // Cancelling the editor a drop opened gives the window back. The drag's end must also have
    // locked the preview again.
    if (editor) editor->CCC->click();
    QVERIFY(rig.main->isEnabled());
    QVERIFY(rig.main->PREV->isReadOnly());
}

QTEST_MAIN(FolderItemsTest)
#include "folderitems_test.moc"
