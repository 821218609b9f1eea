#pragma once

// The services one run of a classic program is given by its root. The same set reaches the
// login window, the main window and the tray window; each window's own context adds only
// the facts of that window.

namespace jx {

class Clock;
class DesktopEntries;
class KeyStore;
class LinkOpener;
class PrintJobs;
class ProgramEnder;
class Prompter;
class QtTrayService;
class RandomSource;
class SoundPlayer;

struct ClassicServices {
    Prompter& prompter;
    const Clock& clock;
    RandomSource& random;
    KeyStore& keys;      // the registry
    LinkOpener& links;   // web and mail links through the desktop
    QtTrayService& tray; // the tray icon, its events and pictures
    // The autostart and file-type entries. Required: a root that forgot them would leave
    // "start with the desktop" and the file type writing nothing, without a word.
    DesktopEntries& desktopEntries;
    ProgramEnder* ender = nullptr; // nullptr: the event loop ends
    SoundPlayer* sound = nullptr;  // the reminder sound; nullptr: silence
    PrintJobs* printer = nullptr;  // the print commands' printer; nullptr: MAIN's own dialog
};

} // namespace jx
