#pragma once

// What the document procedures need of the main window and its option store. The main
// window implements this; the core stays free of the toolkit. `RecordingDocumentHost` is
// the test double.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

// How `CheckLayout` and `CheckSetts` treat option i: keep its mark, off, on, toggle.
enum class OptionMode : int { Keep = 0, Off = 1, On = 2, Toggle = 3 };

// Colour of the loading progress bar, per document format.
enum class ProgressColour { Current, Earlier }; // RGB(32, 64, 192); palette entry 9

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // --- option store (`SETTINGS`) ---
    // Check marks of rows 1..8 of `LAYOUT` and `SETTS`.
    virtual bool layoutChecked(int i) const = 0;
    virtual bool behaviourChecked(int i) const = 0;
    // Set option i (1..8) and let it take effect at once, as a change by the user does.
    virtual void CheckLayout(int i, OptionMode mode) = 0;
    virtual void CheckSetts(int i, OptionMode mode) = 0;
    // `REMINDTERMIN` and `SOUNDTERMIN`: setting a different state runs the box's click
    // handling (reminders on plans the next reminder).
    virtual bool remindersChecked() const = 0;
    virtual void setRemindersChecked(bool on) = 0;
    virtual bool soundChecked() const = 0;
    virtual void setSoundChecked(bool on) = 0;
    // Caption of `SNDNAME`: the reminder sound path.
    virtual void setSoundFileCaption(std::string_view path) = 0;

    // --- main window (`MAIN`) ---
    virtual void setPasswordMenuChecked(bool on) = 0; // `MUSEPDWD`
    virtual void setReloadEnabled(bool on) = 0;       // `MOFRELOAD`
    // Number of images in the folder image list `TREX` (the last four are open folders).
    virtual int folderImageCount() const = 0;
    // Shows the selected folder again (`DoReFresh`).
    virtual void DoReFresh() = 0;
    // Plans the next due reminder (`NextReminder`); force 1 only moves a later-day slot on to
    // the current date.
    virtual void NextReminder(int force, int second) = 0;
    // Empties the item list `SHW` and the preview `PREV` (a new document shows nothing).
    virtual void clearDocumentViews() = 0;
    // Lays the window out again (`ress`) and lets pending window events run.
    virtual void relayout() = 0;
    virtual void minimiseMainWindow() = 0;
    virtual void processEvents() = 0;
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
    // Into the tray: unloads `CPP`, `DNEW`, `INFO`, `MNEW`, `PDWD`, `PNEW`, `SNEW` in this
    // order, enables the tray menu's `MREST` and `QTTI`, unloads `SETTINGS` and `MAIN`.
    virtual void goToTray() = 0;
    // Ends the program. Callers return right after it.
    virtual void endProgram() = 0;
};

// Test double: holds the sixteen options and records every call in `calls`.
class RecordingDocumentHost : public DocumentHost {
public:
    std::array<bool, 8> layout{};
    std::array<bool, 8> behaviour{};
    bool reminders = false, sound = false;
    std::string soundCaption;
    bool passwordMenuChecked = false, reloadEnabled = true, mainEnabled = true;
    bool mini = false;
    int imageCount = 42;
    std::vector<std::string> calls;
    std::uint64_t lastProgress = 0;

    bool layoutChecked(int i) const override { return layout[static_cast<std::size_t>(i - 1)]; }
    bool behaviourChecked(int i) const override {
        return behaviour[static_cast<std::size_t>(i - 1)];
    }
    void CheckLayout(int i, OptionMode mode) override {
        apply(layout[static_cast<std::size_t>(i - 1)], mode);
        calls.push_back("CheckLayout " + std::to_string(i) + " " + modeText(mode));
    }
    void CheckSetts(int i, OptionMode mode) override {
        apply(behaviour[static_cast<std::size_t>(i - 1)], mode);
        calls.push_back("CheckSetts " + std::to_string(i) + " " + modeText(mode));
    }
    bool remindersChecked() const override { return reminders; }
    void setRemindersChecked(bool on) override {
        if (on != reminders) calls.push_back(on ? "reminders on" : "reminders off");
        reminders = on;
    }
    bool soundChecked() const override { return sound; }
    void setSoundChecked(bool on) override {
        if (on != sound) calls.push_back(on ? "sound on" : "sound off");
        sound = on;
    }
    void setSoundFileCaption(std::string_view path) override { soundCaption = path; }
    void setPasswordMenuChecked(bool on) override { passwordMenuChecked = on; }
    void setReloadEnabled(bool on) override { reloadEnabled = on; }
    int folderImageCount() const override { return imageCount; }
    void DoReFresh() override { calls.push_back("DoReFresh"); }
    void NextReminder(int force, int second) override {
        calls.push_back("NextReminder " + std::to_string(force) + " " + std::to_string(second));
    }
    void clearDocumentViews() override { calls.push_back("clearViews"); }
    void relayout() override { calls.push_back("relayout"); }
    void minimiseMainWindow() override { calls.push_back("minimise"); }
    void processEvents() override {}
    bool miniMode() const override { return mini; }
    void showProgress(ProgressColour colour) override {
        calls.push_back(colour == ProgressColour::Current ? "progress current"
                                                          : "progress earlier");
    }
    void drawProgress(std::uint64_t done, std::uint64_t) override { lastProgress = done; }
    void setMainWindowEnabled(bool on) override { mainEnabled = on; }
    void showMainWindow() override { calls.push_back("showMain"); }
    void showPasswordSetup(bool cancelAllowed) override {
        calls.push_back(cancelAllowed ? "PNEW" : "PNEW without cancel");
    }
    void goToTray() override { calls.push_back("tray"); }
    void endProgram() override { calls.push_back("end"); }

    bool called(std::string_view call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }

private:
    static void apply(bool& option, OptionMode mode) {
        if (mode == OptionMode::Off)
            option = false;
        else if (mode == OptionMode::On)
            option = true;
        else if (mode == OptionMode::Toggle)
            option = !option;
    }
    static std::string modeText(OptionMode mode) { return std::to_string(static_cast<int>(mode)); }
};

} // namespace jx
