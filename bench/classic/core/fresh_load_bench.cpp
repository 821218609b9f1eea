// Loading a notebook in a fresh process, as a start of the program does: the first touches of
// memory cost a fresh process far more than a warm loop that reuses its pages shows. Every
// iteration runs notebook_probe once and reads its resource use: minor page faults, processor
// time and peak resident memory (as the probe reports it) stand beside each time as counters.
//
// "whole" is the former read (the file held whole while it is decoded), "pieces" the reader
// that takes the file a piece at a time, "session" the whole load into the model.

#include "bench/classic/core/largest_notebook.h"
#include "bench/probe_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#ifndef JX_NOTEBOOK_PROBE
#error "JX_NOTEBOOK_PROBE names the helper executable"
#endif

namespace jx {
namespace {

using bench::LargestNotebook;

// Saved once without a password, so the probe needs none; kept to the end of the run, when
// each takes its scratch folder along.
LargestNotebook& savedOnce(LargestNotebook& n) {
    n.run.PasswordDigest() = NoPasswordMarker();
    n.session.SaverX();
    n.session.closeAllFiles();
    return n;
}

LargestNotebook& saved(std::size_t notesBytes) {
    if (notesBytes > 65536) {
        static LargestNotebook longNotes(std::size_t{32} << 20);
        static LargestNotebook& n = savedOnce(longNotes);
        return n;
    }
    static LargestNotebook largest(65536);
    static LargestNotebook& n = savedOnce(largest);
    return n;
}

void freshLoad(benchmark::State& state, const char* mode, std::size_t notesBytes) {
    const LargestNotebook& n = saved(notesBytes);
    const std::string path = n.run.DocumentPath();
    double faults = 0, cpu = 0, peak = 0;
    for (auto _ : state) {
        const bench::ProbeRun run = bench::runProbe(JX_NOTEBOOK_PROBE, {mode, path});
        if (!run.ok || run.out.empty()) {
            state.SkipWithError("the probe did not load the notebook whole");
            break;
        }
        state.SetIterationTime(run.seconds);
        faults += static_cast<double>(run.use.ru_minflt);
        cpu += bench::seconds(run.use.ru_utime) + bench::seconds(run.use.ru_stime);
        peak = std::max(peak, std::strtod(run.out.c_str(), nullptr) / 1024.0); // KiB to MiB
    }
    const auto runs =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["minor_faults"] = faults / runs;
    state.counters["cpu_ms"] = cpu / runs * 1e3;
    state.counters["peak_rss_MiB"] = peak;
    state.counters["file_MB"] = static_cast<double>(n.fileSize()) / 1e6;
}

void BM_FreshLoadWhole(benchmark::State& state) {
    freshLoad(state, "whole", 65536);
}
void BM_FreshLoadPieces(benchmark::State& state) {
    freshLoad(state, "pieces", 65536);
}
void BM_FreshLoadSession(benchmark::State& state) {
    freshLoad(state, "session", 65536);
}
// The largest notebook with 32 MiB of notes.
void BM_FreshLoadWhole32MiBNotes(benchmark::State& state) {
    freshLoad(state, "whole", std::size_t{32} << 20);
}
void BM_FreshLoadPieces32MiBNotes(benchmark::State& state) {
    freshLoad(state, "pieces", std::size_t{32} << 20);
}

#define JX_FRESH(name)                                                                             \
    BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
JX_FRESH(BM_FreshLoadWhole);
JX_FRESH(BM_FreshLoadPieces);
JX_FRESH(BM_FreshLoadSession);
JX_FRESH(BM_FreshLoadWhole32MiBNotes);
JX_FRESH(BM_FreshLoadPieces32MiBNotes);

} // namespace
} // namespace jx
