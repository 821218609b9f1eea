#pragma once

// Double of the main window as the document procedures see it. It records every call in
// `calls`; added as an observer of the session's options, it records their applying too.

#include "classic/core/document_host.h"
#include "classic/core/option_store.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

class RecordingDocumentHost : public DocumentHost, public OptionObserver {
public:
    std::string soundCaption;
    bool passwordMenuChecked = false, reloadEnabled = true, mainEnabled = true;
    bool mini = false;
    bool tray = true; // the desktop has a notification area
    int imageCount = 42;
    std::vector<std::string> calls;
    std::uint64_t lastProgress = 0;
    int saving = 0;            // how deep showSaving(true) calls stand
    int eventsWhileSaving = 0; // processEvents calls meanwhile

    // OptionObserver: "CheckLayout 3 on", "CheckSetts 8 off", "reminders on", ...
    void optionApplied(OptionSet set, int index, bool on) override {
        calls.push_back((set == OptionSet::Layout ? "CheckLayout " : "CheckSetts ") +
                        std::to_string(index) + (on ? " on" : " off"));
    }
    void remindersChanged(bool on) override {
        calls.push_back(on ? "reminders on" : "reminders off");
    }
    void soundChanged(bool on) override { calls.push_back(on ? "sound on" : "sound off"); }
    void soundFileShown(std::string_view path) override { soundCaption = path; }

    void setPasswordMenuChecked(bool on) override { passwordMenuChecked = on; }
    void setReloadEnabled(bool on) override { reloadEnabled = on; }
    int folderImageCount() const override { return imageCount; }
    void DoReFresh() override { calls.push_back("DoReFresh"); }
    void NextReminder(ReminderForce force, ReminderSecond second) override {
        calls.push_back("NextReminder " + std::to_string(static_cast<int>(force)) + " " +
                        std::to_string(static_cast<int>(second)));
    }
    void clearDocumentViews() override { calls.push_back("clearViews"); }
    void relayout() override { calls.push_back("relayout"); }
    void minimiseMainWindow() override { calls.push_back("minimise"); }
    void processEvents() override {
        if (saving > 0) ++eventsWhileSaving;
    }
    void showSaving(bool on) override {
        saving += on ? 1 : -1;
        calls.push_back(on ? "saving" : "saved");
    }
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
    bool trayAvailable() const override { return tray; }
    void goToTray() override { calls.push_back("tray"); }
    void endProgram() override { calls.push_back("end"); }

    bool called(std::string_view call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }
};

// Writes all eight marks of a set at once, without their effects.
inline void setOptionMarks(OptionStore& store, OptionSet set, const OptionMarks& marks) {
    for (int i = 1; i <= 8; ++i)
        store.setMark(set, i, marks[static_cast<std::size_t>(i - 1)]);
}

} // namespace jx
