#pragma once

// Double of the reminder scheduler's tray.

#include "classic/core/reminders.h"

#include <string>
#include <string_view>
#include <vector>

namespace jx {

// Test double: keeps the last state and records every call.
class RecordingReminderTray : public ReminderTray {
public:
    bool timerOn = false;
    std::string time = "---", display = "---", tip;
    std::vector<std::string> calls;

    void setTimerOn(bool on) override {
        timerOn = on;
        calls.push_back(on ? "timer on" : "timer off");
    }
    void setMenuCaptions(std::string_view t, std::string_view d) override {
        time = t;
        display = d;
        calls.push_back("captions");
    }
    void GetIcon(std::string_view t) override {
        tip = t;
        calls.push_back("GetIcon " + std::string(t));
    }
};

} // namespace jx
