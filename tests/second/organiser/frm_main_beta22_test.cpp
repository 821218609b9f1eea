// The second second-generation build driven as a user would: its menus, the strips that
// only toggle their panels, the scheduler's inert panel, the item entries without function
// and the splash that stays maximised behind the main window.

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "second/organiser/ui/frm_info.h"
#include "window_rig.h"

using namespace jx;

// Each slot drives a fresh window that the rig builds for the SecondBeta22 profile, so no state
// carries from one slot to the next.
class FrmMainBeta22Test : public QObject {
    Q_OBJECT

private:
    // The rig owns the window under test and the doubles the slots inspect; init replaces it
    // whole.
    OrganiserRig rig;
    // Borrowed from rig.w and valid only between init and cleanup.
    frmMain* w = nullptr;

private slots:
    void init() {
        // Assigning a default rig first drops the doubles and state left by the previous slot
        // before the next window starts.
        rig = {};
        rig.start(BuildProfile::SecondBeta22);
        w = rig.w.get();
    }
    // Destroying the window after every slot keeps windows from piling up; w dangles until the
    // next init.
    void cleanup() { rig.w.reset(); }

    void startsSizableWithItsOwnMenus() {
        // At 15 twips per pixel, 9375 / 15 = 625 and 5130 / 15 = 342.
        QCOMPARE(w->centralWidget()->size(), QSize(625, 342)); // 9375 x 5130 twips
        // Unequal minimum and maximum sizes show that the window can be resized.
        QVERIFY(w->minimumSize() != w->maximumSize());
        QCOMPARE(menuBarLayout(w), (QStringList{"File", "Folder", "Item", "Text", "(Calculator)",
                                                "Calendar", "Options"}));
        // These four menus hold nothing but a separator.
        for (QMenu* m : {w->mFile, w->mText, w->mDateMenu, w->mOptions})
            QCOMPARE(menuLayout(m), QStringList{"-"});
        QCOMPARE(menuLayout(w->mFolder), (QStringList{"&Add", "-", "[&Rename\tF2]", "(-)",
                                                      "(Empt&y Trash folder)", "-", "[&Delete]"}));
        // The item clipboard entries carry no keys: they have no function here.
        QCOMPARE(menuLayout(w->mItem), (QStringList{"[&Add]", "-", "[&Rename]", "-", "[&Copy]",
                                                    "[Cu&t]", "[&Paste]", "-", "[&Delete]"}));
        // The calculator menu is only the variables list's pop-up: no "Show".
        QVERIFY(!w->mZNCalcShow);
        // The pop-up keeps its seven entries, none of them a Show entry.
        QCOMPARE(menuLayout(w->mZNCalcMenu).size(), 7);
        QVERIFY(!w->mOptionsAbout);
        // With no about entry, F1 must open no info window either.
        QTest::keyClick(w, Qt::Key_F1);
        QVERIFY(!w->infoWindow());
        QVERIFY(w->sText && w->sButton);
    }

    void maximisedTheControlsShareWhatTheWindowGains() {
        QWidget* client = w->centralWidget();
        const QSize design = client->size();
        // geometries() lists these in order: indices 0 to 2 are the growing controls, 3 to 5 the
        // strips and 6 to 7 the panels, and the later checks index by that order.
        QWidget* const grown[] = {w->lTre, w->lItem, w->lText};
        QWidget* const strips[] = {w->sText, w->cCalcMenuBack, w->dDateMenuBack};
        QWidget* const panels[] = {w->cCalcWinBack, w->dDateWinBack};
        const auto geometries = [&] {
            QList<QRect> out;
            for (QWidget* c : grown)
                out << c->geometry();
            for (QWidget* c : strips)
                out << c->geometry();
            for (QWidget* c : panels)
                out << c->geometry();
            return out;
        };
        const QList<QRect> before = geometries();
        // This result is too long for the narrow strip, so it is cut with an ellipsis; the
        // maximised strip must then show more of it.
        w->cCalcWinInput->setText("-1E-10/3");
        const QString shortened = w->cCalcMenuResult->text();
        QVERIFY(shortened.contains(QChar(0x2026)));

        w->showMaximized();
        // QTRY waits for the window system to apply the maximised size; asking for 100 extra
        // pixels keeps a tiny change from passing.
        QTRY_VERIFY(client->width() > design.width() + 100 && client->height() > design.height());
        const QList<QRect> after = geometries();
        // Tree, list and text each take a share of both directions; the list shows more rows.
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(after[i].width() > before[i].width(), qPrintable(grown[i]->objectName()));
            QVERIFY2(after[i].height() > before[i].height(), qPrintable(grown[i]->objectName()));
        }
        // The list grows at least in proportion to the client; multiplying before dividing avoids
        // truncation, so with a design height of 342, a client of 684 and a list of 100, it must
        // reach 100 * 684 / 342 - 2 = 198.
        QVERIFY(after[1].height() >= before[1].height() * client->height() / design.height() - 2);
        // The outer margins stay, nothing overlaps.
        QCOMPARE(client->width() - after[2].right(), design.width() - before[2].right());
        // The text box's right gap and the tree's bottom gap are measured from the client edge
        // before and after, so both keep their design distance.
        QCOMPARE(client->height() - after[0].bottom(), design.height() - before[0].bottom());
        QCOMPARE(after[0].topLeft(), before[0].topLeft());
        // Text and tree end on one bottom row, the tree lies left of the list and the text below
        // it.
        QCOMPARE(after[2].bottom(), after[0].bottom());
        QVERIFY(after[0].right() < after[1].left());
        QVERIFY(after[1].bottom() < after[2].top());
        // The strips widen on their row, their "..." at their right end, and the calculator's
        // shows more of its result.
        for (int i = 3; i < 6; ++i) {
            QVERIFY(after[i].width() > before[i].width());
            QCOMPARE(after[i].top(), before[i].top());
            QCOMPARE(after[i].height(), before[i].height());
        }
        // The third strip's button stays beside its box.
        QCOMPARE(w->sButton->x(), after[3].right() + 1);
        // Together with the x check above, the button sits flush against the strip's right end on
        // the same row.
        QCOMPARE(w->sButton->y(), after[3].y());
        QVERIFY(w->sButton->geometry().right() < after[4].left());
        QVERIFY(after[4].right() < after[5].left());
        // Both menu buttons end two pixels inside their strips' right edges, wherever the strips
        // grow to.
        QCOMPARE(w->cCalcMenuButton->geometry().right(), w->cCalcMenuBack->width() - 2);
        QCOMPARE(w->dDateMenuButton->geometry().right(), w->dDateMenuBack->width() - 2);
        QVERIFY(w->cCalcMenuResult->text().size() > shortened.size());
        // The shown text must be an acceptable shortening of the panel's full result.
        verifyResultStrip(w->cCalcMenuResult, w->cCalcWinResult->text());
        // The panels over the others keep their size.
        QCOMPARE(after[6].size(), before[6].size());
        // Index 6 is the calculator panel and 7 the scheduler's; neither grows with the window.
        QCOMPARE(after[7].size(), before[7].size());

        w->showNormal();
        // Restoring brings back the exact design geometry and the same cut text, so the layout
        // follows the size rather than building on earlier changes.
        QTRY_COMPARE(client->size(), design);
        QTRY_COMPARE(geometries(), before);
        QCOMPARE(w->cCalcMenuResult->text(), shortened);
    }

    void itemEntriesAreInertAndEnterRenames() {
        rig.addFolder("A");
        rig.clickNode(rig.folder("Jotterix\\A"));
        rig.addItem("one");
        rig.clickRow(w->lItem, 0);
        // The three clipboard actions and Delete stay enabled, yet triggering them, Delete in the
        // list and Ctrl+C in the text must leave the row and the clipboard as they were.
        for (QAction* a : {w->mItemCopy[0], w->mItemCopy[1], w->mItemCopy[2], w->mItemDelete})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName())); // enabled, yet inert
        for (QAction* a : {w->mItemCopy[0], w->mItemCopy[1], w->mItemCopy[2], w->mItemDelete})
            a->trigger();
        QTest::keyClick(w->lItem, Qt::Key_Delete);
        QTest::keyClick(w->lText, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(rowTexts(w->lItem), QStringList{"one"});
        QCOMPARE(w->model().ClipCount(), 0);
        // Enter in the list renames the selected row.
        QTest::keyClick(w->lItem, Qt::Key_Return);
        // The Return just sent opened the name editor on the selected row; typeLabel types the
        // name and confirms it.
        rig.typeLabel(w->lItem, "renamed");
        QCOMPARE(rowTexts(w->lItem), QStringList{"renamed"});
        QVERIFY(!rig.editorIn(w->lItem)); // the confirming Return starts no new rename
    }

    void treeKeysAndEmptyTrashWork() {
        rig.addFolder("A");
        rig.clickNode(rig.folder("Jotterix\\A"));
        // Delete in the tree moves the folder under Trash rather than removing it from the model.
        QTest::keyClick(w->lTre, Qt::Key_Delete);
        QVERIFY(rig.folder("Trash\\A") != 0);
        QVERIFY(w->lTre->dragEnabled());
        // Node 2 is the Trash root; emptying it leaves only the two root folders.
        rig.clickNode(2);
        w->mFolderTrashEmpty->trigger();
        QCOMPARE(w->model().FolderCount(), 2);
    }

    void stripsOnlyToggleTheirPanels() {
        // Before any input the strip shows the version text.
        QCOMPARE(w->cCalcMenuResult->text(), QString("znCalc 2.01.03"));
        QTest::mouseClick(w->dDateMenuButton, Qt::LeftButton);
        QVERIFY(w->dDateWinBack->isVisible());
        QTest::mouseClick(w->cCalcMenuResult, Qt::LeftButton);
        QVERIFY(w->cCalcWinBack->isVisible());
        QVERIFY(w->dDateWinBack->isVisible()); // neither hides the other
        // The calculator menu stays hidden even with the panel open.
        QVERIFY(!w->mZNCalcMenu->menuAction()->isVisible());
        QTest::mouseClick(w->cCalcMenuButton, Qt::LeftButton);
        QVERIFY(!w->cCalcWinBack->isVisible());
        QTest::mouseClick(w->dDateMenuDisplay, Qt::LeftButton);
        QVERIFY(!w->dDateWinBack->isVisible());
        // Opening the panel directly lets the table below read both results for each input.
        w->ShowCalcPanel(1);
        // The panel evaluates fully, with error texts; the strip answers console words
        // with the version text and leaves logic alone.
        struct Case {
            const char* term;
            const char* panel;
            const char* strip;
        };
        // Each row gives the panel's and the strip's expected answers to one term.
        const Case cases[] = {
            {"2*3", "6", "6"},
            {"1E300*1E300", "Overflow", "Overflow"},
            {"version", "znCalc 2.01.03", "znCalc 2.01.03"},
        };
        for (const Case& c : cases) {
            w->cCalcWinInput->setText(c.term);
            QCOMPARE(w->cCalcWinResult->text(), QString(c.panel));
            QCOMPARE(w->cCalcMenuResult->result(), QString(c.strip));
        }
        // For "help" the panel shows its help text while the strip falls back to the version text.
        w->cCalcWinInput->setText("help");
        QVERIFY(w->cCalcWinResult->text().startsWith("Type \"help"));
        QCOMPARE(w->cCalcMenuResult->result(), QString("znCalc 2.01.03"));
        // The strip leaves logic alone, so for a comparison its result differs from the panel's.
        w->cCalcWinInput->setText("1<2");
        QVERIFY(w->cCalcWinResult->text() != w->cCalcMenuResult->result());
    }

    void stripResultKeepsSignAndExponent() {
        w->ShowCalcPanel(1);
        // The same helper checks the first build's short result, so both builds shorten results by
        // one rule.
        verifyStripKeepsSignAndExponent(w->cCalcWinInput, w->cCalcMenuResult);
    }

    // The rig's shared checks run against this build; the name editor check takes true here and
    // false in the first build.
    void renamedFoldersAndItemsStaySelected() { rig.verifyRenamesKeepTheEntrySelected(); }
    void nameEditorKeepsItsKeys() { rig.verifyNameEditorKeepsItsKeys(true); }

    void schedulerPanelHasNoBehaviour() {
        // The scheduler strip and list start empty, the All and Text controls are absent and no
        // timer exists.
        QCOMPARE(w->dDateMenuDisplay->text(), QString());
        QCOMPARE(w->dBackWinDateList->count(), 0);
        QVERIFY(!w->dDateWinAll);
        QVERIFY(!w->dDateWinText);
        QVERIFY(!w->findChild<QTimer*>("dDateWinTimer"));
        // Even with the panel open, its button adds no entry and shows nothing.
        w->ShowDatePanel(1);
        QTest::mouseClick(w->dDateWinButton, Qt::LeftButton);
        QCOMPARE(w->dBackWinDateList->count(), 0);
        QCOMPARE(w->dDateWinDisplay->text(), QString());
    }

    void splashKeepsItsBoxesInTheRightCorners() {
        frmInfo splash(96, SecondFeatures::SplashLabels::Beta, frmInfo::Design::CornerBoxes);
        splash.show(); // a hidden window hears of its size only once it shows
        // Two screen sizes check that the corner boxes follow every resize, not only the first.
        for (const QSize screen : {QSize(1280, 900), QSize(800, 600)}) {
            splash.resize(screen);
            // right() + 1 is the first pixel past the box, so equality with the width puts it
            // flush against the right edge.
            QCOMPARE(splash.p1->geometry().right() + 1, screen.width());
            QCOMPARE(splash.p1->y(), 8); // 120 twips
            QCOMPARE(splash.p2->geometry().right() + 1, screen.width());
            // The second box also meets the bottom edge, so it sits in the bottom-right corner.
            QCOMPARE(splash.p2->geometry().bottom() + 1, screen.height());
        }
        QCOMPARE(splash.lLabel[0]->text(), QString("Jotterix ]["));
        QCOMPARE(splash.lLabel[1]->text(), QString("Powered by experience"));
        QCOMPARE(splash.lLabel[5]->text(), QString("inofficial beta version"));
        QCOMPARE(splash.lLabel[4]->text(), QString("built 2002.11.16"));
    }

    void splashStaysMaximisedBehindAndClosingEnds() {
        // A separate rig started with true brings up the splash and leaves the fixture's window
        // alone.
        OrganiserRig other;
        other.start(BuildProfile::SecondBeta22, true);
        frmInfo* info = other.w->infoWindow();
        QVERIFY(info);
        QVERIFY(info->isVisible());
        QVERIFY(info->isEnabled());
        QVERIFY(info->windowState().testFlag(Qt::WindowMaximized));
        QVERIFY(info->windowFlags().testFlag(Qt::WindowStaysOnBottomHint));
        QVERIFY(info->windowFlags().testFlag(Qt::FramelessWindowHint));
        // Though the splash is maximised, the main window keeps the focus.
        QVERIFY(other.w->isActiveWindow());
        // A click on the splash must not dismiss it.
        QTest::mouseClick(info, Qt::LeftButton);
        QVERIFY(other.w->infoWindow());
        // Closing the main window ends the program exactly once and takes the splash with it.
        other.w->close();
        QCOMPARE(other.ended, 1);
        QVERIFY(!other.w->infoWindow());
    }
};

// QTEST_MAIN supplies main() and runs every private slot; the moc include is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(FrmMainBeta22Test)
#include "frm_main_beta22_test.moc"
