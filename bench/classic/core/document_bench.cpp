// Save and load of the largest notebook: 1,024 folders, 65,535 items of about 200
// characters and a 64 KiB notes text.

#include "classic/core/document_session.h"
#include "classic/core/scramble.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace jx {
namespace {

struct LargestNotebook {
    Document document;
    RunState run;
    RecordingDocumentHost host;
    ScriptedPrompter prompter;
    SystemClock clock;
    SystemRandom random;
    DocumentSession session{document, run, host, {prompter, clock, random}};
    std::string folder;

    LargestNotebook() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "jxbenchXXXXXX").string();
        folder = ::mkdtemp(tmpl.data());
        run.DocumentPath() = folder + "/largest.jtx";
        run.PasswordDigest() = passwordDigest("benchmark", clock, random);
        session.setSyncOnSave(false);
        session.NewDocument(false, true);
        host.behaviour[1] = true; // sorted folders: the slower load
        FolderTree& tree = document.tree;
        // 1,018 ordinary folders, three levels deep.
        for (int i = 0; tree.count() < kMaxFolders; ++i) {
            const int parent = i < 18 ? 1 : 7 + (i - 18) / 60;
            const std::string& parentKey = tree.node(parent).key;
            const std::string caption = "Folder number " + std::to_string(i);
            tree.add(parentKey, parentKey + "\\" + keySegment(caption), caption, 2);
        }
        const std::string body(180, 'w');
        for (int i = 0; i < kMaxItems; ++i) {
            const std::string& key = tree.node(1 + i % tree.count()).key;
            document.items.append(key + " " + std::to_string(i) + " " +
                                  body.substr(0, 200 - key.size()));
        }
        document.notes.reserve(65536);
        while (document.notes.size() < 65536 - 64)
            document.notes += "A line of the notes pad, long enough to count.\r\n";
    }
    ~LargestNotebook() {
        session.closeAllFiles();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::uint64_t fileSize() const { return std::filesystem::file_size(run.DocumentPath()); }
};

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

void BM_EncodeLargestNotebook(benchmark::State& state) {
    LargestNotebook& n = notebook();
    const DocumentSettings settings;
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes =
            encodeDocument(n.document.tree, n.document.items, n.document.notes, settings,
                           n.run.PasswordDigest(), {n.clock, n.random});
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_EncodeLargestNotebook)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace jx
