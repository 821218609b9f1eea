// Not a benchmark: one load of a notebook in a process of its own, for the fresh-process
// load benchmark, and the maker of the notebooks it and the real program are measured on.
//
//   notebook_probe make PATH [NOTES_MIB]   the largest notebook, no password, at PATH
//   notebook_probe whole PATH              the file read whole, then decoded from memory
//   notebook_probe pieces PATH             decoded from the file a piece at a time
//   notebook_probe session PATH            loaded into the model as the program loads it
//
// A load prints the peak resident memory of the process in KiB.

#include "bench/classic/core/largest_notebook.h"
#include "bench/peak_memory.h"
#include "classic/core/document_format.h"
#include "classic/core/startup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

int make(const std::string& path, std::size_t notesMiB) {
    jx::bench::LargestNotebook n(notesMiB == 0 ? 65536 : notesMiB << 20);
    n.run.PasswordDigest() = jx::NoPasswordMarker();
    if (!n.session.SaverX()) return 1;
    n.session.closeAllFiles();
    std::filesystem::copy_file(n.run.DocumentPath(), path,
                               std::filesystem::copy_options::overwrite_existing);
    return 0;
}

bool whole(const jx::DecodedDocument& d) {
    return !d.damaged && d.folders.size() == jx::kMaxFolders && d.items.size() == jx::kMaxItems;
}

int session(const std::string& path) {
    jx::Document document;
    jx::RunState run;
    jx::RecordingDocumentHost host;
    jx::ScriptedPrompter prompter;
    jx::SystemClock clock;
    jx::SystemRandom random;
    run.DocumentPath() = path;
    run.PasswordDigest() = jx::NoPasswordMarker();
    jx::DocumentSession s(document, run, host, {prompter, clock, random});
    if (s.LoadDocument()) return 1;
    return document.tree.count() == jx::kMaxFolders && document.items.count() == jx::kMaxItems ? 0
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
        std::fprintf(stderr, "usage: %s make|whole|pieces|session PATH [NOTES_MIB]\n", argv[0]);
        return 2;
    }
    const std::string_view mode = argv[1];
    const std::string path = argv[2];
    if (mode == "make") return make(path, argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 0);
    const int result = run(mode, path);
    std::printf("%ld\n", jx::bench::peakResidentKiB());
    return result;
}
