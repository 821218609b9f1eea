// The item menu's print over every row of a folder of 13,000, 32,768 and 65,535 items (about
// 12,500 pages) into a PDF file, as the program prints it: each iteration a process of its own
// (print_probe), from the command to the file written and the list shown again. Every page of
// the file is read back (numbered, not blank, the last row on the last page) and counted;
// beside the time, the pages, the file's size, the minor page faults and the peak memory, the
// time from the print dialog's OK to the progress window shown and the longest time after OK
// in which the window took no events.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "bench/probe_run.h"

#ifndef JX_PRINT_PROBE
#error "JX_PRINT_PROBE names the helper executable"
#endif

namespace {

void BM_PrintSelectionToPdf(benchmark::State& state) {
    double pages = 0, bytes = 0, faults = 0, peak = 0, toProgress = 0, unanswered = 0;
    for (auto _ : state) {
        const jx::bench::ProbeRun run =
            jx::bench::runProbe(JX_PRINT_PROBE, {std::to_string(state.range(0))});
        std::istringstream out(run.out);
        double ms = 0, minflt = 0, peakKiB = 0, runPages = 0, runBytes = 0, shown = 0, gap = 0;
        if (!run.ok || !(out >> ms >> minflt >> peakKiB >> runPages >> runBytes >> shown >> gap)) {
            state.SkipWithError("the print was not whole");
            break;
        }
        state.SetIterationTime(ms / 1e3);
        pages = runPages;
        bytes = runBytes;
        faults += minflt;
        peak = std::max(peak, peakKiB / 1024.0);
        toProgress = std::max(toProgress, shown);
        unanswered = std::max(unanswered, gap);
    }
    const auto runs =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["pages"] = pages;
    state.counters["pdf_MiB"] = bytes / (1 << 20);
    state.counters["minflt"] = faults / runs;
    state.counters["peak_rss_MiB"] = peak;
    state.counters["ok_to_progress_ms"] = toProgress;
    state.counters["longest_unanswered_ms"] = unanswered;
}
BENCHMARK(BM_PrintSelectionToPdf)
    ->Arg(13000)
    ->Arg(32768)
    ->Arg(65535)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
