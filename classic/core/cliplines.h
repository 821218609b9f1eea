#pragma once

// Clip lines: the format of the internal clip list and of export files (".jte"). A folder
// line is "0", two image characters and a folder caption path; an item line is "1" and an
// item text relative to the copied folder. Everything here plans; the window applies the
// plans to the tree and the item store, so a refused import changes nothing.

#include "classic/core/document_model.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

// The image number as two characters: code 48 + n / 16, then code 48 + n % 16.
std::string imageChars(int image);
int imageFromChars(char high, char low);

// Captions from the top node down to the folder, joined by "\"; empty for an unknown key.
std::string captionPath(std::span<const FolderNode> nodes, std::string_view key);

// The lines of a folder with its subtree (copy, cut and export). Nothing (nullopt) for a
// top-level folder that has neither subfolders nor items, or for an unknown key.
std::optional<std::vector<std::string>> folderClipLines(std::span<const FolderNode> nodes,
                                                        std::span<const std::string> store,
                                                        std::string_view folderKey);

// One item line per selected row: "1", a blank and the body. Positions are 1-based store
// positions in list order; positions no longer in the store are skipped.
std::vector<std::string> itemClipLines(std::span<const std::string> store,
                                       std::span<const std::size_t> positions);

// What a cut of a folder does after its lines are in the clip list.
struct CutPlan {
    // Item changes, last position first so that removals keep earlier positions valid.
    struct ItemChange {
        std::size_t position = 0; // 1-based
        bool remove = false;      // else: replace the text with newText
        std::string newText;
    };
    std::vector<ItemChange> items;
    std::vector<std::string> removeFolders; // keys, children before parents
};
CutPlan planFolderCut(std::span<const FolderNode> nodes, std::span<const std::string> store,
                      std::string_view folderKey, bool storeCutItemsInTrash);

// Where lines may be pasted or imported: the archive branch as asked, the collect folder
// with items only; nullopt elsewhere (the command then does nothing).
std::optional<bool> importItemsOnly(std::string_view destinationKey, bool itemsOnly);

struct ImportLimits {
    std::size_t maxFolders = 1024;
    std::size_t maxItems = 65535;
    int imageCount = 101;      // pictures of the main image list
    int defaultFolderIcon = 1; // default picture minus 1
};

struct ImportPlan {
    enum class Outcome { Ready, Refused, MaxReached };
    struct NewFolder {
        std::string parentKey, key, caption;
        int image = 0;
    };
    Outcome outcome = Outcome::Refused;
    std::vector<NewFolder> folders; // in line order, parents first
    std::vector<std::string> items; // new item texts, in line order
    std::size_t lineCount = 0;      // all lines read, for the progress figure
    std::size_t clipLineCount = 0;  // folder and item lines
};

// Checks every line before anything changes, then plans the new folders and items. The
// whole import is refused (no message) for a folder line where only items may go, a key or
// item text over its limit, a folder that exists or comes twice, a folder whose parent is
// neither the destination nor known, an empty path or path segment, a negative picture
// number, or an item line without a blank; over the folder or item limit it is MaxReached.
// `progress` gets the first-pass percentages (0 to 50) for imports of over 512 lines.
ImportPlan planImport(std::span<const std::string> lines, std::string_view destinationKey,
                      bool itemsOnly, std::span<const FolderNode> nodes, std::size_t storeCount,
                      const ImportLimits& limits, const std::function<void(int)>& progress = {});

// Second-pass percentage after `done` of `total` clip lines (50 to 100).
int importProgress(std::size_t done, std::size_t total, std::size_t lineCount);

// The lines of a text file: cut at CR LF, CR or LF; a final line break ends the last line.
std::vector<std::string> splitFileLines(std::string_view content);
// The folder and item lines of an export file (no other line counts for an import), read in
// pieces. Reading ends after the first line no export can hold: a folder line past
// `kMaxFolders`, an item line past `kMaxItems` (so the import meets its limit message), or a
// line longer than `kMaxItemLength` (kept cut one character past it, so the import refuses
// it). nullopt when the file cannot be read or is no regular file (never waited on).
std::optional<std::vector<std::string>> readExportLines(const std::string& path);
// An export file's content: every line followed by CR LF.
std::string clipFileContent(std::span<const std::string> lines);

} // namespace jx
