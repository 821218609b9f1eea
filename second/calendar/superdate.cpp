/*
 * Converts "YYYY-MM-DD" texts to day serials and back using the Gregorian cycles of 400, 100, 4
 * and 1 years, and looks up weekday and month names in fixed tables. Both directions use
 * kMonthStart and add one leap day from March on. The weekday functions reduce a serial modulo 7:
 * DateToSerial("0001-01-01") is 1, and WeekdayName(1, 0) is "Monday".
 */
#include "second/calendar/superdate.h"

#include "base/text.h"

#include <array>
#include <charconv>

namespace jx {

namespace {

// Days before each month in a common year; for example, March starts after 59.
constexpr std::array<std::int32_t, 12> kMonthStart{0,   31,  59,  90,  120, 151,
                                                   181, 212, 243, 273, 304, 334};
constexpr std::array<std::string_view, 7> kWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonths{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};

// The numeric value of a field: leading blanks, a sign and digits; anything else is 0.
std::int64_t fieldValue(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    if (i < field.size() && field[i] == '+') ++i;
    std::int64_t value = 0;
    const char* first = field.data() + i;
    const char* last = field.data() + field.size();
    // Fields are at most four characters, so no value overflows.
    if (std::from_chars(first, last, value).ec != std::errc()) return 0;
    return value;
}

// A position past the end gives an empty field, which fieldValue reads as 0; substr clamps len.
std::string_view part(std::string_view text, std::size_t pos, std::size_t len) {
    if (pos >= text.size()) return {};
    return text.substr(pos, len);
}

// A year below 1 is never a leap year.
bool isLeap(std::int64_t year) {
    return year > 0 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0);
}

// Floor division and the remainder that keeps the dividend's sign, as the years below 1
// are counted.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // C++ division truncates toward zero, so -1 / 4 gives 0; the adjustment makes it -1.
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::int64_t mod7(std::int64_t n) {
    // n % 7 lies in -6..6, so adding 14 keeps the sum positive and the result always in 0..6, a
    // valid kWeekdays index.
    return ((n % 7) + 14) % 7;
}

void appendPadded(std::string& out, std::int64_t value, std::size_t width) {
    out += decimalText(value, width);
}

} // namespace

// Example "2002-03-01": y = 2001 gives 5*146097 + 365 = 730850 days before 2002, then +59 for
// March and +1 for the day gives 730910.
std::int32_t DateToSerial(std::string_view dateText) {
    const std::int64_t year = fieldValue(part(dateText, 0, 4));
    const std::int64_t month = fieldValue(part(dateText, 5, 2));
    const std::int64_t day =
        fieldValue(dateText.size() >= 2 ? dateText.substr(dateText.size() - 2) : dateText);
    std::int64_t y = year - 1;
    std::int64_t serial = 146097 * floorDiv(y, 400);
    y %= 400;
    serial += 36524 * floorDiv(y, 100);
    y %= 100;
    serial += 1461 * floorDiv(y, 4);
    y %= 4;
    serial += 365 * y;
    if (month >= 1 && month <= 12) serial += kMonthStart[static_cast<std::size_t>(month - 1)];
    if (month != 1 && month != 2 && isLeap(year)) serial += 1;
    serial += day;
    return static_cast<std::int32_t>(serial);
}

std::string SerialToDate(std::int32_t serial) {
    if (serial < 1) serial = 1;
    if (serial > kLastDaySerial) serial = kLastDaySerial;
    std::int64_t s = serial - 1;
    std::int64_t year = 400 * (s / 146097);
    s %= 146097;
    std::int64_t c = s / 36524;
    // c reaches 4 only on the last day of a 400-year cycle (s = 146096); clamping keeps it as 31
    // December of year 400.
    if (c == 4) c = 3;
    year += 100 * c;
    s -= 36524 * c;
    year += 4 * (s / 1461);
    s %= 1461;
    std::int64_t y = s / 365;
    // y reaches 4 only on day 366 of a four-year cycle, the leap year's last day.
    if (y == 4) y = 3;
    year += y;
    s -= 365 * y;
    year += 1;
    const std::int64_t leap = isLeap(year) ? 1 : 0;
    std::size_t month = 0; // 0-based
    // s is the 0-based day of the year. The month advances while s reaches the next month's start,
    // and from March on that start includes the leap day.
    while (month < 11) {
        const std::int64_t nextStart = kMonthStart[month + 1] + (month + 1 >= 2 ? leap : 0);
        if (s < nextStart) break;
        ++month;
    }
    const std::int64_t day = s - (kMonthStart[month] + (month >= 2 ? leap : 0)) + 1;
    std::string out;
    out.reserve(10);
    appendPadded(out, year, 4);
    out += '-';
    appendPadded(out, static_cast<std::int64_t>(month + 1), 2);
    out += '-';
    appendPadded(out, day, 2);
    return out;
}

int WeekdayNumber(std::int32_t serial, int flag) {
    const std::int64_t n = static_cast<std::int64_t>(serial) - 1 + (flag != 0 ? 1 : 0);
    return static_cast<int>(mod7(n));
}

std::string_view WeekdayName(std::int32_t serial, std::int32_t shift) {
    return kWeekdays[static_cast<std::size_t>(
        mod7(static_cast<std::int64_t>(serial) - static_cast<std::int64_t>(shift)))];
}

std::string_view MonthName(std::string_view dateText) {
    const std::int64_t month = fieldValue(part(dateText, 5, 2));
    if (month < 1 || month > 12) return {};
    return kMonths[static_cast<std::size_t>(month - 1)];
}

} // namespace jx
