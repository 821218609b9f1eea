#pragma once

// Scheduler items: the reminders of the classic organiser, stored as items of the folder
// "SCHEDULER" with the body "yyyy-mm-dd|hh:mm|text". Date and time have fixed widths with
// leading zeros, so a plain comparison of two bodies' first 16 characters orders them in time.
// The reminder editor builds and checks them here; Edit splits them back into its fields.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace jx {

inline constexpr std::string_view kSchedulerKey = "SCHEDULER";

// A day of the date picker.
struct ReminderDate {
    int year = 0, month = 0, day = 0;
    friend bool operator==(const ReminderDate&, const ReminderDate&) = default;
};

// "hh:mm": five characters, hours 00 to 23, minutes 00 to 59.
bool reminderTimeValid(std::string_view time);

// No character of code 255, 127 or below 32 (stored texts never hold one).
bool reminderTextAllowed(std::string_view text);

// Year padded with "0" to four digits, month and day to two, joined by "-".
std::string reminderDateText(const ReminderDate& date);

// The whole Item text "SCHEDULER yyyy-mm-dd|hh:mm|text", or nullopt when the editor must
// refuse it: a bad time, a refused character in time or text, or more than 65535 characters.
// A "|" inside the text is allowed.
std::optional<std::string> schedulerItemText(const ReminderDate& date, std::string_view time,
                                             std::string_view text);

// The editor's fields of an item: the date text up to the first "|" of the body, the time up
// to the next "|", and all the rest as the text. A part that is missing stays empty.
struct SchedulerFields {
    std::string date, time, text;
    friend bool operator==(const SchedulerFields&, const SchedulerFields&) = default;
};
SchedulerFields splitSchedulerItem(std::string_view itemText);

// The day a date text "yyyy-mm-dd" names (year from characters 1-4, month 6-7, day 9-10);
// nullopt when it is no real day, which only a document written by other means can hold.
std::optional<ReminderDate> reminderDateOf(std::string_view dateText);

// Today as the organiser reads it (the picker's day, the scheduler's colours, the next
// reminder). The system date is read as a month-day-year text under day-first rules, which
// swaps day and month whenever the day could be a month; ReverseDate swaps them back, so with
// it on the true date results. The year is kept within four digits.
ReminderDate reminderPickerToday(int year, int month, int day, bool reverseDate);

} // namespace jx
