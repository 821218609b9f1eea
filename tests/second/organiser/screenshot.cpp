// Draws the real organiser window with a small sample notebook into a PNG for the README:
//   jotterix2_screenshot main.png [panel.png [about.png]]
// Run under a display (xvfb-run) or the offscreen platform; not part of the test run.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QtTest>

#include "second/organiser/ui/frm_info.h"
#include "second/organiser/ui/frm_main.h"
#include "second/organiser/ui/widgets.h"

namespace {

// Replaces the text in the inline label editor open in the view and commits it with Return;
// without an open editor it does nothing. The short wait lets the rename run.
void name(QAbstractItemView* view, const QString& text) {
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    if (!editor) return;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(20);
}

// Scrolls the folder with that key into view and clicks its row's centre, as a user would.
void select(jx::frmMain& w, const char* key) {
    const int i = w.model().findFolder(key);
    w.lTre->scrollToItem(w.node(i));
    QTest::mouseClick(w.lTre->viewport(), Qt::LeftButton, {},
                      w.lTre->visualItemRect(w.node(i)).center());
}

} // namespace

// Returns 2 without an output path and 1 when any image fails to save.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    jx::OrganiserSeams seams;
    seams.showSplash = false;
    jx::frmMain w(jx::features(jx::BuildProfile::Second), seams);
    w.Form_Load();
    QTest::qWait(100);

    for (const char* folder : {"Recipes", "Work", "Travel"}) {
        // Each top folder is added with the root selected again, so all three become its children.
        select(w, "Jotterix");
        w.mFolderAddClick();
        name(w.lTre, QString::fromLatin1(folder));
    }
    select(w, "Jotterix\\Work");
    w.mFolderAddClick();
    name(w.lTre, QStringLiteral("Meetings"));
    select(w, "Jotterix\\Recipes");
    w.mFolderAddClick();
    name(w.lTre, QStringLiteral("Old ones"));
    // A folder is added and then deleted, so that deletion has run before the picture is taken.
    select(w, "Jotterix\\Recipes\\Old ones");
    w.mFolderDeleteClick();
    select(w, "Jotterix\\Work");
    for (const char* item : {"Budget 2003", "Call list", "Ideas"}) {
        w.mItemAddClick();
        name(w.lItem, QString::fromLatin1(item));
    }
    // The selection is cleared and the third item ("Ideas") is clicked, so its text fills the
    // editor below.
    w.lItem->clearSelection();
    QTest::mouseClick(w.lItem->viewport(), Qt::LeftButton, {},
                      w.lItem->visualItemRect(w.lItem->item(2)).center());
    w.lText->setPlainText(QStringLiteral(
        "Notebook for the new office:\n- one folder per customer\n- a text per call\n\n"
        "Ask Ann about the printer."));
    w.cCalcWinInput->setText(QStringLiteral("1+1+2*3/4"));
    w.lTre->expandAll();
    QTest::qWait(100);
    // The first image is the main window as grabbed; the optional second and third add the date
    // panel and the about window.
    if (!w.grab().save(QString::fromLocal8Bit(argv[1]))) return 1;
    if (argc > 2) {
        w.ShowDatePanel(1);
        w.dDateWinText->setPlainText(QStringLiteral("Dentist at 9:30"));
        QTest::qWait(100);
        if (!w.grab().save(QString::fromLocal8Bit(argv[2]))) return 1;
    }
    if (argc > 3) {
        w.mOptionsAboutClick();
        QTest::qWait(100);
        // A missing info window counts as a failed save.
        if (!w.infoWindow() || !w.infoWindow()->grab().save(QString::fromLocal8Bit(argv[3])))
            return 1;
    }
    return 0;
}
