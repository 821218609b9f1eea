#pragma once

// Hands the start-up over to the main window: after a successful login the start-up's
// "show" hook creates MAIN (loading the document) or brings the loaded one forward.

namespace jx {

class MAIN;
class Prompter;
struct Document;

// Installs the start-up's main-window hooks. The notebook model lives as long as the
// program; each MAIN (one per run, again after a return from the tray) shows it.
void installMainWindow();
// The loaded main window, or nullptr.
MAIN* mainWindow();
Document& programDocument();
// Plugs the search, preview, print, clip-list and file commands and the calculator bar
// into a main window (done by the hand-over for every MAIN it creates).
void attachItemViews(MAIN& main, Prompter& prompter);

} // namespace jx
