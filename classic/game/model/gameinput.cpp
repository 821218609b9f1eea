// Pointer input and the bonuses applied with the left button.

#include "classic/game/model/gamesession.h"

namespace jx::game {

// Centres the paddle on the pointer and keeps it inside the field. With width 41 and a field 281
// wide, x = 280 gives left 259.5, which is pulled back to 240.
void GameSession::pointerMoved(float x, float y) {
    PointerX = x;
    PointerY = y;
    Box& paddle = controls.PNL;
    float left = x - paddle.width / 2;
    if (left < 0) left = 0;
    if (left + paddle.width > FieldWidthPx) left = FieldWidthPx - paddle.width;
    paddle.left = left;
    // A held ball moves with the paddle so it never sits outside it.
    if (GameState == BallHeld) keepBallOnPaddle();
}

void GameSession::buttonReleased(int button) {
    // A held ball is launched, since BallHeld becomes Running; otherwise the press pauses or
    // resumes.
    if (button == RightButton)
        GameState = GameState == Running ? Paused : Running;
    else if (button == LeftButton)
        butevent();
}

void GameSession::butevent() {
    switch (static_cast<int>(PendingBonus)) {
    case DeleteFiveBlocks: {
        int counted = 0;
        // Takes the first five blocks by index that are shown and not falling; with falling blocks
        // on, they start falling instead of vanishing.
        for (int i = 0; i < BlockCount && counted < 5; ++i) {
            if (!controls.BLK[i].visible || BlockTable[i].BlockFalling != 0) continue;
            ++counted;
            if (FallingBlocks > 0)
                BlockTable[i].BlockFalling = 1;
            else
                controls.BLK[i].visible = false;
        }
        break;
    }
    case EnlargePanel:
        controls.PNL.width += 12;
        break;
    case FallingBlocksBonus:
        FallingBlocks = 1;
        break;
    case MovingBlocksBonus:
        // 0 or -1 becomes 1 and 1 becomes -1, so the first take starts the blocks moving and each
        // later take reverses them.
        MovingBlocks = MovingBlocks == 1 ? -1 : 1;
        break;
    case SuperballBonus:
        Superball = 1;
        break;
    case GraphityBonus:
        Gravity = 1;
        break;
    case ExtraBalls:
        SpareBalls += 2;
        if (SpareBalls > MaxSpareBalls) SpareBalls = MaxSpareBalls;
        showSpareBalls();
        break;
    case MagnetismusBonus:
        Magnet = 1;
        break;
    case EndLevel:
        NewGame(1);
        break;
    default:
        break;
    }
    // Runs on every left press, even when no bonus is pending.
    controls.BNUS.clear();
    PendingBonus = 0;
}

} // namespace jx::game
