// One frame of the play loop at its heaviest: every block moving and falling, the ball
// running with both pull effects, against the 12-ms frame of the play timer.

#include "base/services.h"
#include "classic/game/model/gamesession.h"
#include "classic/game/model/highscore.h"
#include "tests/support/services.h"

#include <benchmark/benchmark.h>

namespace {

using namespace jx::game;

class NoStore : public HighScoreStore {
public:
    std::int32_t load() override { return 0; }
    void store(std::int32_t) override {}
};

// Every block falling and drifting; falling blocks leave the field after about 200 ticks,
// so the wall is put back, outside the timing, every `RefillTicks` ticks.
constexpr int RefillTicks = 150;

void heaviest(GameSession& game) {
    game.NewGame(1);
    game.GameState = Running;
    game.FallingBlocks = 1;
    game.MovingBlocks = 1;
    game.Gravity = 1;
    game.Magnet = 1;
    game.PointerX = 140;
    game.PointerY = 120;
    for (BlockRow& row : game.BlockTable)
        row.BlockFalling = 1;
}

void BM_TickEveryBlockMovingAndFalling(benchmark::State& state) {
    NoStore store;
    jx::FixedRandom random{{0.5}};
    GameSession game{store, random};
    game.Form_Load();
    heaviest(game);
    int ticks = 0;
    for (auto _ : state) {
        game.tick();
        benchmark::DoNotOptimize(game.Score);
        if (++ticks == RefillTicks) {
            state.PauseTiming();
            heaviest(game);
            ticks = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TickEveryBlockMovingAndFalling);

} // namespace
