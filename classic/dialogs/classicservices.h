#pragma once

// The services one run of a classic program is given by its root. The same set reaches the
// login window, the main window and the tray window; each window's own context adds only
// the facts of that window.

namespace jx {

class Clock;
class ProgramEnder;
class Prompter;
class QtTrayService;
class RandomSource;
class SoundPlayer;

struct ClassicServices {
    Prompter* prompter = nullptr;
    ProgramEnder* ender = nullptr; // nullptr: the event loop ends
    const Clock* clock = nullptr;
    RandomSource* random = nullptr;
    SoundPlayer* sound = nullptr;  // the reminder sound; nullptr: silence
    QtTrayService* tray = nullptr; // the tray icon's events and pictures; nullptr: none
};

} // namespace jx
