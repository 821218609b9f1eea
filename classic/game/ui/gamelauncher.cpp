#include "classic/game/ui/gamelauncher.h"

#include "base/registry.h"
#include "classic/core/scramble.h"
#include "classic/game/model/gameintro.h"
#include "classic/game/model/gamesession.h"
#include "classic/game/model/highscore.h"
#include "classic/game/ui/gamewindow.h"
#include "platform/windowing.h"

#include <QCoreApplication>

#include <exception>

namespace jx {

namespace {

// The store and the generator the program has installed at the time of use.
class ProgramHighScore : public game::HighScoreStore {
public:
    std::int32_t load() override { return game::KeyStoreHighScore(keyStore()).load(); }
    void store(std::int32_t score) override { game::KeyStoreHighScore(keyStore()).store(score); }
};

class ProgramRandom : public RandomSource {
public:
    double uniform() override { return scrambleRandom().uniform(); }
};

} // namespace

struct GameLauncher::Run {
    ProgramHighScore store;
    ProgramRandom random;
    game::GameSession session{store, random};
    game::GameIntro intro;
};

GameLauncher::GameLauncher() : run_(std::make_unique<Run>()) {
    if (auto* app = QCoreApplication::instance())
        quitting_ = QObject::connect(app, &QCoreApplication::aboutToQuit, [this] { close(); });
}

GameLauncher::~GameLauncher() {
    QObject::disconnect(quitting_);
    close();
    delete window_.data();
}

bool GameLauncher::open(std::function<void()> enableMain, QWidget* over) {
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
