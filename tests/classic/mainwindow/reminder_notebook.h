#pragma once

// A notebook with reminders around 5 December 2026, saved with the reminders check box on
// or off (the shared rig's notebooks are saved with it off).

#include <string>

#include "classic/core/document_session.h"
#include "tests/support/notebook.h"

namespace jx::test {

inline void fillReminders(Document& document) {
    ItemStore& s = document.items;
    s.append("SCHEDULER 2026-12-05|09:00|past");
    s.append("SCHEDULER 2026-12-07|08:00|Dentist");
    s.append("ROOT 2026-12-05|10:30|not a reminder");
    s.append("SCHEDULER 2026-12-05|18:00|late");
    s.append("SCHEDULER 2026-12-05|10:30|Call Ann");
}

// `digest`: the password's digest, the empty password's by default.
inline bool writeReminderNotebook(const std::string& path, bool remindersOn,
                                  const std::string& digest = NoPasswordMarker()) {
    return writeNotebook(
        path,
        [remindersOn](SessionRig& rig) {
            fillReminders(rig.document);
            rig.options().setReminders(remindersOn);
        },
        digest);
}

} // namespace jx::test
