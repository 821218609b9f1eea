#pragma once

// Opening and closing the game window. The game's state lives for the whole run: score,
// spare balls and intro position carry over from one opening to the next.

#include <functional>

class QWidget;

namespace jx {

class JTXGAME1;

// Shows the game window (or brings the open one forward). `enableMain` runs when the window
// closes, whatever closes it. `over`: the window the game stays above without being its child
// (a click on the disabled main window must not bury the game). False when the window could
// not be opened: the caller must then leave its own window enabled.
bool openGameWindow(std::function<void()> enableMain, QWidget* over = nullptr);

// The one closing entry point for the program's own shutdown paths (tray exit, end of
// session, the main window going away): runs the game's closing steps, which store the high
// score and enable the main window. Does nothing when no game window is open.
void closeGameWindow();

// The open game window, or nullptr.
JTXGAME1* gameWindow();

} // namespace jx
