#pragma once

// The block game's state and rules: the controls of the playfield as the game sees them, the
// game members that live as long as the program, and the procedures that work on them. One
// `tick` is one frame of the play loop; the model has no clock of its own.

#include "classic/game/model/gamelayout.h"

#include <array>
#include <cstdint>
#include <string>

namespace jx {
class RandomSource;
}

namespace jx::game {

class HighScoreStore;

// Values of GameState.
constexpr float Running = 0, Paused = 1, BallHeld = 2;
enum Bonus {
    NoBonus = 0,
    DeleteFiveBlocks = 1,
    EnlargePanel = 2,
    FallingBlocksBonus = 3,
    MovingBlocksBonus = 4,
    SuperballBonus = 5,
    GraphityBonus = 6,
    ExtraBalls = 7,
    MagnetismusBonus = 8,
    EndLevel = 9,
};
enum MouseButton { LeftButton = 1, RightButton = 2 };

// The caption BNUS shows for a pending bonus; empty for none.
const char* bonusName(int bonus);

struct Box {
    float left = 0, top = 0, width = 0, height = 0;
    bool visible = false;
};

struct BlockRow {
    float HomeTop = 0, HomeLeft = 0, BlockFalling = 0;
};

// What the window shows: recreated in the design state at every opening.
struct Controls {
    Box PNL, BLL;
    std::array<Box, BlockCount> BLK;
    std::array<bool, MaxSpareBalls> BLLS{};
    std::string SCOR = "0", BNUS;
    bool GMX = false; // the play timer runs
};

class GameSession {
public:
    GameSession(HighScoreStore& store, RandomSource& random);

    // The window's loading steps: controls in their design state, the high score read,
    // then NewGame(0) with the members as the last opening left them.
    void Form_Load();
    // 0: a ball was lost (a new game when no spare ball is left); else the level is cleared.
    void NewGame(float mode);
    // One frame of the play loop.
    void tick();
    // True when a tick would leave everything as it is: the game is paused, or the ball is
    // held with no block falling, no bonus due and the score line up to date. The window's
    // play timer need not run then; any input may end it.
    bool tickChangesNothing() const;
    // Pointer over the playfield at (x, y) playfield pixels.
    void pointerMoved(float x, float y);
    // 1 left, 2 right; other buttons do nothing.
    void buttonReleased(int button);
    // Applies the pending bonus.
    void butevent();
    // The closing steps: a beaten high score is taken over and a score above 0 stored.
    void closing();

    Controls controls;

    std::int32_t Score = 0;
    std::int32_t HighScore = 0;
    float SpareBalls = 0;
    float GameState = BallHeld;
    float BallX = BallDesignLeft, BallY = BallDesignTop;
    float BallStepX = 0, BallStepY = 0;
    float FieldWidth = 0, FieldHeight = 0;
    float PointerX = 0, PointerY = 0;
    std::int32_t BonusMark = 0;
    float BonusKinds = 0;
    float PendingBonus = 0;
    float FallingBlocks = 0, Magnet = 0, Gravity = 0, Superball = 0;
    float MovingBlocks = 0;
    std::array<BlockRow, BlockCount> BlockTable{};

private:
    void storeHighScore();
    void showSpareBalls();
    void showScore();
    void keepBallOnPaddle();
    // Play-loop steps; false from moveBall when the ball was lost and the tick ends.
    bool dropFallingBlocks();
    void hitBlocks();
    void bounceOffPaddle();
    void pullEffects();
    bool moveBall();
    void offerBonus();

    HighScoreStore& store_;
    RandomSource& random_;
};

// SCOR's text: the score, and " / " with the high score while the score is below it.
std::string scoreLine(std::int32_t score, std::int32_t highScore);

// Box overlap of a moving box `a` against `b`: touching from above counts, from the side not.
bool boxesMeet(float aLeft, float aTop, float aWidth, float aHeight, const Box& b);

} // namespace jx::game
