// Each second-generation program's windows closed as the window manager closes them (a close
// box, a window list's or a pager's close), then its main window: the splash that the beta
// builds keep for the whole run, and the about box of the newest build, go without taking
// the run down with them.

#include <QPointer>

#include "second/organiser/ui/frm_info.h"
#include "tests/support/windowmanager.h"
#include "window_rig.h"

using namespace jx;
using jx::test::closeAsWindowManagerDoes;
using jx::test::deleteClosedWindows;

class FrmMainCloseTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindowClosedByTheWindowManagerThenTheMainWindowEndsTheRun_data() {
        QTest::addColumn<int>("profile");
        QTest::newRow("jotterix2") << int(BuildProfile::Second);
        QTest::newRow("jotterix2 beta") << int(BuildProfile::SecondBeta);
        QTest::newRow("jotterix2 beta22") << int(BuildProfile::SecondBeta22);
    }
    void everyWindowClosedByTheWindowManagerThenTheMainWindowEndsTheRun() {
        QFETCH(int, profile);
        const BuildProfile build = BuildProfile(profile);
        OrganiserRig rig;
        rig.start(build, true);
        frmMain* w = rig.w.get();

        if (features(build).second.splash != SecondFeatures::Splash::SplashThenAbout) {
            QPointer<frmInfo> splash = w->infoWindow();
            QVERIFY(splash && splash->isVisible());
            QVERIFY(closeAsWindowManagerDoes(splash));
            QVERIFY(!splash->isVisible());
            deleteClosedWindows();
            QVERIFY(!splash); // it deletes itself on close
            QVERIFY(!w->infoWindow());
            QVERIFY(w->isVisible() && w->isEnabled());
        } else {
            QVERIFY(!w->infoWindow()); // the splash went with the start
        }

        if (w->mOptionsAbout) {
            // Twice: a box the window manager closed is no reason for About to open none.
            for (int round = 0; round < 2; ++round) {
                w->mOptionsAbout->trigger();
                QPointer<frmInfo> about = w->infoWindow();
                QVERIFY(about && about->isVisible());
                QVERIFY(!w->isEnabled());
                QVERIFY(closeAsWindowManagerDoes(about));
                QVERIFY(w->isEnabled()); // given back, as a click on the box gives it back
                deleteClosedWindows();
                QVERIFY(!about);
                QVERIFY(!w->infoWindow());
            }
        }

        QCOMPARE(rig.ended, 0);
        QVERIFY(closeAsWindowManagerDoes(w));
        QVERIFY(!w->isVisible());
        QCOMPARE(rig.ended, 1);
        deleteClosedWindows();
        rig.w.reset();
    }
};

QTEST_MAIN(FrmMainCloseTest)
#include "frm_main_close_test.moc"
