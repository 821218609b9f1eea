/*
 * Steps the intro one tick at a time. Every PageTicks ticks the page counter advances and that
 * page's texts go into the labels, and each tick sets the labels' grey from the position within
 * the page. ticksUntilShown runs the same steps on a copy, so it can look ahead without changing
 * this intro.
 */
#include "classic/game/model/gameintro.h"

#include <cmath>

namespace jx::game {

namespace {

// Ticks per page; at 40 ms a tick, a page shows for about five seconds.
constexpr float PageTicks = 128;

struct Page {
    const char* line1;
    const char* line2; // nullptr: I2 stays as it is
};

// Pages 1 to 9; page 10 ends the intro.
constexpr Page Pages[9] = {
    {"Jotterix Game", nullptr},
    {"Get ready", nullptr},
    {"The paddle", "Move the mouse over the field:\nthe paddle follows the pointer."},
    {"The ball", "The right mouse button launches the ball,\npauses and resumes the game."},
    {"Bonuses", "Every 500 points a bonus is offered\nat the bottom of the field."},
    {"Take it", "The left mouse button takes\nthe bonus that is offered."},
    {"Levels", "Clear every block for 1000 points\nand a new wall.\nCatch the spare balls!"},
    {"Good luck!", ""},
    {"", nullptr},
};

} // namespace

void GameIntro::Form_Load() {
    SPL = true;
    I1.clear();
    I2.clear();
    grey = 0;
}

void GameIntro::SPL_Timer() {
    IntroTick += 1;
    if (IntroTick == PageTicks) {
        IntroPage += 1;
        IntroTick = 0;
        if (IntroPage == 10) {
            SPL = false;
            return;
        }
        // Page 0, the first 128 ticks, shows no text.
        if (IntroPage >= 1 && IntroPage <= 9) {
            const Page& page = Pages[static_cast<int>(IntroPage) - 1];
            I1 = page.line1;
            // Pages with no second line keep what I2 already holds, so pages 1 and 2 show an empty
            // I2 after Form_Load.
            if (page.line2) I2 = page.line2;
        }
    }
    // Tick 0 gives 0 (black), tick 8 gives 127, ticks 16 to 112 give full white, and tick 120
    // gives 127 again.
    float v = 64 - std::fabs(IntroTick - 64);
    if (v > 16) v = 16;
    const auto g = static_cast<std::uint32_t>(std::floor(v / 16 * 255));
    // The same g goes in red, green and blue, so 127 gives 0x7F7F7F.
    grey = g * 65536 + g * 256 + g;
}

int GameIntro::ticksUntilShown(int most) const {
    GameIntro next = *this;
    for (int k = 1; k < most; ++k) {
        next.SPL_Timer();
        const bool texts = !next.I1.empty() || !next.I2.empty();
        // A grey change only counts while a label holds text.
        if (!next.SPL || next.I1 != I1 || next.I2 != I2 || (texts && next.grey != grey)) return k;
    }
    // If nothing changes within most - 1 ticks, most is returned and tick most itself is never
    // simulated.
    return most < 1 ? 1 : most;
}

} // namespace jx::game
