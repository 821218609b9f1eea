#pragma once

// The game's text intro: ten pages of 128 ticks of the 40-ms timer, each page's texts fading
// in from black to white and out again. The counters live as long as the program; the labels
// and the timer start from their design state at every opening.

#include <cstdint>
#include <string>

namespace jx::game {

class GameIntro {
public:
    // The window opens: labels empty, timer on; the counters keep their values.
    void Form_Load();
    // One tick of the intro timer.
    void SPL_Timer();
    // How many ticks from now, at most `most`, until one shows something new (a text, a
    // grey on a text, or the end of the intro): the ticks before it only count. At least 1.
    int ticksUntilShown(int most) const;

    float IntroTick = 0;
    float IntroPage = 0;

    bool SPL = true;        // the intro timer runs
    std::string I1, I2;     // the two labels' texts
    std::uint32_t grey = 0; // text colour of both labels, 0xRRGGBB
};

} // namespace jx::game
