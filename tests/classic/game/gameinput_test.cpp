// The paddle under the pointer, the mouse buttons and the bonuses the left button applies.

#include "game_fixture.h"

namespace jx::game::test {
namespace {

using Input = GameFixture;

// The left edge is the pointer x minus half the paddle width, clamped first to 0 and then to 281
// minus the width, so the right clamp wins: 140 - 20.5 = 119.5, while a 305-wide paddle gets 281 -
// 305 = -24.
TEST_F(Input, PaddleFollowsThePointerWithinTheField) {
    const struct {
        float pointerX, paddleWidth, left;
    } cases[] = {
        {140, 41, 119.5f}, {5, 41, 0},        {0, 41, 0},      {281, 41, 240},
        {270, 41, 240},    {150, 53, 123.5f}, {140, 305, -24}, // wider than the field: a negative
                                                               // left
    };
    for (const auto& c : cases) {
        game.controls.PNL.width = c.paddleWidth;
        game.pointerMoved(c.pointerX, 230);
        EXPECT_EQ(game.controls.PNL.left, c.left) << c.pointerX << " " << c.paddleWidth;
        EXPECT_EQ(game.PointerX, c.pointerX);
        EXPECT_EQ(game.PointerY, 230);
    }
}

// A held ball stays put while it is still on the paddle; otherwise the end that reaches it pushes
// it. Pointer 120 puts the paddle at 99.5..140.5 and the ball at 131.5, 9 short of the right end;
// pointer 200 puts both the left edge and the ball at 179.5.
TEST_F(Input, HeldBallKeepsItsPlaceOrIsPushedByTheNearerEnd) {
    const struct {
        float pointerX, ballX;
    } cases[] = {{140, 136}, {120, 131.5f}, {200, 179.5f}, {10, 32}};
    for (const auto& c : cases) {
        game.BallX = game.controls.BLL.left = 136;
        game.pointerMoved(c.pointerX, 0);
        EXPECT_EQ(game.BallX, c.ballX) << c.pointerX;
        EXPECT_EQ(game.controls.BLL.left, c.ballX);
    }
}

TEST_F(Input, RunningOrPausedBallIsNotCarriedByThePaddle) {
    // The paddle still moves, here clamped to 0 from 20 - 20.5, but the ball stays where it was.
    for (const float state : {Running, Paused}) {
        game.GameState = state;
        game.BallX = game.controls.BLL.left = 136;
        game.pointerMoved(20, 0);
        EXPECT_EQ(game.controls.PNL.left, 0) << state;
        EXPECT_EQ(game.BallX, 136) << state;
    }
}

TEST_F(Input, RightButtonLaunchesPausesAndResumes) {
    // The first release launches the ball, and later releases toggle between Running and Paused.
    const float states[] = {Running, Paused, Running, Paused};
    for (const float want : states) {
        game.buttonReleased(RightButton);
        EXPECT_EQ(game.GameState, want);
    }
    game.buttonReleased(3); // other buttons are ignored
    EXPECT_EQ(game.GameState, Paused);
}

// Most bonuses set their flag to 1; moving blocks flips between 1 and -1, and extra balls add 2,
// up to 8. Each use clears the pending bonus and its label.
TEST_F(Input, LeftButtonAppliesEachBonus) {
    const struct {
        int bonus;
        float* member;
        float before, after;
    } flags[] = {
        {FallingBlocksBonus, &game.FallingBlocks, 0, 1},
        {MovingBlocksBonus, &game.MovingBlocks, 0, 1},
        {MovingBlocksBonus, &game.MovingBlocks, 1, -1},
        {MovingBlocksBonus, &game.MovingBlocks, -1, 1},
        {SuperballBonus, &game.Superball, 0, 1},
        {GraphityBonus, &game.Gravity, 0, 1},
        {MagnetismusBonus, &game.Magnet, 0, 1},
        {ExtraBalls, &game.SpareBalls, 3, 5},
        {ExtraBalls, &game.SpareBalls, 7, 8},
        {ExtraBalls, &game.SpareBalls, 8, 8},
    };
    for (const auto& c : flags) {
        *c.member = c.before;
        game.PendingBonus = static_cast<float>(c.bonus);
        game.controls.BNUS = bonusName(c.bonus);
        game.buttonReleased(LeftButton);
        EXPECT_EQ(*c.member, c.after) << bonusName(c.bonus) << " from " << c.before;
        EXPECT_EQ(game.PendingBonus, 0);
        EXPECT_EQ(game.controls.BNUS, "");
    }
    // Once the count has reached its cap, every spare-ball indicator is on.
    for (int i = 0; i < MaxSpareBalls; ++i)
        EXPECT_TRUE(game.controls.BLLS[i]) << i;
}

TEST_F(Input, EnlargePanelWidensWithoutLimitAndKeepsTheLeft) {
    game.controls.PNL.left = 50;
    for (const float width : {53.0f, 65.0f}) {
        // butevent applies the pending bonus directly; each enlargement adds 12, taking the width
        // from 41 to 53 to 65.
        game.PendingBonus = EnlargePanel;
        game.butevent();
        EXPECT_EQ(game.controls.PNL.width, width);
        EXPECT_EQ(game.controls.PNL.left, 50);
    }
}

TEST_F(Input, EndLevelScoresAThousandAndRestoresTheWall) {
    game.Score = 300;
    game.SpareBalls = 1;
    game.Superball = 1;
    // With only the keeper standing, a full count afterwards shows that the wall was rebuilt.
    clearWall();
    game.GameState = Running;
    game.PendingBonus = EndLevel;
    game.butevent();
    // 300 + 1000 gives 1300; superball is reset, spare balls are kept, and the ball is held again.
    EXPECT_EQ(game.Score, 1300);
    EXPECT_EQ(game.BonusMark, 1000);
    EXPECT_EQ(visibleBlocks(), BlockCount);
    EXPECT_EQ(game.Superball, 0);
    EXPECT_EQ(game.SpareBalls, 1);
    EXPECT_EQ(game.GameState, BallHeld);
}

// Block 0 is already falling and is not counted.
TEST_F(Input, DeleteFiveBlocksTakesTheFirstFiveStandingBlocks) {
    // With falling blocks on, the chosen blocks start falling instead of vanishing: with three
    // blocks shown and block 0 already falling, only blocks 1 and 2 remain to be taken.
    const struct {
        const char* what;
        float fallingOn;
        int shown, hidden, falling;
    } cases[] = {
        {"full wall", 0, BlockCount, 5, 0},
        {"three shown", 0, 3, 2, 0},
        {"three shown, falling on", 1, 3, 0, 2},
    };
    for (const auto& c : cases) {
        game.NewGame(1);
        game.FallingBlocks = c.fallingOn;
        for (int i = c.shown; i < BlockCount; ++i)
            game.controls.BLK[i].visible = false;
        game.BlockTable[0].BlockFalling = 1;
        const int before = visibleBlocks();
        game.PendingBonus = DeleteFiveBlocks;
        game.butevent();
        SCOPED_TRACE(c.what);
        int falling = 0;
        for (int i = 1; i < BlockCount; ++i)
            falling += game.BlockTable[i].BlockFalling == 1;
        EXPECT_EQ(before - visibleBlocks(), c.hidden);
        EXPECT_EQ(falling, c.falling);
        EXPECT_TRUE(game.controls.BLK[0].visible);
        // On a full wall blocks 1 to 5 go, so block 6 stays.
        if (c.shown == BlockCount) {
            EXPECT_FALSE(game.controls.BLK[5].visible);
            EXPECT_TRUE(game.controls.BLK[6].visible);
        }
    }
}

TEST_F(Input, LeftButtonWithoutBonusChangesNothing) {
    // Without a pending bonus, the left button only clears the label.
    game.controls.BNUS = "stale";
    const float width = game.controls.PNL.width;
    game.buttonReleased(LeftButton);
    EXPECT_EQ(game.controls.BNUS, "");
    EXPECT_EQ(game.controls.PNL.width, width);
    EXPECT_EQ(visibleBlocks(), BlockCount);
}

} // namespace
} // namespace jx::game::test
