// One frame of the play loop: the ball against walls, paddle and blocks, falling and moving
// blocks, the pull effects, bonus offers, a lost ball and the end of a level.

#include "game_fixture.h"

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace jx::game::test {
namespace {

using Loop = GameFixture;

// A paused tick must leave alone everything that would otherwise move: the ball in flight, block 3
// falling, and a score of 600 that would make a bonus due. SCOR holds a marker text, so any
// rewrite of the score line would show.
TEST_F(Loop, PauseFreezesEverything) {
    clearWall();
    place(3, 100, 100);
    game.FallingBlocks = 1;
    game.BlockTable[3].BlockFalling = 1;
    launch(50, 150, 1, -2);
    game.Score = 600;
    game.controls.SCOR = "kept";
    // Set after launch(), so that Paused is the state the tick sees.
    game.GameState = Paused;
    game.tick();
    EXPECT_EQ(game.BallX, 50);
    EXPECT_EQ(game.BallY, 150);
    EXPECT_EQ(game.controls.BLK[3].top, 100);
    EXPECT_EQ(game.PendingBonus, 0);
    EXPECT_EQ(game.controls.SCOR, "kept");
}

// Each case steps the ball once, and a wall or the ceiling reverses only the step that would cross
// it. From x 271 a step of 2 overshoots the right side, turns, and lands at 269. From 270 the same
// step still fits, so the ball goes on to 272.
TEST_F(Loop, BallBouncesOffWallsAndCeiling) {
    const struct {
        const char* what;
        float x, y, dx, dy;
        float stepX, stepY, movedX, movedY;
    } cases[] = {
        {"left wall", 1, 150, -2, 4, 2, 4, 3, 154},
        {"right wall", 271, 150, 2, 4, -2, 4, 269, 154},
        {"exactly at the right wall", 270, 150, 2, 4, 2, 4, 272, 154},
        {"ceiling", 100, 2, 1, -4, 1, 4, 101, 6},
        {"corner", 1, 2, -2, -4, 2, 4, 3, 6},
    };
    for (const auto& c : cases) {
        clearWall();
        launch(c.x, c.y, c.dx, c.dy);
        game.tick();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(game.BallStepX, c.stepX);
        EXPECT_EQ(game.BallStepY, c.stepY);
        EXPECT_EQ(game.BallX, c.movedX);
        EXPECT_EQ(game.BallY, c.movedY);
        // The drawn ball box must follow BallX and BallY within the same tick.
        EXPECT_EQ(game.controls.BLL.left, c.movedX);
        EXPECT_EQ(game.controls.BLL.top, c.movedY);
    }
}

// The ball is 9 wide, so ball left 138 puts its centre at 142.5. The new horizontal step is the
// offset from the paddle centre over half the paddle's 41 pixels: (142.5 - 120.5) / 20.5. A
// centred ball gets 0. A rising ball is not deflected and keeps its 0.5.
TEST_F(Loop, PaddleDeflectsADescendingBallByWhereItLands) {
    const struct {
        const char* what;
        float ballX, dy;
        float stepX, stepY;
    } cases[] = {
        {"centre goes straight up", 116, 4, 0, -4},
        {"right end", 138, 4, (142.5f - 120.5f) / 20.5f, -4},
        {"left end", 92, 4, (96.5f - 120.5f) / 20.5f, -4},
        {"rising ball passes", 116, -4, 0.5f, -4},
    };
    for (const auto& c : cases) {
        clearWall();
        paddleAt(100); // centre 120.5
        launch(c.ballX, 200, 0.5f, c.dy);
        game.tick();
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(game.BallStepX, c.stepX);
        EXPECT_EQ(game.BallStepY, c.stepY);
    }
}

// Ball against a block at (100, 100): which steps reverse depends on where it comes from.
TEST_F(Loop, BlockHitsReverseTheStepsOfTheSideHit) {
    // From below, 112 - 4 is 108, which is inside the block, so the vertical step turns. From the
    // left, 89 + 3 puts the ball's right edge at 101, past the block's left edge at 100, so the
    // horizontal step turns. A step of 2 leaves that edge exactly on 100, and touching sideways is
    // no hit.
    const struct {
        const char* what;
        float x, y, dx, dy;
        bool hit;
        float stepX, stepY;
    } cases[] = {
        {"from below", 100, 112, 0.5f, -4, true, 0.5f, 4},
        {"from above, bottom edge reaches top", 100, 87, 0, 4, true, 0, -4},
        {"from the left", 89, 100, 3, 0.5f, true, -3, 0.5f},
        {"right edge just reaches the left edge", 89, 100, 2, 0.5f, false, 2, 0.5f},
        {"onto a corner", 89, 89, 3, 3, true, -3, -3},
        {"from the right", 110, 101, -2, 0.5f, true, 2, 0.5f},
    };
    for (const auto& c : cases) {
        clearWall();
        place(10, 100, 100);
        launch(c.x, c.y, c.dx, c.dy);
        // Reset per case so that a hit shows as exactly 50 points and a miss as none.
        game.Score = 0;
        game.tick();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(game.controls.BLK[10].visible, !c.hit);
        EXPECT_EQ(game.Score, c.hit ? 50 : 0);
        EXPECT_EQ(game.BallStepX, c.stepX);
        EXPECT_EQ(game.BallStepY, c.stepY);
    }
}

// Shared edges count only from above or below. A ball whose bottom lies on the block's top at 100
// meets it. One whose right edge lies on the block's left, or whose left lies on the block's right
// edge at 109, does not.
TEST_F(Loop, ExactEdgeContactVerticalMeetsHorizontalDoesNot) {
    clearWall();
    place(10, 100, 100);
    EXPECT_TRUE(boxesMeet(100, 91, 9, 9, game.controls.BLK[10]));
    EXPECT_FALSE(boxesMeet(91, 100, 9, 9, game.controls.BLK[10]));  // right edge 100 = left
    EXPECT_FALSE(boxesMeet(109, 100, 9, 9, game.controls.BLK[10])); // left = right edge
}

// Block 11 overlaps block 10 from 96 down. Over two ticks the rising superball clears both,
// scoring 50 each, and its vertical step stays -4.
TEST_F(Loop, SuperballPassesThroughAndScores) {
    clearWall();
    place(10, 100, 100);
    place(11, 100, 96);
    game.Superball = 1;
    launch(100, 112, 0, -4);
    game.tick();
    game.tick();
    EXPECT_FALSE(game.controls.BLK[10].visible);
    EXPECT_FALSE(game.controls.BLK[11].visible);
    EXPECT_EQ(game.Score, 100);
    EXPECT_EQ(game.BallStepY, -4);
}

// Falling blocks drop one pixel a tick. Block 3 goes from 198 to 199, its bottom on the paddle top
// at 208, and is caught for 150 points. Block 4 goes from 257 to 258, below the field, and is
// hidden without points. Both falling flags are cleared.
TEST_F(Loop, FallingBlocksFallAndAreCaughtOrLost) {
    clearWall();
    paddleAt(100); // paddle top 208
    game.FallingBlocks = 1;
    place(3, 110, 198); // one pixel above touching the paddle
    place(4, 20, 257);  // at the bottom of the field
    game.BlockTable[3].BlockFalling = game.BlockTable[4].BlockFalling = 1;
    game.GameState = BallHeld; // they fall while the ball is held too
    game.tick();
    EXPECT_FALSE(game.controls.BLK[3].visible);
    EXPECT_EQ(game.Score, 150);
    EXPECT_FALSE(game.controls.BLK[4].visible);
    EXPECT_EQ(game.BlockTable[3].BlockFalling, 0);
    EXPECT_EQ(game.BlockTable[4].BlockFalling, 0);
}

// With falling blocks in force a struck block is not removed. It starts to fall, still scores 50
// and sends the ball back, and contact then scores again on every tick it lasts.
TEST_F(Loop, BallOnAFallingBlockBouncesAndScoresEveryTickOfContact) {
    clearWall();
    game.FallingBlocks = 1;
    place(10, 100, 100);
    launch(100, 112, 0, -4);
    game.tick(); // struck in place: starts to fall, ball goes down
    EXPECT_EQ(game.BlockTable[10].BlockFalling, 1);
    EXPECT_TRUE(game.controls.BLK[10].visible);
    EXPECT_EQ(game.Score, 50);
    EXPECT_EQ(game.BallStepY, 4);
    // The ball sits inside the falling block: contact reverses only the vertical step.
    launch(100, 104, 1, 0.5f);
    game.tick();
    EXPECT_EQ(game.Score, 100);
    EXPECT_EQ(game.BallStepY, -0.5f);
    EXPECT_EQ(game.BallStepX, 1);
}

// The first contact starts the block falling for 50 points. The next tick's contact scores 50 more
// and removes it. The ball's step of -0.5 is never reversed.
TEST_F(Loop, FallingSuperballHitScoresTwiceThenDestroys) {
    clearWall();
    game.FallingBlocks = game.Superball = 1;
    place(10, 100, 100);
    launch(100, 106, 0, -0.5f);
    game.tick();
    EXPECT_EQ(game.Score, 50);
    EXPECT_EQ(game.BlockTable[10].BlockFalling, 1);
    game.tick();
    EXPECT_EQ(game.Score, 100);
    EXPECT_FALSE(game.controls.BLK[10].visible);
    EXPECT_EQ(game.BallStepY, -0.5f);
}

// MovingBlocks gives the direction at one pixel a tick. A block passing either side comes back
// just outside the other: left 281 moving right becomes -9, one block width before 0, and -9
// moving left becomes 281.
TEST_F(Loop, MovingBlocksWrapAroundTheField) {
    clearWall();
    game.MovingBlocks = 1;
    place(1, 281, 100);                                            // leaves the right edge
    game.controls.BLK[2] = {-9, 100, BlockSize, BlockSize, false}; // hidden ones move too
    launch(50, 150, 0, 4);
    game.tick();
    EXPECT_EQ(game.controls.BLK[1].left, -9);
    EXPECT_EQ(game.controls.BLK[2].left, -8);
    game.MovingBlocks = -1;
    place(1, -9, 100);
    game.tick();
    EXPECT_EQ(game.controls.BLK[1].left, 281);
    // Held ball: moving blocks stand still.
    game.GameState = BallHeld;
    game.tick();
    EXPECT_EQ(game.controls.BLK[1].left, 281);
}

// Gravity nudges the horizontal step by 0.1 towards the paddle centre at 116. A ball left of it
// goes from 1 to 1.1, and one right of it goes to 0.9. A ball exactly on the centre is also taken
// to 0.9.
TEST_F(Loop, GraphityPullsTowardsThePaddleCentre) {
    const struct { float ballX, stepX; } cases[] = {{10, 1.1f}, {250, 0.9f}, {116, 0.9f}};
    for (const auto& c : cases) {
        clearWall();
        paddleAt(100); // ball centred at 116
        game.Gravity = 1;
        launch(c.ballX, 100, 1, -1);
        game.tick();
        EXPECT_FLOAT_EQ(game.BallStepX, c.stepX) << c.ballX;
    }
}

// Offsets run from the ball centre to the pointer. On one axis the expected pull is a quarter of
// the offset: 4 pixels give 1 and 20 give 5. A 100-pixel offset would give 25, but the step is
// held to 6 in size. Off both axes, offsets of -20 and -10 give only -0.5 and -0.25.
TEST_F(Loop, MagnetismusPullsTowardsThePointer) {
    const struct {
        const char* what;
        float pointerX, pointerY, stepX, stepY;
        float wantX, wantY;
    } cases[] = {
        // Ball centre (104.5, 104.5).
        {"diagonal scaled", 84.5f, 94.5f, 0, 0, -0.5f, -0.25f},
        {"level with the pointer: raw pull", 4.5f, 104.5f, 0, 0, -6, 0},
        {"above the pointer", 104.5f, 124.5f, 0, 0, 0, 5},
        {"left of the pointer: raw pull", 108.5f, 104.5f, 0, 0, 1, 0},
        {"limited to 6", 204.5f, 104.5f, 5.5f, 0, 6, 0},
    };
    for (const auto& c : cases) {
        clearWall();
        game.Magnet = 1;
        launch(100, 100, c.stepX, c.stepY);
        game.PointerX = c.pointerX;
        game.PointerY = c.pointerY;
        game.tick();
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(game.BallStepX, c.wantX);
        EXPECT_FLOAT_EQ(game.BallStepY, c.wantY);
    }
}

// From 254 a step of 4 leaves the field, so a spare ball goes (3 to 2) and the ball is held again.
// The tick stops before offering the bonus that 900 points over mark 0 made due, so the mark stays
// 0 and nothing is shown.
TEST_F(Loop, LostBallCostsASpareAndEndsTheTick) {
    clearWall();
    game.Score = 900;
    game.BonusMark = 0; // a bonus is due
    launch(50, 254, 0, 4);
    game.tick();
    EXPECT_EQ(game.SpareBalls, 2);
    EXPECT_EQ(game.GameState, BallHeld);
    EXPECT_EQ(game.PendingBonus, 0);
    EXPECT_EQ(game.BonusMark, 0);
    EXPECT_EQ(game.controls.BNUS, "");
}

// With the draw pinned at 0.99, each offer is the newest kind unlocked so far: 1 at mark 500, then
// 2, 3 and 4 as the mark climbs to 2000 by 500 a tick.
TEST_F(Loop, BonusFallsDueEveryFiveHundredPointsAndGrows) {
    random.values = {0.99};
    // One point short of mark + 500, so nothing is offered.
    game.Score = 499;
    game.tick();
    EXPECT_EQ(game.PendingBonus, 0);
    game.Score = 500; // exactly BonusMark + 500
    game.tick();
    EXPECT_EQ(game.PendingBonus, DeleteFiveBlocks); // one kind unlocked
    EXPECT_EQ(game.controls.BNUS, "Delete 5 Blocks");
    EXPECT_EQ(game.BonusMark, 500);
    game.Score = 2000; // worked off one step per tick; the waiting bonus grows
    game.tick();
    EXPECT_EQ(game.PendingBonus, EnlargePanel);
    // Two more ticks take the mark through 1500 to 2000.
    game.tick();
    game.tick();
    EXPECT_EQ(game.PendingBonus, MovingBlocksBonus);
    EXPECT_EQ(game.controls.BNUS, "Moving Blocks");
    EXPECT_EQ(game.BonusMark, 2000);
    // Score and mark now match, so nothing new is offered; four offers have unlocked four kinds.
    game.tick();
    EXPECT_EQ(game.BonusKinds, 4);
}

TEST_F(Loop, BonusDrawUsesTheRandomSource) {
    game.butevent();
    game.BonusKinds = 6;
    game.Score = 500;
    random.values = {0.5};
    game.tick();
    EXPECT_EQ(game.PendingBonus, 4); // floor(0.5 * 7) + 1
    EXPECT_EQ(game.controls.BNUS, "Moving Blocks");
}

// With the keeper hidden, block 10 stands alone. Hitting it scores 50 and empties the wall, but
// the level ends only on the next tick: 1000 points, the full wall back, and the ball held.
TEST_F(Loop, LevelEndsTheTickAfterTheLastBlockGoes) {
    clearWall();
    place(10, 100, 100);
    game.controls.BLK[Keeper].visible = false;
    launch(100, 112, 0, -4);
    game.tick();
    EXPECT_EQ(visibleBlocks(), 0);
    EXPECT_EQ(game.Score, 50);
    game.tick();
    EXPECT_EQ(game.Score, 1050);
    EXPECT_EQ(visibleBlocks(), BlockCount);
    EXPECT_EQ(game.GameState, BallHeld);
}

// A ball lost on the tick after the wall empties is dealt with first. That tick only costs a spare
// ball; the 1000 points and the new wall come a tick later.
TEST_F(Loop, BallLostAsTheLevelEndsIsHandledFirst) {
    clearWall();
    game.controls.BLK[Keeper].visible = false;
    place(10, 100, 100);
    launch(100, 112, 0, -4);
    game.tick(); // the last block goes
    launch(50, 254, 0, 4);
    game.tick(); // the ball is lost: a spare ball, and the tick ends
    EXPECT_EQ(game.SpareBalls, 2);
    EXPECT_EQ(game.Score, 50);
    EXPECT_EQ(visibleBlocks(), 0);
    game.tick();
    EXPECT_EQ(game.Score, 1050);
    EXPECT_EQ(visibleBlocks(), BlockCount);
}

// A falling block counts as standing while it is in the field. It is shown at 256 and 257 and
// hidden at 258 with no points, and only the tick after that ends the level.
TEST_F(Loop, FallingBlockKeepsTheLevelOpenUntilCaughtOrLost) {
    clearWall();
    game.controls.BLK[Keeper].visible = false;
    game.FallingBlocks = 1;
    place(3, 20, 255);
    game.BlockTable[3].BlockFalling = 1;
    game.GameState = BallHeld;
    game.tick(); // top 256: still in the field
    EXPECT_TRUE(game.controls.BLK[3].visible);
    game.tick(); // 257
    game.tick(); // 258: below the field, hidden
    EXPECT_FALSE(game.controls.BLK[3].visible);
    EXPECT_EQ(game.Score, 0);
    game.tick();
    EXPECT_EQ(game.Score, 1000);
}

// Mark 3000 keeps any bonus from falling due, since neither 350 nor 400 over the mark reaches 500.
TEST_F(Loop, ScoreLineShowsTheHighScoreUntilReached) {
    game.HighScore = 3400;
    game.Score = 3350;
    game.BonusMark = 3000;
    game.tick();
    EXPECT_EQ(game.controls.SCOR, "3350 / 3400");
    game.Score = 3400;
    game.tick();
    EXPECT_EQ(game.controls.SCOR, "3400");
}

// Everything a tick may change, as one text.
std::string stateOf(const GameSession& g) {
    std::ostringstream out;
    // Each box is written as left, top, width, height and visible, closed by ';'. Floats use the
    // stream's default six significant digits, so finer differences would not show.
    const auto box = [&out](const Box& b) {
        out << b.left << ',' << b.top << ',' << b.width << ',' << b.height << ',' << b.visible
            << ';';
    };
    box(g.controls.PNL);
    box(g.controls.BLL);
    for (const Box& b : g.controls.BLK)
        box(b);
    for (bool shown : g.controls.BLLS)
        out << shown;
    out << '|' << g.controls.SCOR << '|' << g.controls.BNUS << '|' << g.controls.GMX << '|'
        << g.Score << ' ' << g.HighScore << ' ' << g.SpareBalls << ' ' << g.GameState << ' '
        << g.BallX << ' ' << g.BallY << ' ' << g.BallStepX << ' ' << g.BallStepY << ' '
        << g.BonusMark << ' ' << g.BonusKinds << ' ' << g.PendingBonus << ' ' << g.FallingBlocks
        << ' ' << g.Magnet << ' ' << g.Gravity << ' ' << g.Superball << ' ' << g.MovingBlocks
        << '|';
    // Falling flags go last, so a hidden block that keeps falling still counts as a change.
    for (const BlockRow& row : g.BlockTable)
        out << row.BlockFalling;
    return out.str();
}

// tickChangesNothing must be true exactly when a real tick then leaves stateOf unchanged; each
// case checks both directions.
TEST_F(Loop, TickChangesNothingExactlyWhenATickLeavesEverythingAsItIs) {
    const struct {
        const char* what;
        void (*setUp)(GameSession&);
        bool rests;
    } cases[] = {
        {"fresh game, ball held", [](GameSession&) {}, true},
        {"paused in flight with a block falling",
         [](GameSession& g) {
             // One running tick puts the ball in flight, then the pause freezes it with a block
             // falling and points that would make a bonus due.
             g.GameState = Running;
             g.tick();
             g.FallingBlocks = 1;
             g.BlockTable[3].BlockFalling = 1;
             g.Score = 700;
             g.GameState = Paused;
         },
         true},
        {"running", [](GameSession& g) { g.GameState = Running; }, false},
        {"held, a block falling", [](GameSession& g) { g.BlockTable[3].BlockFalling = 1; }, false},
        {"held, a hidden block still falling",
         [](GameSession& g) {
             g.controls.BLK[3].visible = false;
             g.BlockTable[3].BlockFalling = 1;
         },
         false},
        {"held, a bonus due",
         [](GameSession& g) {
             g.Score = 500;
             // The score line already matches, so the bonus offer is the only pending change.
             g.controls.SCOR = scoreLine(g.Score, g.HighScore);
         },
         false},
        {"held, score line not yet written", [](GameSession& g) { g.Score = 150; }, false},
        {"held, no block left",
         [](GameSession& g) {
             // With no block left, the next tick ends the level.
             for (Box& b : g.controls.BLK)
                 b.visible = false;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameSession g{store, random};
        g.Form_Load();
        c.setUp(g);
        EXPECT_EQ(g.tickChangesNothing(), c.rests);
        const std::string before = stateOf(g);
        g.tick();
        EXPECT_EQ(stateOf(g) == before, c.rests);
    }
}

// The window lets its play timer rest while a tick would change nothing. Two games get the
// same input frame by frame, one ticked on every frame and one only when a tick can change
// something: they must stay the same game, bonuses, falling blocks and lost balls included.
TEST_F(Loop, SkippingTheTicksThatChangeNothingPlaysTheSameGame) {
    // 37 and 64 share no factor, so k * 37 mod 64 visits each of 0 to 63 once. The draws are every
    // multiple of 1/64 below 1 in scrambled order; k = 1 gives 37/64.
    std::vector<double> draws;
    for (int k = 0; k < 64; ++k)
        draws.push_back((k * 37 % 64) / 64.0);
    // Each game has its own copy of the draws and its own key store, so neither game's draws or
    // records can affect the other.
    FixedRandom randomA{draws}, randomB{draws};
    MemoryKeyStore keysA, keysB;
    KeyStoreHighScore storeA{keysA}, storeB{keysB};
    GameSession every{storeA, randomA}, resting{storeB, randomB};
    every.Form_Load();
    resting.Form_Load();
    std::mt19937 gen(1234);
    int skipped = 0, ticked = 0;
    for (int frame = 0; frame < 20000; ++frame) {
        // Out of 1000 rolls, 40 move the pointer, 4 release the right button, 3 release the left,
        // and one adds 450 points.
        const unsigned roll = gen() % 1000;
        const float x = float(gen() % 281), y = float(gen() % 257);
        for (GameSession* g : {&every, &resting}) {
            if (roll < 40) g->pointerMoved(x, y);
            if (roll >= 40 && roll < 44) g->buttonReleased(RightButton);
            if (roll >= 44 && roll < 47) g->buttonReleased(LeftButton);
            if (roll == 47) { // a bonus falls due, the score line already showing it
                g->Score += 450;
                g->controls.SCOR = scoreLine(g->Score, g->HighScore);
            }
        }
        every.tick();
        // The resting game ticks only when its own check says a tick can change something.
        if (resting.tickChangesNothing()) {
            ++skipped;
        } else {
            resting.tick();
            ++ticked;
        }
        // ASSERT stops at the first frame where the games part and names it.
        ASSERT_EQ(stateOf(resting), stateOf(every)) << "frame " << frame;
    }
    EXPECT_GT(skipped, 1000); // the game did rest, and did play
    EXPECT_GT(ticked, 1000);
}

} // namespace
} // namespace jx::game::test
