#include "classic/game/ui/gamelauncher.h"

#include "base/registry.h"
#include "classic/core/scramble.h"
#include "classic/game/model/gameintro.h"
#include "classic/game/model/gamesession.h"
#include "classic/game/model/highscore.h"
#include "classic/game/ui/gamewindow.h"
#include "platform/windowing.h"

#include <QCoreApplication>
#include <QPointer>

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

struct GameRun {
    ProgramHighScore store;
    ProgramRandom random;
    game::GameSession session{store, random};
    game::GameIntro intro;
};

GameRun& gameRun() {
    static GameRun run;
    return run;
}

QPointer<JTXGAME1>& current() {
    static QPointer<JTXGAME1> window;
    return window;
}

} // namespace

bool openGameWindow(std::function<void()> enableMain, QWidget* over) {
    if (JTXGAME1* open = current()) {
        open->raise();
        open->activateWindow();
        return true;
    }
    try {
        auto* window = new JTXGAME1(gameRun().session, gameRun().intro, std::move(enableMain));
        current() = window;
        QObject::connect(window, &JTXGAME1::closed, [] { current() = nullptr; });
        static const bool hooked = [] {
            if (auto* app = QCoreApplication::instance())
                QObject::connect(app, &QCoreApplication::aboutToQuit, [] { closeGameWindow(); });
            return true;
        }();
        (void)hooked;
        keepAboveOpener(window, over);
        window->show();
        return true;
    } catch (const std::exception&) {
        if (JTXGAME1* half = current()) delete half;
        return false;
    }
}

void closeGameWindow() {
    if (JTXGAME1* window = current()) window->close();
}

JTXGAME1* gameWindow() {
    return current();
}

} // namespace jx
