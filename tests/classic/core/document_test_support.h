#pragma once

// Shared pieces of the notebook tests: a scratch folder, a file-size limit (from
// tests/support/files.h), file permissions that hold for root too (tests/support/permissions.h)
// and a notebook that uses every part of the file (the session rig is in
// tests/support/notebook.h).

#include "classic/core/document_session.h"
#include "classic/core/lang.h"
#include "classic/core/scramble.h"
#include "classic/core/startup.h"
#include "tests/support/files.h"
#include "tests/support/notebook.h"
#include "tests/support/permissions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace jx::test {

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ScratchDir {
public:
    ScratchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "jxdocXXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
    }
    ~ScratchDir() {
        if (const char* seeds = std::getenv("JX_SEED_DIR")) keepNotebooks(seeds);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
    const std::string& path() const { return path_; }

private:
    // The small notebooks a test leaves, named after the test, become seeds of the notebook
    // fuzz target: JX_SEED_DIR=fuzz/classic/core/document_file_seeds on the notebook tests.
    void keepNotebooks(const std::string& seeds) const {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(path_, ec)) {
            if (e.path().extension() != ".jtx" || !e.is_regular_file(ec) || e.is_symlink(ec) ||
                e.file_size(ec) > 8192)
                continue;
            const std::string name =
                std::string(test ? test->name() : "notebook") + "_" + e.path().stem().string();
            std::filesystem::copy_file(e.path(), std::filesystem::path(seeds) / name,
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
    }

    std::string path_;
};

// Folder node by key, failing the test when it is missing.
// `head` followed by `padding` bytes of `filler` that are made only when read: a file of
// gigabytes that costs nothing unless a reader takes it whole.
class PaddedSource : public ByteSource {
public:
    PaddedSource(std::string head, std::uint64_t padding, char filler = 'x')
        : head_(std::move(head)), padding_(padding), filler_(filler) {}
    std::uint64_t size() const override { return head_.size() + padding_; }
    bool read(std::uint64_t offset, std::size_t count, std::string& out) override {
        if (offset > size() || count > size() - offset) return false;
        out.assign(count, filler_);
        if (offset < head_.size())
            head_.copy(out.data(), std::min<std::size_t>(count, head_.size() - offset), offset);
        return true;
    }

private:
    std::string head_;
    std::uint64_t padding_;
    char filler_;
};

// Lengthens the file at `path` by `bytes` without writing them (a sparse file).
inline void extendFile(const std::string& path, std::uint64_t bytes) {
    const auto size = std::filesystem::file_size(path);
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size + bytes)), 0);
}

inline const FolderNode& nodeOf(const Document& d, std::string_view key) {
    const int i = d.tree.find(key);
    EXPECT_NE(i, 0) << key;
    static const FolderNode none;
    return i == 0 ? none : d.tree.node(i);
}

// A notebook with nested folders, items, notes, options and reminder settings.
inline void fillNotebook(SessionRig& rig) {
    rig.session.NewDocument(false, true);
    FolderTree& t = rig.document.tree;
    t.add("ROOT", "ROOT\\LETTERS", "Letters", 2, SelectedImageFor(2, 42));
    t.add("ROOT\\LETTERS", "ROOT\\LETTERS\\OLD_ONES", "Old ones", 12, SelectedImageFor(12, 42));
    t.add("ROOT", "ROOT\\B\xc4UME", "B\xe4ume", 22);
    t.setCaption(5, "My collection");
    ItemStore& s = rig.document.items;
    s.append("ROOT\\LETTERS Dear Ann|how are you?|Bob");
    s.append("ROOT\\LETTERS\\OLD_ONES $From|Date");
    s.append("SCHEDULER 2026-12-24|18:00|Presents");
    s.append("TRASH thrown away");
    s.append("GONE\\FOLDER an item no folder claims");
    s.append("ROOT \xe9t\xe9 \x80 \xfe");
    rig.document.notes.assign("first line\r\nsecond | with bar\r\n");
    rig.document.SplitterPosition = {10, 250};
    rig.run.ReminderSoundFile = "/home/ann/sounds/bell.wav";
    rig.run.DefaultFolderIcon = 11;
    rig.options().setReminders(true);
    rig.options().setSound(true);
    setOptionMarks(rig.options(), OptionSet::Layout,
                   {true, false, true, false, true, false, true, false});
    setOptionMarks(rig.options(), OptionSet::Behaviour,
                   {false, false, true, true, false, true, true, false});
}

} // namespace jx::test
