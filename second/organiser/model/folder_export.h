#pragma once

// The file a folder is exported to and imported from: a folder's subtree with its items, as
// 8-bit text lines a person can read. The first line names the format; then one line per
// folder ("F", tab, the clipboard entry) and one per item ("I", tab, its folder relative to
// the exported one, tab, its name, tab, its text). Tabs, line breaks and "%" inside a field
// are written as "%09", "%0A", "%0D" and "%25", so every record stays on one line.

#include <optional>
#include <string>
#include <string_view>

#include "second/organiser/model/organiser_model.h"

namespace jx {

inline constexpr std::string_view FolderExportHeader = "JOTTERIX2 FOLDER 1";

std::string writeFolderExport(const OrganiserModel::FolderSnapshot& snapshot);

// nullopt when the text is not such a file or a line is damaged. Whether the folders form a
// tree is the model's check when the snapshot is inserted.
std::optional<OrganiserModel::FolderSnapshot> readFolderExport(std::string_view text);

} // namespace jx
