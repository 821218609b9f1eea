// Save and load of the largest notebook the earlier builds' file holds: 1,024 folders with
// caption paths of about 250 characters and 65,535 items filling their 1,024-character
// records, and a 64 KiB notes text (about 67 MB).

#include "base/text.h"
#include "classic/core/earlier_format.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace jx {
namespace {

// One set of rules for every save, load and decode below, so each reads exactly what the others
// wrote.
constexpr EarlierFormatRules kRules{true, true};

// Built once in a scratch folder under the temporary directory, which the destructor removes with
// everything in it.
struct LargestEarlierNotebook {
    FolderTree tree;
    ItemStore items;
    std::string notes;
    EarlierHeader header{earlierPasswordField("benchmark"), {true, true, true, true, false}};
    std::string folder;
    std::string path;

    LargestEarlierNotebook() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "jxbenchXXXXXX").string();
        folder = ::mkdtemp(tmpl.data());
        path = folder + "/largest.jtx";
        // 32 top-level folders of 100 characters, each with 31 subfolders of 150.
        for (int top = 0; top < 32; ++top) {
            const std::string caption = "Top " + std::to_string(top) + std::string(96, 't');
            // A folder's key is its caption upper-cased; a subfolder's key is its parent's key, a
            // backslash and its own upper-cased caption, so keys reach about 255 characters.
            const std::string key = upperCase(caption);
            tree.add("", key, caption, 2);
            for (int sub = 0; sub < 31; ++sub) {
                const std::string name = "Sub " + std::to_string(sub) + std::string(146, 's');
                tree.add(key, key + "\\" + upperCase(name), name, 2);
            }
        }
        for (int i = 0; i < kMaxItems; ++i) {
            // Items go round the folders in turn, node 1 to the last: with 1,024 folders, item 0
            // and item 1,024 both land in node 1.
            const int node = 1 + i % tree.count();
            std::string text = upperCase(tree.fullPath(node)) + " " + std::to_string(i) + " ";
            // Pads with 'w' or cuts, so every item fills the earlier format's record exactly.
            text.resize(kEarlierItemRecord, 'w');
            items.append(std::move(text));
        }
        // Each line is 48 bytes, so the loop stops after 1,364 lines at exactly 65,472 bytes.
        while (notes.size() < 65536 - 64)
            notes += "A line of the notes pad, long enough to count.\r\n";
    }
    ~LargestEarlierNotebook() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Each save gets a lock object of its own, so the repeated saves of a loop share none.
    bool save(const SaveFileOptions& options) {
        DocumentFileLock lock;
        return saveEarlierDocument(path, tree, items, notes, header, kRules, lock, options);
    }
    std::uint64_t fileSize() const { return std::filesystem::file_size(path); }
};

// Built at first use and shared by every benchmark below; its folder goes when the program ends.
LargestEarlierNotebook& notebook() {
    static LargestEarlierNotebook n;
    return n;
}

void BM_SaveLargestEarlierNotebook(benchmark::State& state) {
    LargestEarlierNotebook& n = notebook();
    for (auto _ : state)
        if (!n.save({.sync = false})) state.SkipWithError("the save failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n.fileSize()));
    state.counters["file_MB"] = static_cast<double>(n.fileSize()) / 1e6;
}
BENCHMARK(BM_SaveLargestEarlierNotebook)->Unit(benchmark::kMillisecond);

// The same with the fsyncs that make a save safe against a crash: the disk's share.
void BM_SaveLargestEarlierNotebookSynced(benchmark::State& state) {
    LargestEarlierNotebook& n = notebook();
    for (auto _ : state)
        if (!n.save({.sync = true})) state.SkipWithError("the save failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n.fileSize()));
}
BENCHMARK(BM_SaveLargestEarlierNotebookSynced)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading the file and filling the tree and the item store, as the main window's loading does.
void BM_LoadLargestEarlierNotebook(benchmark::State& state) {
    LargestEarlierNotebook& n = notebook();
    // Writes the file first, so the load finds it even when this benchmark runs without the save
    // benchmarks before it.
    n.save({.sync = false});
    for (auto _ : state) {
        EarlierDecoded d = loadEarlierDocument(n.path, kRules);
        FolderTree tree;
        ItemStore items;
        // Folders come back from their saved paths with the same 2 the tree was built with.
        addEarlierFolders(tree, d.folderPaths, 2);
        // Reserving for all 65,535 items keeps the store from regrowing inside the timed loop.
        items.reserve(d.items.size());
        for (std::string& item : d.items)
            items.append(std::move(item));
        if (tree.count() != kMaxFolders || items.count() != kMaxItems)
            state.SkipWithError("the notebook did not load whole");
        benchmark::DoNotOptimize(items.texts().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n.fileSize()));
}
BENCHMARK(BM_LoadLargestEarlierNotebook)->Unit(benchmark::kMillisecond);

// The reading alone, from bytes in memory.
void BM_DecodeLargestEarlierNotebook(benchmark::State& state) {
    LargestEarlierNotebook& n = notebook();
    // Encoded once outside the loop, so only the decoding is timed and no file is touched.
    const std::string bytes = encodeEarlierDocument(n.tree, n.items, n.notes, n.header, kRules);
    for (auto _ : state) {
        const EarlierDecoded d = decodeEarlierDocument(bytes, kRules);
        benchmark::DoNotOptimize(d.items.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeLargestEarlierNotebook)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace jx
