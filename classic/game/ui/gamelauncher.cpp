/*
 * Holds one game's model (high score store, session and intro) for the launcher's whole life and
 * opens at most one game window over it, tracked through a guarded pointer that the window's
 * `closed` signal clears. Application shutdown and the destructor both go through `close`, so the
 * window's closing steps run while the model it uses still exists.
 */
#include "classic/game/ui/gamelauncher.h"

#include "classic/game/model/gameintro.h"
#include "classic/game/model/gamesession.h"
#include "classic/game/model/highscore.h"
#include "classic/game/ui/gamewindow.h"
#include "platform/windowing.h"

#include <QCoreApplication>

#include <exception>

namespace jx {

struct GameLauncher::Run {
    // `store` is declared before `session`, so it is built first and the session is handed a
    // constructed store; swapping the two fields would break that.
    Run(KeyStore& keys, RandomSource& random) : store(keys), session(store, random) {}
    game::KeyStoreHighScore store;
    game::GameSession session;
    game::GameIntro intro;
};

GameLauncher::GameLauncher(KeyStore& keys, RandomSource& random)
    : run_(std::make_unique<Run>(keys, random)) {
    if (auto* app = QCoreApplication::instance())
        quitting_ = QObject::connect(app, &QCoreApplication::aboutToQuit, [this] { close(); });
}

GameLauncher::~GameLauncher() {
    QObject::disconnect(quitting_);
    close();
    // After `close` the window has only been scheduled for deletion, so it is deleted here before
    // the model goes; when no window is open the pointer is null and the delete does nothing.
    delete window_.data();
}

bool GameLauncher::open(std::function<void()> enableMain, QWidget* over) {
    // A second opening only brings the existing window forward; the caller's `enableMain` is not
    // used then.
    if (JTXGAME1* open = window_) {
        open->raise();
        open->activateWindow();
        return true;
    }
    try {
        auto* window = new JTXGAME1(run_->session, run_->intro, std::move(enableMain));
        window_ = window;
        // Closed is gone for the launcher at once, though the window is deleted later.
        QObject::connect(window, &JTXGAME1::closed, window, [this] { window_ = nullptr; });
        keepAboveOpener(window, over);
        window->show();
        return true;
    } catch (const std::exception&) {
        // The window may already exist when placing or showing it throws; it is deleted here, and
        // the caller gets false.
        if (JTXGAME1* half = window_) delete half;
        return false;
    }
}

void GameLauncher::close() {
    if (JTXGAME1* window = window_) window->close();
}

JTXGAME1* GameLauncher::window() const {
    return window_.data();
}

} // namespace jx
