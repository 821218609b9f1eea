// The notebook reader on arbitrary bytes: no read past the end, no crash, and whatever it
// builds keeps the model's rules (six special folders first, limits held, parents first).

#include "classic/core/document_format.h"
#include "classic/core/document_session.h"
#include "tests/support/document_host.h"
#include "tests/support/services.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// One file in the temporary folder for the whole run, removed when the run ends; each input's
// own files go before the next input.
class ScratchFile {
public:
    ScratchFile() {
        std::string name = (std::filesystem::temp_directory_path() / "jxfuzzdocXXXXXX").string();
        const int fd = ::mkstemp(name.data());
        if (fd >= 0) {
            ::close(fd);
            path_ = std::move(name);
        }
    }
    ~ScratchFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const std::string& scratchFile() {
    static const ScratchFile file;
    return file.path();
}

void check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string noPassword(1, '\0');
    for (const std::string& digest : {noPassword, std::string("\x07pw\x81", 4)}) {
        const jx::DecodedDocument d = jx::decodeDocument(bytes, digest);
        check(d.folders.size() <= static_cast<std::size_t>(jx::kMaxFolders));
        check(d.items.size() <= static_cast<std::size_t>(jx::kMaxItems));
        for (const std::string& item : d.items)
            check(!item.empty() && item.size() <= jx::kMaxItemLength);
    }

    // The whole loading, tree building included, through a real file.
    const std::string& path = scratchFile();
    if (path.empty()) return 0;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    jx::Document document;
    jx::RunState run;
    jx::RecordingDocumentHost host;
    jx::ScriptedPrompter prompter;
    prompter.answers = {jx::AnswerNo}; // keep what a damaged file holds
    jx::FixedClock clock;
    jx::FixedRandom random({0.5});
    run.DocumentPath() = path;
    run.PasswordDigest() = noPassword;
    jx::DocumentSession session(document, run, host, {prompter, clock, random});
    // Sorted and unsorted folder lists.
    session.options().setMark(jx::OptionSet::Behaviour, jx::SortFoldersItems, size % 2 == 0);
    session.LoadDocument();
    session.closeAllFiles();
    // A damaged input leaves a copy of itself beside the file (the "No" of the damaged
    // question): it goes before the next input, or copies pile up and, past the last free
    // name, the next damaged input fails before it reaches what is fuzzed.
    ::unlink((path + ".damaged").c_str());

    const jx::FolderTree& tree = document.tree;
    if (!host.called("end")) {
        check(tree.count() >= jx::kSpecialFolderCount && tree.count() <= jx::kMaxFolders);
        for (int i = 1; i <= jx::kSpecialFolderCount; ++i)
            check(tree.node(i).key == jx::kSpecialFolders[static_cast<std::size_t>(i - 1)].key);
        for (int i = jx::kSpecialFolderCount + 1; i <= tree.count(); ++i) {
            const int parent = tree.parentOf(i);
            check(parent != 0 && parent < i && tree.node(i).key.size() <= jx::kMaxKeyLength);
        }
        check(document.items.count() <= jx::kMaxItems);
    }
    return 0;
}
