// Opening the game, NewGame, the closing steps and the wall's design.

#include "game_fixture.h"

#include "classic/game/model/gamelayout.h"

#include <set>
#include <utility>

namespace jx::game::test {
namespace {

using Opening = GameFixture;

// The fixture's game, first opened with no stored record, has score line "0" and three spare balls
// shown by the first three flags. The full wall stands and the ball is held on the 41-pixel
// paddle, 8 pixels above its top. Fifty ticks leave the held ball in place.
TEST_F(Opening, FirstOpeningWithoutRecordHoldsTheBallOnAFullWall) {
    EXPECT_EQ(game.controls.SCOR, "0");
    EXPECT_EQ(game.HighScore, 0);
    EXPECT_EQ(game.SpareBalls, 3);
    for (int i = 0; i < MaxSpareBalls; ++i)
        EXPECT_EQ(game.controls.BLLS[i], i < 3) << i;
    EXPECT_EQ(visibleBlocks(), BlockCount);
    EXPECT_TRUE(game.controls.GMX);
    EXPECT_EQ(game.GameState, BallHeld);
    const Box& ball = game.controls.BLL;
    const Box& paddle = game.controls.PNL;
    EXPECT_TRUE(ball.visible);
    EXPECT_GE(ball.left, paddle.left);
    EXPECT_LE(ball.left + ball.width, paddle.left + paddle.width);
    EXPECT_EQ(ball.top, 200);
    EXPECT_EQ(paddle.top, 208);
    EXPECT_EQ(paddle.width, 41);
    for (int t = 0; t < 50; ++t)
        game.tick();
    EXPECT_EQ(ball.top, 200);
    EXPECT_EQ(game.GameState, BallHeld);
}

// With no spare ball left, Form_Load starts a new game and reads back the stored 3400, which the
// score line shows after the score.
TEST_F(Opening, StoredHighScoreIsShownBesideTheScore) {
    store.store(3400);
    game.SpareBalls = 0;
    game.Form_Load();
    EXPECT_EQ(game.HighScore, 3400);
    EXPECT_EQ(game.controls.SCOR, "0 / 3400");
}

// Reopening in the same run with spare balls left counts a lost ball, keeps the score and
// leaves the wall hidden, so the next tick starts the next level.
TEST_F(Opening, ReopeningWithSpareBallsLeftGoesOnToTheNextLevel) {
    game.Score = 650;
    game.closing();
    game.Form_Load();
    EXPECT_EQ(game.SpareBalls, 2);
    EXPECT_EQ(game.Score, 650);
    EXPECT_EQ(game.controls.SCOR, "0");
    EXPECT_EQ(visibleBlocks(), 0);
    for (int i = 0; i < MaxSpareBalls; ++i)
        EXPECT_EQ(game.controls.BLLS[i], i < 2) << i;
    // The first tick ends the level: 650 + 1000 is 1650, the wall returns, and two spares remain.
    game.tick();
    EXPECT_EQ(game.Score, 1650);
    EXPECT_EQ(visibleBlocks(), BlockCount);
    EXPECT_EQ(game.SpareBalls, 2);
}

// With no spare left, closing stores 900 as the record. The next Form_Load starts over with three
// spares, score 0 and a full wall, and reads 900 back.
TEST_F(Opening, ReopeningAfterTheLastBallStartsANewGame) {
    game.SpareBalls = 0;
    game.Score = 900;
    game.closing();
    game.Form_Load();
    EXPECT_EQ(game.SpareBalls, 3);
    EXPECT_EQ(game.Score, 0);
    EXPECT_EQ(game.HighScore, 900);
    EXPECT_EQ(visibleBlocks(), BlockCount);
}

using NewGameTest = GameFixture;

// Mode 0 is a lost ball and mode 1 a new level. A lost ball with spares left takes one and leaves
// the score, mark, score line and hidden wall as they were. On the last ball a new game starts at
// 0 and stores a beaten record. A new level adds 1000 to score and mark, but checks the record
// first: 3500 beats 3400 and is stored, and only then does the score become 4500.
TEST_F(NewGameTest, LostBallNewGameAndNewLevel) {
    const struct {
        const char* what;
        float mode, spareBefore;
        std::int32_t scoreBefore, highBefore;
        float spareAfter;
        std::int32_t scoreAfter, markAfter, highAfter, stored;
        const char* scoreLine; // nullptr: unchanged
    } cases[] = {
        {"lost ball, spares left", 0, 3, 700, 3400, 2, 700, 500, 3400, -1, nullptr},
        {"lost last ball, beaten", 0, 0, 4000, 3400, 3, 0, 0, 4000, 4000, "0 / 4000"},
        {"lost last ball, not beaten", 0, 0, 500, 3400, 3, 0, 0, 3400, -1, "0 / 3400"},
        {"new level below high", 1, 2, 250, 3400, 2, 1250, 1500, 3400, -1, "1250 / 3400"},
        {"new level at high", 1, 2, 2400, 3400, 2, 3400, 1500, 3400, -1, "3400"},
        {"new level beats high first", 1, 1, 3500, 3400, 1, 4500, 1500, 3500, 3500, "4500"},
    };
    for (const auto& c : cases) {
        // Cleared per case, so a stored value of -1 means that case stored nothing.
        forgetRecord();
        game.SpareBalls = c.spareBefore;
        game.Score = c.scoreBefore;
        game.HighScore = c.highBefore;
        // Every field below is set away from what NewGame leaves, so each reset shows.
        game.BonusMark = 500;
        game.controls.SCOR = "old";
        for (Box& b : game.controls.BLK)
            b.visible = false;
        game.FallingBlocks = game.Magnet = game.Gravity = game.Superball = 1;
        game.MovingBlocks = -1;
        game.PendingBonus = 4;
        game.BonusKinds = 5;
        game.controls.BNUS = "Moving Blocks";
        game.controls.PNL.width = 65;
        game.GameState = Running;

        game.NewGame(c.mode);

        SCOPED_TRACE(c.what);
        EXPECT_EQ(game.SpareBalls, c.spareAfter);
        EXPECT_EQ(game.Score, c.scoreAfter);
        EXPECT_EQ(game.BonusMark, c.markAfter);
        EXPECT_EQ(game.HighScore, c.highAfter);
        EXPECT_EQ(storedHighScore(), c.stored);
        EXPECT_EQ(game.controls.SCOR, c.scoreLine ? c.scoreLine : "old");
        // The wall is rebuilt exactly in the cases that rewrite the score line.
        EXPECT_EQ(visibleBlocks(), c.scoreLine ? BlockCount : 0);
        for (int i = 0; i < MaxSpareBalls; ++i)
            EXPECT_EQ(game.controls.BLLS[i], i < c.spareAfter);
        // Every call ends the bonuses and holds the ball on a 41-pixel paddle.
        EXPECT_EQ(game.FallingBlocks + game.Magnet + game.Gravity + game.Superball, 0);
        EXPECT_EQ(game.MovingBlocks, 0);
        EXPECT_EQ(game.PendingBonus, 0);
        EXPECT_EQ(game.BonusKinds, 0);
        EXPECT_EQ(game.controls.BNUS, "");
        EXPECT_EQ(game.controls.PNL.width, 41);
        EXPECT_EQ(game.GameState, BallHeld);
        EXPECT_EQ(game.BallStepX, 0.25f);
        EXPECT_EQ(game.BallStepY, 4);
    }
}

// A block that was moved, hidden and left falling returns to its design place, visible and no
// longer falling.
TEST_F(NewGameTest, WallComesBackToItsHomePlaces) {
    game.controls.BLK[3] = {10, 250, BlockSize, BlockSize, false};
    game.BlockTable[3].BlockFalling = 1;
    game.NewGame(1);
    EXPECT_EQ(game.controls.BLK[3].left, blockDesign()[3].left);
    EXPECT_EQ(game.controls.BLK[3].top, blockDesign()[3].top);
    EXPECT_EQ(game.BlockTable[3].BlockFalling, 0);
    EXPECT_TRUE(game.controls.BLK[3].visible);
}

// The ball's left is no fixed offset from the paddle's: paddle 0 gives 32 and 112 gives 136, while
// at 140 and 240 the ball takes the paddle's own left.
TEST_F(NewGameTest, BallIsPutOnThePaddleWhereverThePaddleIs) {
    for (const auto& [paddleLeft, ballLeft] :
         {std::pair{0.0f, 32.0f}, {112.0f, 136.0f}, {140.0f, 140.0f}, {240.0f, 240.0f}}) {
        game.controls.PNL.left = paddleLeft;
        game.NewGame(1);
        EXPECT_EQ(game.BallX, ballLeft) << paddleLeft;
        EXPECT_EQ(game.controls.BLL.left, ballLeft);
    }
}

using Closing = GameFixture;

// closing stores the higher of score and high score: 500 under 3400 still stores 3400, and 120
// over 0 stores 120. With both at 0 nothing is stored.
TEST_F(Closing, StoresABeatenOrStandingHighScoreAndNothingAtZero) {
    const struct {
        std::int32_t score, high, stored;
    } cases[] = {{500, 3400, 3400}, {4000, 3400, 4000}, {0, 0, -1}, {120, 0, 120}};
    for (const auto& c : cases) {
        forgetRecord();
        game.Score = c.score;
        game.HighScore = c.high;
        game.closing();
        EXPECT_EQ(storedHighScore(), c.stored) << c.score << " " << c.high;
    }
}

// rowOf gives each design index its row, and rows are not in index order: 9 is row 1, while 10 to
// 15 and 75 are row 0. Tops run 32 to 64 in steps of 8 by row.
TEST(BlockDesignTest, SeventySixBlocksInTheRowsAndColoursOfTheWall) {
    const auto& design = blockDesign();
    auto rowOf = [](int i) {
        if (i <= 8 || (i >= 10 && i <= 15) || i == 75) return 0;
        if (i == 9 || i <= 28) return 1;
        if (i <= 44) return 2;
        return i <= 58 ? 3 : 4;
    };
    const float tops[5] = {32, 40, 48, 56, 64};
    std::set<std::pair<float, float>> places;
    for (int i = 0; i < BlockCount; ++i) {
        EXPECT_EQ(design[i].row, rowOf(i)) << i;
        EXPECT_EQ(design[i].top, tops[rowOf(i)]) << i;
        // The left is cut to whole pixels before the twip conversion. It must then lie on a
        // 120-twip step from 120 to 3960.
        const int twips = static_cast<int>(design[i].left) * TwipsPerPixel;
        EXPECT_EQ(twips % 120, 0) << i;
        EXPECT_GE(twips, 120) << i;
        EXPECT_LE(twips, 3960) << i;
        places.insert({design[i].left, design[i].top});
    }
    // There are as many distinct places as blocks, so no two blocks share a spot.
    EXPECT_EQ(places.size(), std::size_t(BlockCount));
    EXPECT_EQ(BlockRowColours[0].fill, 0xFF0000u);
    EXPECT_EQ(BlockRowColours[3].fill, 0x0000FFu);
    EXPECT_EQ(BlockRowColours[4].outline, 0xFF80FFu);
}

} // namespace
} // namespace jx::game::test
