#pragma once

// Item operations on the notebook model: removal into the trash or for good, filing selected
// items into another folder, collecting them, and the texts of the item editor. Rows of the
// item list come in as 1-based store positions, in list order. Toolkit-free.

#include "classic/core/document_model.h"
#include "classic/core/folderops.h"
#include "classic/core/procedure_modes.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

class Prompter;

// ---- The trash -----------------------------------------------------------------------------

// The text an item gets in the trash: "TRASH" and everything from its first blank on; a
// text without a blank becomes "TRASH " and the whole text.
std::string trashText(std::string_view item);
// The removal rule for the marked items, judged on the shown folder: outside the trash they
// go into it; inside it they go for good, or stay when cut items are kept in the trash.
void applyTrashRule(ItemStore& store, const std::vector<char>& marks,
                    std::string_view currentFolderKey, bool storeCutItemsInTrash);

// ---- ClearItems ----------------------------------------------------------------------------

// The rows `ClearItems`(mode) takes: every row for All and AllForGood, the selected ones
// otherwise. Empty: nothing happens (no rows, or no selection where one is needed).
std::vector<int> clearItemsRows(ClearMode mode, std::span<const int> allRows,
                                std::span<const int> selectedRows);
// "[MSGWork]" line 5, or "Warning|Really remove?".
std::string clearItemsQuestion();
// Removes the items at `positions` (store positions; out-of-range ones are ignored): for good
// in the ForGood modes, by the trash rule otherwise.
void clearItemsAt(ItemStore& store, std::span<const int> positions, ClearMode mode,
                  std::string_view currentFolderKey, bool storeCutItemsInTrash);
// The whole procedure: rows, the question (every mode but SelectedUnasked, Yes and No with
// the stop icon)
// and the removal. False when nothing happened (no rows, no selection, not Yes).
bool ClearItems(Document& doc, std::string_view currentFolderKey, ClearMode mode,
                std::span<const int> allRows, std::span<const int> selectedRows,
                bool storeCutItemsInTrash, Prompter& prompter);

// ---- CopyNotes and Collect -----------------------------------------------------------------

// `CopyNotes`(destination, move): the selected items filed into `destination` (upper-cased),
// each keeping its body; a copy is appended at the end of the store. Refused when the
// destination is the current folder (compared exactly) or a text would exceed 65535.
CopyResult copyNotes(Document& doc, std::string_view currentFolderKey, std::string_view destination,
                     bool move, std::span<const int> selectedRows, int maxItems);

enum class CollectItemsResult { Nothing, TooLong, MaxReached, Done };
// Copies of the selected items into COLLECT ("COLLECT " and the body) at the end of the store.
// Nothing in COLLECT itself; refused as a whole for a text over 65535 or the item limit.
CollectItemsResult collectItems(Document& doc, std::string_view currentFolderKey,
                                std::span<const int> selectedRows, int maxItems);

// ---- The item editor -----------------------------------------------------------------------

// What the editor shows for an item body: the lines (CR LF after each) and whether it is a
// column-title item (its "$" moves into the check box).
struct EditorText {
    std::string text;
    bool columnHeader = false;
};
EditorText editorTextForBody(std::string_view body);
// The body for the edited text (lines joined by CR LF or LF): refused (nullopt) for a typed
// "|", a character 255, 127 or below 32 other than a line break; trailing empty lines go;
// "$" in front for a column-title item.
std::optional<std::string> editorBody(std::string_view edited, bool columnHeader);
// A new item of the folder: the folder key upper-cased, a blank, the body as typed; nullopt
// over 65535 characters.
std::optional<std::string> newItemText(std::string_view folderKey, std::string_view body);
// The item with a new body under its own folder key (upper-cased); an item without a blank
// has no key of its own and is filed into ROOT. nullopt over 65535 characters.
std::optional<std::string> updatedItemText(std::string_view item, std::string_view body);

} // namespace jx
