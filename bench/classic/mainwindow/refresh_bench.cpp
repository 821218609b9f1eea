// DoReFresh on a full item store (65,535 items) for folders of 100, 10,000 and 65,535
// items: one pass over the store, the list model refilled, sorted, painted once.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "classic/core/globaltexts.h"
#include "classic/mainwindow/folderview.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainwindow.h"
#include "tests/support/services.h"

namespace {

struct Window {
    jx::Document document;
    jx::RunState run;
    jx::ScriptedPrompter prompter;
    jx::FixedClock clock;
    jx::FixedRandom random{{0.0}};
    std::unique_ptr<jx::MAIN> main;

    explicit Window(int folderItems) {
        run.PasswordDigest() = jx::NoPasswordMarker();
        jx::MainWindowServices services{document, run, prompter, clock, random};
        main = std::make_unique<jx::MAIN>(std::move(services));
        // The option store with the options of a new document, as loading leaves it.
        main->session().NewDocument(false, true);
        run.MaxFolders = jx::kMaxFolders;
        run.MaxItems = jx::kMaxItems;
        main->ProgressMinItems = 512;
        main->ProgressInterval = 64;
        document.tree.add("ROOT", "ROOT\\SHOWN", "Shown", 2);
        document.tree.add("ROOT", "ROOT\\OTHER", "Other", 2);
        document.items.reserve(jx::kMaxItems);
        for (int i = 0; i < jx::kMaxItems; ++i) {
            const bool shown = i < folderItems;
            // Descending numbers, so that the sort has work to do.
            document.items.append(std::string(shown ? "ROOT\\SHOWN" : "ROOT\\OTHER") + " item " +
                                  std::to_string(jx::kMaxItems - i) + "|second line|third line");
        }
        main->resize(1024, 768);
        main->show();
        main->selectNode(document.tree.find("ROOT\\SHOWN"));
        QApplication::processEvents();
    }
};

void BM_DoReFresh(benchmark::State& state) {
    Window w(static_cast<int>(state.range(0)));
    for (auto _ : state)
        w.main->DoReFresh();
    state.counters["rows"] = w.main->itemListModel()->rowCount();
}
BENCHMARK(BM_DoReFresh)->Arg(100)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The parts of a refresh on their own: the store pass and the archive totals.
void BM_FolderListing(benchmark::State& state) {
    Window w(static_cast<int>(state.range(0)));
    jx::FolderListing listing;
    for (auto _ : state) {
        jx::buildFolderListingFrom(listing, w.document.items.texts(), "ROOT\\SHOWN", {});
        jx::sortListing(listing, 0);
        benchmark::DoNotOptimize(listing.rows.data());
    }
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
