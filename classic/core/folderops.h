#pragma once

// Folder operations on the notebook model: the folder name rules, renaming with the re-keying
// of a whole subtree, copying and moving subtrees, the new and delete folder commands and the
// re-filing of lost items. Toolkit-free: every check is made before the first change, and the
// window shows what these return (the limit message, a question) and refreshes.

#include "classic/core/document_model.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace jx {

// ---- Names ---------------------------------------------------------------------------------

// The first character of a name: a letter, "{" to "~" or a code from 128 to 254.
bool folderNameStartAllowed(char c);
// Any later character: not "\", not code 127 or 255, not below 32.
bool folderNameCharAllowed(char c);
// The typed text without its trailing blanks, or nullopt when the name rules refuse it.
std::optional<std::string> folderName(std::string_view typed);

// ---- Key comparisons (both sides upper case) -----------------------------------------------

// `key` is `folderUpper` itself or lies below it, its letters compared in upper case.
bool keyInSubtreeUpper(std::string_view key, std::string_view folderUpper);
// The item text begins with `folderUpper` and a blank or a "\", compared in upper case.
bool itemInSubtreeUpper(std::string_view item, std::string_view folderUpper);

// ---- Rename (the tree's label edit) ---------------------------------------------------------

enum class RenameResult {
    Refused,     // the edit is cancelled: the node keeps its caption, nothing changes
    CaptionOnly, // a special folder, or the same key: only the caption changed
    Rekeyed,     // the folder, its subtree and their items carry the new key
};
// Applies the typed text to node `node`: name rules, new key, duplicate and length tests,
// then the re-keying. The re-created folder becomes the last child of its parent; the
// selection follows the node that was selected. `imageCount` is the size of the folder image
// list (for the open-folder images).
RenameResult renameFolder(Document& doc, int node, std::string_view typed, int imageCount);

// ---- Copy and move a subtree ------------------------------------------------------------------

enum class CopyResult { Refused, MaxReached, Done };
struct Limits {
    int maxFolders = kMaxFolders;
    int maxItems = kMaxItems;
    int imageCount = 42; // pictures of the folder image list
};
// `CopyNodes`(source, destination, move): the folder `source` with its subtree and items goes
// below `destination` (merging into a folder of the same name there). Refused: an empty or
// unknown key, source = destination, a move into the own subtree, a folder that is already
// a direct child of the destination, a key over 256 or an item over 65535 characters.
// A special folder keeps its own node when it is moved: only what it holds moves.
CopyResult copyNodes(Document& doc, std::string_view source, std::string_view destination,
                     bool move, const Limits& limits);

// ---- New folder ---------------------------------------------------------------------------

struct NewFolderResult {
    enum class Outcome { Nothing, MaxReached, Added } outcome = Outcome::Nothing;
    int node = 0; // the new node, selected
};
// Adds the default-named folder as the last child of the selected folder of ROOT's branch
// and selects it; the caller then starts the label edit. A default name that the name rules
// refuse is replaced by "New folder" in run.GlobalTexts for the rest of the run.
NewFolderResult newFolder(Document& doc, RunState& run, int imageCount);

// ---- Delete folder ------------------------------------------------------------------------

struct FolderContents {
    std::size_t folders = 0; // nodes below the folder, at any depth
    std::size_t items = 0;   // items of the folder and of every folder below it
};
FolderContents folderContents(const Document& doc, std::string_view key);
// The question before a folder with contents is deleted: `msgWork` holds "[MSGWork]" lines 2
// to 4 when the language file has that section (nullopt entries: lines it lacks).
std::string
deleteFolderQuestion(const std::array<std::string, 10>& globalTexts, FolderContents contents,
                     const std::optional<std::array<std::optional<std::string>, 3>>& msgWork);
// Removes the subtree of `key` (a special folder keeps its own node) and files its items into
// the trash by the removal rule judged on `currentFolderKey`; the items of TRASH itself go for
// good. When the selected node went, the last node is selected.
void removeFolder(Document& doc, std::string_view key, std::string_view currentFolderKey,
                  bool storeCutItemsInTrash);

// ---- Lost data ----------------------------------------------------------------------------

inline constexpr std::string_view kLostDataPrefix = "ROOT LostData: ";
// Files every item whose folder key (upper-cased) names no folder into ROOT, its whole old
// text after "ROOT LostData: ". An item that would grow past 65535 characters stays as it is.
// Returns the number of items re-filed.
std::size_t refileLostData(Document& doc);

} // namespace jx
