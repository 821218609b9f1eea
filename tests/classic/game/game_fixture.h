#pragma once

// A freshly opened game over an in-memory key store and a scripted random source, with
// helpers that clear the wall down to the blocks a test places itself.

#include "base/keystore.h"
#include "base/services.h"
#include "classic/game/model/gamesession.h"
#include "classic/game/model/highscore.h"
#include "tests/support/services.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace jx::game::test {

class GameFixture : public ::testing::Test {
protected:
    MemoryKeyStore keys;
    KeyStoreHighScore store{keys};
    FixedRandom random{{0.0}};
    GameSession game{store, random};

    void SetUp() override { game.Form_Load(); }

    int visibleBlocks() const {
        int n = 0;
        for (const Box& b : game.controls.BLK)
            n += b.visible;
        return n;
    }
    // Hides the wall but for a keeper block in the top-right corner, so that the level
    // does not end while a test plays with its own blocks.
    void clearWall() {
        for (Box& b : game.controls.BLK)
            b.visible = false;
        place(Keeper, 270, 0);
    }
    void place(int index, float left, float top) {
        game.controls.BLK[index].left = left;
        game.controls.BLK[index].top = top;
        game.controls.BLK[index].visible = true;
        game.BlockTable[index].BlockFalling = 0;
    }
    // A running ball at (x, y) moving by (dx, dy).
    void launch(float x, float y, float dx, float dy) {
        game.GameState = Running;
        game.BallX = game.controls.BLL.left = x;
        game.BallY = game.controls.BLL.top = y;
        game.BallStepX = dx;
        game.BallStepY = dy;
    }
    // The paddle's left edge at `left` (the pointer over its centre).
    void paddleAt(float left) { game.pointerMoved(left + game.controls.PNL.width / 2, 220); }
    void forgetRecord() { keys.deleteKey(HKEY_CURRENT_USER, HighScoreKeyPath); }
    // The stored high score; -1 when there is no record.
    std::int32_t storedHighScore() {
        return keys.value(HKEY_CURRENT_USER, HighScoreKeyPath, HighScoreValueName) ? store.load()
                                                                                   : -1;
    }

    static constexpr int Keeper = 75;
};

} // namespace jx::game::test
