#pragma once

// The number arguments of the notebook procedures, named for what each number does. The
// values are the procedures' own numbers, so a mode read from a log or a test table still
// means what it meant.

namespace jx {

// `SaverX`'s flag.
enum class SaverXFlag {
    MinimiseFirst = 0, // the close box and Save and quit
    KeepWindow = -1,   // File > Save: any value but 0 leaves the window as it is
};

// `NextReminder`'s force argument.
enum class ReminderForce {
    FullSearch = 0, // plan anew from the scheduler items (nothing while reminders are off)
    Redate = 1,     // only move a later-day slot on to today's date (the tray timer)
};

// `NextReminder`'s second argument: never read, every caller passes 0.
enum class ReminderSecond { Unread = 0 };

// `ClearItems`' mode: which rows of the item list it takes, whether it asks first, and
// whether the items follow the trash rule or go for good.
enum class ClearMode {
    Selected = 0,        // the selected rows, asked, trash rule
    All = 1,             // every row, asked, trash rule
    SelectedUnasked = 2, // the selected rows, not asked, trash rule (a cut)
    SelectedForGood = 3, // the selected rows, asked, removed for good
    AllForGood = 4,      // every row, asked, removed for good
};

} // namespace jx
