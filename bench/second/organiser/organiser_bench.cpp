// The organiser's model at its limits: 32,767 items, and folder subtrees of thousands.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "second/organiser/model/organiser_model.h"

namespace {

using jx::OrganiserModel;

// A notebook of one folder with `items` items (grown by copy and paste).
OrganiserModel withItems(int items, std::string& key) {
    // The new folder's key goes back through `key`, and one item seeds the doubling below.
    OrganiserModel m;
    key = m.nodeKey(m.addFolder(1));
    m.addItem(key);
    // Each pass copies the first min(count, items − count) items and pastes them into the folder,
    // so the count doubles until a last pass tops it up exactly: for 32,767 it runs 1, 2, 4, …
    // 16,384, then copies 16,383.
    while (m.ItemCount() < items) {
        std::vector<int> all;
        for (int k = 0; k < std::min(m.ItemCount(), items - m.ItemCount()); ++k)
            all.push_back(k);
        m.copyItems(all);
        m.pasteItems(key);
    }
    return m;
}

// "Jotterix\New Folder" holding about `folders` folders (doubled by copy and move).
OrganiserModel withFolders(int folders) {
    OrganiserModel m;
    m.addFolder(1);
    const std::string x = "Jotterix\\New Folder";
    // Each pass copies the folder beside itself as "Jotterix\Y" and moves that copy into it, so
    // its subtree about doubles; the loop ends once twice the folder count less two passes
    // `folders`.
    while (2 * (m.FolderCount() - 2) <= folders) {
        std::string d = "Jotterix\\Y";
        m.TransferFolder(x, d, jx::TransferCopy);
        std::string into = x + "\\Y";
        m.TransferFolder(d, into, jx::TransferMove);
    }
    return m;
}

void BM_ListFolderOfAllItems(benchmark::State& state) {
    std::string key;
    // Built once, outside the timed loop; only the listing of the single folder is measured.
    const OrganiserModel m = withItems(jx::MaxItems2, key);
    for (auto _ : state)
        benchmark::DoNotOptimize(m.itemsOf(key));
}
BENCHMARK(BM_ListFolderOfAllItems)->Unit(benchmark::kMillisecond);

void BM_AddItemToFullFolder(benchmark::State& state) {
    std::string key;
    // One below the item limit, so each timed add fills the notebook and the untimed delete brings
    // it back.
    OrganiserModel m = withItems(jx::MaxItems2 - 1, key);
    for (auto _ : state) {
        const int k = m.addItem(key);
        state.PauseTiming();
        m.deleteItems({k});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddItemToFullFolder)->Unit(benchmark::kMillisecond);

void BM_MoveBigSubtreeToTrash(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh subtree per iteration, built with timing paused, since the delete and the
        // emptying of the trash use it up.
        state.PauseTiming();
        OrganiserModel m = withFolders(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        m.deleteFolder(m.findFolder("Jotterix\\New Folder"));
        m.emptyTrash();
    }
}
BENCHMARK(BM_MoveBigSubtreeToTrash)->Arg(4096)->Arg(16384)->Unit(benchmark::kMillisecond);

void BM_DeleteFromFullNotebook(benchmark::State& state) {
    std::string key;
    OrganiserModel m = withItems(jx::MaxItems2, key);
    for (auto _ : state) {
        // Every other position from 0, about half the items; the notebook is then rebuilt full
        // with timing paused.
        std::vector<int> half;
        for (int k = 0; k < m.ItemCount(); k += 2)
            half.push_back(k);
        m.deleteItems(half);
        state.PauseTiming();
        m = withItems(jx::MaxItems2, key);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteFromFullNotebook)->Unit(benchmark::kMillisecond);

} // namespace
