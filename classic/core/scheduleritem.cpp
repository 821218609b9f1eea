/*
 * Builds, checks and takes apart the "SCHEDULER yyyy-mm-dd|hh:mm|text" item texts of the reminder
 * editor. Time and text are validated and the size is checked before the item is assembled, while
 * splitting and date parsing read the fixed-width layout back. `reminderPickerToday` reproduces
 * the day-first reading of the system date that the reminder code builds its stamps from.
 */
#include "classic/core/scheduleritem.h"
#include "base/text.h"

#include <algorithm>

#include <charconv>
#include <chrono>
#include <utility>

#include "classic/core/document_model.h"

namespace jx {

namespace {

// Limit on the whole item text, key and separators included.
constexpr std::size_t kMaxItemText = 65535;

bool inSet(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}

// The leading decimal digits of a slice of `text` (1-based, as the date's layout counts).
std::optional<int> numberAt(std::string_view text, std::size_t first, std::size_t count) {
    // `first` counts from 1, and the slice must lie wholly inside the text. `from_chars` must
    // consume all of it, so " 5" or "0a" gives nullopt.
    if (text.size() < first - 1 + count) return std::nullopt;
    const std::string_view part = text.substr(first - 1, count);
    int value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (ec != std::errc{} || end != part.data() + part.size()) return std::nullopt;
    return value;
}

} // namespace

bool reminderTimeValid(std::string_view t) {
    // Each position is checked against its own digit set; "24:00" passes those checks and is
    // refused only by the final test.
    if (t.size() != 5 || t[2] != ':') return false;
    if (!inSet(t[0], "012") || !inSet(t[1], "0123456789")) return false;
    if (!inSet(t[3], "012345") || !inSet(t[4], "0123456789")) return false;
    // Hours 24 to 29 would be stored but never fall due.
    return !(t[0] == '2' && t[1] > '3');
}

bool reminderTextAllowed(std::string_view text) {
    for (const char ch : text) {
        // Going through unsigned char keeps bytes 128 to 254 from turning negative; they are
        // allowed.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 32 || c == 127 || c == 255) return false;
    }
    return true;
}

std::string reminderDateText(const ReminderDate& d) {
    return decimalText(d.year, 4) + "-" + decimalText(d.month, 2) + "-" + decimalText(d.day, 2);
}

std::optional<std::string> schedulerItemText(const ReminderDate& date, std::string_view time,
                                             std::string_view text) {
    if (!reminderTimeValid(time) || !reminderTextAllowed(text)) return std::nullopt;
    const std::string dateText = reminderDateText(date);
    // For a four-digit year the overhead is 9 + 1 + 10 + 1 + 5 + 1 = 27, which leaves room for
    // 65508 text characters.
    const std::size_t size =
        kSchedulerKey.size() + 1 + dateText.size() + 1 + time.size() + 1 + text.size();
    if (size > kMaxItemText) return std::nullopt;
    std::string out;
    out.reserve(size);
    out.append(kSchedulerKey).append(" ").append(dateText).append("|");
    out.append(time).append("|").append(text);
    return out;
}

SchedulerFields splitSchedulerItem(std::string_view itemText) {
    const std::string_view body = itemBody(itemText);
    SchedulerFields f;
    const std::size_t bar = body.find('|');
    // With no bar, `substr(0, npos)` puts the whole body into the date field.
    f.date = body.substr(0, bar);
    if (bar == std::string_view::npos) return f;
    const std::string_view rest = body.substr(bar + 1);
    const std::size_t next = rest.find('|');
    f.time = rest.substr(0, next);
    if (next != std::string_view::npos) f.text = rest.substr(next + 1);
    return f;
}

// Only the digit slices are read; the characters at positions 5 and 8 are not checked.
std::optional<ReminderDate> reminderDateOf(std::string_view dateText) {
    const auto year = numberAt(dateText, 1, 4);
    const auto month = numberAt(dateText, 6, 2);
    const auto day = numberAt(dateText, 9, 2);
    if (!year || !month || !day) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{*year},
                                          std::chrono::month{static_cast<unsigned>(*month)},
                                          std::chrono::day{static_cast<unsigned>(*day)}};
    // `ok()` refuses month 13, day 0, and 29 February outside leap years.
    if (!ymd.ok() || *year < 1) return std::nullopt;
    return ReminderDate{*year, *month, *day};
}

ReminderDate reminderPickerToday(int year, int month, int day, bool reverseDate) {
    // With day 5 and month 9, the first swap gives day 9 and month 5, and ReverseDate swaps them
    // back to day 5 and month 9. With day 20, neither swap happens. Only the year is clamped.
    if (day <= 12) std::swap(day, month);
    if (reverseDate && day <= 12) std::swap(day, month);
    return {std::clamp(year, 0, 9999), month, day};
}

} // namespace jx
