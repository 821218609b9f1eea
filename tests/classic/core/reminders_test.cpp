/*
 * Tests the reminder helpers against fixed clocks. reminderStamp and reminderDateText format the
 * present minute and date, and compareOrdinal orders texts by character code. NextReminder scans
 * an ItemStore for the earliest SCHEDULER item later than now. Each call gets a store, a RunState,
 * a clock, a reminders-on flag and an optional tray, and writes its result to
 * RunState.PendingReminder and, through the RecordingReminderTray, to the timer, time, display and
 * tip fields. A pending slot starting with 0 holds a time due today; one starting with 1 holds the
 * date it was found on, a backslash and the later item's body. reminderDue and reminderSlotStale
 * are the tray timer's checks on such a slot.
 */
#include "classic/core/reminders.h"
#include "tests/support/reminder_tray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace jx {
namespace {

// Builds a LocalTime with seconds defaulting to 0 and the last field always 0, so cases need only
// year through minute.
LocalTime at(int year, int month, int day, int hour, int minute, int second = 0) {
    return {year, month, day, hour, minute, second, 0};
}

// Each case pairs a clock reading with the ReverseDate flag. Seconds are dropped from the stamp
// and years are padded to four digits. With the flag off, a day of 12 or less is exchanged with
// the month, as 11 May giving 2026-11-05 shows.
TEST(ReminderStamp, PresentMinuteAsSchedulerText) {
    struct Case {
        LocalTime now;
        bool reverse;
        const char* stamp;
    } cases[] = {
        {at(2026, 12, 14, 10, 0, 59), true, "2026-12-14|10:00"},
        {at(2026, 12, 14, 10, 0), false, "2026-12-14|10:00"},
        {at(2002, 11, 20, 9, 5), true, "2002-11-20|09:05"},
        // A date whose day could be a month reads day first; ReverseDate turns it back.
        {at(2026, 5, 11, 23, 59), true, "2026-05-11|23:59"},
        {at(2026, 5, 11, 23, 59), false, "2026-11-05|23:59"},
        {at(2026, 12, 12, 0, 0), false, "2026-12-12|00:00"},
        {at(2026, 1, 12, 0, 0), false, "2026-12-01|00:00"},
        // From the 13th on nothing is exchanged.
        {at(2026, 5, 13, 7, 30), true, "2026-05-13|07:30"},
        {at(2026, 5, 13, 7, 30), false, "2026-05-13|07:30"},
        {at(987, 1, 31, 0, 1), true, "0987-01-31|00:01"},
    };
    // The streamed month, day and flag identify a failing row, since the table has no case names.
    for (const auto& c : cases)
        EXPECT_EQ(reminderStamp(c.now, c.reverse), c.stamp)
            << c.now.month << "/" << c.now.day << " reverse " << c.reverse;
    // Month-day-year with a four-digit year is the form that follows the leading 1 in a later-day
    // slot, as in 112-14-2026.
    EXPECT_EQ(reminderDateText(at(2002, 11, 20, 9, 0)), "11-20-2002");
    EXPECT_EQ(reminderDateText(at(2026, 3, 5, 9, 0)), "03-05-2026");
}

// Bytes are compared by their 16-bit character codes, so upper case sorts before lower case and a
// prefix sorts before any longer text.
TEST(ReminderOrder, SixteenBitCodesNotBytes) {
    EXPECT_LT(compareOrdinal("A", "a"), 0);
    EXPECT_LT(compareOrdinal("ab", "abc"), 0);
    EXPECT_EQ(compareOrdinal("abc", "abc"), 0);
    // The euro sign (0x80, U+20AC) comes after e acute (0xE9) and y diaeresis (0xFF).
    EXPECT_GT(compareOrdinal("\x80", "\xE9"), 0);
    // Byte 0x9F also sorts after 0xFF, which holds only when bytes are compared by their mapped
    // codes.
    EXPECT_GT(compareOrdinal("\x9F", "\xFF"), 0);
    // Unassigned 0x81 keeps its own code.
    EXPECT_LT(compareOrdinal("\x81", "\xA0"), 0);
}

// Full search on 14 December 2026 at 10:00 (30 seconds in).
TEST(NextReminderSearch, SlotForTheStore) {
    // slot is the expected PendingReminder: empty when nothing is later, 0 plus the body for a
    // later time today, or 1, today's date text, a backslash and the whole body for a later day.
    struct Case {
        const char* name;
        std::vector<std::string> items;
        std::string slot;
    } cases[] = {
        {"empty store", {}, ""},
        {"no scheduler item", {"ROOT 2026-12-14|11:00|x", "JOTTERIX note"}, ""},
        {"only past ones",
         {"SCHEDULER 2026-12-13|23:59|yesterday", "SCHEDULER 2026-12-14|09:59|earlier"},
         ""},
        {"the present minute is not later", {"SCHEDULER 2026-12-14|10:00|now"}, ""},
        {"the next minute is",
         {"SCHEDULER 2026-12-14|10:00|now", "SCHEDULER 2026-12-14|10:01|next"},
         "010:01|next"},
        {"earliest later today",
         {"SCHEDULER 2026-12-14|18:00|late", "SCHEDULER 2026-12-13|11:00|past",
          "SCHEDULER 2026-12-14|11:00|soon", "SCHEDULER 2026-12-15|08:00|tomorrow"},
         "011:00|soon"},
        {"later day carries today's date",
         {"SCHEDULER 2026-12-15|09:00|Dentist"},
         "112-14-2026\\2026-12-15|09:00|Dentist"},
        {"earliest of later days",
         {"SCHEDULER 2027-01-02|09:00|b", "SCHEDULER 2026-12-31|23:59|a"},
         "112-14-2026\\2026-12-31|23:59|a"},
        {"tie: upper case before lower case",
         {"SCHEDULER 2026-12-14|11:00|dentist", "SCHEDULER 2026-12-14|11:00|Dentist"},
         "011:00|Dentist"},
        {"tie: character codes, not bytes",
         {"SCHEDULER 2026-12-14|11:00|\x80uro", "SCHEDULER 2026-12-14|11:00|\xE9t\xE9"},
         "011:00|\xE9t\xE9"},
        {"lower-case folder key", {"scheduler 2026-12-14|11:00|x"}, "011:00|x"},
        {"folder below the scheduler", {"SCHEDULER\\SUB 2026-12-14|11:00|x"}, ""},
        {"folder named like it", {"SCHEDULERS 2026-12-14|11:00|x"}, ""},
        {"column definition never taken",
         {"SCHEDULER $Date|Time|Text", "SCHEDULER 2026-12-20|09:00|x"},
         "112-14-2026\\2026-12-20|09:00|x"},
        {"short and empty texts",
         {"SCHEDULER", "SCHEDULER ", "SCHEDULER 2026-12-14", "SCHEDULER 2026-12-1", "S", ""},
         ""},
        {"date and time only", {"SCHEDULER 2026-12-14|12:30"}, "012:30"},
        {"junk loses to a real reminder",
         {"SCHEDULER zzz", "SCHEDULER 2026-12-14|12:30|real"},
         "012:30|real"},
    };
    // Each case gets a fresh store, run state and tray, so no slot or tray call carries over
    // between cases.
    for (const auto& c : cases) {
        ItemStore store;
        for (const auto& t : c.items)
            store.append(t);
        RunState run;
        // With ReverseDateFlag on, the clock's date is taken as it stands; 14 December would not
        // be exchanged anyway, since the day is above 12.
        run.ReverseDateFlag = true;
        // The stale start value proves that a full search overwrites the slot, with an empty
        // string when nothing is found.
        run.PendingReminder = "stale";
        // Thirty seconds into 10:00 is still the minute 10:00, so a 10:00 item is not later but a
        // 10:01 item is.
        FixedClock clock{at(2026, 12, 14, 10, 0, 30)};
        RecordingReminderTray tray;
        // The braces build the call's context in the order store, run state, clock, reminders on,
        // tray pointer.
        NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread,
                     {store, run, clock, true, &tray});
        EXPECT_EQ(run.PendingReminder, c.slot) << c.name;
        // The tray timer runs exactly when a slot was found.
        EXPECT_EQ(tray.timerOn, !c.slot.empty()) << c.name;
    }
}

// Follows one tray through three searches: a later-day slot arms it, a nearer item replaces its
// texts, and an empty store switches it off.
TEST(NextReminderSearch, ArmsTheTrayWindow) {
    ItemStore store;
    store.append("SCHEDULER 2002-11-21|09:00|Dentist");
    RunState run;
    // At 18:00 on the 20th, the 21st is a later day, so the slot starts with 1 and carries
    // 11-20-2002.
    FixedClock clock{at(2002, 11, 20, 18, 0)};
    RecordingReminderTray tray;
    NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread,
                 {store, run, clock, true, &tray});
    EXPECT_EQ(run.PendingReminder, "111-20-2002\\2002-11-21|09:00|Dentist");
    EXPECT_TRUE(tray.timerOn);
    // The tray time joins date and time with three blanks; the tip adds three blanks, a dash,
    // three blanks and the text.
    EXPECT_EQ(tray.time, "2002-11-21   09:00");
    EXPECT_EQ(tray.display, "Dentist");
    EXPECT_EQ(tray.tip, "2002-11-21   09:00   -   Dentist");
    // The last recorded call asks for the icon with the tip text.
    EXPECT_EQ(tray.calls.back(), "GetIcon 2002-11-21   09:00   -   Dentist");

    // A second search with a newer reminder only renews the tip.
    store.append("SCHEDULER 2002-11-20|20:15|Call|back");
    // The same tray and RunState are reused; the body's second bar stays in the text, so
    // everything after the time is the display.
    NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread,
                 {store, run, clock, true, &tray});
    EXPECT_EQ(run.PendingReminder, "020:15|Call|back");
    EXPECT_EQ(tray.time, "2002-11-20   20:15");
    EXPECT_EQ(tray.display, "Call|back");
    EXPECT_EQ(tray.tip, "2002-11-20   20:15   -   Call|back");

    // Nothing left: timer off, icon removed.
    store.clear();
    // Clearing the recorded calls first lets the comparison below see only this search's calls.
    tray.calls.clear();
    NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread,
                 {store, run, clock, true, &tray});
    EXPECT_EQ(run.PendingReminder, "");
    // An empty result turns the timer off and then asks for the icon with an empty tip.
    EXPECT_EQ(tray.calls, (std::vector<std::string>{"timer off", "GetIcon "}));
}

TEST(NextReminderSearch, BodyWithoutTextLeavesTheDisplayEmpty) {
    // A body with only date and time gives an empty display, and the tip still ends with its dash
    // and blanks.
    const ReminderTexts t = reminderTexts("2026-12-14|12:30");
    EXPECT_EQ(t.time, "2026-12-14   12:30");
    EXPECT_EQ(t.display, "");
    EXPECT_EQ(t.tip, "2026-12-14   12:30   -   ");
}

// With the reminders flag false, a full search leaves the pending slot, the tray's calls and its
// timer untouched.
TEST(NextReminderSearch, RemindersOffChangesNothing) {
    ItemStore store;
    store.append("SCHEDULER 2026-12-14|11:00|x");
    RunState run;
    run.PendingReminder = "112-13-2026\\2026-12-20|09:00|old";
    FixedClock clock{at(2026, 12, 14, 10, 0)};
    RecordingReminderTray tray;
    tray.timerOn = true;
    NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread,
                 {store, run, clock, false, &tray});
    EXPECT_EQ(run.PendingReminder, "112-13-2026\\2026-12-20|09:00|old");
    EXPECT_TRUE(tray.calls.empty());
    EXPECT_TRUE(tray.timerOn);
    // Every force other than exactly 1 is a full search.
    NextReminder(static_cast<ReminderForce>(2), ReminderSecond::Unread,
                 {store, run, clock, false, &tray});
    EXPECT_EQ(run.PendingReminder, "112-13-2026\\2026-12-20|09:00|old");
    // The same unnamed force value with reminders on searches fully and finds the 11:00 item.
    NextReminder(static_cast<ReminderForce>(2), ReminderSecond::Unread,
                 {store, run, clock, true, &tray});
    EXPECT_EQ(run.PendingReminder, "011:00|x");
}

// A null tray pointer is accepted, and the search still sets the pending slot.
TEST(NextReminderSearch, WorksWithoutATrayWindow) {
    ItemStore store;
    store.append("SCHEDULER 2026-12-14|11:00|x");
    RunState run;
    FixedClock clock{at(2026, 12, 14, 10, 0)};
    NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread,
                 {store, run, clock, true, nullptr});
    EXPECT_EQ(run.PendingReminder, "011:00|x");
}

// Redate works on the pending slot alone. The store's 15 December item is never taken, the
// reminders-off flag does not stop it, and the tray gets no call.
TEST(NextReminderRedate, LaterDaySlotOnANewDate) {
    // The slot was found on 14 December for an item on the 16th; on the 16th it becomes a today
    // slot of 0, the time and the text.
    const std::string slot = "112-14-2026\\2026-12-16|09:00|Dentist";
    struct Case {
        std::string slot;
        LocalTime now;
        std::string expected;
    } cases[] = {
        {slot, at(2026, 12, 15, 0, 0), "112-15-2026\\2026-12-16|09:00|Dentist"},
        {slot, at(2026, 12, 16, 0, 0), "009:00|Dentist"},
        // The day went by unseen: the slot only takes the new date.
        {slot, at(2026, 12, 17, 8, 0), "112-17-2026\\2026-12-16|09:00|Dentist"},
        {"112-14-2026\\2026-12-16|09:00", at(2026, 12, 16, 0, 0), "009:00"},
        // Nothing pending, or due today: nothing to re-date.
        {"", at(2026, 12, 16, 0, 0), ""},
        {"009:00|Dentist", at(2026, 12, 17, 0, 0), "009:00|Dentist"},
    };
    for (const auto& c : cases) {
        ItemStore store;
        store.append("SCHEDULER 2026-12-15|09:00|ignored by re-dating");
        RunState run;
        run.ReverseDateFlag = true;
        run.PendingReminder = c.slot;
        FixedClock clock{c.now};
        RecordingReminderTray tray;
        // The reminders check is not consulted and the tray keeps its state.
        NextReminder(ReminderForce::Redate, ReminderSecond::Unread,
                     {store, run, clock, false, &tray});
        // The streamed slot and day identify the failing case.
        EXPECT_EQ(run.PendingReminder, c.expected) << c.slot << " on " << c.now.day;
        EXPECT_TRUE(tray.calls.empty());
    }
}

// The tray timer's checks: the minute alone for a today slot, the written date for a later one.
TEST(TrayTimerChecks, DueAndStale) {
    // due compares only the hour and minute of a today slot, whatever the date. stale is true once
    // a later-day slot's written date is no longer the clock's date, or when the slot is only a
    // lone 1.
    const struct {
        std::string_view slot;
        LocalTime now;
        bool due, stale;
    } cases[] = {
        {"010:30|Call Ann", at(2026, 12, 5, 10, 30, 59), true, false},
        {"010:30|Call Ann", at(2026, 12, 5, 10, 29, 59), false, false},
        {"010:30|Call Ann", at(2026, 12, 9, 10, 30), true, false}, // a day slept through
        {"010:30", at(2026, 12, 5, 10, 30), true, false},          // no text at all
        {"009:05|x", at(2026, 12, 5, 9, 5), true, false},
        {"", at(2026, 12, 5, 0, 0), false, false},
        {"0", at(2026, 12, 5, 0, 0), false, false},
        {"112-05-2026\\2026-12-07|08:00|Dentist", at(2026, 12, 5, 23, 59), false, false},
        {"112-05-2026\\2026-12-07|08:00|Dentist", at(2026, 12, 6, 0, 0), false, true},
        {"112-05-2026\\2026-12-07|08:00|Dentist", at(2027, 12, 5, 8, 0), false, true},
        {"1", at(2026, 12, 5, 0, 0), false, true}, // damaged: re-dated, never due
    };
    for (const auto& c : cases) {
        // Both checks run on every row, so each row pins both results.
        EXPECT_EQ(reminderDue(c.slot, c.now), c.due) << c.slot;
        EXPECT_EQ(reminderSlotStale(c.slot, c.now), c.stale) << c.slot;
    }
}

} // namespace
} // namespace jx
