/*
 * Decides which scheduler reminder comes next and keeps the run state's `PendingReminder` slot in
 * one of its three forms. A full search in `NextReminder` takes a stamp of the present minute and
 * picks the smallest later body among the "SCHEDULER" items. It encodes that body as a slot and
 * then arms or clears the tray. The tray timer uses `redatedReminder`, `reminderDue` and
 * `reminderSlotStale` to move a later-day slot forward, test it and fire it.
 */
#include "classic/core/reminders.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "classic/core/scheduleritem.h"

namespace jx {

namespace {

// The trailing blank makes only the exact key "SCHEDULER" match; a longer key such as "SCHEDULERS"
// is not taken.
constexpr std::string_view kSchedulerPrefix = "SCHEDULER ";
constexpr std::size_t kDateLength = 10;  // yyyy-mm-dd
constexpr std::size_t kStampLength = 16; // yyyy-mm-dd|hh:mm

// At most `n` leading characters; a shorter text comes back whole.
std::string_view prefix(std::string_view text, std::size_t n) {
    return text.substr(0, std::min(n, text.size()));
}

// Text after the first "|"; the whole text when it has none.
std::string_view afterFirstBar(std::string_view text) {
    const auto bar = text.find('|');
    return bar == std::string_view::npos ? text : text.substr(bar + 1);
}

// Directly in the scheduler folder, key compared in upper case; no copy per item, as every
// search walks the whole store.
bool inSchedulerFolder(std::string_view item) {
    if (item.size() < kSchedulerPrefix.size()) return false;
    for (std::size_t i = 0; i < kSchedulerPrefix.size(); ++i)
        if (upperChar(item[i]) != kSchedulerPrefix[i]) return false;
    return true;
}

} // namespace

// Each field is clamped to the digits its width holds, so the slot's date keeps the fixed
// "mm-dd-yyyy" width.
std::string reminderDateText(const LocalTime& now) {
    return decimalText(std::clamp(now.month, 0, 99), 2) + "-" +
           decimalText(std::clamp(now.day, 0, 99), 2) + "-" +
           decimalText(std::clamp(now.year, 0, 9999), 4);
}

// The date goes through the `ReminderDate` overload of `reminderDateText`, which writes
// "yyyy-mm-dd", unlike the "mm-dd-yyyy" overload above. The stamp therefore lines up with item
// bodies character by character.
std::string reminderStamp(const LocalTime& now, bool reverseDate) {
    auto two = [](int v) { return decimalText(std::clamp(v, 0, 99), 2); };
    return reminderDateText(reminderPickerToday(now.year, now.month, now.day, reverseDate)) + "|" +
           two(now.hour) + ":" + two(now.minute);
}

// Equal bytes are skipped unmapped, and the first differing byte decides by its mapped code. When
// one text is a prefix of the other, the shorter sorts first ("ab" before "abc").
int compareOrdinal(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        return windows1252Char(a[i]) < windows1252Char(b[i]) ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// `best` views into `items` and is copied only at the end. Strict "<" keeps the first of equal
// bodies.
std::string nextReminderBody(const std::vector<std::string>& items, std::string_view stamp) {
    std::string_view best;
    for (const std::string& text : items) {
        const std::string_view t = text;
        if (!inSchedulerFolder(t)) continue;
        const std::string_view body = t.substr(kSchedulerPrefix.size());
        // Date and time of a body of fixed widths compare in time order as plain text;
        // a malformed body just takes part in the comparison.
        if (compareOrdinal(prefix(body, kStampLength), stamp) <= 0) continue;
        if (best.empty() || compareOrdinal(body, best) < 0) best = body;
    }
    return std::string(best);
}

// An example with D as today's "yyyy-mm-dd" text: the body "D|12:30|Tea" gives "012:30|Tea". A
// body with another date gives "1" plus the writing day's "mm-dd-yyyy", a backslash and the whole
// body.
std::string pendingReminderFor(std::string_view best, std::string_view stamp,
                               const LocalTime& written) {
    if (best.empty()) return {};
    if (prefix(best, kDateLength) == prefix(stamp, kDateLength))
        return "0" + std::string(afterFirstBar(best));
    return "1" + reminderDateText(written) + "\\" + std::string(best);
}

// The first bar becomes three blanks, so the next bar separates the time from the text. For
// example, "D|08:15|Call" gives time "D   08:15", display "Call" and tip "D   08:15   -   Call".
// Without a second bar the display is empty.
ReminderTexts reminderTexts(std::string_view best) {
    std::string shown(best);
    if (const auto bar = shown.find('|'); bar != std::string::npos) shown.replace(bar, 1, "   ");
    ReminderTexts texts;
    if (const auto bar = shown.find('|'); bar != std::string::npos) {
        texts.time = shown.substr(0, bar);
        texts.display = shown.substr(bar + 1);
    } else {
        texts.time = shown;
    }
    texts.tip = texts.time + "   -   " + texts.display;
    return texts;
}

std::string redatedReminder(std::string_view slot, const LocalTime& now, bool reverseDate) {
    // Only a later-day slot has a date to renew; re-dating anything else would invent a
    // pending reminder or bury one due today.
    if (slot.empty() || slot.front() != '1') return std::string(slot);
    // Without a backslash, the whole slot is taken as the body.
    const auto backslash = slot.find('\\');
    const std::string_view part =
        backslash == std::string_view::npos ? slot : slot.substr(backslash + 1);
    const std::string stamp = reminderStamp(now, reverseDate);
    if (prefix(part, kDateLength) == prefix(stamp, kDateLength))
        return "0" + std::string(part.substr(std::min<std::size_t>(11, part.size())));
    return "1" + reminderDateText(now) + "\\" + std::string(part);
}

bool reminderDue(std::string_view slot, const LocalTime& now) {
    auto two = [](int v) { return decimalText(std::clamp(v, 0, 99), 2); };
    // Only a "0" slot can match the prefix, for example "012:30" at 12:30.
    return slot.starts_with("0" + two(now.hour) + ":" + two(now.minute));
}

bool reminderSlotStale(std::string_view slot, const LocalTime& now) {
    // Compares against "1" followed by today's "mm-dd-yyyy", which is the date the slot recorded
    // when it was written.
    return slot.starts_with('1') && !slot.starts_with("1" + reminderDateText(now));
}

// The slot is written before the tray is checked, so a missing tray still leaves the slot current.
// The tray captions come from the body, not from the slot.
void NextReminder(ReminderForce force, ReminderSecond /*second*/, const ReminderContext& context) {
    RunState& run = context.run;
    const LocalTime now = context.clock.now();
    if (force == ReminderForce::Redate) {
        run.PendingReminder = redatedReminder(run.PendingReminder, now, run.ReverseDateFlag);
        return;
    }
    if (!context.remindersOn) return;
    const std::string stamp = reminderStamp(now, run.ReverseDateFlag);
    const std::string best = nextReminderBody(context.items.texts(), stamp);
    run.PendingReminder = pendingReminderFor(best, stamp, now);
    ReminderTray* tray = context.tray;
    if (!tray) return;
    if (run.PendingReminder.empty()) {
        tray->setTimerOn(false);
        tray->GetIcon("");
        return;
    }
    tray->setTimerOn(true);
    const ReminderTexts texts = reminderTexts(best);
    tray->setMenuCaptions(texts.time, texts.display);
    tray->GetIcon(texts.tip);
}

} // namespace jx
