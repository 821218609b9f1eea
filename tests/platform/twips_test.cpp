#include <gtest/gtest.h>

#include "platform/windowing.h"

namespace jx {
namespace {

struct TwipsCase {
    int twips, dpi, pixels;
};

// Design measures are mostly multiples of 15 twips, which every rule agrees on at 96 dpi;
// the cases that tell rules apart are the odd measures and the other resolutions.
TEST(Twips, ToPixelsTakesTheNearestPixel) {
    const TwipsCase cases[] = {
        {375, 96, 25}, {120, 96, 8},    {7, 96, 0},     {8, 96, 1},       {22, 96, 1},
        {23, 96, 2},   {375, 120, 31},  {375, 144, 38}, {1440, 110, 110}, {-8, 96, -1},
        {-7, 96, 0},   {-375, 96, -25}, {375, 0, 25},   {8, 0, 1},        {0, 96, 0},
    };
    for (const TwipsCase& c : cases)
        EXPECT_EQ(twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
}

TEST(Twips, ToTwipsTakesTheNearestTwip) {
    const TwipsCase cases[] = {
        {375, 96, 25}, {1500, 96, 100}, {13, 110, 1}, {-15, 96, -1}, {30, 0, 2}, {0, 96, 0},
    };
    for (const TwipsCase& c : cases)
        EXPECT_EQ(pixelsToTwips(c.pixels, c.dpi), c.twips) << c.pixels << " at " << c.dpi;
}

// A width measured in pixels, kept in twips and laid out again comes back to the same pixel:
// a window never shrinks or grows by a pixel through its own layout.
TEST(Twips, PixelsSurviveTheWayThroughTwips) {
    for (int dpi : {72, 96, 110, 120, 144, 168, 192, 288, 1000})
        for (int pixels = -300; pixels <= 3000; ++pixels)
            ASSERT_EQ(twipsToPixels(pixelsToTwips(pixels, dpi), dpi), pixels)
                << pixels << " at " << dpi;
}

TEST(Twips, TheReminderPopUpsSizeIsCutToWholePixels) {
    const TwipsCase cases[] = {
        {3945, 96, 263}, {3945, 120, 328}, {1260, 120, 105}, {1275, 144, 127}, {14, 96, 0},
    };
    for (const TwipsCase& c : cases)
        EXPECT_EQ(twipsToWholePixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
}

// A measured size cut down to whole twips; a minimum size rounded up both ways, so that the
// controls it must hold are never a unit short. Zero dpi counts as 96.
TEST(Twips, CutAndRoundedUpFormsRoundTheirOwnWay) {
    const TwipsCase whole[] = {
        {15000, 96, 1000}, {1309, 110, 100}, {1320, 120, 110}, {0, 96, 0}, {30, 0, 2},
    };
    for (const TwipsCase& c : whole)
        EXPECT_EQ(pixelsToWholeTwips(c.pixels, c.dpi), c.twips) << c.pixels << " at " << c.dpi;
    const TwipsCase twipsUp[] = {
        {1500, 96, 100}, {1310, 110, 100}, {14, 110, 1}, {0, 96, 0}, {15, 0, 1},
    };
    for (const TwipsCase& c : twipsUp)
        EXPECT_EQ(pixelsToTwipsRoundedUp(c.pixels, c.dpi), c.twips) << c.pixels << " at " << c.dpi;
    const TwipsCase pixelsUp[] = {
        {1500, 96, 100}, {1501, 96, 101}, {1, 96, 1}, {1309, 110, 100}, {0, 96, 0}, {16, 0, 2},
    };
    for (const TwipsCase& c : pixelsUp)
        EXPECT_EQ(twipsToPixelsRoundedUp(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
    EXPECT_DOUBLE_EQ(twipsPerPixel(96), 15.0);
    EXPECT_DOUBLE_EQ(twipsPerPixel(0), 15.0);
}

TEST(Twips, LargeMeasuresDoNotOverflow) {
    EXPECT_EQ(twipsToPixels(20'000'000, 288), 4'000'000);
    EXPECT_EQ(pixelsToTwips(4'000'000, 288), 20'000'000);
    EXPECT_EQ(pixelsToWholeTwips(4'000'000, 288), 20'000'000);
    EXPECT_EQ(pixelsToTwipsRoundedUp(4'000'000, 288), 20'000'000);
    EXPECT_EQ(twipsToPixelsRoundedUp(20'000'000, 288), 4'000'000);
}

} // namespace
} // namespace jx
