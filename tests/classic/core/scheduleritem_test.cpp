// Scheduler items: the form the reminder editor writes, its refusals, and the split that
// gives Edit its fields back.

#include <gtest/gtest.h>

#include <string>

#include "classic/core/scheduleritem.h"
#include "tests/support/casenames.h"

using namespace jx;

namespace {

// One row of the time table: the text given to reminderTimeValid and whether it must be accepted.
struct TimeCase {
    const char* time;
    bool valid;
};

class ReminderTime : public ::testing::TestWithParam<TimeCase> {};

// The streamed text identifies the failing row.
TEST_P(ReminderTime, FollowsTheFixedForm) {
    EXPECT_EQ(reminderTimeValid(GetParam().time), GetParam().valid) << GetParam().time;
}

// Only two-digit hours 00 to 23, a colon and two-digit minutes 00 to 59 pass. A missing leading
// zero, a point, a third minute digit, a blank, a letter or an empty text fails. caseNames names
// each instance after its time text.
INSTANTIATE_TEST_SUITE_P(
    Table, ReminderTime,
    ::testing::Values(TimeCase{"00:00", true}, TimeCase{"23:59", true}, TimeCase{"06:30", true},
                      TimeCase{"19:05", true}, TimeCase{"6:30", false}, TimeCase{"06.30", false},
                      TimeCase{"06:60", false}, TimeCase{"30:00", false}, TimeCase{"24:00", false},
                      TimeCase{"29:59", false}, TimeCase{"06:300", false}, TimeCase{"", false},
                      TimeCase{" 6:30", false}, TimeCase{"0a:30", false}, TimeCase{"06:3x", false}),
    jx::test::caseNames(&TimeCase::time));

// Years below 1000 get leading zeros to four digits; months and days get two digits.
TEST(ReminderDate, PadsYearMonthAndDay) {
    EXPECT_EQ(reminderDateText({2003, 1, 5}), "2003-01-05");
    EXPECT_EQ(reminderDateText({2002, 11, 21}), "2002-11-21");
    EXPECT_EQ(reminderDateText({999, 12, 31}), "0999-12-31");
    EXPECT_EQ(reminderDateText({100, 2, 1}), "0100-02-01");
}

TEST(SchedulerItemText, JoinsDateTimeAndTextAsTyped) {
    // The result tests false on refusal and dereferences to the item text; the text is placed
    // unchanged after the second bar.
    EXPECT_EQ(schedulerItemText({2003, 1, 5}, "07:05", "Dentist"),
              "SCHEDULER 2003-01-05|07:05|Dentist");
    // Empty text is kept: the body ends with the second bar.
    EXPECT_EQ(schedulerItemText({2026, 12, 14}, "00:00", ""), "SCHEDULER 2026-12-14|00:00|");
    // A bar inside the text stays part of the text.
    EXPECT_EQ(schedulerItemText({2026, 12, 14}, "08:15", "a|b|c"),
              "SCHEDULER 2026-12-14|08:15|a|b|c");
    // Bytes 128 to 254 are ordinary Windows-1252 characters.
    EXPECT_EQ(schedulerItemText({2026, 1, 1}, "08:15", "\x80 caf\xe9 \xfe"),
              "SCHEDULER 2026-01-01|08:15|\x80 caf\xe9 \xfe");
}

// A bad time is refused before the text is looked at.
TEST(SchedulerItemText, RefusesBadTimeAndForbiddenCharacters) {
    const ReminderDate d{2026, 12, 14};
    EXPECT_FALSE(schedulerItemText(d, "6:30", "x"));
    EXPECT_FALSE(schedulerItemText(d, "25:00", "x"));
    // Bytes below 32, byte 127 and byte 255 are each refused inside a text; the streamed value
    // names the refused byte.
    for (const std::string& bad : {std::string(1, '\0'), std::string("\t"), std::string("\r\n"),
                                   std::string("\x1f"), std::string("\x7f"), std::string("\xff")})
        EXPECT_FALSE(schedulerItemText(d, "06:30", "ok" + bad + "ok"))
            << static_cast<int>(static_cast<unsigned char>(bad[0]));
    // Blank, tilde and bytes 129 and 254 pass, so only the bytes listed above are refused.
    EXPECT_TRUE(schedulerItemText(d, "06:30", " ~!\x81\xfe"));
}

// The limit counts the whole item, prefix included: a text that brings the item to 65535
// characters is taken, and one more character is refused.
TEST(SchedulerItemText, RefusesMoreThan65535Characters) {
    const ReminderDate d{2026, 12, 14};
    // The prefix is 27 characters: folder key and blank 10, date 10, two bars and the time 7.
    const std::size_t prefix = std::string("SCHEDULER 2026-12-14|06:30|").size();
    const auto fits = schedulerItemText(d, "06:30", std::string(65535 - prefix, 'x'));
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->size(), 65535u);
    EXPECT_FALSE(schedulerItemText(d, "06:30", std::string(65536 - prefix, 'x')));
}

// One row of the split table: a stored item and the date, time and text fields expected from it.
struct SplitCase {
    const char* item;
    SchedulerFields fields;
};

class SplitSchedulerItem : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSchedulerItem, GivesTheEditorsFields) {
    EXPECT_EQ(splitSchedulerItem(GetParam().item), GetParam().fields) << GetParam().item;
}

// Everything after the second bar is the text, bars and trailing bars included; parts missing at
// the end come back empty.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitSchedulerItem,
    ::testing::Values(
        SplitCase{"SCHEDULER 2003-01-05|07:05|Dentist", {"2003-01-05", "07:05", "Dentist"}},
        SplitCase{"SCHEDULER 2003-01-05|07:05|a|b c|", {"2003-01-05", "07:05", "a|b c|"}},
        SplitCase{"SCHEDULER 2003-01-05|07:05|", {"2003-01-05", "07:05", ""}},
        SplitCase{"SCHEDULER 2003-01-05|07:05", {"2003-01-05", "07:05", ""}},
        SplitCase{"SCHEDULER 2003-01-05", {"2003-01-05", "", ""}},
        SplitCase{"SCHEDULER", {"", "", ""}}),
    jx::test::caseNames(&SplitCase::item));

// A text with inner bars and trailing blanks survives writing and splitting unchanged, and
// reminderDateOf turns the date field back into the date it was written from.
TEST(SplitSchedulerItem, RoundTripsWhatTheEditorWrote) {
    const ReminderDate d{2026, 2, 28};
    const std::string text = "call | back  ";
    const auto item = schedulerItemText(d, "17:45", text);
    ASSERT_TRUE(item);
    const SchedulerFields f = splitSchedulerItem(*item);
    EXPECT_EQ(f.time, "17:45");
    EXPECT_EQ(f.text, text);
    EXPECT_EQ(reminderDateOf(f.date), d);
}

// Only zero-padded year-month-day texts of real calendar days are read: leap days are checked, and
// year 0, month 0 or 13, day 31 in April and short or non-digit forms are refused.
TEST(ReminderDateOf, ReadsRealDaysOnly) {
    EXPECT_EQ(reminderDateOf("2003-01-05"), (ReminderDate{2003, 1, 5}));
    EXPECT_EQ(reminderDateOf("2024-02-29"), (ReminderDate{2024, 2, 29}));
    EXPECT_EQ(reminderDateOf("0999-12-31"), (ReminderDate{999, 12, 31}));
    for (const char* bad : {"2023-02-29", "2003-13-01", "2003-00-10", "2003-04-31", "0000-01-01",
                            "2003-1-5", "2003-01-0", "", "abcd-01-05"})
        EXPECT_FALSE(reminderDateOf(bad)) << bad;
}

// With the flag off, a day of 12 or less is exchanged with the month, undoing a day-first reading;
// with it on, the values are kept.
TEST(ReminderPickerToday, ReverseDateGivesTheTrueDate) {
    // Day 5 of November: read day-first, the day value is 11 and the month value 5.
    EXPECT_EQ(reminderPickerToday(2026, 11, 5, false), (ReminderDate{2026, 5, 11}));
    EXPECT_EQ(reminderPickerToday(2026, 11, 5, true), (ReminderDate{2026, 11, 5}));
    // A day of 13 or more cannot be a month: nothing is exchanged either way.
    EXPECT_EQ(reminderPickerToday(2026, 12, 14, false), (ReminderDate{2026, 12, 14}));
    EXPECT_EQ(reminderPickerToday(2026, 12, 14, true), (ReminderDate{2026, 12, 14}));
    EXPECT_EQ(reminderPickerToday(2026, 1, 12, true), (ReminderDate{2026, 1, 12}));
    EXPECT_EQ(reminderPickerToday(2026, 1, 12, false), (ReminderDate{2026, 12, 1}));
}

} // namespace
