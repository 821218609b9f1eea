#pragma once

// What the playfield shows, taken after every tick, and the parts of the field that differ
// between two such pictures. The window repaints only those parts: a game left alone (the
// ball held, the intro between its fades) repaints nothing.

#include "classic/game/model/gamelayout.h"
#include "classic/game/model/gamesession.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace jx::game {

class GameIntro;

struct PlayfieldPicture {
    std::array<Box, BlockCount> blocks;
    Box paddle, ball;
    std::array<bool, MaxSpareBalls> spareBalls{};
    std::string score, bonus;
    std::string intro1, intro2;
    std::uint32_t introGrey = 0;
};

// Takes the picture into `picture`, whose texts keep their memory from tick to tick.
void takePicture(const Controls& controls, const GameIntro& intro, PlayfieldPicture& picture);

// The whole pixels a shape drawn in this box may touch, with a pixel to spare for smoothing.
PixelRect pixelsOf(const Box& box);

// The rectangles to repaint to go from `before` to `after` (none when they show the same).
std::vector<PixelRect> changedAreas(const PlayfieldPicture& before, const PlayfieldPicture& after);

} // namespace jx::game
