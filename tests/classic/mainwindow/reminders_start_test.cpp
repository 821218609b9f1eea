// The real program's hand-over: the MAIN it creates plans the pending reminder on loading,
// closing it with a reminder pending goes into the tray, and the pop-up brings it back.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "classic/core/scramble.h"
#include "classic/dialogs/pdwd.h"
#include "classic/dialogs/taskico.h"
#include "tests/classic/mainwindow/handover.h"
#include "tests/classic/mainwindow/reminder_notebook.h"
#include "tests/support/notebook.h"

using namespace jx;

namespace {

struct ScratchFolder {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("jxremind_start_" + std::to_string(::getpid()));
    ScratchFolder() { std::filesystem::create_directories(dir); }
    ~ScratchFolder() { std::filesystem::remove_all(dir); }
    std::string path() const { return (dir / "notes.jtx").string(); }
};

} // namespace

class RemindersStartTest : public QObject {
    Q_OBJECT
private slots:
    void loadedMainWindowHoldsTheNextReminder() {
        ScratchFolder scratch;
        QVERIFY(test::writeReminderNotebook(scratch.path(), true));
        // 5 December 2026 at 10:00, a second later at each reading.
        test::HandOver start(scratch.path(), {2026, 12, 5, 10, 0, 0, 0});
        QPointer<MAIN> main = start.show();
        QVERIFY(main);
        QCOMPARE(start.run.PendingReminder, std::string("010:30|Call Ann"));

        start.closeMain();
        QTRY_VERIFY(!main);
    }

    // Start a minute before a reminder, close the window: the program waits in the tray, the
    // pop-up comes at the minute and its Open button brings the notebook back, through the
    // login when the notebook has a password. Without a notification area it is the same.
    void closingWithAReminderPendingWaitsInTheTray_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("no password") << QString();
        QTest::newRow("password") << QString("Sesame");
    }
    void closingWithAReminderPendingWaitsInTheTray() {
        QFETCH(QString, password);
        ScratchFolder scratch;
        const std::string digest =
            password.isEmpty() ? NoPasswordMarker() : passwordDigest(password.toStdString());
        QVERIFY(test::writeReminderNotebook(scratch.path(), true, digest));
        test::HandOver start(scratch.path(), {2026, 12, 5, 10, 29, 0, 0});
        start.run.PasswordDigest() = digest;    // logged in
        TASKICO& tray = start.loadTrayWindow(); // as the first start does
        QPointer<MAIN> main = start.show();
        QVERIFY(main);
        QVERIFY(tray.iconShown());

        QVERIFY(main->close()); // the user's close box: saved, then into the tray
        QTRY_VERIFY(!main);
        QVERIFY(!start.ender.ended);
        QVERIFY(tray.MREST->isEnabled());
        QVERIFY(tray.iconShown());
        QCOMPARE(start.run.PasswordDigest().empty(), !password.isEmpty());

        tray.TMX_Timer();
        QVERIFY(!tray.isVisible());
        start.clock.set({2026, 12, 5, 10, 30, 0, 0});
        tray.TMX_Timer();
        QVERIFY(tray.isVisible());
        QCOMPARE(tray.A1->text(), QString("Call Ann"));

        QTest::mouseClick(tray.OPENJTX, Qt::LeftButton);
        QVERIFY(!tray.isVisible());
        QVERIFY(!tray.MREST->isEnabled());
        if (!password.isEmpty()) {
            QVERIFY(!start.mainWindow());
            PDWD* login = start.loginWindow();
            QVERIFY(login && login->isVisible());
            login->PWAB->setText(password);
            QTest::mouseClick(login->OKK, Qt::LeftButton);
        }
        QVERIFY(start.mainWindow() && start.mainWindow()->isVisible());
        QCOMPARE(start.run.PendingReminder, std::string("018:00|late"));
        QVERIFY(tray.iconShown());
        QVERIFY(!start.ender.ended);

        main = start.mainWindow();
        start.closeMain();
        QTRY_VERIFY(!main);
    }

    // The pop-up's quit with the main window open keeps what was typed: it saves, then ends.
    void popUpQuitSavesTheOpenNotebook() {
        ScratchFolder scratch;
        QVERIFY(test::writeReminderNotebook(scratch.path(), true));
        test::HandOver start(scratch.path(), {2026, 12, 5, 10, 30, 0, 0});
        TASKICO& tray = start.loadTrayWindow();
        QPointer<MAIN> main = start.show();
        QVERIFY(main);
        start.run.PendingReminder = "010:30|Call Ann";
        main->document().items.append("ROOT typed just now");
        tray.TMX_Timer();
        QVERIFY(tray.isVisible());

        QTest::mouseClick(tray.SLEEPJTX, Qt::LeftButton);
        QVERIFY(start.ender.ended);
        start.closeMain(); // the recording ender leaves the window to the test
        QTRY_VERIFY(!main);
        test::SessionRig reread(scratch.path());
        reread.session.LoadDocument();
        const auto items = reread.document.items.texts();
        QVERIFY(std::find(items.begin(), items.end(), "ROOT typed just now") != items.end());
    }
};

QTEST_MAIN(RemindersStartTest)
#include "reminders_start_test.moc"
