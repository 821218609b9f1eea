/*
 * Runs a game across the window's life. Form_Load puts the controls in their design state and
 * reads the high score. NewGame then places the paddle and ball and decides between a lost ball, a
 * fresh game and a new level. showScore and showSpareBalls copy the members into SCOR and BLLS.
 * The high score goes to the store when beaten at a new game, and at closing.
 */
#include "classic/game/model/gamesession.h"

#include "classic/game/model/highscore.h"

namespace jx::game {

const char* bonusName(int bonus) {
    static const char* const names[] = {
        "",          "Delete 5 Blocks", "Enlarge Panel", "Falling Blocks", "Moving Blocks",
        "Superball", "Graphity",        "2 Extra balls", "Magnetismus",    "End level"};
    // Index 0 and any number outside 0 to EndLevel give the empty caption.
    return bonus >= 0 && bonus <= EndLevel ? names[bonus] : "";
}

std::string scoreLine(std::int32_t score, std::int32_t highScore) {
    std::string line = std::to_string(score);
    // 350 against 1200 gives "350 / 1200", while 1200 against 1200 gives "1200".
    if (score < highScore) line += " / " + std::to_string(highScore);
    return line;
}

GameSession::GameSession(HighScoreStore& store, RandomSource& random)
    : store_(store), random_(random) {}

void GameSession::Form_Load() {
    controls = Controls{};
    controls.PNL = {PaddleDesignLeft, PaddleTop, PaddleWidth, PaddleHeight, true};
    controls.BLL = {BallDesignLeft, BallDesignTop, BallSize, BallSize, false};
    const auto& design = blockDesign();
    for (int i = 0; i < BlockCount; ++i) {
        controls.BLK[i] = {design[i].left, design[i].top, BlockSize, BlockSize, false};
        // Home places let NewGame put every block back.
        BlockTable[i].HomeTop = design[i].top;
        BlockTable[i].HomeLeft = design[i].left;
    }
    for (int i = 0; i < 3; ++i)
        controls.BLLS[i] = true;
    HighScore = store_.load();
    // At the first opening SpareBalls is 0, so this starts a fresh game.
    NewGame(0);
}

void GameSession::NewGame(float mode) {
    controls.PNL.visible = true;
    controls.BLL.visible = true;
    controls.GMX = true;
    BallStepX = 0.25f;
    BallStepY = 4;
    GameState = BallHeld;
    FieldWidth = FieldWidthPx;
    FieldHeight = FieldHeightPx;
    // Every bonus effect, and the widening choice of kinds, ends with the ball.
    FallingBlocks = MovingBlocks = Magnet = Gravity = Superball = PendingBonus = BonusKinds = 0;
    controls.BNUS.clear();
    controls.PNL.width = PaddleWidth;
    BallX = 136;
    BallY = 200;
    controls.BLL.top = BallY;
    keepBallOnPaddle();
    // A fresh game or a new level. Only a lost ball with spares left keeps the score and blocks.
    if (SpareBalls <= 0 || mode != 0) {
        if (Score > HighScore) {
            HighScore = Score;
            storeHighScore();
        }
        if (mode == 0) {
            SpareBalls = 3;
            Score = 0;
            BonusMark = 0;
        } else {
            Score += 1000;
            // Moving BonusMark with the score stops the 1000 level points from triggering offers.
            BonusMark += 1000;
        }
        showScore();
        for (int i = 0; i < BlockCount; ++i) {
            Box& block = controls.BLK[i];
            block.top = BlockTable[i].HomeTop;
            block.left = BlockTable[i].HomeLeft;
            BlockTable[i].BlockFalling = 0;
            block.visible = true;
        }
    } else {
        SpareBalls -= 1;
    }
    showSpareBalls();
}

void GameSession::closing() {
    if (Score > HighScore) HighScore = Score;
    // A score of 0 is never stored.
    if (HighScore > 0) storeHighScore();
}

void GameSession::storeHighScore() {
    store_.store(HighScore);
}

void GameSession::showSpareBalls() {
    for (int i = 0; i < MaxSpareBalls; ++i)
        controls.BLLS[i] = i < SpareBalls;
}

void GameSession::showScore() {
    controls.SCOR = scoreLine(Score, HighScore);
}

void GameSession::keepBallOnPaddle() {
    const Box& paddle = controls.PNL;
    // Clamps the ball into the paddle's span horizontally; its height is set by the caller.
    if (BallX + controls.BLL.width > paddle.left + paddle.width)
        BallX = paddle.left + paddle.width - controls.BLL.width;
    if (BallX < paddle.left) BallX = paddle.left;
    controls.BLL.left = BallX;
}

} // namespace jx::game
