// The word search as a person meets it: the text in the search box, "go" pressed, until the
// result list is painted, over the largest store. The core search runs in the same binary
// (bench/classic/core/search_bench.cpp), so the window's own share shows in one run.

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>
#include <random>
#include <string>

#include "bench/classic/mainwindow/bench_window.h"
#include "classic/mainwindow/itemlistmodel.h"

namespace {

// 65,535 items of about 200 characters of made-up words in 1,000 folders, about 13 MB.
void fillStore(jx::Document& document) {
    std::mt19937 rng(7);
    const char* syllables[] = {"ka", "lo", "mi", "ne", "ru", "sa", "to", "vi", "ze", "po"};
    for (int f = 0; f < 1000; ++f)
        document.tree.add("ROOT", "ROOT\\FOLDER_" + std::to_string(f),
                          "Folder_" + std::to_string(f), 2);
    document.items.reserve(jx::kMaxItems);
    for (int i = 0; i < jx::kMaxItems; ++i) {
        std::string t = "ROOT\\FOLDER_" + std::to_string(i % 1000) + " ";
        while (t.size() < 200) {
            const int n = 2 + static_cast<int>(rng() % 4);
            for (int k = 0; k < n; ++k)
                t += syllables[rng() % 10];
            t += (rng() % 8 == 0) ? '|' : ' ';
        }
        document.items.append(std::move(t));
    }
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
