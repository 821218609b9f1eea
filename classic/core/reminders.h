#pragma once

// Which reminder comes next (`NextReminder`): the scheduler items of the item store against
// the present minute, written into the run state's `PendingReminder`, and the tray window
// armed for it. Toolkit-free; the tray window plugs in through `ReminderTray`.
//
// `PendingReminder` has three forms:
//   ""                          nothing pending;
//   "0" time "|" text           due today at time ("hh:mm");
//   "1" date "\" body           due on a later day; date is the day the slot was written
//                               ("mm-dd-yyyy"), body the whole item body "yyyy-mm-dd|hh:mm|text".

#include <string>
#include <string_view>
#include <vector>

#include "base/services.h"
#include "classic/core/document_model.h"
#include "classic/core/procedure_modes.h"

namespace jx {

// What a full search arms on the tray window `TASKICO`.
class ReminderTray {
public:
    virtual ~ReminderTray() = default;
    // The pop-up timer `TMX`.
    virtual void setTimerOn(bool on) = 0;
    // The tray menu's information entries `RMTIME` (date, three blanks, time) and
    // `RMDISPLAY` (the reminder text).
    virtual void setMenuCaptions(std::string_view time, std::string_view display) = 0;
    // Shows the tray icon with this tip; an empty tip removes it.
    virtual void GetIcon(std::string_view tip) = 0;
};

// The system date as the slot carries it: "mm-dd-yyyy".
std::string reminderDateText(const LocalTime& now);
// The present minute as a scheduler stamp, "yyyy-mm-dd|hh:mm". The date comes the way the
// desktop reads its own month-day-year text (day first where the day could be a month);
// `reverseDate` turns day and month back when the day read is below 13.
std::string reminderStamp(const LocalTime& now, bool reverseDate);

// Ordinal text order over the characters' 16-bit codes: Windows-1252 bytes 0x80 to 0x9F
// stand for characters above U+00FF and sort behind every other byte.
int compareOrdinal(std::string_view a, std::string_view b);

// The body of the scheduler item due first after `stamp` (the smallest body of the items
// directly in "SCHEDULER" whose date and time lie after it; ties go to the first in the
// store); empty when there is none.
std::string nextReminderBody(const std::vector<std::string>& items, std::string_view stamp);

// The slot for that body, written at `written` with the given stamp.
std::string pendingReminderFor(std::string_view best, std::string_view stamp,
                               const LocalTime& written);

// The tray texts of a body: menu captions and tip.
struct ReminderTexts {
    std::string time;    // `RMTIME`: date, three blanks, time
    std::string display; // `RMDISPLAY`: the reminder text
    std::string tip;     // time "   -   " display
};
ReminderTexts reminderTexts(std::string_view best);

// A later-day slot looked at again on the date of `now`: due today it becomes a "0" slot,
// else it carries the new date. Any other slot comes back unchanged.
std::string redatedReminder(std::string_view slot, const LocalTime& now, bool reverseDate);

// The tray timer's two checks. Due: a today slot whose time is the present minute (only the
// time is compared). Stale: a later-day slot written on another date than `now`'s, which the
// timer re-dates.
bool reminderDue(std::string_view slot, const LocalTime& now);
bool reminderSlotStale(std::string_view slot, const LocalTime& now);

struct ReminderContext {
    const ItemStore& items;
    RunState& run; // `PendingReminder`, `ReverseDateFlag`
    const Clock& clock;
    bool remindersOn;   // the check mark of `REMINDTERMIN`
    ReminderTray* tray; // nullptr: no tray window to arm
};

// `NextReminder`: Redate re-dates the slot (the tray timer's call, reminders check not
// consulted); FullSearch does nothing with reminders off. The second argument is not read.
void NextReminder(ReminderForce force, ReminderSecond second, const ReminderContext& context);

} // namespace jx
