// DoReFresh on a full item store (65,535 items) for folders of 100, 10,000 and 65,535
// items: one pass over the store, the list model refilled, sorted, painted once. Beside it
// what a person sees: a click on a folder in the tree until its list is painted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

#include "base/keystore.h"
#include "bench/classic/mainwindow/bench_window.h"
#include "bench/classic/mainwindow/big_folder_window.h"
#include "classic/core/globaltexts.h"
#include "classic/mainwindow/foldertreemodel.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainwindow.h"
#include "classic/windowmodel/folderview.h"
#include "tests/support/services.h"
#include "tests/support/shell.h"

namespace {

using Window = jx::bench::BigFolderWindow;

void BM_DoReFresh(benchmark::State& state) {
    Window w(static_cast<int>(state.range(0)));
    jx::bench::FaultCount faults;
    faults.start();
    for (auto _ : state)
        w.main->DoReFresh();
    faults.stop();
    faults.report(state);
    state.counters["rows"] = w.main->itemListModel()->rowCount();
}
BENCHMARK(BM_DoReFresh)->Arg(100)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);

// Refreshes of the big folder, each after a step that is not timed.
void refreshesAfter(benchmark::State& state, Window& w, const std::function<void()>& step) {
    jx::bench::FaultCount faults;
    for (auto _ : state) {
        state.PauseTiming();
        step();
        state.ResumeTiming();
        faults.start();
        w.main->DoReFresh();
        faults.stop();
    }
    faults.report(state);
    state.counters["rows"] = w.main->itemListModel()->rowCount();
}

// The big folder shown after an empty one, as a person goes from folder to folder: each
// time it is built anew in a list that held nothing the moment before (the empty folder's
// refresh is not timed).
void BM_DoReFreshAfterEmpty(benchmark::State& state) {
    Window w(jx::kMaxItems);
    const int big = w.document.tree.find("ROOT\\SHOWN");
    const int empty = w.document.tree.find("ROOT\\EMPTY");
    refreshesAfter(state, w, [&w, big, empty] {
        w.main->selectNode(empty);
        w.main->DoReFresh();
        w.main->selectNode(big);
    });
}
BENCHMARK(BM_DoReFreshAfterEmpty)->Unit(benchmark::kMillisecond);

// The big folder refreshed after one of its items changed, as after an edit: a folder shown
// again while the store stands comes back without a search and a sort, and this is the
// refresh that does both (the change is not timed).
void BM_DoReFreshAfterChange(benchmark::State& state) {
    Window w(jx::kMaxItems);
    w.main->DoReFresh();
    int item = 1;
    refreshesAfter(state, w, [&w, &item] {
        w.document.items.set(item, w.document.items.at(item));
        item = item % jx::kMaxItems + 1;
    });
}
BENCHMARK(BM_DoReFreshAfterChange)->Unit(benchmark::kMillisecond);

// A click on the big folder in the tree until the list is painted, the empty folder clicked
// in between (not timed).
void BM_ClickFolderToListPainted(benchmark::State& state) {
    Window w(jx::kMaxItems);
    w.main->TRE->expandAll();
    jx::bench::BenchWindow::settle();
    const auto* model = w.main->folderTreeModel();
    const QModelIndex big = model->indexOfNode(w.document.tree.find("ROOT\\SHOWN"));
    const QModelIndex empty = model->indexOfNode(w.document.tree.find("ROOT\\EMPTY"));
    const auto click = [&w](const QModelIndex& index) {
        QTest::mouseClick(w.main->TRE->viewport(), Qt::LeftButton, {},
                          w.main->TRE->visualRect(index).center());
        jx::bench::BenchWindow::settle();
    };
    if (w.main->TRE->visualRect(big).isEmpty() || w.main->TRE->visualRect(empty).isEmpty()) {
        state.SkipWithError("the folders are not in sight in the tree");
        return;
    }
    jx::bench::FaultCount faults;
    for (auto _ : state) {
        state.PauseTiming();
        click(empty);
        state.ResumeTiming();
        faults.start();
        click(big);
        faults.stop();
    }
    faults.report(state);
    state.counters["rows"] = w.main->itemListModel()->rowCount();
    if (w.main->itemListModel()->rowCount() != jx::kMaxItems)
        state.SkipWithError("the click did not show the big folder");
}
BENCHMARK(BM_ClickFolderToListPainted)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The parts of a refresh on their own: the store pass and the archive totals.
void BM_FolderListing(benchmark::State& state) {
    Window w(static_cast<int>(state.range(0)));
    jx::FolderListing listing;
    jx::bench::FaultCount faults;
    faults.start();
    for (auto _ : state) {
        jx::buildFolderListingFrom(listing, w.document.items.texts(), "ROOT\\SHOWN", {});
        jx::sortListing(listing, 0);
        benchmark::DoNotOptimize(listing.rows.data());
    }
    faults.stop();
    faults.report(state);
}
BENCHMARK(BM_FolderListing)->Arg(100)->Arg(65535)->Unit(benchmark::kMillisecond);

void BM_ArchiveTotals(benchmark::State& state) {
    Window w(100);
    std::vector<std::string_view> keys;
    for (const auto& n : w.document.tree.nodes())
        keys.emplace_back(n.key);
    for (auto _ : state)
        benchmark::DoNotOptimize(jx::FolderStatusText("ROOT", 0, keys, w.document.items.texts()));
}
BENCHMARK(BM_ArchiveTotals)->Unit(benchmark::kMillisecond);

} // namespace
