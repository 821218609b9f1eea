// Folder pictures in the main window: every picture number a notebook holds comes back after
// loading and saving, and the folder-icon dialog opened from the folder menu changes them.

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "classic/dialogs/mnew.h"
#include "classic/mainwindow/foldertreemodel.h"
#include "classic/mainwindow/mainwindow.h"
#include "tests/classic/mainwindow/mainrig.h"

using namespace jx;

namespace {

// Adds 57 folders, P41 to P97, under ROOT. Each one's picture number equals its suffix, so the key
// alone tells which picture it must keep.
void fillPictures(Document& d) {
    for (int picture = 41; picture <= 97; ++picture) {
        const std::string name = "P" + std::to_string(picture);
        d.tree.add("ROOT", "ROOT\\" + name, name, picture);
    }
}

// A missing key makes find give 0, which fails the check as surely as a wrong picture does. The
// message names the picture number that failed.
void expectPictures(const Document& d) {
    for (int picture = 41; picture <= 97; ++picture) {
        const int node = d.tree.find("ROOT\\P" + std::to_string(picture));
        QVERIFY2(node && d.tree.node(node).image == picture, qPrintable(QString::number(picture)));
    }
}

// Both folders start on picture 2 with a selected picture. Resetting B later clears its selected
// picture to 0.
void fillFolders(Document& d) {
    d.tree.add("ROOT", "ROOT\\A", "A", 2, SelectedImageFor(2, 101));
    d.tree.add("ROOT", "ROOT\\B", "B", 2, SelectedImageFor(2, 101));
}

// Triggers the folder menu's icon command, then looks for a visible MNEW among the top-level
// windows. It gives null when none opened, which the caller's QVERIFY catches.
MNEW* openDialog(test::MainRig& rig) {
    rig.main->MFMCHANGEICON->trigger();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<MNEW*>(w); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

// Reads a folder's picture by key, so the key must exist in the tree.
int image(const test::MainRig& rig, std::string_view key) {
    return rig.document.tree.node(rig.document.tree.find(key)).image;
}

} // namespace

class FolderIconsTest : public QObject {
    Q_OBJECT
private slots:
    // The second rig copies the first rig's saved file and loads it fresh, so the pictures come
    // from disk and not from memory.
    void picturesAbove40SurviveLoadAndSave() {
        test::MainRig first({.notebook = fillPictures});
        first.load();
        expectPictures(first.document);
        first.main->MOFSAVE_Click();

        test::MainRig second;
        std::filesystem::copy_file(first.path, second.path);
        second.load();
        expectPictures(second.document);
    }

    void dialogFromTheFolderMenu() {
        test::MainRig rig({.notebook = fillFolders});
        rig.load();
        rig.show("ROOT\\A");

        QPointer<MNEW> dialog = openDialog(rig);
        QVERIFY(dialog);
        QVERIFY(!rig.main->isEnabled());
        // There are 97 rows, and a folder's picture is its row plus one. Row 96 is labelled "096",
        // and picture 2 sits in row 1.
        QCOMPARE(dialog->PRICON->count(), 97);
        QCOMPARE(dialog->PRICON->item(96)->text(), QString("096"));
        QCOMPARE(dialog->PRICON->currentRow() + 1, 2);
        QVERIFY(!dialog->SETDEFICON->isEnabled()); // picture 2 is the default
        QVERIFY(!dialog->APPSHEME[2]->isEnabled());
        QVERIFY(!dialog->APPSHEME[3]->isEnabled());

        dialog->PRICON->setCurrentRow(7); // "007"
        QVERIFY(dialog->SETDEFICON->isEnabled());
        QTest::mouseClick(dialog->SETDEFICON, Qt::LeftButton);
        QCOMPARE(rig.run.DefaultFolderIcon, 7);
        QVERIFY(!dialog->SETDEFICON->isEnabled());
        // After the default became 7, the reset gives B picture 8 (the default plus one) and sets
        // its selected picture to 0.
        QTest::mouseClick(dialog->RSTFLD, Qt::LeftButton);
        QCOMPARE(image(rig, "ROOT\\B"), 8);
        QCOMPARE(rig.document.tree.node(rig.document.tree.find("ROOT\\B")).selectedImage, 0);

        // Scheme 1 sets ROOT to 13, TRASH to 18 and the default to 11. B follows the default with
        // 12, and the list's selection moves to match.
        QTest::mouseClick(dialog->APPSHEME[1], Qt::LeftButton);
        QCOMPARE(image(rig, "ROOT"), 13);
        QCOMPARE(image(rig, "TRASH"), 18);
        QCOMPARE(image(rig, "ROOT\\B"), 12);
        QCOMPARE(rig.run.DefaultFolderIcon, 11);
        QCOMPARE(dialog->PRICON->currentRow() + 1, 12);

        // Close gives the folder the chosen picture and the window comes back.
        dialog->PRICON->setCurrentRow(49);
        QTest::mouseClick(dialog->CCC, Qt::LeftButton);
        // The QPointer turns null once the dialog is deleted, so this waits until the dialog is
        // gone and not just hidden.
        QTRY_VERIFY(!dialog);
        QCOMPARE(image(rig, "ROOT\\A"), 50);
        QVERIFY(rig.main->isEnabled());
        QVERIFY(!rig.main->folderTreeModel()->stale()); // the tree shows the new pictures

        // Escape and the close box back out: the folder keeps its picture, the window comes
        // back, and a scheme applied before stays applied.
        for (const bool escape : {true, false}) {
            dialog = openDialog(rig);
            QVERIFY(dialog);
            // A reopened dialog starts on the folder's own picture, 50 in row 49. Choosing row 59
            // and then backing out must therefore leave 50.
            QCOMPARE(dialog->PRICON->currentRow() + 1, 50);
            dialog->PRICON->setCurrentRow(59);
            if (escape)
                QTest::keyClick(dialog->PRICON, Qt::Key_Escape);
            else
                dialog->close();
            QTRY_VERIFY(!dialog);
            QCOMPARE(image(rig, "ROOT\\A"), 50);
            QCOMPARE(image(rig, "ROOT\\B"), 12);
            QVERIFY(rig.main->isEnabled());
        }
    }
};

QTEST_MAIN(FolderIconsTest)
#include "foldericons_test.moc"
