// Day serials against a plain day-by-day walk of the proleptic Gregorian calendar over
// every day from 0001-01-01 to 9999-12-31, then the unvalidated and odd inputs.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>

#include "second/calendar/superdate.h"

namespace jx {
namespace {

// Indexed Sunday first, so index 0 is Sunday; this matches both the walk's weekday counter and the
// result of std::chrono's c_encoding().
constexpr std::array<const char*, 7> kWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths{"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};

// Uses the Gregorian leap rule: 1900 gets 28 February days (divisible by 100 but not 400), 2000
// gets 29. The month must be 1 to 12, since it indexes kDays at month - 1.
int daysIn(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[static_cast<std::size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
}

std::string dateText(int y, int m, int d) {
    char buf[48];
    // %04d zero-pads short years, so year 1 prints as "0001", the form DateToSerial reads.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

TEST(SuperDate, EveryDayOfTheFourDigitYearsAgreesWithADayByDayWalk) {
    // 0001-01-01 is serial 1 and a Monday. Every day then moves the serial up by one and the
    // weekday forward by one, mod 7.
    int weekday = 1; // 0001-01-01 was a Monday
    std::int32_t serial = 1;
    int failures = 0;
    for (int y = 1; y <= 9999; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1, n = daysIn(y, m); d <= n; ++d, ++serial, weekday = (weekday + 1) % 7) {
                const std::string text = dateText(y, m, d);
                // Base 1 must give the Sunday-first numbering, and base 0 the Monday-first one.
                // Tracing (weekday + 6) % 7, Monday 1 becomes 0 and Sunday 0 becomes 6.
                const bool ok = DateToSerial(text) == serial && SerialToDate(serial) == text &&
                                WeekdayName(serial, 0) == kWeekdays[weekday] &&
                                WeekdayNumber(serial, 1) == weekday &&
                                WeekdayNumber(serial, 0) == (weekday + 6) % 7 &&
                                MonthName(text) == kMonths[m - 1];
                // Only the first five mismatches are printed, which keeps output bounded over
                // about 3.65 million days, but every mismatch is still counted.
                if (!ok && ++failures <= 5) {
                    ADD_FAILURE() << text << " serial " << serial << ": got " << DateToSerial(text)
                                  << ", " << SerialToDate(serial) << ", " << WeekdayName(serial, 0)
                                  << ", " << MonthName(text);
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
    // The loop's last step moves the serial one past 9999-12-31, so that day's serial is serial -
    // 1.
    EXPECT_EQ(serial - 1, kLastDaySerial);
}

TEST(SuperDate, AgreesWithTheStandardCalendarAtItsOwnEpoch) {
    using namespace std::chrono;
    const auto epoch = sys_days{year{1970} / January / 1};
    for (const year_month_day ymd :
         {year{1970} / January / 1, year{2002} / November / 20, year{2000} / February / 29,
          year{1900} / March / 1, year{1} / January / 1, year{9999} / December / 31}) {
        const auto days = (sys_days{ymd} - epoch).count();
        // Turns days since 1970-01-01 into serials. 1970-01-01 becomes 719163, and 0001-01-01, at
        // -719162 days, becomes 1, which matches KnownDays.
        const auto serial = static_cast<std::int32_t>(days + 719163);
        const std::string text =
            dateText(int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
        EXPECT_EQ(DateToSerial(text), serial) << text;
        EXPECT_EQ(WeekdayName(serial, 0), kWeekdays[weekday{sys_days{ymd}}.c_encoding()]);
    }
}

TEST(SuperDate, KnownDays) {
    EXPECT_EQ(DateToSerial("0001-01-01"), 1);
    EXPECT_EQ(DateToSerial("0001-12-31"), 365);
    EXPECT_EQ(DateToSerial("0002-01-01"), 366);
    EXPECT_EQ(DateToSerial("2000-03-01"), DateToSerial("2000-02-29") + 1);
    EXPECT_EQ(DateToSerial("1900-03-01"), DateToSerial("1900-02-28") + 1);
    EXPECT_EQ(SerialToDate(DateToSerial("2000-02-28") + 1), "2000-02-29");
    EXPECT_EQ(SerialToDate(DateToSerial("1900-02-28") + 1), "1900-03-01");
    EXPECT_EQ(SerialToDate(1), "0001-01-01");
    EXPECT_EQ(WeekdayName(DateToSerial("2002-11-20"), 0), "Wednesday");
    EXPECT_EQ(WeekdayName(1, 0), "Monday");
    EXPECT_EQ(WeekdayName(1, 1), "Sunday");
    // Tracing from the Monday result at base 0, base 1 gives Sunday and base -1 gives Tuesday.
    EXPECT_EQ(WeekdayName(1, -1), "Tuesday");
    EXPECT_EQ(WeekdayNumber(DateToSerial("2002-11-20"), 1), 3);
    EXPECT_EQ(WeekdayNumber(DateToSerial("2002-11-20"), 0), 2);
    EXPECT_EQ(WeekdayNumber(DateToSerial("2002-11-20"), -5), 3);
    EXPECT_EQ(MonthName("2002-11-20"), "November");
}

TEST(SuperDate, FieldsAreNotValidated) {
    // The day is not checked against the month. February 2002 has 28 days, so day 31 runs three
    // days past the 28th, to March 3.
    EXPECT_EQ(DateToSerial("2002-02-31"), DateToSerial("2002-03-03"));
    EXPECT_EQ(DateToSerial("2002-13-01"), DateToSerial("2002-01-01"));
    EXPECT_EQ(DateToSerial("2000-00-01"), DateToSerial("2000-01-01") + 1); // keeps leap day
    EXPECT_EQ(DateToSerial("2002-01-00"), DateToSerial("2001-12-31"));
    EXPECT_EQ(DateToSerial("2002/11/20"), DateToSerial("2002-11-20")); // separators unread
    // Non-digit day text reads as day 0, which is the day before the 1st.
    EXPECT_EQ(DateToSerial("2002-11-xx"), DateToSerial("2002-11-01") - 1);
    EXPECT_EQ(DateToSerial("abcd-01-01"), DateToSerial("0000-01-01"));
    // The day -5 lies six days before day 1.
    EXPECT_EQ(DateToSerial("2002-11-5"), DateToSerial("2002-11-01") - 6); // last two: "-5"
    EXPECT_EQ(MonthName("2002-00-20"), "");
    EXPECT_EQ(MonthName("2002-13-20"), "");
    EXPECT_EQ(MonthName("2002-1"), "January");
    EXPECT_EQ(MonthName("2002"), "");
    EXPECT_EQ(MonthName(""), "");
}

TEST(SuperDate, SerialsOutsideTheFourDigitYearsStayInside) {
    // Serials outside 1 to kLastDaySerial are clamped to the first or last four-digit day.
    EXPECT_EQ(SerialToDate(0), "0001-01-01");
    EXPECT_EQ(SerialToDate(-100000), "0001-01-01");
    EXPECT_EQ(SerialToDate(kLastDaySerial + 1), "9999-12-31");
    EXPECT_EQ(SerialToDate(INT32_MAX), "9999-12-31");
    // At the int32 extremes, serials seven apart must still name the same weekday.
    EXPECT_EQ(WeekdayName(INT32_MIN, INT32_MAX), WeekdayName(INT32_MIN + 7, INT32_MAX));
    EXPECT_EQ(WeekdayNumber(INT32_MIN, 1), WeekdayNumber(INT32_MIN + 7, 1));
}

} // namespace
} // namespace jx
