// One frame of the play loop at its heaviest: every block moving and falling, the ball
// running with both pull effects, against the 12-ms frame of the play timer; and what the
// window asks to let its timers rest.

#include "base/services.h"
#include "classic/game/model/gameintro.h"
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

// The window asks after every tick and every pointer move whether the play timer may rest:
// the held ball at rest is the case that reads the whole wall.
void BM_TickChangesNothingBallHeld(benchmark::State& state) {
    NoStore store;
    jx::FixedRandom random{{0.5}};
    GameSession game{store, random};
    game.Form_Load();
    for (auto _ : state)
        benchmark::DoNotOptimize(game.tickChangesNothing());
}
BENCHMARK(BM_TickChangesNothingBallHeld);

// The intro timer's wake looks ahead up to a page: before the first page, the whole page.
void BM_IntroTicksUntilShownWholePage(benchmark::State& state) {
    GameIntro intro;
    intro.Form_Load();
    for (auto _ : state)
        benchmark::DoNotOptimize(intro.ticksUntilShown(128));
}
BENCHMARK(BM_IntroTicksUntilShownWholePage);

} // namespace
