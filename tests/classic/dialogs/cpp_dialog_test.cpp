// The destination dialog of "copy to folder", opened from the real main window's item and
// folder menus: the tree it repeats, the item and folder pairs, refusals that keep it open,
// and every way out enabling the main window again.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "classic/core/document_session.h"
#include "classic/core/lang.h"
#include "classic/core/message.h"
#include "classic/core/option_store.h"
#include "classic/dialogs/cpp_dialog.h"
#include "classic/mainwindow/foldertreemodel.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/codec.h"
#include "tests/classic/dialogs/titlewidth.h"
#include "tests/classic/mainwindow/mainrig.h"

using namespace jx;

namespace {

// Builds a ROOT branch of five folders, A with child SUB and B with child C, plus items keyed by
// folder; the last item lies in the SCHEDULER folder outside that branch.
void fillNotebook(Document& document) {
    FolderTree& t = document.tree;
    // The last argument of add is the selected image: A, B and C get SelectedImageFor(2, 44) while
    // SUB is added without one, which the tree test sees as 0 for SUB and above 0 for B.
    const int open = SelectedImageFor(2, 44);
    t.add("ROOT", "ROOT\\A", "A", 2, open);
    t.add("ROOT", "ROOT\\B", "B", 12, open);
    t.add("ROOT\\A", "ROOT\\A\\SUB", "Sub", 5);
    t.add("ROOT\\B", "ROOT\\B\\C", "C", 2, open);
    ItemStore& s = document.items;
    // Items are rows of folder key, space and text; the tests address them by their 1-based place
    // in this order, so 5 is the reminder.
    s.append("ROOT\\A one");
    s.append("ROOT\\A two");
    s.append("ROOT\\A\\SUB deep");
    s.append("ROOT\\B beta");
    s.append("SCHEDULER 2026-12-15|08:00|soon");
}

// The window as the start-up leaves it.
struct Rig : test::MainRig {
    // load() runs the start-up on this notebook before any test touches the window.
    Rig() : MainRig({.notebook = fillNotebook}) { load(); }
    // Deletes any destination dialog still around, so one left open by a failed check does not
    // turn up in the next test's openDialog.
    ~Rig() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<CPP*>(w)) delete w;
    }
};

// The open destination dialog, if any.
CPP* openDialog() {
    CPP* found = nullptr;
    // Keeps the last visible CPP among the top-level widgets; a dialog closed but not yet deleted
    // is hidden and so skipped, and the result is null when none is open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<CPP*>(w); d && d->isVisible()) found = d;
    return found;
}

CPP* openItems(Rig& rig) {
    // This action opens the dialog in item mode, with the OKK pair shown.
    rig.main->MCNFOLDER->trigger();
    return openDialog();
}

// This action opens it in folder mode, with the OKKM pair shown instead.
CPP* openFolder(Rig& rig) {
    rig.main->MCFFOLDER->trigger();
    return openDialog();
}

// Picks a folder as the user does: a click on its row (its parents opened first).
bool choose(CPP* d, const std::string& key) {
    // nodeOfKey gives null for a key not in the dialog's tree, and choose then fails without
    // clicking.
    QTreeWidgetItem* item = d->nodeOfKey(key);
    if (!item) return false;
    // A row under a collapsed parent has no visual rectangle, so every ancestor is expanded and
    // the row scrolled into view before the click point is taken.
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    d->TX->scrollToItem(item);
    QTest::mouseClick(d->TX->viewport(), Qt::LeftButton, {}, d->TX->visualItemRect(item).center());
    // The click counts only if the dialog now reports this key as its destination.
    return d->selectedDestination() == key;
}

std::string keyOf(const QTreeWidgetItem* item) {
    // The key is stored as bytes under KeyRole, not as display text, so it is read back with
    // toByteArray.
    return item->data(0, CPP::KeyRole).toByteArray().toStdString();
}

} // namespace

class CppDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Expanding ROOT\A in the main tree first gives the dialog a mixed state to copy: that node
    // open, the others as the notebook left them.
    void treeRepeatsTheArchiveBranchWithTheMainTreesState() {
        Rig rig;
        rig.main->TRE->expand(
            rig.main->folderTreeModel()->indexOfNode(rig.document.tree.find("ROOT\\A")));
        rig.show("ROOT\\A");
        QVERIFY(rig.document.tree.node(rig.document.tree.find("ROOT\\A")).expanded);
        // Item mode needs a selected item; position 1 is the first item of ROOT\A.
        rig.selectItems({1});
        QPointer<CPP> d = openItems(rig);
        QVERIFY(d);
        // While the dialog is up, the main window is disabled.
        QVERIFY(!rig.main->isEnabled());
        QCOMPARE(d->windowTitle(), QString("Select destination"));

        // Every node of TX against the main tree, in the main tree's order.
        const FolderTree& tree = rig.document.tree;
        QCOMPARE(d->TX->topLevelItemCount(), 1);
        std::vector<std::string> shown;
        // The iterator walks depth first, parents before children, so the keys gathered in shown
        // can be compared with the order of tree.nodes().
        for (QTreeWidgetItemIterator it(d->TX); *it; ++it) {
            const std::string key = keyOf(*it);
            shown.push_back(key);
            const FolderNode& n = tree.node(tree.find(key));
            QCOMPARE((*it)->text(0), toQt(n.caption));
            QCOMPARE((*it)->data(0, CPP::ImageRole).toInt(), n.image);
            QCOMPARE((*it)->data(0, CPP::SelectedImageRole).toInt(),
                     SelectedImageFor(n.image, rig.main->folderImageCount()));
            QCOMPARE((*it)->isExpanded(), n.expanded);
            const std::string parent = (*it)->parent() ? keyOf((*it)->parent()) : "";
            // parentKey of the top-level key must give the empty string, matching the missing
            // parent of the single top item.
            QCOMPARE(parent, std::string(parentKey(key)));
        }
        // The ROOT branch holds ROOT, A, SUB, B and C, five nodes; the scheduler folder is left
        // out of the dialog.
        std::vector<std::string> archive;
        for (const FolderNode& n : tree.nodes())
            if (inRootBranch(n.key)) archive.push_back(n.key);
        QCOMPARE(archive.size(), std::size_t(5));
        QCOMPARE(shown, archive);
        QVERIFY(d->nodeOfKey("ROOT\\B")->data(0, CPP::SelectedImageRole).toInt() > 0);
        QCOMPARE(d->nodeOfKey("ROOT\\A\\SUB")->data(0, CPP::SelectedImageRole).toInt(), 0);
        // The folder on show in the main window starts as the destination.
        QCOMPARE(d->selectedDestination(), std::string("ROOT\\A"));

        // Item mode: the item pair with Move as the default button.
        QVERIFY(!d->OKK[0]->isHidden() && !d->OKK[1]->isHidden());
        QVERIFY(d->OKKM[0]->isHidden() && d->OKKM[1]->isHidden());
        QVERIFY(d->OKK[0]->isDefault());
        QCOMPARE(d->OKK[0]->text(), QString("Move"));
        QCOMPARE(d->OKK[1]->text(), QString("Copy"));
        QCOMPARE(d->CCC->text(), QString("Cancel"));
    }

    // Item positions 1 and 2 are moved or copied into ROOT\B\C, giving the two expected lists.
    void itemModeFilesTheSelectedItemsIntoTheChosenFolder_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("expected");
        // Moving rewrites the items in place; copying appends them.
        QTest::newRow("move") << 0
                              << QStringList{"ROOT\\B\\C one", "ROOT\\B\\C two",
                                             "ROOT\\A\\SUB deep", "ROOT\\B beta"};
        QTest::newRow("copy") << 1
                              << QStringList{"ROOT\\A one",  "ROOT\\A two",    "ROOT\\A\\SUB deep",
                                             "ROOT\\B beta", "ROOT\\B\\C one", "ROOT\\B\\C two"};
    }
    void itemModeFilesTheSelectedItemsIntoTheChosenFolder() {
        QFETCH(int, index);
        QFETCH(QStringList, expected);
        Rig rig;
        rig.document.items.remove(5); // the reminder: no replanning in this case
        rig.show("ROOT\\A");
        rig.selectItems({1, 2});
        QPointer<CPP> d = openItems(rig);
        QVERIFY(d);
        QVERIFY(choose(d, "ROOT\\B\\C"));
        // index picks the button: 0 is Move, 1 is Copy.
        QTest::mouseClick(d->OKK[static_cast<std::size_t>(index)], Qt::LeftButton);
        // After a success the dialog goes away, so the guarded pointer becomes null once its
        // deletion has run; QTRY_VERIFY waits for that.
        QTRY_VERIFY(d.isNull());
        QVERIFY(rig.main->isEnabled());
        QStringList items;
        for (const std::string& t : rig.items())
            items << toQt(t);
        QCOMPARE(items, expected);
    }

    // The preselected destination is the folder the item already sits in, so both Copy and Move do
    // nothing and the dialog stays.
    void itemModeIntoTheShownFolderIsRefusedAndStaysOpen() {
        Rig rig;
        rig.show("ROOT\\A");
        rig.selectItems({1});
        const auto before = rig.items();
        QPointer<CPP> d = openItems(rig);
        QVERIFY(d);
        QCOMPARE(d->selectedDestination(), std::string("ROOT\\A"));
        QTest::mouseClick(d->OKK[1], Qt::LeftButton);
        QTest::mouseClick(d->OKK[0], Qt::LeftButton);
        QVERIFY(d && d->isVisible());
        QVERIFY(!rig.main->isEnabled());
        QCOMPARE(rig.items(), before);
        // Another folder then succeeds.
        QVERIFY(choose(d, "ROOT"));
        QTest::mouseClick(d->OKK[0], Qt::LeftButton);
        QTRY_VERIFY(d.isNull());
        QVERIFY(rig.main->isEnabled());
        // Moving into ROOT rewrites the first item's key from ROOT\A to ROOT.
        QCOMPARE(rig.items().front(), std::string("ROOT one"));
    }

    // With the scheduler on show the tree still has only the ROOT branch and nothing is
    // preselected, so Copy and Enter in the tree are both refused.
    void itemModeOutsideTheArchiveHasNoDestinationUntilOneIsChosen() {
        Rig rig;
        rig.show("SCHEDULER");
        rig.selectItems({5});
        QPointer<CPP> d = openItems(rig);
        QVERIFY(d);
        QCOMPARE(d->TX->topLevelItemCount(), 1);
        QVERIFY(d->selectedDestination().empty());
        const auto before = rig.items();
        QTest::mouseClick(d->OKK[1], Qt::LeftButton);
        QTest::keyClick(d->TX, Qt::Key_Return);
        QVERIFY(d && d->isVisible());
        QCOMPARE(rig.items(), before);
        QVERIFY(choose(d, "ROOT\\B"));
        QTest::mouseClick(d->OKK[1], Qt::LeftButton);
        QTRY_VERIFY(d.isNull());
        // The copied reminder keeps its whole text after the key; only the folder key changes.
        QCOMPARE(rig.items().back(), std::string("ROOT\\B 2026-12-15|08:00|soon"));
        QVERIFY(rig.main->isEnabled());
    }

    void folderModeMovesOrCopiesTheSubtree_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("move") << 0;
        QTest::newRow("copy") << 1;
    }
    // The folder on show, ROOT\A, is the one moved or copied.
    void folderModeMovesOrCopiesTheSubtree() {
        QFETCH(int, index);
        Rig rig;
        rig.show("ROOT\\A");
        QPointer<CPP> d = openFolder(rig);
        QVERIFY(d);
        QVERIFY(!rig.main->isEnabled());
        QVERIFY(d->isEnabled());
        QVERIFY(d->OKK[0]->isHidden() && d->OKK[1]->isHidden());
        QVERIFY(!d->OKKM[0]->isHidden() && !d->OKKM[1]->isHidden());
        QVERIFY(d->OKKM[0]->isDefault());
        // The status counts what goes along with ROOT\A: one subfolder, SUB, and three items, one,
        // two and deep.
        QCOMPARE(d->STAT->text(), QString("1 folder, 3 items"));
        QVERIFY(choose(d, "ROOT\\B\\C"));
        QTest::mouseClick(d->OKKM[static_cast<std::size_t>(index)], Qt::LeftButton);
        QTRY_VERIFY(d.isNull());
        QVERIFY(rig.main->isEnabled());
        const FolderTree& tree = rig.document.tree;
        // The subtree lands under the destination with its relative keys kept, and the items below
        // it are rekeyed too, as deep shows.
        QVERIFY(tree.contains("ROOT\\B\\C\\A"));
        QVERIFY(tree.contains("ROOT\\B\\C\\A\\SUB"));
        // The source folder remains only for Copy, index 1.
        QCOMPARE(tree.contains("ROOT\\A"), index == 1);
        const auto items = rig.items();
        QVERIFY(std::find(items.begin(), items.end(), "ROOT\\B\\C\\A\\SUB deep") != items.end());
        QCOMPARE(std::find(items.begin(), items.end(), "ROOT\\A one") != items.end(), index == 1);
    }

    // Each refused click must leave the dialog open, the main window disabled and the notebook
    // unchanged.
    void folderModeRefusalsKeepTheDialogOpen() {
        Rig rig;
        rig.show("ROOT\\A");
        QPointer<CPP> d = openFolder(rig);
        QVERIFY(d);
        const auto items = rig.items();
        const int folders = rig.document.tree.count();
        // Into its own subtree, and into the parent it already sits in.
        for (const char* into : {"ROOT\\A\\SUB", "ROOT\\A", "ROOT"}) {
            QVERIFY(choose(d, into));
            QTest::mouseClick(d->OKKM[0], Qt::LeftButton);
            QVERIFY2(d && d->isVisible(), into);
            QVERIFY(!rig.main->isEnabled());
        }
        QCOMPARE(rig.items(), items);
        // Comparing tree.count() with its earlier value shows that no refused attempt created
        // folders.
        QCOMPARE(rig.document.tree.count(), folders);
        // Enter presses Move of the shown pair.
        QVERIFY(choose(d, "ROOT\\B"));
        QTest::keyClick(d->TX, Qt::Key_Return);
        QTRY_VERIFY(d.isNull());
        QVERIFY(rig.main->isEnabled());
        // Moving A under B gives ROOT\B\A and removes ROOT\A.
        QVERIFY(rig.document.tree.contains("ROOT\\B\\A"));
        QVERIFY(!rig.document.tree.contains("ROOT\\A"));
    }

    void everyWayOutEnablesTheMainWindow_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("close box") << "close";
        QTest::newRow("escape") << "escape";
    }
    // Each way out is tried in item mode and then in folder mode on the same rig; after each the
    // dialog must be gone, the main window enabled and the items untouched.
    void everyWayOutEnablesTheMainWindow() {
        QFETCH(QString, way);
        Rig rig;
        rig.show("ROOT\\A");
        const auto items = rig.items();
        for (bool folderMode : {false, true}) {
            // Reselected each round so item mode has an item to file.
            rig.selectItems({1});
            QPointer<CPP> d = folderMode ? openFolder(rig) : openItems(rig);
            QVERIFY(d);
            QVERIFY(!rig.main->isEnabled());
            // A destination is chosen first, so leaving is tested with something that could have
            // been filed.
            QVERIFY(choose(d, "ROOT\\B"));
            if (way == "cancel")
                QTest::mouseClick(d->CCC, Qt::LeftButton);
            else if (way == "close")
                d->close();
            else
                QTest::keyClick(d->TX, Qt::Key_Escape);
            QTRY_VERIFY(d.isNull());
            QVERIFY(rig.main->isEnabled());
        }
        QCOMPARE(rig.items(), items);
    }

    // The rig is held by pointer so the main window can be destroyed in the middle of the test.
    void closingTheMainWindowTakesTheDialogAlong() {
        auto rig = std::make_unique<Rig>();
        rig->show("ROOT\\A");
        QPointer<CPP> d = openFolder(*rig);
        QVERIFY(d);
        // Destroying the main window must end the open dialog as well; the wait allows for
        // deferred deletion.
        rig->main.reset();
        QTRY_VERIFY(d.isNull());
    }

    // Compares the tree's height without and with the status bar, then checks the layout after a
    // resize.
    void statusBarOptionAndLayout() {
        Rig rig;
        rig.show("ROOT\\A");
        rig.main->CheckLayout(ShowStatusBar, OptionMode::Off);
        QPointer<CPP> plain = openFolder(rig);
        QVERIFY(plain);
        QVERIFY(plain->STAT->isHidden());
        // Height of the tree with no status bar, kept as the reference for the next dialog.
        const int fullTree = plain->TX->height();
        plain->close();
        QTRY_VERIFY(plain.isNull());

        rig.main->CheckLayout(ShowStatusBar, OptionMode::On);
        QPointer<CPP> d = openFolder(rig);
        QVERIFY(d);
        QVERIFY(!d->STAT->isHidden());
        QCOMPARE(d->STAT->text(), QString("1 folder, 3 items"));
        // The shown status bar takes height away from the tree.
        QVERIFY(d->TX->height() < fullTree);
        // Wider and taller: the tree takes two thirds, the buttons the rest beside it.
        const QSize before = d->TX->size();
        d->resize(d->width() + 150, d->height() + 90);
        QTRY_VERIFY(d->TX->size() != before);
        QVERIFY(d->TX->height() > before.height());
        // The tree's x is taken as the margin, and each button must stand one margin to the right
        // of the tree, within a pixel.
        const int margin = d->TX->x();
        for (QPushButton* b : {d->OKKM[0], d->OKKM[1], d->CCC}) {
            QVERIFY(qAbs(b->x() - (d->TX->x() + d->TX->width() + margin)) <= 1);
            // The tree is twice as wide as a button, within a pixel.
            QVERIFY(qAbs(d->TX->width() - 2 * b->width()) <= 1);
        }
        // The status bar reaches the bottom pixel row of the dialog.
        QCOMPARE(d->STAT->geometry().bottom(), d->height() - 1);
    }

    // A small language file supplies the dialog's captions; its bytes are Latin-1, hence
    // fromLatin1 in the checks.
    void languageFileGivesTheCaptions() {
        QTemporaryDir dir;
        const QString lng = dir.filePath("jotterix.LNG");
        QFile f(lng);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // In [Copy] the first line becomes the title, the second the Copy caption and the third
        // the Move caption; in [Common] the second line becomes Cancel.
        f.write(QByteArray::fromStdString(langHeaderLine()) +
                "\r\n[Copy]\r\nZiel zum Kopieren oder Verschieben w\xe4hlen\r\nKopieren\r\n"
                "In den gew\xe4hlten Ordner verschieben\r\n"
                "[Common]\r\nJa\r\nAbbruch\r\n");
        f.close();
        Rig rig;
        rig.show("ROOT\\A");
        LangFile texts;
        const CurrentLanguage language(texts);
        texts.setPath(lng.toStdString());
        QPointer<CPP> d = openFolder(rig);
        // The path is cleared right after opening, so every caption checked below must have been
        // read while the dialog was being built.
        texts.setPath({});
        QVERIFY(d);
        QCOMPARE(d->windowTitle(),
                 QString::fromLatin1("Ziel zum Kopieren oder Verschieben w\xe4hlen"));
        QVERIFY(d->width() >= test::titleNeeds(d->windowTitle())); // the title is whole
        // Both pairs get the same two captions even though only the folder pair is shown.
        for (const auto* pair : {&d->OKK, &d->OKKM}) {
            QCOMPARE((*pair)[1]->text(), QString("Kopieren"));
            QCOMPARE((*pair)[0]->text(),
                     QString::fromLatin1("In den gew\xe4hlten Ordner verschieben"));
        }
        QCOMPARE(d->CCC->text(), QString("Abbruch"));
        const std::initializer_list<const QAbstractButton*> buttons = {
            d->OKK[0], d->OKK[1], d->OKKM[0], d->OKKM[1], d->CCC};
        // An empty result means no button caption is cut off.
        QCOMPARE(test::cutCaption(buttons), QString());
        // Made narrower by hand, the window stops where the captions still fit.
        d->resize(d->minimumWidth() / 2, d->height());
        QCOMPARE(test::cutCaption(buttons), QString());
    }
};

// QTEST_MAIN supplies the main() that creates the application and runs every private slot.
QTEST_MAIN(CppDialogTest)
#include "cpp_dialog_test.moc"
