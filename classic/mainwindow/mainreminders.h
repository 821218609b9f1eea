#pragma once

// MAIN's `NextReminder`: the scheduler over the window's own item store, run state and
// reminders check box, arming the tray window when there is one.

#include <functional>

namespace jx {

class Clock;
class MAIN;
class ReminderTray;

// The tray window that planning arms, looked up at each planning (nullptr: none loaded, or
// a tray window without reminder support yet: then only `PendingReminder` is written).
using ReminderTrayLookup = std::function<ReminderTray*()>;

// Plugs the scheduler into `main.hooks.nextReminder`.
void attachReminders(MAIN& main, const Clock& clock, ReminderTrayLookup tray = {});

} // namespace jx
