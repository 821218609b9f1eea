// Not a benchmark: one load of a notebook in a process of its own, for the fresh-process
// load benchmark, and the maker of the notebooks it and the real program are measured on.
//
//   notebook_probe make PATH [NOTES_MIB]   the largest notebook, no password, at PATH
//   notebook_probe make-one-folder PATH [N] the same, its items all in one folder, the
//                                           folder beside it empty, the tree open on both;
//                                           only the first N items when given
//   notebook_probe make-spread PATH         the largest notebook's tree with the made-up
//                                           items of the one-folder notebook spread over
//                                           all its folders in turn
//   notebook_probe whole PATH              the file read whole, then decoded from memory
//   notebook_probe pieces PATH             decoded from the file a piece at a time
//   notebook_probe session PATH            loaded into the model as the program loads it
//
// A load prints the peak resident memory of the process in KiB.

#include "bench/classic/core/largest_notebook.h"
#include "bench/classic/core/search_store.h"
#include "bench/peak_memory.h"
#include "classic/core/document_format.h"
#include "classic/core/startup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace {

// Saves the notebook and copies its file to path.
int save(jx::bench::LargestNotebook& n, const std::string& path) {
    if (!n.session.SaverX()) return 1;
    n.session.closeAllFiles();
    std::filesystem::copy_file(n.run.DocumentPath(), path,
                               std::filesystem::copy_options::overwrite_existing);
    return 0;
}

// The notebook's items made anew from the made-up ones, at most `items`, item i in the folder
// keyOf(i); every 993rd holds the word "zebra", which no other item holds.
void fillMadeUp(jx::bench::LargestNotebook& n, int items,
                const std::function<std::string(int)>& keyOf) {
    n.document.items.clear();
    int i = 0;
    jx::bench::madeUpSearchStore([&](std::string text) {
        if (i >= items) return;
        const std::string key = keyOf(i);
        text.replace(0, text.find(' '), key);
        if (i % 993 == 0) text.insert(key.size() + 1, "zebra ");
        n.document.items.append(std::move(text));
        ++i;
    });
}

int make(const std::string& path, std::size_t notesMiB) {
    jx::bench::LargestNotebook n(notesMiB == 0 ? 65536 : notesMiB << 20);
    n.run.PasswordDigest() = jx::NoPasswordMarker();
    return save(n, path);
}

// The largest folder a notebook can hold, as a person's list of made-up notes: 65,535 items
// of about 200 characters in a few lines each in "Folder number 0", where a click shows them
// all; "Folder number 1" is empty. 66 of the items hold the word "zebra", which no other
// item holds: a one-word search with a result of a size people meet.
int makeOneFolder(const std::string& path, int items) {
    jx::bench::LargestNotebook n;
    n.run.PasswordDigest() = jx::NoPasswordMarker();
    jx::FolderTree& tree = n.document.tree;
    int big = 0;
    for (int f = 1; f <= tree.count() && big == 0; ++f)
        big = tree.node(f).caption == "Folder number 0" ? f : 0;
    if (big == 0) return 1;
    const std::string key = tree.node(big).key;
    tree.setExpanded(1, true);
    fillMadeUp(n, items, [&key](int) { return key; });
    return save(n, path);
}

// The items of makeOneFolder, "zebra" in the same 66, each in the next folder of the tree in
// turn: a search finds its hits all over the notebook, as a person's notebook holds them.
int makeSpread(const std::string& path) {
    jx::bench::LargestNotebook n;
    n.run.PasswordDigest() = jx::NoPasswordMarker();
    const jx::FolderTree& tree = n.document.tree;
    fillMadeUp(n, jx::kMaxItems, [&tree](int i) { return tree.node(1 + i % tree.count()).key; });
    return save(n, path);
}

bool whole(const jx::DecodedDocument& d) {
    return !d.damaged && d.folders.size() == jx::kMaxFolders && d.items.size() == jx::kMaxItems;
}

int session(const std::string& path) {
    jx::bench::NotebookSession n;
    n.run.DocumentPath() = path;
    n.run.PasswordDigest() = jx::NoPasswordMarker();
    if (n.session.LoadDocument()) return 1;
    return n.document.tree.count() == jx::kMaxFolders && n.document.items.count() == jx::kMaxItems
               ? 0
               : 1;
}

int run(std::string_view mode, const std::string& path) {
    if (mode == "whole") {
        std::string file;
        if (!jx::readWholeFile(path, file)) return 1;
        return whole(jx::decodeDocument(file, jx::NoPasswordMarker())) ? 0 : 1;
    }
    if (mode == "pieces") {
        jx::FileByteSource source(path);
        return whole(jx::decodeDocument(source, jx::NoPasswordMarker())) ? 0 : 1;
    }
    if (mode == "session") return session(path);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(
            stderr,
            "usage: %s make|make-one-folder|make-spread|whole|pieces|session PATH [NOTES_MIB]\n",
            argv[0]);
        return 2;
    }
    const std::string_view mode = argv[1];
    const std::string path = argv[2];
    if (mode == "make") return make(path, argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 0);
    if (mode == "make-one-folder")
        return makeOneFolder(path, argc > 3 ? std::atoi(argv[3]) : jx::kMaxItems);
    if (mode == "make-spread") return makeSpread(path);
    const int result = run(mode, path);
    std::printf("%ld\n", jx::bench::peakResidentKiB());
    return result;
}
