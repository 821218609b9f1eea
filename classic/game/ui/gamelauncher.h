#pragma once

// Opening and closing the game window. The game's state lives as long as its launcher, one
// per run: score, spare balls and intro position carry over from one opening to the next.

#include <QMetaObject>
#include <QPointer>
#include <functional>
#include <memory>

class QWidget;

namespace jx {

class JTXGAME1;
class KeyStore;
class RandomSource;

class GameLauncher {
public:
    // The high score is kept in the program's key store, the game draws from the program's
    // generator; both must outlive the launcher.
    GameLauncher(KeyStore& keys, RandomSource& random);
    // Closes an open game window first, so that its high score is stored.
    ~GameLauncher();
    GameLauncher(const GameLauncher&) = delete;
    GameLauncher& operator=(const GameLauncher&) = delete;

    // Shows the game window (or brings the open one forward). `enableMain` runs when the
    // window closes, whatever closes it. `over`: the window the game stays above without being
    // its child (a click on the disabled main window must not bury the game). False when the
    // window could not be opened: the caller must then leave its own window enabled.
    bool open(std::function<void()> enableMain, QWidget* over = nullptr);

    // The one closing entry point for the program's own shutdown paths (tray exit, end of
    // session, the main window going away): runs the game's closing steps, which store the
    // high score and enable the main window. Does nothing when no game window is open.
    void close();

    // The open game window, or nullptr.
    JTXGAME1* window() const;

private:
    struct Run;
    std::unique_ptr<Run> run_;
    QPointer<JTXGAME1> window_;
    QMetaObject::Connection quitting_;
};

} // namespace jx
