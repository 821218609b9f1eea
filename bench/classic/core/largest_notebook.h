#pragma once

// The largest notebook: 1,024 folders, 65,535 items of about 200 characters and a 64 KiB
// notes text (or as long as asked), in a scratch folder of its own, with a session over it
// that does not fsync.

#include "bench/classic/core/notebook_session.h"
#include "classic/core/scramble.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace jx::bench {

struct LargestNotebook : NotebookSession {
    std::string folder;

    explicit LargestNotebook(std::size_t notesBytes = 65536) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "jxbenchXXXXXX").string();
        folder = ::mkdtemp(tmpl.data());
        run.DocumentPath() = folder + "/largest.jtx";
        run.PasswordDigest() = passwordDigest("benchmark", clock, random);
        session.setSyncOnSave(false);
        session.NewDocument(false, true);
        // Sorted folders: the slower load.
        session.options().setMark(OptionSet::Behaviour, SortFoldersItems, true);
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
        std::string notes;
        notes.reserve(notesBytes);
        while (notes.size() < notesBytes - 64)
            notes += "A line of the notes pad, long enough to count.\r\n";
        document.notes.assign(std::move(notes));
    }
    ~LargestNotebook() {
        session.closeAllFiles();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::uint64_t fileSize() const { return std::filesystem::file_size(run.DocumentPath()); }
};

} // namespace jx::bench
