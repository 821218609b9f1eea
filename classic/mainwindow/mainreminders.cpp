/*
 * Installs MAIN's nextReminder hook, which runs NextReminder at each call.
 */
#include "classic/mainwindow/mainreminders.h"

#include "classic/core/reminders.h"
#include "classic/mainwindow/mainwindow.h"

namespace jx {

void attachReminders(MAIN& m, const Clock& clock, ReminderTrayLookup tray) {
    m.hooks.nextReminder = [&m, &clock, tray = std::move(tray)](ReminderForce force,
                                                                ReminderSecond second) {
        // Items, run state, the check box and the tray are read anew at each call. An empty lookup
        // passes nullptr. The clock is held by reference and must outlive the hook.
        NextReminder(
            force, second,
            {m.document().items, m.run(), clock, m.remindersChecked(), tray ? tray() : nullptr});
    };
}

} // namespace jx
