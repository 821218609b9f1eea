// MAIN plans the next reminder through the scheduler: after loading, when the reminders
// check box comes on, when ReverseDate changes and when reminders are removed.

#include <QCheckBox>
#include <QTest>

#include "classic/core/option_store.h"
#include "classic/core/reminders.h"
#include "classic/dialogs/settings.h"
#include "classic/mainwindow/mainwindow.h"
#include "tests/classic/mainwindow/mainrig.h"
#include "tests/classic/mainwindow/reminder_notebook.h"
#include "tests/support/reminder_tray.h"

using namespace jx;

namespace {

// A notebook saved with reminders on or off, opened on 5 December 2026 at 10:00.
struct Rig : test::MainRig {
    // Recording tray the rig's tray hook hands out. The tests read its call log, timer flag, time,
    // display text and tip.
    RecordingReminderTray tray;
    // Read by the hook each time it is called, not once at construction. Setting it false before
    // load() makes MAIN get nullptr for its tray.
    bool trayLoaded = true;

    // The clock starts on 5 December 2026 at 10:00. The hook captures this, so it reads this rig's
    // tray and flag. The notebook is written to the base's path, and qFatal aborts the whole test
    // binary if that fails.
    explicit Rig(bool remindersOn)
        : MainRig({.time = {2026, 12, 5, 10, 0, 0, 0}, .reminderTray = [this]() -> ReminderTray* {
                       return trayLoaded ? &tray : nullptr;
                   }}) {
        if (!test::writeReminderNotebook(path, remindersOn))
            qFatal("could not write the test notebook");
    }
};

} // namespace

class RemindersTest : public QObject {
    Q_OBJECT
private slots:
    void loadingPlansTheNextReminderOfToday();
    void remindersOffPlanNothingUntilSwitchedOn();
    void reverseDateOffReadsTheDateTheOtherWay();
    void removingThePendingReminderPlansTheNextOne();
    void withoutATrayWindowOnlyTheSlotIsWritten();
};

void RemindersTest::loadingPlansTheNextReminderOfToday() {
    // At 10:00 the 10:30 reminder is still ahead, so loading alone plans it and starts the tray
    // timer.
    Rig rig(true);
    rig.load();
    QVERIFY(rig.main->remindersChecked());
    QCOMPARE(rig.run.PendingReminder, std::string("010:30|Call Ann"));
    QVERIFY(rig.tray.timerOn);
    QCOMPARE(rig.tray.time, std::string("2026-12-05   10:30"));
    QCOMPARE(rig.tray.display, std::string("Call Ann"));
    QCOMPARE(rig.tray.tip, std::string("2026-12-05   10:30   -   Call Ann"));

    // Later in the evening only the next day's reminder is left.
    rig.clock.time = {2026, 12, 5, 18, 0, 0, 0};
    // FullSearch at 18:00 passes the 10:30 reminder by and finds the Dentist entry on 7 December.
    rig.main->NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread);
    QCOMPARE(rig.run.PendingReminder, std::string("112-05-2026\\2026-12-07|08:00|Dentist"));

    // The tray timer's re-dating on the reminder's day.
    rig.clock.time = {2026, 12, 7, 0, 0, 3, 0};
    // The call log is emptied so the next check shows that Redate writes only the slot and calls
    // nothing on the tray.
    rig.tray.calls.clear();
    rig.main->NextReminder(ReminderForce::Redate, ReminderSecond::Unread);
    QCOMPARE(rig.run.PendingReminder, std::string("008:00|Dentist"));
    QVERIFY(rig.tray.calls.empty());
}

void RemindersTest::remindersOffPlanNothingUntilSwitchedOn() {
    Rig rig(false);
    rig.load();
    QVERIFY(!rig.main->remindersChecked());
    // With reminders saved off, loading plans nothing and leaves the slot empty.
    QCOMPARE(rig.run.PendingReminder, std::string());
    QVERIFY(rig.tray.calls.empty());

    // No NextReminder call follows: checking the box by itself plans the reminder.
    rig.main->settings()->REMINDTERMIN->setChecked(true);
    QCOMPARE(rig.run.PendingReminder, std::string("010:30|Call Ann"));
    QVERIFY(rig.tray.timerOn);

    // Switched off again: the slot stays for the tray's close decision to read.
    rig.main->settings()->REMINDTERMIN->setChecked(false);
    rig.clock.time = {2026, 12, 5, 19, 0, 0, 0};
    rig.main->NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread);
    // A FullSearch at 19:00 would pass 10:30 by, yet the slot keeps its old text while reminders
    // are off.
    QCOMPARE(rig.run.PendingReminder, std::string("010:30|Call Ann"));
}

void RemindersTest::reverseDateOffReadsTheDateTheOtherWay() {
    Rig rig(true);
    rig.load();
    QVERIFY(rig.main->behaviourChecked(ReverseDate));
    QCOMPARE(rig.run.PendingReminder, std::string("010:30|Call Ann"));
    // Day first, 5 December reads as 12 May: even this morning's reminder lies ahead.
    rig.main->CheckSetts(ReverseDate, OptionMode::Off);
    QVERIFY(!rig.run.ReverseDateFlag);
    QCOMPARE(rig.run.PendingReminder, std::string("112-05-2026\\2026-12-05|09:00|past"));
    rig.main->CheckSetts(ReverseDate, OptionMode::On);
    QCOMPARE(rig.run.PendingReminder, std::string("010:30|Call Ann"));
}

void RemindersTest::removingThePendingReminderPlansTheNextOne() {
    Rig rig(true);
    rig.load();
    rig.show("SCHEDULER");
    // Row 5 of the scheduler listing holds the reminder planned at load. SelectedUnasked removes
    // it without a question.
    rig.selectItems({5});
    rig.main->ClearItems(ClearMode::SelectedUnasked);
    QCOMPARE(rig.run.PendingReminder, std::string("018:00|late"));
    QCOMPARE(rig.tray.display, std::string("late"));

    rig.show("SCHEDULER");
    rig.selectItems({2, 4});
    rig.main->ClearItems(ClearMode::SelectedUnasked);
    // Once rows 2 and 4 are gone too, nothing is pending: the slot is empty, the timer is stopped
    // and the last tray call is GetIcon. The trailing space is part of the compared text.
    QCOMPARE(rig.run.PendingReminder, std::string());
    QVERIFY(!rig.tray.timerOn);
    QCOMPARE(rig.tray.calls.back(), std::string("GetIcon "));
}

void RemindersTest::withoutATrayWindowOnlyTheSlotIsWritten() {
    Rig rig(true);
    // Set before load(), so every hook call during loading returns nullptr.
    rig.trayLoaded = false;
    rig.load();
    QCOMPARE(rig.run.PendingReminder, std::string("010:30|Call Ann"));
    // The tray is never reached, yet the slot is still planned.
    QVERIFY(rig.tray.calls.empty());
}

// QTEST_MAIN builds the application object and runs the private slots in the order they are
// declared.
QTEST_MAIN(RemindersTest)
#include "reminders_test.moc"
