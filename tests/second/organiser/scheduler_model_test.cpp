/*
 * Tests SchedulerModel on its own, without a window, by driving it as a user would. The fixture
 * starts each model on 20 November 2002. `rowOf` finds a day's row by its date serial, and `write`
 * opens a day, types into it and then clicks another day. The tests cover the month view's labels
 * and colours, and how entries are made, changed and removed. They also cover the all-entries
 * view, moving by months, the change of date at midnight and the rows reported as changed.
 */
#include "second/organiser/model/scheduler_model.h"

#include <gtest/gtest.h>

#include "second/calendar/superdate.h"

namespace jx {
namespace {

// Only the date and the hour (9) are set; every other field keeps whatever a default LocalTime
// holds.
LocalTime day(int y, int m, int d) {
    LocalTime t;
    t.year = y, t.month = m, t.day = d;
    t.hour = 9;
    return t;
}

class SchedulerTest : public ::testing::Test {
protected:
    SchedulerModel s;
    void SetUp() override { s.start(day(2002, 11, 20)); }
    // Returns the 1-based row of the day with that serial, or 0 when the shown list lacks it; in
    // November 2002, "2002-11-20" sits at index 19 and so gives 20, the numbering rowClicked and
    // SelectedRow use.
    int rowOf(const char* date) const {
        const auto serial = DateToSerial(date);
        for (std::size_t i = 0; i < s.rows().size(); ++i)
            if (s.rows()[i].serial == serial) return static_cast<int>(i) + 1;
        return 0;
    }
    // Opens a day, types into the editor and leaves it by clicking another day.
    void write(const char* date, const char* text, const char* leaveTo) {
        s.rowClicked(rowOf(date));
        s.setEditorText(text);
        // Every test stores typed text this way, by moving off the day, rather than by a separate
        // save.
        s.rowClicked(rowOf(leaveTo));
    }
};

TEST_F(SchedulerTest, MonthViewOfNovember2002) {
    EXPECT_EQ(s.stripText(), "20 November 2002");
    EXPECT_EQ(s.caption(), "November 2002");
    // 40 rows: the 30 days of November followed by 1 to 10 December, matching the front and back
    // labels checked next.
    ASSERT_EQ(s.rows().size(), 40u);
    EXPECT_EQ(s.rows().front().text, "11-01 Friday");
    EXPECT_EQ(s.rows().back().text, "12-10 Tuesday");
    struct Case {
        int row;
        const char* text;
        DayColour colour;
    } cases[] = {
        {1, "11-01 Friday", DayColour::Default}, {2, "11-02 Saturday", DayColour::Saturday},
        {3, "11-03 Sunday", DayColour::Sunday},  {20, "11-20 Wednesday", DayColour::Today},
        {24, "11-24 Sunday", DayColour::Sunday},
    };
    // Rows in the table are 1-based, hence `c.row - 1`; the streamed label names the failing day.
    for (const Case& c : cases) {
        EXPECT_EQ(s.rows()[c.row - 1].text, c.text);
        EXPECT_EQ(s.rows()[c.row - 1].colour, c.colour) << c.text;
        EXPECT_FALSE(s.rows()[c.row - 1].icon);
    }
    // Today is selected and open, with no entry yet.
    EXPECT_EQ(s.SelectedRow(), 20);
    EXPECT_TRUE(s.editorEnabled());
    // An open day without an entry reports minus its date serial, unlike the 1 the next test reads
    // once the day has an entry.
    EXPECT_EQ(s.EditedEntry(), -DateToSerial("2002-11-20"));
}

TEST_F(SchedulerTest, TypedTextBecomesTheDaysEntryAndBlankDeletesIt) {
    write("2002-11-05", "dentist", "2002-11-06");
    const int row = rowOf("2002-11-05");
    EXPECT_EQ(s.rows()[row - 1].text, "11-05 Tuesday: dentist");
    // The icon marks a row whose day has an entry.
    EXPECT_TRUE(s.rows()[row - 1].icon);
    ASSERT_EQ(s.EntryCount(), 1);
    s.rowClicked(row);
    EXPECT_EQ(s.editorText(), "dentist");
    EXPECT_EQ(s.EditedEntry(), 1);

    // Edited again: the same entry changes, no second one appears.
    s.setEditorText("dentist at 9");
    s.rowClicked(rowOf("2002-11-06"));
    EXPECT_EQ(s.EntryCount(), 1);
    EXPECT_EQ(s.EntryText(0), "dentist at 9");

    // Blanks only: the entry goes, the row returns to its label.
    write("2002-11-05", "   ", "2002-11-06");
    EXPECT_EQ(s.EntryCount(), 0);
    EXPECT_EQ(s.rows()[row - 1].text, "11-05 Tuesday");
    EXPECT_FALSE(s.rows()[row - 1].icon);
}

TEST_F(SchedulerTest, OneTextPerDayHoweverOftenTheViewIsRefilled) {
    write("2002-11-20", "today's text", "2002-11-21");
    // Each pass refills the month, switches to all entries and back, and scrolls a month ahead and
    // back; none of this may add a second copy of today's text.
    for (int n = 0; n < 5; ++n) {
        s.FillDateList(0);
        s.allClicked();
        s.allClicked();
        s.scrollerChanged(2);
        s.scrollerChanged(0);
    }
    ASSERT_EQ(s.EntryCount(), 1);
    EXPECT_EQ(s.EntryText(0), "today's text");
    // Today is open again after the refills; leaving it stores the same text once.
    EXPECT_EQ(s.editorText(), "today's text");
    s.rowClicked(rowOf("2002-11-01"));
    EXPECT_EQ(s.EntryCount(), 1);
}

TEST_F(SchedulerTest, AllEntriesInDateOrder) {
    write("2002-11-30", "later", "2002-11-01");
    write("2002-11-02", "earlier", "2002-11-01");
    s.allClicked();
    EXPECT_FALSE(s.monthView());
    EXPECT_EQ(s.caption(), "");
    // The strip shows the caption, which is empty in this view.
    EXPECT_EQ(s.stripText(), ""); // the strip takes the empty caption
    ASSERT_EQ(s.rows().size(), 2u);
    EXPECT_EQ(s.rows()[0].text, "2002-11-02, Saturday: earlier");
    EXPECT_EQ(s.rows()[0].colour, DayColour::Saturday);
    EXPECT_EQ(s.rows()[1].text, "2002-11-30, Saturday: later");
    // The first entry is selected and opened on entering the view.
    EXPECT_EQ(s.SelectedRow(), 1);
    EXPECT_EQ(s.editorText(), "earlier");
    // Edits in this view are kept too.
    s.setEditorText("earliest");
    s.rowClicked(2);
    EXPECT_EQ(s.rows()[0].text, "2002-11-02, Saturday: earliest");
    s.allClicked();
    EXPECT_TRUE(s.monthView());
    EXPECT_EQ(s.caption(), "November 2002");
}

TEST_F(SchedulerTest, AllEntriesViewWithoutEntriesKeepsNothingTyped) {
    s.allClicked();
    // No entries means no rows, so the editor is disabled and the typed text is dropped on
    // leaving.
    EXPECT_TRUE(s.rows().empty());
    EXPECT_FALSE(s.editorEnabled());
    s.setEditorText("lost");
    s.allClicked();
    EXPECT_EQ(s.EntryCount(), 0);
}

TEST_F(SchedulerTest, ScrollerMovesByMonthsWithinTheCalendar) {
    struct Case {
        LocalTime today;
        int value;
        const char* caption;
    } cases[] = {
        {day(2002, 11, 20), 2, "December 2002"},
        {day(2002, 11, 20), 0, "October 2002"},
        {day(2002, 1, 31), 0, "December 2001"},
        {day(9999, 11, 5), 2, "November 9999"}, // the last month it shows
        {day(1, 2, 5), 0, "February 0001"},     // the first
        {day(1, 2, 5), 2, "March 0001"},
    };
    // Each case starts a fresh model: value 2 moves a month forward and 0 a month back, except at
    // 9999 and 0001, where the month stays.
    for (const Case& c : cases) {
        SchedulerModel m;
        m.start(c.today);
        m.scrollerChanged(c.value);
        EXPECT_EQ(m.caption(), c.caption);
        // The first row's serial equals the shown month's serial.
        EXPECT_EQ(m.rows().front().serial, m.ShownMonth());
    }
}

TEST_F(SchedulerTest, AMonthWithoutTodayOpensNothing) {
    s.scrollerChanged(2);
    // Row 0 and entry 0 mean nothing is open, so the text typed next is not stored when the view
    // moves.
    EXPECT_EQ(s.SelectedRow(), 0);
    EXPECT_EQ(s.EditedEntry(), 0);
    EXPECT_FALSE(s.editorEnabled());
    s.setEditorText("typed while nothing is open");
    s.scrollerChanged(0);
    EXPECT_EQ(s.EntryCount(), 0);
    // "Today" from a moved view returns to today's month with today open.
    s.scrollerChanged(2);
    s.todayClicked(day(2002, 11, 20));
    EXPECT_EQ(s.caption(), "November 2002");
    EXPECT_EQ(s.SelectedRow(), 20);
}

TEST_F(SchedulerTest, TimerFollowsTheChangeOfDate) {
    write("2002-11-20", "kept over midnight", "2002-11-01");
    s.rowClicked(rowOf("2002-11-20"));
    s.setEditorText("changed just before midnight");
    s.timerTick(day(2002, 11, 20)); // same day: nothing happens
    EXPECT_EQ(s.rows()[19].colour, DayColour::Today);
    // Clears the rebuild flag so the next assertion sees only the midnight tick.
    s.takeRowsRebuilt();
    s.timerTick(day(2002, 11, 21));
    EXPECT_TRUE(s.takeRowsRebuilt());
    EXPECT_EQ(s.stripText(), "21 November 2002");
    // LastDate is written month-day-year.
    EXPECT_EQ(s.LastDate(), "11-21-2002");
    EXPECT_EQ(s.rows()[19].colour, DayColour::Default);
    EXPECT_EQ(s.rows()[20].colour, DayColour::Today);
    // Selection follows today to row 21, and the text left open on the 20th is stored as entry 0.
    EXPECT_EQ(s.SelectedRow(), 21);
    EXPECT_EQ(s.EntryText(0), "changed just before midnight");
}

TEST_F(SchedulerTest, ChangedRowsAreReportedForTheWindow) {
    // Both take calls clear what start() reported, so only the write's changes remain.
    s.takeRowsRebuilt();
    s.takeChangedRows();
    write("2002-11-05", "x", "2002-11-06");
    EXPECT_FALSE(s.takeRowsRebuilt());
    // The changed row is reported 0-based: 2002-11-05 is row 5 for rowOf but 4 here.
    EXPECT_EQ(s.takeChangedRows(), std::vector<int>{4});
}

} // namespace
} // namespace jx
