#include "second/organiser/model/splash_corners.h"

#include <gtest/gtest.h>

namespace jx {
namespace {

// The design's boxes in twips: p1 2895 wide at top 120, p2 3735 x 1215.
constexpr SplashBoxSizes kDesign{2895, 120, 3735, 1215};

TEST(SplashCorners, BoxesHugTheRightCornersAtAnySize) {
    struct Case {
        int width, height;
        SplashBoxPlaces want;
    };
    const Case cases[] = {
        {19200, 13500, {16305, 120, 15465, 12285}}, // 1280 x 900 pixels at 96 dpi
        {12000, 9000, {9105, 120, 8265, 7785}},     // 800 x 600
        {3915, 2370, {1020, 120, 180, 1155}},       // the design size itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(splashCorners(c.width, c.height, kDesign), c.want) << c.width;
}

TEST(SplashCorners, AWindowSmallerThanItsBoxesPutsThemPastTheLeftEdge) {
    // Nothing is clamped: the right edges stay on the window's right edge.
    const SplashBoxPlaces at = splashCorners(2000, 1000, kDesign);
    EXPECT_EQ(at.p1Left, -895);
    EXPECT_EQ(at.p2Left, -1735);
    EXPECT_EQ(at.p2Top, -215);
}

} // namespace
} // namespace jx
