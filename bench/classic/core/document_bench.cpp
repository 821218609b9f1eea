// Save and load of the largest notebook: 1,024 folders, 65,535 items of about 200
// characters and a 64 KiB notes text; its save also with 20 MiB and 64 MiB of notes.

#include "bench/classic/core/largest_notebook.h"
#include "tests/support/document_host.h"
#include "tests/support/services.h"

#include <benchmark/benchmark.h>

#include <string>

namespace jx {
namespace {

using bench::LargestNotebook;

LargestNotebook& notebook() {
    static LargestNotebook n;
    return n;
}

void BM_SaveLargestNotebook(benchmark::State& state) {
    LargestNotebook& n = notebook();
    for (auto _ : state)
        benchmark::DoNotOptimize(n.session.SaverX());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n.fileSize()));
    state.counters["file_MB"] = static_cast<double>(n.fileSize()) / 1e6;
}
BENCHMARK(BM_SaveLargestNotebook)->Unit(benchmark::kMillisecond);

// The same with the fsyncs that make a save safe against a crash: the disk's share.
void BM_SaveLargestNotebookSynced(benchmark::State& state) {
    LargestNotebook& n = notebook();
    n.session.setSyncOnSave(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(n.session.SaverX());
    n.session.setSyncOnSave(false);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n.fileSize()));
}
BENCHMARK(BM_SaveLargestNotebookSynced)->Unit(benchmark::kMillisecond)->Iterations(3);

// The notes in MiB; the second argument 1 with the fsyncs.
void BM_SaveNotebookWithLargeNotes(benchmark::State& state) {
    LargestNotebook n(static_cast<std::size_t>(state.range(0)) << 20);
    n.session.setSyncOnSave(state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(n.session.SaverX());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n.fileSize()));
    state.counters["file_MB"] = static_cast<double>(n.fileSize()) / 1e6;
}
BENCHMARK(BM_SaveNotebookWithLargeNotes)
    ->Args({20, 0})
    ->Args({20, 1})
    ->Args({64, 0})
    ->Args({64, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_LoadLargestNotebook(benchmark::State& state) {
    LargestNotebook& n = notebook();
    n.session.SaverX();
    n.session.closeAllFiles();
    for (auto _ : state) {
        Document document;
        RecordingDocumentHost host;
        ScriptedPrompter prompter;
        RunState run;
        run.DocumentPath() = n.run.DocumentPath();
        run.PasswordDigest() = n.run.PasswordDigest();
        DocumentSession session(document, run, host, {prompter, n.clock, n.random});
        benchmark::DoNotOptimize(session.LoadDocument());
        if (document.items.count() != kMaxItems || document.tree.count() != kMaxFolders)
            state.SkipWithError("the notebook did not load whole");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n.fileSize()));
}
BENCHMARK(BM_LoadLargestNotebook)->Unit(benchmark::kMillisecond);

// `reuse`: the buffer of the saves before, as every later save of a session has; otherwise
// a fresh one each time, as the first save after loading has.
void encodeLargestNotebook(benchmark::State& state, bool reuse) {
    LargestNotebook& n = notebook();
    const DocumentSettings settings;
    DocumentBuffer kept;
    std::size_t size = 0;
    for (auto _ : state) {
        DocumentBuffer fresh;
        const std::string_view bytes = encodeDocument(
            reuse ? kept : fresh, n.document.tree, n.document.items, n.document.notes.text(),
            settings, n.run.PasswordDigest(), {n.clock, n.random});
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_EncodeLargestNotebook(benchmark::State& state) {
    encodeLargestNotebook(state, false);
}
BENCHMARK(BM_EncodeLargestNotebook)->Unit(benchmark::kMillisecond);

void BM_EncodeLargestNotebookAgain(benchmark::State& state) {
    encodeLargestNotebook(state, true);
}
BENCHMARK(BM_EncodeLargestNotebookAgain)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace jx
