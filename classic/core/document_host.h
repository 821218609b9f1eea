#pragma once

// What the document procedures need of the main window. The main window implements this;
// the core stays free of the toolkit. The options live in the session's OptionStore.

#include "classic/core/procedure_modes.h"

#include <cstdint>
#include <string_view>

namespace jx {

// Colour of the loading progress bar, per document format.
enum class ProgressColour { Current, Earlier }; // RGB(32, 64, 192); palette entry 9

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // --- main window (`MAIN`) ---
    virtual void setPasswordMenuChecked(bool on) = 0; // `MUSEPDWD`
    virtual void setReloadEnabled(bool on) = 0;       // `MOFRELOAD`
    // Number of images in the folder image list `TREX` (the last four are open folders).
    virtual int folderImageCount() const = 0;
    // Shows the selected folder again (`DoReFresh`).
    virtual void DoReFresh() = 0;
    // Plans the next due reminder (`NextReminder`); Redate only moves a later-day slot on to
    // the current date.
    virtual void NextReminder(ReminderForce force, ReminderSecond second) = 0;
    // Empties the item list `SHW` and the preview `PREV` (a new document shows nothing).
    virtual void clearDocumentViews() = 0;
    // Lays the window out again (`ress`) and lets pending window events run.
    virtual void relayout() = 0;
    virtual void minimiseMainWindow() = 0;
    virtual void processEvents() = 0;
    // The notebook is being written (`on`), or no longer: a save of the largest notes takes a
    // second or more, and the window shows meanwhile that it works. Calls nest.
    virtual void showSaving(bool on) = 0;
    // "/MINI" on the command line: nothing is saved.
    virtual bool miniMode() const = 0;

    // --- loading progress on the splash window's strip `GFX` ---
    virtual void showProgress(ProgressColour colour) = 0;
    // Bytes read so far of the file's length; the bar only grows.
    virtual void drawProgress(std::uint64_t done, std::uint64_t total) = 0;

    // --- new document with the write test ---
    virtual void setMainWindowEnabled(bool on) = 0;
    virtual void showMainWindow() = 0;
    // Opens `PNEW`; with cancelAllowed false its Cancel button is hidden and disabled.
    virtual void showPasswordSetup(bool cancelAllowed) = 0;

    // --- closing ---
    // Whether the desktop has a notification area for the program to wait in.
    virtual bool trayAvailable() const = 0;
    // Into the tray: unloads `CPP`, `DNEW`, `INFO`, `MNEW`, `PDWD`, `PNEW`, `SNEW` in this
    // order, enables the tray menu's `MREST` and `QTTI`, unloads `SETTINGS` and `MAIN`.
    virtual void goToTray() = 0;
    // Ends the program. Callers return right after it.
    virtual void endProgram() = 0;
};

} // namespace jx
