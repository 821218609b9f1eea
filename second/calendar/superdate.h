#pragma once

// Day serials and English calendar names, computed without the platform's date functions.
// Day 1 is 1 January of the year 1 in the proleptic Gregorian calendar. Date texts are
// "YYYY-MM-DD"; readers take the year from characters 1 to 4, the month from 6 and 7 and
// the day from the last two, without checking the separators or the ranges.

#include <cstdint>
#include <string>
#include <string_view>

namespace jx {

// Serial of 9999-12-31, the last day a date text of four year digits can name.
inline constexpr std::int32_t kLastDaySerial = 3652059;

// Fields are not validated: 2002-02-31 is 3 March 2002, 2002-13-01 is 1 January 2002.
std::int32_t DateToSerial(std::string_view dateText);

// The date text of a serial; serials outside 1..kLastDaySerial are taken as the nearest end.
std::string SerialToDate(std::int32_t serial);

// 0 to 6. flag set: 0 is Sunday; flag 0: one day earlier (0 is Monday).
int WeekdayNumber(std::int32_t serial, int flag);

// The weekday name of serial - shift ("Sunday" ... "Saturday").
std::string_view WeekdayName(std::int32_t serial, std::int32_t shift);

// The month name of characters 6 and 7, or "" when that number is not 1 to 12.
std::string_view MonthName(std::string_view dateText);

} // namespace jx
