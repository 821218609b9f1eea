// The play loop: one call of `tick` is one frame of the 12-ms play timer.

#include "classic/game/model/gamesession.h"

#include "base/services.h"

#include <algorithm>
#include <cmath>

namespace jx::game {

namespace {

constexpr std::int32_t HitPoints = 50;
constexpr std::int32_t CatchPoints = 150;
constexpr std::int32_t BonusInterval = 500;
constexpr float MaxBonusKinds = 9;
constexpr float GraphityPull = 0.1f;
constexpr float MagnetSpeedLimit = 6;

} // namespace

// A's bottom edge lying exactly on b's top counts as meeting, but touching on any other edge does
// not. A ball whose bottom is at 208 meets a paddle whose top is at 208.
bool boxesMeet(float aLeft, float aTop, float aWidth, float aHeight, const Box& b) {
    return aTop + aHeight >= b.top && b.top + b.height > aTop && aLeft + aWidth > b.left &&
           b.left + b.width > aLeft;
}

void GameSession::tick() {
    // A pause freezes everything, falling blocks included.
    if (GameState == Paused) return;
    // Visibility is read before this tick's hits. The level therefore ends only on a tick that
    // starts with no block shown, the tick after the last one goes.
    const bool blocksRemain = dropFallingBlocks();
    // A held ball skips hits and motion, but falling blocks, the bonus offer and the score still
    // run.
    if (GameState != BallHeld) {
        hitBlocks();
        bounceOffPaddle();
        pullEffects();
        // The ball was lost and NewGame has already reset the field, so the rest of this tick is
        // skipped.
        if (!moveBall()) return;
    }
    offerBonus();
    showScore();
    if (!blocksRemain) NewGame(1);
}

bool GameSession::tickChangesNothing() const {
    if (GameState == Paused) return true;
    // A running ball moves every tick.
    if (GameState != BallHeld) return false;
    // A held ball leaves the tick its falling blocks, the bonus offer, the score line and the
    // end of the level.
    bool blockShown = false;
    for (int i = 0; i < BlockCount; ++i) {
        if (BlockTable[i].BlockFalling == 1) return false;
        blockShown = blockShown || controls.BLK[i].visible;
    }
    // With no block shown, the tick would end the level, so that counts as a change.
    return blockShown && BonusMark + BonusInterval > Score &&
           controls.SCOR == scoreLine(Score, HighScore);
}

bool GameSession::dropFallingBlocks() {
    bool remain = false;
    for (int i = 0; i < BlockCount; ++i) {
        Box& block = controls.BLK[i];
        BlockRow& row = BlockTable[i];
        if (block.visible) remain = true;
        if (row.BlockFalling != 1) continue;
        // A falling block drops one pixel a tick.
        block.top += 1;
        // Caught on the paddle: 150 points, and it stops falling.
        if (block.visible &&
            boxesMeet(block.left, block.top, block.width, block.height, controls.PNL)) {
            block.visible = false;
            Score += CatchPoints;
            row.BlockFalling = 0;
        }
        // Past the bottom, it is dropped without points.
        if (block.top > FieldHeight) {
            block.visible = false;
            row.BlockFalling = 0;
        }
    }
    return remain;
}

void GameSession::hitBlocks() {
    const Box& ball = controls.BLL;
    for (int i = 0; i < BlockCount; ++i) {
        Box& block = controls.BLK[i];
        BlockRow& row = BlockTable[i];
        // Tested against the ball's next position, so the hit is seen before the ball overlaps the
        // block.
        const bool hit = block.visible && boxesMeet(BallX + BallStepX, BallY + BallStepY,
                                                    ball.width, ball.height, block);
        if (hit && row.BlockFalling == 0) {
            if (Superball == 0) {
                // Entirely above or below the block now means a vertical bounce, and entirely left
                // or right means a sideways one. A corner hit reverses both, and a superball
                // passes straight through.
                if (BallY + ball.height < block.top || BallY >= block.top + block.height)
                    BallStepY = -BallStepY;
                if (BallX + ball.width <= block.left || BallX >= block.left + block.width)
                    BallStepX = -BallStepX;
            }
            Score += HitPoints;
            if (FallingBlocks != 0)
                row.BlockFalling = 1;
            else
                block.visible = false;
        } else if (hit && FallingBlocks != 0) {
            if (Superball == 0) BallStepY = -BallStepY;
            Score += HitPoints;
            if (Superball != 0) {
                block.visible = false;
                row.BlockFalling = 0;
            }
        }
        // Every block shifts, hidden ones too, and wraps around. Past the right edge it reappears
        // with its right edge at 0; past the left it reappears at the right edge.
        if (MovingBlocks != 0) {
            block.left += MovingBlocks;
            if (block.left > FieldWidth) block.left = -block.width;
            if (block.left + block.width < 0) block.left = FieldWidth;
        }
    }
}

void GameSession::bounceOffPaddle() {
    const Box& ball = controls.BLL;
    const Box& paddle = controls.PNL;
    // Only a ball moving down bounces, so it is not caught again on its way up.
    if (BallStepY <= 0 || !boxesMeet(BallX, BallY, ball.width, ball.height, paddle)) return;
    const float ballCentre = ball.left + ball.width / 2;
    const float paddleCentre = paddle.left + paddle.width / 2;
    // The sideways step follows where the ball lands. At the centre it goes straight up; 10 px
    // right of a 41-px paddle's centre gives 10 / 20.5 ≈ 0.49.
    BallStepX = (ballCentre - paddleCentre) / (paddle.width / 2);
    BallStepY = -BallStepY;
}

void GameSession::pullEffects() {
    const Box& ball = controls.BLL;
    const Box& paddle = controls.PNL;
    if (Gravity == 1) {
        // This sum is the ball's centre minus the paddle's centre, so each tick nudges the step
        // 0.1 toward the paddle's centre.
        if ((ball.width - paddle.width) / 2 + (ball.left - paddle.left) < 0)
            BallStepX += GraphityPull;
        else
            BallStepX -= GraphityPull;
    }
    if (Magnet == 1) {
        float dx = ball.left + ball.width / 2 - PointerX;
        float dy = ball.top + ball.height / 2 - PointerY;
        if (dx != 0 && dy != 0) {
            // Scaled so the larger part has size 2: dx = 40 and dy = -10 give dx = 2 and dy =
            // -0.5.
            if (std::fabs(dx) > std::fabs(dy)) {
                dy = 2 * dy / std::fabs(dx);
                dx = std::copysign(2.0f, dx);
            } else {
                dx = 2 * dx / std::fabs(dy);
                dy = std::copysign(2.0f, dy);
            }
        }
        // Subtracting a quarter turns the step toward the pointer, and each part stays within ±6.
        BallStepX = std::clamp(BallStepX - dx / 4, -MagnetSpeedLimit, MagnetSpeedLimit);
        BallStepY = std::clamp(BallStepY - dy / 4, -MagnetSpeedLimit, MagnetSpeedLimit);
    }
}

bool GameSession::moveBall() {
    Box& ball = controls.BLL;
    // Walls are tested at the next position, before the step is taken.
    if (BallX + BallStepX < 0 || BallX + BallStepX + ball.width > FieldWidth)
        BallStepX = -BallStepX;
    if (BallY + BallStepY < 0) BallStepY = -BallStepY;
    // The ball is lost once its top passes the field's bottom.
    if (BallY + BallStepY > FieldHeight) {
        NewGame(0);
        return false;
    }
    BallX += BallStepX;
    BallY += BallStepY;
    ball.left = BallX;
    ball.top = BallY;
    return true;
}

void GameSession::offerBonus() {
    // BonusMark moves 500 per call, so one tick offers at most one bonus however far the score
    // jumped.
    if (BonusMark + BonusInterval > Score) return;
    BonusMark += BonusInterval;
    // Each offer widens the choice by one kind, up to all nine.
    if (BonusKinds < MaxBonusKinds) BonusKinds += 1;
    if (PendingBonus == 0)
        PendingBonus = std::floor(static_cast<float>(random_.uniform()) * BonusKinds) + 1;
    else
        PendingBonus += 1;
    if (PendingBonus > BonusKinds) PendingBonus = BonusKinds;
    controls.BNUS = bonusName(static_cast<int>(PendingBonus));
}

} // namespace jx::game
