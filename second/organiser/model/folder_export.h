#pragma once

// The file a folder is exported to and imported from: a folder's subtree with its items, as
// 8-bit text lines a person can read. The first line names the format; then one line per
// folder ("F", tab, the clipboard entry) and one per item ("I", tab, its folder relative to
// the exported one, tab, its name, tab, its text). Tabs, line breaks and "%" inside a field
// are written as "%09", "%0A", "%0D" and "%25", so every record stays on one line.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "second/organiser/model/organiser_model.h"

namespace jx {

inline constexpr std::string_view FolderExportHeader = "JOTTERIX2 FOLDER 1";

// An item's name or text, or a folder's path, longer than this is no notebook's: an import
// stops at the first such field.
inline constexpr std::size_t MaxFieldLength2 = 65535;

// What a file may bring before reading it stops: by default the model's own limits; an
// import passes the room its notebook has left.
struct FolderExportLimits {
    std::size_t folders = MaxFolders2;
    std::size_t items = MaxItems2;
    std::size_t fieldLength = MaxFieldLength2;
};

std::string writeFolderExport(const OrganiserModel::FolderSnapshot& snapshot);

// Reads such a file piece by piece and holds no more of it than its records and one line:
// a line that passes a limit refuses the file at once, so the rest need not be read.
class FolderExportReader {
public:
    explicit FolderExportReader(FolderExportLimits limits = {});
    // The next piece of the file; false once the file is refused.
    bool feed(std::string_view piece);
    // After the last piece: nullopt when the file is not such a file, a line is damaged or
    // a limit was passed. Whether the folders form a tree is the model's check when the
    // snapshot is inserted.
    std::optional<OrganiserModel::FolderSnapshot> finish();

private:
    bool takeLine(std::string_view line);

    FolderExportLimits limits_;
    std::size_t maxLine_;
    std::string pending_; // the line read in part
    OrganiserModel::FolderSnapshot snapshot_;
    bool header_ = true;
    bool refused_ = false;
};

// The whole text at once, as FolderExportReader reads it.
std::optional<OrganiserModel::FolderSnapshot> readFolderExport(std::string_view text,
                                                               FolderExportLimits limits = {});

} // namespace jx
