// Renaming and moving a folder whose subtree holds 1,000 folders and 60,000 items, in a
// notebook at the folder limit.

#include "classic/core/folderops.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kImages = 42;

// ROOT\BIG and 999 folders below it (40 children with 24 grandchildren each, cut to fit),
// 60,000 items spread over them, and a sibling folder with 5,000 items of its own.
jx::Document bigNotebook() {
    jx::Document doc;
    for (const auto& s : jx::kSpecialFolders)
        doc.tree.add("", std::string(s.key), std::string(s.defaultCaption), s.image);
    doc.tree.add("ROOT", "ROOT\\BIG", "Big", 2);
    doc.tree.add("ROOT", "ROOT\\OTHER", "Other", 2);
    std::vector<std::string> folders;
    // Each child is pushed before its 24 grandchildren, 40 × 25 = 1,000 keys in all.
    for (int c = 0; c < 40; ++c) {
        const std::string child = "ROOT\\BIG\\CHILD_" + std::to_string(c);
        doc.tree.add("ROOT\\BIG", child, "Child " + std::to_string(c), 2);
        folders.push_back(child);
        for (int g = 0; g < 24; ++g) {
            const std::string grand = child + "\\GRAND_" + std::to_string(g);
            doc.tree.add(child, grand, "Grand " + std::to_string(g), 2);
            folders.push_back(grand);
        }
    }
    // Cutting to 999 drops the last key, CHILD_39\GRAND_23, from the item targets; ROOT\BIG takes
    // its place as the 1,000th.
    folders.resize(1000 - 1);
    folders.push_back("ROOT\\BIG");
    doc.items.reserve(65535);
    // Round-robin over the 1,000 keys gives each 60 items: item 999 goes to ROOT\BIG, item 1,000
    // to CHILD_0 again.
    for (int i = 0; i < 60000; ++i)
        doc.items.append(folders[static_cast<std::size_t>(i) % folders.size()] +
                         " An item body of ordinary length|with a second line " +
                         std::to_string(i));
    // A further 5,000 items outside the big subtree bring the notebook to 65,000 items.
    for (int i = 0; i < 5000; ++i)
        doc.items.append("ROOT\\OTHER elsewhere " + std::to_string(i));
    // The big folder is the selected one when each operation starts.
    doc.tree.select(doc.tree.find("ROOT\\BIG"));
    return doc;
}

void BM_RenameBigFolder(benchmark::State& state) {
    const jx::Document original = bigNotebook();
    for (auto _ : state) {
        state.PauseTiming();
        // The copy is made with the clock paused, so every iteration starts from the same
        // untouched notebook and only the operation is timed.
        jx::Document doc = original;
        state.ResumeTiming();
        const auto r = jx::renameFolder(doc, doc.tree.find("ROOT\\BIG"), "Renamed big", kImages);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RenameBigFolder)->Unit(benchmark::kMillisecond);

void BM_MoveBigFolder(benchmark::State& state) {
    const jx::Document original = bigNotebook();
    const jx::Limits limits{jx::kMaxFolders, jx::kMaxItems, kImages};
    for (auto _ : state) {
        state.PauseTiming();
        jx::Document doc = original;
        state.ResumeTiming();
        // Takes BIG with its 1,000 folders and 60,000 items to ROOT\OTHER, within the notebook's
        // folder, item and image limits.
        const auto r = jx::copyNodes(doc, "ROOT\\BIG", "ROOT\\OTHER", true, limits);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_MoveBigFolder)->Unit(benchmark::kMillisecond);

} // namespace
