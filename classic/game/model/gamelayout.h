#pragma once

// The design of the game window's playfield in playfield pixels (15 twips a pixel on every
// screen): sizes of the field, paddle and ball, and the 76 blocks that spell the name.

#include <array>
#include <cstdint>

namespace jx::game {

constexpr int TwipsPerPixel = 15;
constexpr int BlockCount = 76;
constexpr int MaxSpareBalls = 8;

// MGAME1 is 4215 x 3855 twips; the window's client area 4230 x 4215.
constexpr float FieldWidthPx = 4215.0f / TwipsPerPixel;
constexpr float FieldHeightPx = 3855.0f / TwipsPerPixel;
constexpr int ClientWidthPx = 4230 / TwipsPerPixel;
constexpr int ClientHeightPx = 4215 / TwipsPerPixel;
// The Close button OKK: 0, 3840, 4215 x 375.
constexpr int CloseTopPx = 3840 / TwipsPerPixel;
constexpr int CloseHeightPx = 375 / TwipsPerPixel;

constexpr float PaddleDesignLeft = 1680.0f / TwipsPerPixel;
constexpr float PaddleTop = 3120.0f / TwipsPerPixel;
constexpr float PaddleWidth = 41.0f;
constexpr float PaddleHeight = 135.0f / TwipsPerPixel;
constexpr float BallDesignLeft = 2040.0f / TwipsPerPixel;
constexpr float BallDesignTop = 3000.0f / TwipsPerPixel;
constexpr float BallSize = 135.0f / TwipsPerPixel;
constexpr float BlockSize = 135.0f / TwipsPerPixel;

// The spare-ball circles BLLS: left 120 + 120 x index, top 3600 twips.
constexpr float spareBallLeft(int index) {
    return (120.0f + 120.0f * index) / TwipsPerPixel;
}
constexpr float SpareBallTop = 3600.0f / TwipsPerPixel;

// The score strip shared by SCOR and BNUS, and the intro labels I1 and I2 (x, y, w, h).
struct PixelRect {
    int x, y, w, h;
};
constexpr PixelRect ScoreStrip{120 / TwipsPerPixel, 3480 / TwipsPerPixel, 3975 / TwipsPerPixel,
                               255 / TwipsPerPixel};
constexpr PixelRect IntroLine1{0, 1320 / TwipsPerPixel, 4215 / TwipsPerPixel, 495 / TwipsPerPixel};
constexpr PixelRect IntroLine2{0, 1800 / TwipsPerPixel, 4215 / TwipsPerPixel, 1335 / TwipsPerPixel};

// Colours as 0xRRGGBB.
struct RowColours {
    std::uint32_t fill, outline;
};
// Rows 1 to 5 from the top: red, yellow, green, blue, purple.
extern const std::array<RowColours, 5> BlockRowColours;

struct BlockDesign {
    float left, top; // pixels
    int row;         // 0 to 4
};
// BLK 0 to 75 at their design places.
const std::array<BlockDesign, BlockCount>& blockDesign();

} // namespace jx::game
