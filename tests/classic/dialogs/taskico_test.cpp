// The tray window: the due check and re-dating by stepping the clock, the tray icon, the
// pop-up's buttons and the tray's mouse events, over a scripted program.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include "base/desktopservices.h"
#include "base/keystore.h"
#include "classic/core/document_model.h"
#include "classic/core/reminders.h"
#include "classic/dialogs/taskico.h"
#include "platform/qttray.h"
#include "tests/support/desktopservices.h"
#include "tests/support/services.h"
#include "tests/support/shell.h"

using namespace jx;

namespace {

// A tray window over a fixed clock, a recording sound and a log of what it asked.
struct Rig {
    RunState run;
    FixedClock clock{{2026, 12, 5, 10, 29, 0, 0}};
    RecordingSoundPlayer sound;
    QtTrayService tray;
    ScriptedPrompter prompter;
    FixedRandom random;
    MemoryKeyStore keys;
    RecordingLinkOpener links;
    RecordingDesktopEntries desktopEntries;
    ItemStore items;
    bool remindersOn = true;
    std::vector<std::string> log;
    std::unique_ptr<TASKICO> window;

    Rig() {
        run.PasswordDigest() = NoPasswordMarker();
        run.ReverseDateFlag = true; // a new notebook's setting
        TrayWindowContext c({prompter, clock, random, keys, links, tray, desktopEntries});
        c.run = &run;
        c.sound = &sound;
        c.remindersOn = [this] { return remindersOn; };
        // The scheduler as the program runs it, over this rig's items.
        c.nextReminder = [this](ReminderForce force, ReminderSecond second) {
            log.push_back("NextReminder " + std::to_string(static_cast<int>(force)));
            NextReminder(force, second, {items, run, clock, remindersOn, window.get()});
        };
        c.showMain = [this] { log.push_back("main"); };
        c.showLogin = [this] { log.push_back("login"); };
        c.saveAndQuit = [this] { log.push_back("save and quit"); };
        c.endProgram = [this] { log.push_back("end"); };
        window = std::make_unique<TASKICO>(std::move(c));
    }
    ~Rig() { window.reset(); }
    void at(int day, int hour, int minute) { clock.time = {2026, 12, day, hour, minute, 0, 0}; }
    QSystemTrayIcon* icon() const {
        return tray.icon(window->windowHandle(), window->iconHandle());
    }
    void goToTray() {
        window->MREST->setEnabled(true);
        window->QTTI->setEnabled(true);
    }
};

} // namespace

class TaskicoTest : public QObject {
    Q_OBJECT
private slots:
    void popsUpAtItsMinuteOnly_data() {
        QTest::addColumn<bool>("soundOn");
        QTest::newRow("with sound") << true;
        QTest::newRow("silent") << false;
    }
    void popsUpAtItsMinuteOnly() {
        QFETCH(bool, soundOn);
        Rig rig;
        rig.run.PendingReminder = "010:30|Call Ann";
        rig.run.ReminderSoundOn = soundOn;
        rig.run.ReminderSoundFile = "/tmp/bell.wav";
        rig.window->GetIcon("12-05-2026   10:30   -   Call Ann");
        QVERIFY(rig.icon());
        QVERIFY(rig.window->TMX->isActive());
        QCOMPARE(rig.window->TMX->interval(), 3000);

        rig.window->TMX_Timer();
        QVERIFY(!rig.window->isVisible());
        QCOMPARE(rig.run.PendingReminder, std::string("010:30|Call Ann"));

        rig.at(5, 10, 30);
        rig.window->TMX_Timer();
        QVERIFY(rig.window->isVisible());
        QCOMPARE(rig.window->A1->text(), QString("Call Ann"));
        QVERIFY(rig.run.PendingReminder.empty());
        QVERIFY(!rig.icon()); // the icon goes while the pop-up shows
        QVERIFY(rig.window->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(rig.window->testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(rig.sound.played,
                 soundOn ? std::vector<std::string>{"/tmp/bell.wav"} : std::vector<std::string>{});

        // The timer goes on with an empty slot and shows nothing more.
        rig.window->hide();
        rig.window->TMX_Timer();
        QVERIFY(!rig.window->isVisible());
        QVERIFY(rig.window->TMX->isActive());
    }

    // The pop-up shows the date as the scheduler list does, and each of its pictures whole:
    // none covers another, none passes the window's edge.
    void popUpShowsItsDateAndPicturesWhole() {
        Rig rig;
        rig.run.PendingReminder = "010:30|Call Ann";
        rig.at(5, 10, 30);
        rig.window->TMX_Timer();
        QVERIFY(rig.window->isVisible());
        QCOMPARE(rig.window->STATTDATE->text(), QString("2026-12-05"));
        QCOMPARE(rig.window->STATTTIME->text(), QString("10:30"));

        auto drawn = [&rig](QLabel* box) {
            const QPixmap picture = box->pixmap();
            QRect r(QPoint(), picture.deviceIndependentSize().toSize());
            r.moveCenter(box->contentsRect().center());
            return QRect(box->mapTo(rig.window.get(), r.topLeft()), r.size());
        };
        const QRect info = drawn(rig.window->B1), list = drawn(rig.window->B2);
        const QRect speaker = drawn(rig.window->STATTPICTURE);
        QVERIFY2(!info.intersects(list), "the info picture covers the list picture");
        const QRect window = rig.window->rect();
        for (const QRect& r : {info, list, speaker})
            QVERIFY2(window.contains(r), qPrintable(QString("%1,%2 %3x%4 outside")
                                                        .arg(r.x())
                                                        .arg(r.y())
                                                        .arg(r.width())
                                                        .arg(r.height())));
        QVERIFY(!rig.window->OPENJTX->geometry().intersects(list));
        // The speaker keeps clear of its panel's frame and the panel of the window's edge.
        QLabel* panel = rig.window->STATTPICTURE;
        const QRect inside(panel->mapTo(rig.window.get(), panel->contentsRect().topLeft()),
                           panel->contentsRect().size());
        QVERIFY(inside.adjusted(1, 0, -1, 0).contains(speaker));
        QVERIFY(panel->mapTo(rig.window.get(), panel->rect().topRight()).x() < window.right());
    }

    // A later day's reminder is re-dated once the date changes and pops up on its day.
    void laterDaySlotIsRedatedAfterMidnight() {
        Rig rig;
        rig.items.append("SCHEDULER 2026-12-07|08:00|Dentist");
        rig.run.PendingReminder = "112-05-2026\\2026-12-07|08:00|Dentist";
        rig.at(5, 23, 59);
        rig.window->TMX_Timer();
        QVERIFY(rig.log.empty());

        rig.at(6, 0, 0);
        rig.window->TMX_Timer();
        QCOMPARE(rig.log, std::vector<std::string>{"NextReminder 1"});
        QCOMPARE(rig.run.PendingReminder, std::string("112-06-2026\\2026-12-07|08:00|Dentist"));

        rig.at(7, 0, 0);
        rig.window->TMX_Timer();
        QCOMPARE(rig.run.PendingReminder, std::string("008:00|Dentist"));
        QVERIFY(!rig.window->isVisible());
        rig.at(7, 8, 0);
        rig.window->TMX_Timer();
        QVERIFY(rig.window->isVisible());
        QCOMPARE(rig.window->A1->text(), QString("Dentist"));
    }

    // A "0" slot compares the time alone: a minute slept through comes back a day later.
    void todaySlotComparesTheTimeAlone() {
        Rig rig;
        rig.run.PendingReminder = "009:15|Standup";
        rig.at(6, 9, 15);
        rig.window->TMX_Timer();
        QVERIFY(rig.window->isVisible());
        QVERIFY(rig.log.empty()); // a "0" slot is never re-dated
    }

    void getIconShowsRemovesAndReplaces() {
        Rig rig;
        rig.window->GetIcon("first");
        rig.window->GetIcon("second");
        QVERIFY(rig.icon());
        QCOMPARE(rig.icon()->toolTip(), QString("second"));

        // The tray shows at most 63 characters of the tip.
        const std::string tip(70, 'x');
        rig.window->GetIcon(tip);
        QCOMPARE(rig.icon()->toolTip(), QString(63, 'x'));

        rig.window->GetIcon("");
        QVERIFY(!rig.icon());
        QVERIFY(!rig.window->iconShown());

        rig.remindersOn = false;
        rig.window->GetIcon("a tip");
        QVERIFY(!rig.icon());
    }

    void openButton_data() {
        QTest::addColumn<bool>("inTray");
        QTest::addColumn<bool>("password");
        QTest::addColumn<std::vector<std::string>>("expected");
        QTest::newRow("main window open")
            << false << false << std::vector<std::string>{"NextReminder 0"};
        QTest::newRow("tray, no password") << true << false << std::vector<std::string>{"main"};
        QTest::newRow("tray, password") << true << true << std::vector<std::string>{"login"};
    }
    void openButton() {
        QFETCH(bool, inTray);
        QFETCH(bool, password);
        QFETCH(std::vector<std::string>, expected);
        Rig rig;
        rig.items.append("SCHEDULER 2026-12-05|18:00|late");
        if (inTray) rig.goToTray();
        if (password) rig.run.PasswordDigest().clear(); // forgotten on the way into the tray
        rig.run.PendingReminder = "010:29|now";
        rig.window->TMX_Timer();
        QVERIFY(rig.window->isVisible());
        QTest::keyClick(rig.window.get(), Qt::Key_Return);
        QCOMPARE(rig.log, expected);
        QVERIFY(!rig.window->isVisible());
        QVERIFY(!rig.window->MREST->isEnabled());
        QVERIFY(!rig.window->QTTI->isEnabled());
        // With the main window open the next reminder is planned and shown in the tray.
        if (!inTray) {
            QCOMPARE(rig.run.PendingReminder, std::string("018:00|late"));
            QVERIFY(rig.icon());
            QCOMPARE(rig.window->RMDISPLAY->text(), QString("late"));
        }
    }

    void quitButtonSavesOnlyWithTheMainWindowOpen() {
        for (bool inTray : {false, true}) {
            Rig rig;
            if (inTray) rig.goToTray();
            rig.run.PendingReminder = "010:29|now";
            rig.window->TMX_Timer();
            QTest::keyClick(rig.window.get(), Qt::Key_Escape);
            QCOMPARE(rig.log, std::vector<std::string>{inTray ? "end" : "save and quit"});
        }
    }

    void trayMouseAndMenu() {
        Rig rig;
        rig.window->GetIcon("tip");
        // Main window open: a double click does nothing; the menu offers no way back.
        rig.tray.deliver(rig.window->windowHandle(), TrayLeftDouble);
        QVERIFY(rig.log.empty());
        rig.tray.deliver(rig.window->windowHandle(), TrayRightUp);
        QTRY_VERIFY(rig.window->M14->isVisible());
        QVERIFY(!rig.window->MREST->isEnabled());
        rig.window->M14->hide();

        rig.goToTray();
        rig.tray.deliver(rig.window->windowHandle(), TrayLeftDouble);
        QCOMPARE(rig.log, std::vector<std::string>{"main"});
        QVERIFY(!rig.icon());

        rig.goToTray();
        rig.window->GetIcon("tip");
        rig.window->QTTI->trigger();
        QCOMPARE(rig.log, (std::vector<std::string>{"main", "end"}));
        QVERIFY(!rig.icon());
    }
};

QTEST_MAIN(TaskicoTest)
#include "taskico_test.moc"
