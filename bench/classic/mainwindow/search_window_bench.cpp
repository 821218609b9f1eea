// The word search as a person meets it: the text in the search box, "go" pressed, until the
// result list is painted, over the largest store. The core search runs in the same binary
// (bench/classic/core/search_bench.cpp), so the window's own share shows in one run.

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "bench/classic/core/search_store.h"
#include "bench/classic/mainwindow/bench_window.h"
#include "classic/mainwindow/itemlistmodel.h"

namespace {

// The search benchmarks' store, with its 1,000 folders in the tree.
void fillStore(jx::Document& document) {
    for (int f = 0; f < 1000; ++f)
        document.tree.add("ROOT", "ROOT\\FOLDER_" + std::to_string(f),
                          "Folder_" + std::to_string(f), 2);
    document.items.reserve(jx::kMaxItems);
    jx::bench::madeUpSearchStore(
        [&document](std::string t) { document.items.append(std::move(t)); });
}

void BM_GoToListPainted(benchmark::State& state, const char* text) {
    jx::bench::BenchWindow w;
    fillStore(w.document);
    if (!w.show()) {
        state.SkipWithError("the main window was not shown");
        return;
    }
    w.main->SXT->setText(QString::fromLatin1(text));
    jx::bench::BenchWindow::settle();
    jx::bench::FaultCount faults;
    for (auto _ : state) {
        faults.start();
        w.main->SXF->click();
        jx::bench::BenchWindow::settle();
        faults.stop();
    }
    faults.report(state);
    state.counters["rows"] = w.main->itemListModel()->rowCount();
    if (w.main->itemListModel()->rowCount() == 0) state.SkipWithError("the search found nothing");
}
BENCHMARK_CAPTURE(BM_GoToListPainted, one_word, "kalomi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GoToListPainted, three_words, "+kalo -zeze visa")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GoToListPainted, every_item, "folder")->Unit(benchmark::kMillisecond);

} // namespace
