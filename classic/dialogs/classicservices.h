#pragma once

// The services one run of a classic program is given by its root. The same set reaches the
// login window, the main window and the tray window; each window's own context adds only
// the facts of that window.

namespace jx {

class Clock;
class DesktopEntries;
class KeyStore;
class LinkOpener;
class ProgramEnder;
class Prompter;
class QtTrayService;
class RandomSource;
class SoundPlayer;

struct ClassicServices {
    Prompter& prompter;
    const Clock& clock;
    RandomSource& random;
    KeyStore& keys;                // the registry
    LinkOpener& links;             // web and mail links through the desktop
    QtTrayService& tray;           // the tray icon, its events and pictures
    ProgramEnder* ender = nullptr; // nullptr: the event loop ends
    SoundPlayer* sound = nullptr;  // the reminder sound; nullptr: silence
    // The autostart and file-type entries; nullptr: none is written.
    DesktopEntries* desktopEntries = nullptr;
};

} // namespace jx
