/*
 * Checks the repaint model of the game's playfield. designPicture gives a baseline with every
 * block, the paddle and the ball visible at their design places, and each case changes a fresh
 * copy so that changedAreas(before, after) can be compared with the expected pixel rectangles, in
 * the order it lists them. Around that, pixelsOf's widening of a box, the handling of hidden
 * shapes and takePicture's copy from the controls and the intro are checked.
 */
#include "classic/game/model/playfieldpicture.h"

#include "classic/game/model/gameintro.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace jx::game {
namespace {

// Field-by-field equality, so an expected area and a returned one can be compared inside
// EXPECT_TRUE.
bool operator==(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Built anew on each call, so every case starts from the same picture and changes only its own
// copy.
PlayfieldPicture designPicture() {
    PlayfieldPicture p;
    for (int i = 0; i < BlockCount; ++i)
        p.blocks[i] = {blockDesign()[i].left, blockDesign()[i].top, BlockSize, BlockSize, true};
    p.paddle = {PaddleDesignLeft, PaddleTop, PaddleWidth, PaddleHeight, true};
    p.ball = {BallDesignLeft, BallDesignTop, BallSize, BallSize, true};
    p.score = "0 / 3400";
    p.intro1 = "Title";
    p.introGrey = 0x7F7F7F;
    return p;
}

TEST(PlayfieldPicture, ChangedAreasAreWhatMovedOrChanged) {
    const Box ball = designPicture().ball;
    const Box block7 = designPicture().blocks[7];
    const struct Case {
        const char* what;
        std::function<void(PlayfieldPicture&)> change;
        std::vector<PixelRect> areas;
    } cases[] = {
        {"nothing", [](PlayfieldPicture&) {}, {}},
        {"ball moved",
         [](PlayfieldPicture& p) {
             // A moved ball yields two areas: the old box first, then the new one, both widened by
             // pixelsOf.
             p.ball.left += 1.5f;
             p.ball.top -= 4;
         },
         {pixelsOf(ball), {136, 195, 12, 11}}},
        {"block hidden",
         [](PlayfieldPicture& p) { p.blocks[7].visible = false; },
         {pixelsOf(block7)}},
        {"spare ball shown",
         [](PlayfieldPicture& p) { p.spareBalls[2] = true; },
         {pixelsOf({spareBallLeft(2), SpareBallTop, BallSize, BallSize, true})}},
        {"score", [](PlayfieldPicture& p) { p.score = "50 / 3400"; }, {ScoreStrip}},
        {"bonus", [](PlayfieldPicture& p) { p.bonus = "Superball"; }, {ScoreStrip}},
        {"intro fades: only the label with text",
         [](PlayfieldPicture& p) { p.introGrey = 0; },
         {IntroLine1}},
        {"intro page", [](PlayfieldPicture& p) { p.intro2 = "More"; }, {IntroLine2}},
    };
    // The count is asserted before the element loop, so a wrong count stops the case before either
    // vector is indexed past its end.
    for (const Case& c : cases) {
        PlayfieldPicture after = designPicture();
        c.change(after);
        const auto areas = changedAreas(designPicture(), after);
        ASSERT_EQ(areas.size(), c.areas.size()) << c.what;
        for (std::size_t i = 0; i < areas.size(); ++i)
            EXPECT_TRUE(areas[i] == c.areas[i]) << c.what << " area " << i;
    }
}

TEST(PlayfieldPicture, HiddenShapesDoNotCountWhereverTheyStand) {
    PlayfieldPicture before = designPicture();
    before.blocks[3].visible = false;
    PlayfieldPicture after = before;
    after.blocks[3].left += 1; // moving blocks move hidden ones too
    // A block hidden on both sides adds no area even though it moved, so only visible shapes are
    // counted.
    EXPECT_TRUE(changedAreas(before, after).empty());
}

// A box from 10.5 to 19.5 across and 20 to 29 down becomes pixels 9 to 21 and 19 to 30, which is
// at least one pixel beyond each edge. That gives width 12 and height 11.
TEST(PlayfieldPicture, AreaCoversTheBoxWithAPixelToSpare) {
    const PixelRect r = pixelsOf({10.5f, 20.0f, 9.0f, 9.0f, true});
    EXPECT_TRUE(r == (PixelRect{9, 19, 12, 11}));
}

// takePicture fills the picture from both sources at once: the ball box, the score text, the first
// intro line and the intro grey. The grey is compared as unsigned.
TEST(PlayfieldPicture, TakenFromTheControlsAndTheIntro) {
    Controls c;
    c.BLL = {1, 2, 9, 9, true};
    c.SCOR = "150";
    GameIntro intro;
    intro.I1 = "Hello";
    intro.grey = 0x0F0F0F;
    PlayfieldPicture p;
    takePicture(c, intro, p);
    EXPECT_EQ(p.ball.top, 2.0f);
    EXPECT_EQ(p.score, "150");
    EXPECT_EQ(p.intro1, "Hello");
    EXPECT_EQ(p.introGrey, 0x0F0F0Fu);
}

} // namespace
} // namespace jx::game
