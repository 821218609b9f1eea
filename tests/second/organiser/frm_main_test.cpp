// The organiser window driven as a user would: menus, keys, label edits, drops and both
// panels, under the offscreen platform.

#include <functional>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QtMath>
#include <QtTest>

#include "base/services.h"
#include "second/calc/calc.h"
#include "second/organiser/ui/frm_info.h"
#include "second/organiser/ui/frm_main.h"
#include "second/organiser/ui/widgets.h"
#include "tests/support/letters.h"
#include "tests/support/paste.h"
#include "tests/support/services.h"
#include "window_rig.h"

using namespace jx;

namespace {

// The strip's whole result: its tooltip when the label shows it shortened.
// The left edge of a row's text: the first dark pixel of the row as drawn.
int textStart(QListWidget* list, int row) {
    // Scrolling first puts the row inside the viewport; a row left off-screen would give a
    // rectangle outside the grab and no dark pixel.
    list->scrollToItem(list->item(row));
    // visualItemRect is in viewport coordinates, which is what viewport()->grab takes, so the
    // image is cropped to exactly this row and x counts from the row's own left edge.
    const QRect r = list->visualItemRect(list->item(row));
    const QImage img = list->viewport()->grab(r).toImage();
    // The outer loop runs over columns and the inner one down each column, so the first hit is the
    // leftmost column holding any pixel with a gray level below 80 (of 0 to 255), whatever was
    // drawn there.
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 80) return x;
    // A row with nothing that dark gives -1, so two such rows would compare equal.
    return -1;
}

} // namespace

// Each private slot is one test on a window built fresh by init and destroyed by cleanup, so no
// test sees another's folders, items, clock or prompter answers.
class FrmMainTest : public QObject {
    Q_OBJECT

private:
    // The rig is a member, so the references below bind to its members once, at construction; init
    // assigns into the same rig object rather than replacing it, which keeps them pointing at live
    // members.
    OrganiserRig rig;
    FixedClock& clock = rig.clock;
    ScriptedPrompter& prompter = rig.prompter;
    int& ended = rig.ended;
    // A reference to the rig's owning pointer: resetting it destroys the window, and every test
    // reaches the window through it.
    std::unique_ptr<frmMain>& w = rig.w;

    void clickNode(int index) { rig.clickNode(index); }
    void clickRow(QListWidget* list, int row, Qt::KeyboardModifiers mods = {}) {
        rig.clickRow(list, row, mods);
    }
    QLineEdit* editorIn(QAbstractItemView* view) { return OrganiserRig::editorIn(view); }
    void typeLabel(QAbstractItemView* view, const QString& text, bool cancel = false) {
        rig.typeLabel(view, text, cancel);
    }
    // Looks a folder up by its backslash-separated key and returns its node index; the tests read
    // 0 as no such folder (the refused drop below) and anything above 0 as present.
    int folder(const char* key) { return rig.folder(key); }
    void addFolder(const QString& name) { rig.addFolder(name); }
    void addItem(const QString& name) { rig.addItem(name); }
    // Sends enter, move and drop to the tree's viewport at the target's centre, with the node MIME
    // type and an empty payload; the tests wrap it in lTreOLEStartDrag and lTreOLECompleteDrag,
    // and without that wrapping the drop changes nothing.
    void dropOn(int target, Qt::KeyboardModifiers mods) {
        QMimeData mime;
        mime.setData("application/x-jotterix2-node", QByteArray());
        const QPoint at = w->lTre->visualItemRect(w->node(target)).center();
        // Both actions are offered so the modifiers passed in decide between a copy and a move.
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, mods);
        QCoreApplication::sendEvent(w->lTre->viewport(), &enter);
        QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, mods);
        QCoreApplication::sendEvent(w->lTre->viewport(), &move);
        // Checked after the move and before the drop, since the highlight is cleared once a drag
        // completes (nullptr in the drop test), so only here does it show the hover reached the
        // target.
        QCOMPARE(w->lTre->dropHighlight(), w->node(target));
        QDropEvent drop(at, actions, &mime, Qt::LeftButton, mods);
        QCoreApplication::sendEvent(w->lTre->viewport(), &drop);
    }

private slots:
    // Runs before every test slot; the assignment resets clock, prompter, popup records and the
    // ended count before the window starts.
    void init() {
        rig = {};
        rig.start(BuildProfile::Second);
    }
    // Only the window goes here; the rest of the rig is reset by the next init.
    void cleanup() { w.reset(); }

    void freshStartShowsTheTwoRootsAndTheirMenus() {
        QCOMPARE(w->windowTitle(), QString("Jotterix"));
        QCOMPARE(w->centralWidget()->size(), QSize(537, 343)); // 8055 x 5145 twips
        QCOMPARE(w->lTre->topLevelItemCount(), 2);
        QCOMPARE(w->lTre->topLevelItem(0)->text(0), QString("Jotterix"));
        QCOMPARE(w->lTre->topLevelItem(1)->text(0), QString("Trash"));
        // Node 1 is the notebook root and node 2 the Trash throughout these tests; a fresh start
        // makes the notebook root current.
        QCOMPARE(w->lTre->currentItem(), w->node(1));
        QCOMPARE(w->lItem->count(), 0);
        QVERIFY(!w->lText->isEnabled());
        QVERIFY(w->lText->toPlainText().isEmpty());
        // Every action that needs a folder below a root or a selected item starts disabled, and
        // the message names the action that is not.
        for (QAction* a : {w->mItemAdd, w->mItemCopy[0], w->mItemCopy[1], w->mItemCopy[2],
                           w->mItemRename, w->mItemDelete, w->mFolderRename, w->mFolderDelete})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(w->mFolderAdd->isEnabled());
        // The Trash-only entries stay hidden while the notebook root is current.
        QVERIFY(!w->mFolderTrashEmpty->isVisible());
        QVERIFY(!w->mFolderTrashLine->isVisible());
        // The calculator's version and help lines, today's date in the strip.
        QCOMPARE(w->cCalcMenuResult->text(), QString("znCalc 2.01.03"));
        QCOMPARE(w->cCalcWinResult->text(), QString("znCalc 2.01.03"));
        QCOMPARE(w->cCalcWinInfo->toPlainText(),
                 QString("0123456789-.,E   P   +-*/#^()\n"
                         "log sqr int cnt abs frc rnd sgn sin cos tan atn\n"
                         "< <= = => > <> | and or xor eqv not var()"));
        // The date comes from the rig's FixedClock, so the strip is the same on every run; the
        // scheduler test later moves that clock on.
        QCOMPARE(w->dDateMenuDisplay->text(), QString("20 November 2002"));
        QVERIFY(!w->cCalcWinBack->isVisible());
        QVERIFY(!w->dDateWinBack->isVisible());
        QVERIFY(!w->mTextFind->isEnabled());
        // Entry 2 of the file menu is the one that ends the program in
        // discardAndCloseEndTheProgram.
        QVERIFY(!w->mFileMenu[0]->isEnabled());
        QVERIFY(w->mFileMenu[2]->isEnabled());
    }

    // A second window built outside the rig with only the clock seam set, checking that Form_Load
    // leaves no visible info window anywhere among the top-level widgets, not just none reachable
    // through infoWindow.
    void splashIsGoneOnceTheWindowShows() {
        OrganiserSeams seams;
        seams.clock = &clock;
        frmMain other(features(BuildProfile::Second), seams);
        other.Form_Load();
        QVERIFY(other.isVisible());
        QVERIFY(!other.infoWindow());
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<frmInfo*>(top) || !top->isVisible());
    }

    // Making the Trash current shows its two extra menu entries and disables adding a folder;
    // going back to the notebook root reverses both.
    void trashRootSwitchesTheFolderMenu() {
        clickNode(2);
        QCOMPARE(w->CurrentFolder(), 2);
        QVERIFY(w->mFolderTrashEmpty->isVisible());
        QVERIFY(w->mFolderTrashLine->isVisible());
        QVERIFY(!w->mFolderAdd->isEnabled());
        clickNode(1);
        QVERIFY(!w->mFolderTrashEmpty->isVisible());
        QVERIFY(w->mFolderAdd->isEnabled());
    }

    // Each add proposes the next free name; Esc, a clash and a refused name all leave the
    // proposal, so three adds give "New Folder", "New Folder (2)" and "New Folder (3)" next to
    // "A".
    void addAndRenameFoldersByLabelEditing() {
        addFolder("A");
        QCOMPARE(childTexts(w->node(1)), QStringList{"A"});
        clickNode(1);
        w->mFolderAdd->trigger();
        typeLabel(w->lTre, "ignored", true); // Esc: the proposed name stays
        clickNode(1);
        w->mFolderAdd->trigger();
        typeLabel(w->lTre, "A"); // a sibling's name: nothing changes
        clickNode(1);
        w->mFolderAdd->trigger();
        // The backslash is the key separator, as in "Jotterix\\A", so a name holding one is
        // refused.
        typeLabel(w->lTre, "x\\y"); // would break the key: refused
        QCOMPARE(childTexts(w->node(1)),
                 (QStringList{"A", "New Folder", "New Folder (2)", "New Folder (3)"}));
        // F2 renames the current folder; the renamed node stands last.
        clickNode(folder("Jotterix\\New Folder"));
        QTest::keyClick(w.get(), Qt::Key_F2);
        QVERIFY(editorIn(w->lTre));
        typeLabel(w->lTre, "Z");
        QCOMPARE(childTexts(w->node(1)),
                 (QStringList{"A", "New Folder (2)", "New Folder (3)", "Z"}));
        // The roots take no label edit.
        clickNode(1);
        // Rename on a root opens no editor at all.
        w->mFolderRename->trigger();
        QVERIFY(!editorIn(w->lTre));
    }

    void renamedFoldersAndItemsStaySelected() { rig.verifyRenamesKeepTheEntrySelected(); }
    void nameEditorKeepsItsKeys() { rig.verifyNameEditorKeepsItsKeys(false); }

    // Folders nested below the notebook root, one per name; returns the last one's key.
    QString addChain(const QStringList& names) {
        // Starts at the notebook root and for each name makes the folder so far current, adds the
        // child and extends the key; {"Level 1", "Level 2"} ends at "Jotterix\\Level 1\\Level 2".
        QString key = "Jotterix";
        for (const QString& name : names) {
            // toLatin1 because folder takes a char pointer; the names used here are plain ASCII.
            clickNode(folder(key.toLatin1()));
            addFolder(name);
            key += "\\" + name;
        }
        return key;
    }
    // The tooltip the tree shows over a node ("" for none).
    QString treeTip(QTreeWidgetItem* node) {
        // Hiding any earlier tooltip first makes isVisible below report only the answer to this
        // event.
        QToolTip::hideText();
        const QPoint at = w->lTre->visualItemRect(node).topLeft() + QPoint(24, 4);
        // The tooltip event is sent straight to the viewport with both local and global positions,
        // so the tree decides synchronously whether to show one.
        QHelpEvent help(QEvent::ToolTip, at, w->lTre->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(w->lTre->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    void deepTreesAndLongNamesScrollSideways() {
        const QString longName = "A folder name far too long for the tree";
        const int deepest = folder(addChain({"Level 1", "Level 2", "Level 3", "Level 4", "Level 5",
                                             "Level 6", "Level 7", longName})
                                       .toLatin1());
        QVERIFY(deepest > 0);
        clickNode(deepest);
        QTreeWidgetItem* node = w->node(deepest);
        const QRect r = w->lTre->visualItemRect(node);
        // The row must be as wide as the icon plus the full text advance, so the tree keeps the
        // whole name and scrolls sideways instead of shortening it.
        const int needed =
            w->lTre->iconSize().width() + w->lTre->fontMetrics().horizontalAdvance(node->text(0));
        QVERIFY2(r.width() >= needed,
                 qPrintable(QString("name has %1 px, needs %2").arg(r.width()).arg(needed)));
        QVERIFY(w->lTre->horizontalScrollBar()->maximum() > 0);
        // Selecting it brings the icon and the start of its name into view; a name the
        // edge still cuts shows whole in the tooltip, one in full view has none.
        QVERIFY(r.left() >= 0);
        // At least half the name's needed width must start inside the viewport once the node is
        // selected.
        QVERIFY(r.left() + needed / 2 <= w->lTre->viewport()->width());
        QCOMPARE(treeTip(node), longName);
        // Back on the root, the view returns to the left edge; the keys walk down again.
        clickNode(1);
        QVERIFY(w->lTre->visualItemRect(w->node(1)).left() >= 0);
        QCOMPARE(treeTip(w->node(folder("Jotterix\\Level 1"))), QString());
        // From the notebook root, Down eight times passes Level 1 to Level 7 and lands on the long
        // name, each being the only child on this chain.
        for (int level = 1; level <= 8; ++level)
            QTest::keyClick(w->lTre, Qt::Key_Down);
        QCOMPARE(w->CurrentFolder(), deepest);
        const int left = w->lTre->visualItemRect(node).left();
        QVERIFY2(left >= 0 && left + needed / 2 <= w->lTre->viewport()->width(),
                 qPrintable(QString("node starts at %1").arg(left)));
    }

    void folderNameEditorKeepsClearOfTheIconAndTakesTheRoom() {
        // A new folder right below the root and one five levels down, each given a name
        // longer than the tree is wide.
        const QStringList chains[] = {{}, {"Level 1", "Level 2", "Level 3", "Level 4"}};
        // The empty chain puts the new folder right below the root, depth 1; the other puts it
        // below Level 4, depth 5.
        for (const QStringList& chain : chains) {
            clickNode(folder(addChain(chain).toLatin1()));
            w->mFolderAdd->trigger();
            QLineEdit* editor = editorIn(w->lTre);
            QVERIFY(editor);
            QTest::keyClicks(editor, "A name that is longer than the whole folder tree is wide");
            // Lets the editor's geometry settle after the typing before it is measured.
            QCoreApplication::processEvents();
            const QRect node = w->lTre->visualItemRect(w->lTre->currentItem());
            const int iconEnd = node.left() + w->lTre->iconSize().width();
            const QRect g = editor->geometry();
            const QString where = QString("depth %1: editor %2..%3, icon %4..%5, view %6")
                                      .arg(chain.size() + 1)
                                      .arg(g.left())
                                      .arg(g.right())
                                      .arg(node.left())
                                      .arg(iconEnd)
                                      .arg(w->lTre->viewport()->width());
            // The editor must start past the icon and the node must not start left of the
            // viewport.
            QVERIFY2(node.left() >= 0 && g.left() >= iconEnd, qPrintable(where));
            // right() is inclusive, so width minus one is the viewport's last pixel column: the
            // editor reaches the right edge.
            QVERIFY2(g.right() >= w->lTre->viewport()->width() - 1, qPrintable(where));
            QTest::keyClick(editor, Qt::Key_Escape);
            // Esc ends the edit; flushing deferred deletes removes the closed editor before the
            // next round opens another.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void listRowsAreOneSmallLineEach() {
        addFolder("A");
        clickNode(folder("Jotterix\\A"));
        for (const char* name : {"one", "two", "three", "four", "five", "six"})
            addItem(name);
        // Typing a day's text over two lines, for the first day shown and for today.
        w->ShowDatePanel(1);
        QListWidget* days = w->dBackWinDateList;
        QTest::keyClicks(w->dDateWinText, "dentist");
        QTest::keyClick(w->dDateWinText, Qt::Key_Return);
        QTest::keyClicks(w->dDateWinText, "at nine");
        clickRow(days, 0);
        QTest::keyClicks(w->dDateWinText, "first line");
        QTest::keyClick(w->dDateWinText, Qt::Key_Return);
        QTest::keyClicks(w->dDateWinText, "second line");
        clickRow(days, 4);
        // A row with an entry (and its icon) and one without line up their texts.
        QVERIFY(!days->item(0)->icon().isNull());
        QVERIFY(days->item(3)->icon().isNull());
        // A row with an icon and one without must have their first dark pixel in the same column.
        QCOMPARE(textStart(days, 0), textStart(days, 3));
        struct View {
            const char* name;
            QListWidget* list;
            std::function<void()> show;
        };
        // The item list and the month view need no action; "all" clicks the All button, which
        // refills the same day list with every entry.
        const View views[] = {
            {"items", w->lItem, [] {}},
            {"month", days, [] {}},
            {"all", days, [this] { QTest::mouseClick(w->dDateWinAll, Qt::LeftButton); }},
        };
        for (const View& v : views) {
            v.show();
            const int line = v.list->fontMetrics().lineSpacing();
            for (int row = 0; row < v.list->count(); ++row)
                QVERIFY2(v.list->visualItemRect(v.list->item(row)).height() < 2 * line,
                         qPrintable(QString("%1 row %2").arg(v.name).arg(row)));
            const int rowHeight = v.list->visualItemRect(v.list->item(0)).height();
            // The viewport must hold at least five rows of the measured height.
            QVERIFY2(v.list->viewport()->height() / rowHeight >= 5,
                     qPrintable(QString("%1: rows of %2 px").arg(v.name).arg(rowHeight)));
        }
        // The stored day text keeps the "\r\n" break in the row's text; the height check above
        // still saw the row drawn on one line.
        QCOMPARE(days->item(0)->text(), QString("2002-11-01, Friday: first line\r\nsecond line"));
    }

    void deleteKeyMovesIntoTheTrashAndEmptyTrashClears() {
        addFolder("A");
        clickNode(folder("Jotterix\\A"));
        addItem("note");
        clickNode(folder("Jotterix\\A"));
        // Delete on the tree moves the folder, items and all, under the Trash.
        QTest::keyClick(w->lTre, Qt::Key_Delete);
        QVERIFY(folder("Trash\\A") > 0);
        QCOMPARE(w->model().ItemFolder(0), std::string("Trash\\A"));
        // The removed node's parent is current; the list was rebuilt.
        QCOMPARE(w->CurrentFolder(), 1);
        clickNode(2);
        w->mFolderTrashEmpty->trigger();
        // Emptying the Trash leaves just the two roots and no items, and the Trash stays current.
        QCOMPARE(w->model().FolderCount(), 2);
        QCOMPARE(w->model().ItemCount(), 0);
        QCOMPARE(w->CurrentFolder(), 2);
    }

    void dropMovesOrCopiesByModifier() {
        addFolder("A");
        clickNode(1);
        addFolder("B");
        clickNode(folder("Jotterix\\A"));
        addItem("kept");
        const int a = folder("Jotterix\\A"), b = folder("Jotterix\\B");
        // Press and release select A as the folder a drag would carry.
        QTest::mousePress(w->lTre->viewport(), Qt::LeftButton, {},
                          w->lTre->visualItemRect(w->node(a)).center());
        QTest::mouseRelease(w->lTre->viewport(), Qt::LeftButton, {},
                            w->lTre->visualItemRect(w->node(a)).center());
        // A drop while no drag of this tree is under way is ignored.
        dropOn(b, {});
        QCOMPARE(folder("Jotterix\\B\\A"), 0);
        // With Shift held: a copy with copies of the items.
        w->lTreOLEStartDrag();
        dropOn(b, Qt::ShiftModifier);
        w->lTreOLECompleteDrag();
        QVERIFY(folder("Jotterix\\B\\A") > 0);
        QVERIFY(folder("Jotterix\\A") > 0);
        QCOMPARE(w->model().itemsOf("Jotterix\\B\\A").size(), std::size_t(1));
        // Without a modifier: the folder moves, clashing with the copy.
        const int source = folder("Jotterix\\A");
        QTest::mousePress(w->lTre->viewport(), Qt::LeftButton, {},
                          w->lTre->visualItemRect(w->node(source)).center());
        QTest::mouseRelease(w->lTre->viewport(), Qt::LeftButton, {},
                            w->lTre->visualItemRect(w->node(source)).center());
        w->lTreOLEStartDrag();
        dropOn(folder("Jotterix\\B"), {});
        w->lTreOLECompleteDrag();
        QCOMPARE(folder("Jotterix\\A"), 0);
        QVERIFY(folder("Jotterix\\B\\A (2)") > 0);
        QCOMPARE(childTexts(w->node(folder("Jotterix\\B"))), (QStringList{"A", "A (2)"}));
        QCOMPARE(w->lTre->dropHighlight(), nullptr);
        // Into the Trash nothing is dropped.
        w->lTreOLEStartDrag();
        // Dropping on the Trash root adds no child.
        dropOn(2, {});
        w->lTreOLECompleteDrag();
        QCOMPARE(w->node(2)->childCount(), 0);
    }

    void addItemsAndEditTheirTexts() {
        addFolder("A");
        clickNode(folder("Jotterix\\A"));
        QVERIFY(w->mItemAdd->isEnabled());
        w->mItemAdd->trigger();
        // Esc keeps the proposed name, so the second add gets "New Item (2)", selected, with its
        // text box enabled and its name editor open.
        typeLabel(w->lItem, "", true);
        w->mItemAdd->trigger();
        QCOMPARE(rowTexts(w->lItem), (QStringList{"New Item", "New Item (2)"}));
        QCOMPARE(w->lItem->selectedItems().size(), 1);
        QCOMPARE(w->lItem->selectedItems().front()->text(), QString("New Item (2)"));
        QVERIFY(w->lText->isEnabled());
        QVERIFY(w->lText->toPlainText().isEmpty());
        QVERIFY(editorIn(w->lItem));
        typeLabel(w->lItem, "", true);
        // Typed text is kept when another row is clicked; the same row does not reload.
        QTest::keyClicks(w->lText, "second");
        // Row 1 is the one being typed in; clicking it again does not reload, so the text is still
        // unsaved.
        clickRow(w->lItem, 1);
        QVERIFY(w->TextDirty());
        // Moving to row 0 stores "second" on item 1 and loads row 0's empty text.
        clickRow(w->lItem, 0);
        QCOMPARE(w->model().ItemText(1), std::string("second"));
        QVERIFY(w->lText->toPlainText().isEmpty());
        // Two rows selected: the box is empty and disabled.
        clickRow(w->lItem, 1, Qt::ControlModifier);
        QCOMPARE(w->lItem->selectedItems().size(), 2);
        QVERIFY(!w->lText->isEnabled());
        QVERIFY(w->lText->toPlainText().isEmpty());
    }

    // An edit keeps every character the user did not touch (a no-break space too), and a
    // letter the notebook cannot keep shows as "?" at once: item text, day text, names.
    void textBoxesShowWhatIsStored() {
        // One typeAndPasteSample call enters the sample twice, as the check on the item text
        // shows, so the expected text and bytes are doubled.
        const QString kept = test::keptSample() + test::keptSample();
        const std::string keptBytes = test::keptSampleBytes() + test::keptSampleBytes();
        addFolder("A");
        clickNode(folder("Jotterix\\A"));
        addItem("one");
        addItem("two");
        clickRow(w->lItem, 0);
        test::typeLetters(w->lText, QString::fromUtf8("no\u00A0break"));
        test::typeAndPasteSample(w->lText);
        QCOMPARE(w->lText->document()->toRawText(), QString::fromUtf8("no\u00A0break") + kept);
        clickRow(w->lItem, 1);
        // The literal is split because "\xA0b" would read as one longer hex escape; the no-break
        // space is stored as the single byte \xA0.
        QCOMPARE(w->model().ItemText(0), "no\xA0"
                                         "break" +
                                             keptBytes);

        w->ShowDatePanel(1);
        test::typeAndPasteSample(w->dDateWinText);
        QCOMPARE(w->dDateWinText->toPlainText(), kept);

        clickNode(folder("Jotterix\\A"));
        w->mFolderRename->trigger();
        QLineEdit* editor = editorIn(w->lTre);
        QVERIFY(editor);
        // Selecting all first makes the sample replace the old name rather than add to it.
        editor->selectAll();
        test::typeAndPasteSample(editor);
        QCOMPARE(editor->text(), kept);
        // Esc drops the edit, so the folder keeps its name A.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void clickingTheListedFolderAgainKeepsTheList() {
        addFolder("A");
        clickNode(folder("Jotterix\\A"));
        addItem("one");
        addItem("two");
        clickRow(w->lItem, 0);
        QTest::keyClicks(w->lText, "pending");
        // Clicking the already listed folder saves the pending text but neither rebuilds the list
        // nor clears the box.
        clickNode(folder("Jotterix\\A"));
        QCOMPARE(w->lItem->selectedItems().size(), 1);
        // The text is stored, the box is left as it stands.
        QCOMPARE(w->model().ItemText(0), std::string("pending"));
        QCOMPARE(w->lText->toPlainText(), QString("pending"));
        QVERIFY(w->lText->isEnabled());
        QTest::keyClicks(w->lText, " more");
        // Another folder and back: the list is built again, nothing selected, text kept.
        clickNode(1);
        clickNode(folder("Jotterix\\A"));
        QCOMPARE(w->lItem->selectedItems().size(), 0);
        QVERIFY(!w->lText->isEnabled());
        QCOMPARE(w->model().ItemText(0), std::string("pending more"));
        // The third strip does nothing.
        w->sButton->click();
        QCOMPARE(w->CurrentFolder(), folder("Jotterix\\A"));
        QVERIFY(!w->cCalcWinBack->isVisible() && !w->dDateWinBack->isVisible());
    }

    void itemRenameCancelsOnAClashAndMovesTheRowLast() {
        addFolder("A");
        clickNode(folder("Jotterix\\A"));
        addItem("one");
        addItem("two");
        addItem("three");
        clickRow(w->lItem, 0);
        w->mItemRename->trigger();
        // "two" is a sibling's name, so the rename is cancelled and the order stays.
        typeLabel(w->lItem, "two");
        QCOMPARE(rowTexts(w->lItem), (QStringList{"one", "two", "three"}));
        clickRow(w->lItem, 0);
        w->mItemRename->trigger();
        typeLabel(w->lItem, "first");
        // An accepted rename moves the row last and keeps it selected; a rebuild after visiting
        // another folder shows it at its stored place, first.
        QCOMPARE(rowTexts(w->lItem), (QStringList{"two", "three", "first"}));
        QCOMPARE(w->lItem->selectedItems().front()->text(), QString("first"));
        clickNode(1);
        clickNode(folder("Jotterix\\A"));
        QCOMPARE(rowTexts(w->lItem), (QStringList{"first", "two", "three"}));
    }

    void clipboardKeysActOnItemsAlsoFromTheTextBox() {
        addFolder("A");
        clickNode(1);
        addFolder("B");
        clickNode(folder("Jotterix\\A"));
        addItem("one");
        clickRow(w->lItem, 0);
        w->lText->setFocus();
        QTest::keyClicks(w->lText, "typed");
        // Ctrl+C in the text box copies the item, with its typed text stored first.
        QTest::keyClick(w->lText, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(w->model().ClipCount(), 1);
        QCOMPARE(w->model().ClipText(0), std::string("typed"));
        clickNode(folder("Jotterix\\B"));
        // Each paste adds one copy, and pasting selects nothing.
        QTest::keyClick(w->lItem, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(w->lItem, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(rowTexts(w->lItem), (QStringList{"one", "one"}));
        QCOMPARE(w->lItem->selectedItems().size(), 0);
        // Delete key removes the selected rows for good.
        clickRow(w->lItem, 1);
        // Delete in the list removes the row outright: two items remain, one in A and one in B,
        // where a move to the Trash would have kept three.
        QTest::keyClick(w->lItem, Qt::Key_Delete);
        QCOMPARE(rowTexts(w->lItem), QStringList{"one"});
        QCOMPARE(w->model().ItemCount(), 2);
    }

    void cutInTheTrashPastesBackIntoTheNotebook() {
        addFolder("A");
        clickNode(folder("Jotterix\\A"));
        addItem("one");
        addItem("two");
        // Deleting the folder moves it with both items under the Trash.
        w->mFolderDelete->trigger();
        clickNode(folder("Trash\\A"));
        // In a Trash folder only entry 1 of the copy group is enabled.
        QVERIFY(w->mItemCopy[1]->isEnabled());
        QVERIFY(!w->mItemCopy[0]->isEnabled());
        QVERIFY(!w->mItemCopy[2]->isEnabled());
        clickRow(w->lItem, 0);
        // Entry 1 takes "one" out of the Trash folder and holds it; entry 2 pastes it into B.
        w->mItemCopy[1]->trigger();
        QCOMPARE(rowTexts(w->lItem), QStringList{"two"});
        clickNode(1);
        addFolder("B");
        clickNode(folder("Jotterix\\B"));
        w->mItemCopy[2]->trigger();
        QCOMPARE(rowTexts(w->lItem), QStringList{"one"});
    }

    void popUpMenusGoThroughTheSeam() {
        // The rig records the menu and its default action instead of showing the menu, so the test
        // can read both.
        QTest::mouseClick(w->lTre->viewport(), Qt::RightButton, {},
                          w->lTre->visualItemRect(w->node(2)).center());
        QCOMPARE(rig.popupMenu, w->mFolder);
        QCOMPARE(rig.popupDefault, w->mFolderRename);
        QCOMPARE(w->CurrentFolder(), 1); // a right click selects no folder
        QTest::mouseClick(w->lItem->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(rig.popupMenu, w->mItem);
        QCOMPARE(rig.popupDefault, w->mItemRename);
        w->ShowCalcPanel(1);
        QTest::mouseClick(w->cCalcWinVarList->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(rig.popupMenu, w->mZNCalcMenu);
        QCOMPARE(rig.popupDefault, w->mZNCalc[0]);
    }

    void calculatorPanelEvaluatesEveryChange() {
        // Clicking the strip's result opens the calculator panel, checks its menu item and shows
        // its variable actions.
        QTest::mouseClick(w->cCalcMenuResult, Qt::LeftButton);
        QVERIFY(w->cCalcWinBack->isVisible());
        QVERIFY(w->mZNCalcShow->isChecked());
        QVERIFY(w->mZNCalc[6]->isVisible());
        // The result updates with every keystroke, both in the panel and in the strip.
        QTest::keyClicks(w->cCalcWinInput, "2*3");
        QCOMPARE(w->cCalcWinResult->text(), QString("6"));
        QCOMPARE(w->cCalcMenuResult->text(), QString("6"));
        w->cCalcWinInput->setText("help");
        QCOMPARE(w->cCalcMenuResult->result(),
                 QString("Type \"help [<expression>/example/console] \" "
                         "to get specific help"));
        // Variables: save a result, read it back, edit it, cancel an edit.
        w->cCalcWinInput->setText("2*3");
        // With row 3 selected, action 1 stores the current result, 6, in variable 3.
        clickRow(w->cCalcWinVarList, 3);
        w->mZNCalc[1]->trigger();
        QCOMPARE(w->cCalcWinVarList->item(3)->text(), QString("3 : 6"));
        w->cCalcWinInput->setText("var(3)+1");
        QCOMPARE(w->cCalcWinResult->text(), QString("7"));
        // The queued answer "10" is what the edit dialog returns; var(3)+1 in the input is
        // evaluated again, giving 11.
        prompter.inputs.push_back(std::string("10"));
        QTest::mouseDClick(
            w->cCalcWinVarList->viewport(), Qt::LeftButton, {},
            w->cCalcWinVarList->visualItemRect(w->cCalcWinVarList->item(3)).center());
        QCOMPARE(prompter.shown.back().title, std::string("Edit value"));
        QCOMPARE(prompter.shown.back().text, std::string("Enter new value."));
        QCOMPARE(w->cCalcWinResult->text(), QString("11"));
        w->mZNCalc[0]->trigger(); // cancelled: the variable stays
        QCOMPARE(w->calcVariables()[3], std::string("10"));
        w->mZNCalc[4]->trigger(); // use as term
        QCOMPARE(w->cCalcWinInput->text(), QString("10"));
        QCOMPARE(w->cCalcWinResult->text(), QString("10"));
        w->mZNCalc[6]->trigger(); // clear all
        // Clearing leaves 32 empty variables, 0 to 31, with one-digit numbers padded so "0 : "
        // lines up with "31: ".
        QCOMPARE(w->cCalcWinVarList->count(), 32);
        QCOMPARE(w->cCalcWinVarList->item(0)->text(), QString("0 : "));
        QCOMPARE(w->cCalcWinVarList->item(31)->text(), QString("31: "));
        QCOMPARE(w->cCalcWinVarList->selectedItems().size(), 0);
        // No row selected: nothing changes, the input is evaluated again.
        w->mZNCalc[1]->trigger();
        QCOMPARE(w->calcVariables()[0], std::string());
        QTest::mouseClick(w->cCalcMenuButton, Qt::LeftButton);
        QVERIFY(!w->cCalcWinBack->isVisible());
        QVERIFY(!w->mZNCalc[0]->isVisible());
    }

    void calculatorResultsThatDoNotFitNeverReadAsAnotherNumber() {
        w->ShowCalcPanel(1);
        QLineEdit* panel = w->cCalcWinResult;
        // Long numbers, long texts, and a term of two lines that stays unevaluated.
        const char* terms[] = {"0-sin(p)", "2^1000", "-2^999*3", "help", "help example", "12\n34"};
        for (const char* term : terms) {
            w->cCalcWinInput->setText(term);
            verifyResultStrip(w->cCalcMenuResult, panel->text());
            // Stops at the first failing term instead of adding failures for every later one.
            if (QTest::currentTestFailed()) return;
            // The panel's box shows the start; the rest scrolls into view.
            QCOMPARE(panel->cursorPosition(), 0);
        }
        // verifyStripKeepsSignAndExponent is given the input and the strip itself and does its own
        // typing.
        verifyStripKeepsSignAndExponent(w->cCalcWinInput, w->cCalcMenuResult);
    }

    void calculatorInputTakesWhatTheEngineTakes() {
        w->ShowCalcPanel(1);
        QLineEdit* input = w->cCalcWinInput;
        struct Case {
            QString pasted;
            QString result;
        };
        const Case cases[] = {
            // Beyond the line edit's usual 32767 characters, within the engine's 64 KiB.
            {QString("1+").repeated(20000) + "1", "20001"},
            // Beyond the engine's limit: the engine's own answer, not a shortened term.
            {QString("1+").repeated(40000) + "1", "Overflow"},
            // A line break stays in the term: no number is run together from two lines.
            {"12\n34",
             QString::fromLatin1(CalcTerm("12\n34", 0, 0, w->calcVariables(), 32).c_str())},
        };
        for (const Case& c : cases) {
            input->clear();
            QApplication::clipboard()->setText(c.pasted);
            input->setFocus();
            // Ctrl+V through the widget, so any length limit of the line edit would show.
            QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
            // Comparing sizes first gives a plain failure if the pasted text was shortened.
            QCOMPARE(input->text().size(), c.pasted.size());
            QCOMPARE(input->text(), c.pasted);
            QCOMPARE(w->cCalcWinResult->text(), c.result);
        }
    }

    void calculatorHelpLinesAllShowAboveTheVariables() {
        w->ShowCalcPanel(1);
        QTextEdit* info = w->cCalcWinInfo;
        const QRect list = w->cCalcWinVarList->geometry();
        // The help box lays its lines out at its own width; wrapped lines count too.
        const int needed = qCeil(info->document()->size().height());
        QVERIFY2(
            needed <= info->viewport()->height(),
            qPrintable(
                QString("help needs %1 px, has %2").arg(needed).arg(info->viewport()->height())));
        // Help above the list, the list inside the panel and taller than five rows, and every help
        // line centred.
        QVERIFY(info->geometry().bottom() < list.top());
        QVERIFY(list.bottom() < w->cCalcWinBack->height());
        QVERIFY(list.height() > 5 * w->cCalcWinVarList->sizeHintForRow(0));
        for (QTextBlock b = info->document()->begin(); b.isValid(); b = b.next())
            QCOMPARE(b.blockFormat().alignment(), Qt::AlignHCenter);
        // Saves a picture of the window only when the variable is set.
        if (qEnvironmentVariableIsSet("JX_GRAB_DIR"))
            w->grab().save(qEnvironmentVariable("JX_GRAB_DIR") + "/jotterix2_calc.png");
    }
    void pasteFromAnEmptyClipboardChangesNoTextBox() {
        for (const auto profile :
             {BuildProfile::Second, BuildProfile::SecondBeta, BuildProfile::SecondBeta22}) {
            // The old window is destroyed before the rig is reset, so only one window exists at a
            // time.
            w.reset();
            rig = {};
            rig.start(profile);
            addFolder("A");
            clickNode(folder("Jotterix\\A"));
            addItem("note");
            rig.clickRow(w->lItem, 0);
            QVERIFY(w->lText->isEnabled());
            QTest::keyClicks(w->lText, "typed");
            // Ctrl+V there pastes items.
            test::pasteNothingInto(w->lText, "item text", test::PasteKeys::ShiftInsertOnly);
            QCOMPARE(w->lText->toPlainText(), QStringLiteral("typed"));
            // The null checks skip a box a build does not have.
            if (w->cCalcWinInfo) test::pasteNothingInto(w->cCalcWinInfo, "calculator help");
            if (w->dDateWinText) {
                w->ShowDatePanel(1);
                test::pasteNothingInto(w->dDateWinText, "day text");
            }
        }
    }

    void panelsShareTheirPlace() {
        // Opening the date panel checks its menu item; opening the calculator hides the date panel
        // and unchecks that item.
        QTest::mouseClick(w->dDateMenuDisplay, Qt::LeftButton);
        QVERIFY(w->dDateWinBack->isVisible());
        QVERIFY(w->mDateShow->isChecked());
        QTest::mouseClick(w->cCalcMenuResult, Qt::LeftButton);
        QVERIFY(w->cCalcWinBack->isVisible());
        QVERIFY(!w->dDateWinBack->isVisible());
        QVERIFY(!w->mDateShow->isChecked());
        // A second click on the calculator strip closes its panel, leaving both hidden.
        QTest::mouseClick(w->cCalcMenuResult, Qt::LeftButton);
        QVERIFY(!w->cCalcWinBack->isVisible());
        QVERIFY(!w->dDateWinBack->isVisible());
        // The menu item opens and closes the date panel as a toggle.
        w->mDateShow->trigger();
        QVERIFY(w->dDateWinBack->isVisible());
        w->mDateShow->trigger();
        QVERIFY(!w->dDateWinBack->isVisible());
        QVERIFY(!w->mDateShow->isChecked());
    }

    void schedulerKeepsOneTextPerDay() {
        w->ShowDatePanel(1);
        QListWidget* list = w->dBackWinDateList;
        // Forty days from 1 November to 10 December; today, 20 November, is row 19 and shown in
        // navy.
        QCOMPARE(list->count(), 40);
        QCOMPARE(list->item(0)->text(), QString("11-01 Friday"));
        QCOMPARE(list->item(39)->text(), QString("12-10 Tuesday"));
        QCOMPARE(w->dDateWinDisplay->text(), QString("November 2002"));
        QCOMPARE(list->currentRow(), 19);
        QCOMPARE(list->item(19)->foreground().color(), QColor(0, 0, 128));
        QCOMPARE(list->item(1)->foreground().color(), QColor(0, 128, 128));
        QCOMPARE(list->item(2)->foreground().color(), QColor(0, 128, 0));
        QVERIFY(w->dDateWinText->isEnabled());
        // Typing for today, then clicking another day, stores the text on today's row.
        QTest::keyClicks(w->dDateWinText, "dentist");
        // Clicking another day stores today's text on its row, adds the entry icon and empties the
        // box.
        clickRow(list, 4);
        QCOMPARE(list->item(19)->text(), QString("11-20 Wednesday: dentist"));
        QVERIFY(!list->item(19)->icon().isNull());
        QVERIFY(w->dDateWinText->toPlainText().isEmpty());
        clickRow(list, 19);
        QCOMPARE(w->dDateWinText->toPlainText(), QString("dentist"));
        // All: every entry in date order, the earliest open, the strip empty.
        QTest::mouseClick(w->dDateWinAll, Qt::LeftButton);
        QCOMPARE(rowTexts(list), QStringList{"2002-11-20, Wednesday: dentist"});
        QCOMPARE(w->dDateWinDisplay->text(), QString());
        QCOMPARE(w->dDateMenuDisplay->text(), QString());
        QTest::mouseClick(w->dDateWinAll, Qt::LeftButton);
        QCOMPARE(w->dDateWinDisplay->text(), QString("November 2002"));
        // The scroller moves a month and returns to its middle.
        w->dDateWinScroller->setValue(2);
        QCOMPARE(w->dDateWinDisplay->text(), QString("December 2002"));
        QCOMPARE(w->dDateWinScroller->value(), 1);
        QVERIFY(!w->dDateWinText->isEnabled());
        // The button returns to the current month.
        QTest::mouseClick(w->dDateWinButton, Qt::LeftButton);
        QCOMPARE(w->dDateWinDisplay->text(), QString("November 2002"));
        QCOMPARE(w->scheduler().EntryCount(), 1);
        // Past midnight the timer marks the new day.
        clock.time.day = 21;
        w->dDateWinTimerTimer();
        QCOMPARE(w->dDateMenuDisplay->text(), QString("21 November 2002"));
        QCOMPARE(list->currentRow(), 20);
        QCOMPARE(list->item(20)->foreground().color(), QColor(0, 0, 128));
        QVERIFY(w->dDateWinTimer->isActive());
        // The timer keeps running at 6000 ms.
        QCOMPARE(w->dDateWinTimer->interval(), 6000);
    }

    void aboutBoxHoldsTheWindowUntilClicked() {
        // F1 opens the about box, which disables the main window while it shows.
        QTest::keyClick(w.get(), Qt::Key_F1);
        frmInfo* info = w->infoWindow();
        QVERIFY(info);
        QVERIFY(info->isVisible());
        QVERIFY(!w->isEnabled());
        QCOMPARE(info->lLabel[0]->text(), QString("Jotterix ]["));
        // Clicking a label closes the box, gives the window back and leaves no info window.
        QTest::mouseClick(info->lLabel[1], Qt::LeftButton); // labels pass the click on
        QVERIFY(w->isEnabled());
        QVERIFY(!w->infoWindow());
    }

    void discardAndCloseEndTheProgram() {
        // The discard entry and closing the window each end the program once, so the rig's count
        // goes 1, then 2.
        w->mFileMenu[2]->trigger();
        QCOMPARE(ended, 1);
        w->close();
        QCOMPARE(ended, 2);
    }
};

QTEST_MAIN(FrmMainTest)
#include "frm_main_test.moc"
