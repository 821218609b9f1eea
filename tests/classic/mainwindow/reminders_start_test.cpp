// The real program's hand-over: the MAIN it creates plans the pending reminder on loading,
// closing it with a reminder pending goes into the tray, and the pop-up brings it back.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "classic/core/document_file.h"
#include "classic/core/document_format.h"
#include "classic/core/scramble.h"
#include "classic/dialogs/pdwd.h"
#include "classic/dialogs/snew.h"
#include "classic/dialogs/taskico.h"
#include "classic/mainwindow/foldercommands.h"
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

// The program at 10:30 on 5 December 2026 with its main window open, and the pop-up showing
// "Call Ann".
struct PopUpShown {
    ScratchFolder scratch;
    bool written = test::writeReminderNotebook(scratch.path(), true);
    test::HandOver start{scratch.path(), {2026, 12, 5, 10, 30, 0, 0}};
    TASKICO& tray = start.loadTrayWindow();
    QPointer<MAIN> main = start.show();

    bool show() {
        if (!written || !main) return false;
        start.run.PendingReminder = "010:30|Call Ann";
        tray.TMX_Timer();
        return tray.isVisible();
    }
};

// At 10:30 the tray's tick pops up "Call Ann", and its Update button takes the pop-up away.
bool updateAtTheReminder(test::HandOver& start, TASKICO& tray) {
    start.clock.set({2026, 12, 5, 10, 30, 0, 0});
    tray.TMX_Timer();
    if (!tray.isVisible() || tray.A1->text() != QString("Call Ann")) return false;
    QTest::mouseClick(tray.OPENJTX, Qt::LeftButton);
    return !tray.isVisible();
}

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
    // login when the notebook has a password.
    void closingWithAReminderPendingWaitsInTheTray_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("no password") << QString();
        QTest::newRow("password") << QString("Sesame");
    }
    void closingWithAReminderPendingWaitsInTheTray() {
        QFETCH(QString, password);
        ScratchFolder scratch;
        FixedClock clock;
        FixedRandom random;
        const std::string digest = password.isEmpty()
                                       ? NoPasswordMarker()
                                       : passwordDigest(password.toStdString(), clock, random);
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
        QVERIFY(updateAtTheReminder(start, tray));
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

    // A jotterix gone into the tray lets its notebook go, path and file, so that another copy
    // of the program, started as a person starts it, opens it meanwhile; before that, the same
    // start is told the notebook is in use. Coming back to a notebook without a password then
    // says it is in use and saves nothing over it: the other copy's saves are the notebook now.
    void inTheTrayTheNotebookIsLetGoForAnotherCopy() {
        ScratchFolder scratch;
        QVERIFY(test::writeReminderNotebook(scratch.path(), true));
        test::HandOver start(scratch.path(), {2026, 12, 5, 10, 29, 0, 0});
        TASKICO& tray = start.loadTrayWindow();
        start.startup->loadLoginWindow(); // the program's start: the notebook is held from here
        QPointer<MAIN> main = start.mainWindow();
        QVERIFY(main);
        {
            test::HandOver second(scratch.path());
            second.startup->loadLoginWindow();
            QVERIFY(!second.mainWindow());
            QCOMPARE(second.prompter.shown.size(), std::size_t(1));
            QVERIFY(second.prompter.shown[0].text.find("in usage") != std::string::npos);
        }
        QVERIFY(main->close()); // the user's close box with a reminder pending
        QTRY_VERIFY(!main);
        QVERIFY(tray.MREST->isEnabled());

        test::HandOver other(scratch.path());
        other.startup->loadLoginWindow();
        QVERIFY(other.prompter.shown.empty());
        QVERIFY(other.mainWindow() && other.mainWindow()->isVisible());
        const auto before = std::filesystem::last_write_time(scratch.path());
        start.prompter.shown.clear();
        QVERIFY(updateAtTheReminder(start, tray));

        QVERIFY(!start.mainWindow());
        QCOMPARE(start.prompter.shown.size(), std::size_t(1));
        QVERIFY(start.prompter.shown[0].text.find("in usage") != std::string::npos);
        QVERIFY(start.ender.ended);
        QVERIFY(std::filesystem::last_write_time(scratch.path()) == before);
        QVERIFY(other.mainWindow() && !other.ender.ended);
    }

    // Where the desktop shows no tray, the closed window waits for the reminder minimised,
    // where the user can find it, holding the notebook so that no second copy opens it. The
    // pop-up comes at the minute as ever; save and quit ends the program.
    void withoutANotificationAreaTheWindowWaitsMinimised() {
        ScratchFolder scratch;
        QVERIFY(test::writeReminderNotebook(scratch.path(), true));
        test::HandOver start(scratch.path(), {2026, 12, 5, 10, 29, 0, 0});
        start.trayShown = false;
        TASKICO& tray = start.loadTrayWindow();
        QPointer<MAIN> main = start.show();
        QVERIFY(main);
        start.run.PendingReminder = "010:30|Call Ann";
        main->document().items.append("ROOT typed before closing");

        QVERIFY(!main->close()); // the user's close box: saved, the window stays
        QVERIFY(main && main->isVisible());
        QVERIFY(main->isMinimized());
        QVERIFY(!start.ender.ended);
        QVERIFY(!tray.MREST->isEnabled());
        QVERIFY(lockedByOther(scratch.path()));
        {
            std::ifstream in(scratch.path(), std::ios::binary);
            const std::string file(std::istreambuf_iterator<char>(in), {});
            const auto items = decodeDocument(file, NoPasswordMarker()).items;
            QVERIFY(std::find(items.begin(), items.end(), "ROOT typed before closing") !=
                    items.end());
        }

        QVERIFY(updateAtTheReminder(start, tray));
        QVERIFY(main);
        QCOMPARE(start.run.PendingReminder, std::string("018:00|late"));

        main->showNormal();
        main->MOFSAVEQUIT_Click();
        QVERIFY(start.ender.ended);
        start.closeMain();
        QTRY_VERIFY(!main);
    }

    // The pop-up's quit with the main window open keeps what was typed: it saves, then ends.
    void popUpQuitSavesTheOpenNotebook() {
        PopUpShown due;
        QVERIFY(due.show());
        due.main->document().items.append("ROOT typed just now");

        QTest::mouseClick(due.tray.SLEEPJTX, Qt::LeftButton);
        QVERIFY(due.start.ender.ended);
        due.start.closeMain(); // the recording ender leaves the window to the test
        QTRY_VERIFY(!due.main);
        test::SessionRig reread(due.scratch.path());
        reread.session.LoadDocument();
        const auto items = reread.document.items.texts();
        QVERIFY(std::find(items.begin(), items.end(), "ROOT typed just now") != items.end());
    }

    // With the item editor open over the main window, the pop-up's quit leaves the program
    // running: the editor keeps what was typed, and the next reminder is planned again.
    void popUpQuitLeavesAnOpenEditorAlone() {
        PopUpShown due;
        QVERIFY(due.main);
        MAIN& main = *due.main;
        main.selectNode(main.document().tree.find("ROOT"));
        main.DoReFresh();
        QTest::mouseClick(main.SADD, Qt::LeftButton);
        QPointer<SNEW> editor = main.folderCommands().itemEditor();
        QVERIFY(editor && editor->isVisible());
        QTest::keyClicks(editor->NCOLS, "typed in the editor");
        QVERIFY(due.show());

        QTest::mouseClick(due.tray.SLEEPJTX, Qt::LeftButton);
        QVERIFY(!due.start.ender.ended);
        QVERIFY(!due.tray.isVisible());
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->NCOLS->toPlainText(), QString("typed in the editor"));
        QCOMPARE(due.start.run.PendingReminder, std::string("018:00|late"));

        QTest::mouseClick(editor->OKK[1], Qt::LeftButton); // New
        const auto items = main.document().items.texts();
        QVERIFY(std::find(items.begin(), items.end(), "ROOT typed in the editor") != items.end());
        due.start.closeMain();
        QTRY_VERIFY(!due.main);
    }
};

QTEST_MAIN(RemindersStartTest)
#include "reminders_start_test.moc"
