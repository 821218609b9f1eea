// The window's first time, in a process of its own per iteration (first_time_probe): the
// first click on the largest folder and the first search, each beside the same again warm.
// Fresh memory and the first use of fonts and pictures cost the first time what a warm loop
// never shows; the minor page faults stand beside each time, and the peak memory.

#include "bench/probe_bench.h"

#include <string>
#include <vector>

#ifndef JX_FIRST_TIME_PROBE
#error "JX_FIRST_TIME_PROBE names the helper executable"
#endif

namespace {

void firstTime(benchmark::State& state, const std::vector<std::string>& args) {
    jx::bench::firstAndAgain(state, JX_FIRST_TIME_PROBE, args, "layout_rest_ms");
}

void BM_FirstClickOnLargestFolder(benchmark::State& state) {
    firstTime(state, {"click"});
}
void BM_FirstSearchOneWord(benchmark::State& state) {
    firstTime(state, {"search"});
}
// Ctrl+A in the largest folder and in one of half its size until the preview is painted:
// twice the items, twice the time. layout_rest_ms is the rest of the preview after that paint,
// which the box writes and lays out in parts while the window answers.
void BM_FirstSelectAllInFolder(benchmark::State& state) {
    firstTime(state, {"selectall", std::to_string(state.range(0))});
}

#define JX_FIRST(name)                                                                             \
    BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
JX_FIRST(BM_FirstClickOnLargestFolder);
JX_FIRST(BM_FirstSearchOneWord);
JX_FIRST(BM_FirstSelectAllInFolder)->Arg(32768)->Arg(65535);

} // namespace
