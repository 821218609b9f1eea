// Every command over a whole selected folder of 32,768 and of 65,535 items, cold: each
// iteration a process of its own (selection_probe), from the command to the painted list.
// Beside each: the same command again in that process on the folder made anew (warm), the
// minor page faults of both and the peak memory.

#include "bench/probe_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <string>

#ifndef JX_SELECTION_PROBE
#error "JX_SELECTION_PROBE names the helper executable"
#endif

namespace {

void selection(benchmark::State& state, const char* command) {
    double firstFaults = 0, again = 0, againFaults = 0, peak = 0;
    const std::string items = std::to_string(state.range(0));
    for (auto _ : state) {
        const jx::bench::ProbeRun run = jx::bench::runProbe(JX_SELECTION_PROBE, {command, items});
        std::istringstream out(run.out);
        double firstMs = 0, firstF = 0, againMs = 0, againF = 0, peakKiB = 0;
        if (!run.ok || !(out >> firstMs >> firstF >> againMs >> againF >> peakKiB)) {
            state.SkipWithError("the probe did not finish");
            break;
        }
        state.SetIterationTime(firstMs / 1e3);
        firstFaults += firstF;
        again += againMs;
        againFaults += againF;
        peak = std::max(peak, peakKiB / 1024.0);
    }
    const auto runs =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["minflt"] = firstFaults / runs;
    state.counters["again_ms"] = again / runs;
    state.counters["again_minflt"] = againFaults / runs;
    state.counters["peak_rss_MiB"] = peak;
}

#define JX_SELECTION(name, command)                                                                \
    void name(benchmark::State& state) {                                                           \
        selection(state, command);                                                                 \
    }                                                                                              \
    BENCHMARK(name)                                                                                \
        ->Arg(32768)                                                                               \
        ->Arg(65535)                                                                               \
        ->UseManualTime()                                                                          \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(3)                                                                            \
        ->Repetitions(3)

JX_SELECTION(BM_SelectionCopy, "copy");
JX_SELECTION(BM_SelectionCut, "cut");
JX_SELECTION(BM_SelectionPasteIntoAnotherFolder, "paste");
JX_SELECTION(BM_SelectionDelMovesToTheTrash, "trash");
JX_SELECTION(BM_SelectionDelInTheTrashRemoves, "remove");
JX_SELECTION(BM_SelectionDropOnAnotherFolder, "drop");
JX_SELECTION(BM_SelectionExport, "export");
JX_SELECTION(BM_FolderExport, "exportfolder");

} // namespace
