/*
 * Applies item-list actions to the item store through 1-based positions. Removal turns the
 * positions into one mark per store slot. Moving rewrites texts in place through (position, text)
 * pairs, and copying appends new texts. An item is its folder key, a blank and its body, and
 * re-filing swaps in the new key upper-cased while keeping the body. Copy and collect build every
 * new text and test the item limit before the store changes, so a refusal leaves it untouched. The
 * editor helpers convert between the stored "|" separators and real line breaks.
 */
#include "classic/core/itemops.h"

#include "base/text.h"
#include "classic/core/lang.h"
#include "classic/core/message.h"

namespace jx {

namespace {

bool validPosition(const ItemStore& store, int position) {
    return position >= 1 && position <= store.count();
}

std::string refiled(std::string_view key, std::string_view item) {
    const std::string_view body = itemBody(item);
    // Key upper-cased, one blank, then the body as itemBody gives it.
    std::string text = upperCase(key);
    text.reserve(text.size() + 1 + body.size());
    text += ' ';
    text.append(body);
    return text;
}

} // namespace

// ---- The trash -----------------------------------------------------------------------------

std::string trashText(std::string_view item) {
    // The text from the first blank on is kept with that blank: "WORK note" becomes "TRASH note",
    // and "note" becomes "TRASH note" as well.
    const auto blank = item.find(' ');
    std::string text = "TRASH";
    if (blank == std::string_view::npos) {
        text += ' ';
        text.append(item);
    } else {
        text.append(item.substr(blank));
    }
    return text;
}

void applyTrashRule(ItemStore& store, const std::vector<char>& marks,
                    std::string_view currentFolderKey, bool storeCutItemsInTrash) {
    // Compared exactly, so a lower-case "trash" counts as another folder and its items are renamed
    // into TRASH.
    if (currentFolderKey == "TRASH") {
        if (!storeCutItemsInTrash) store.removeMarked(marks);
        return;
    }
    std::vector<std::pair<int, std::string>> changes;
    // A position past the end of `marks` counts as unmarked; mark i-1 belongs to store position i.
    for (int i = 1; i <= store.count(); ++i)
        if (static_cast<std::size_t>(i - 1) < marks.size() && marks[i - 1] != 0)
            changes.emplace_back(i, trashText(store.at(i)));
    store.setEach(changes);
}

// ---- ClearItems ----------------------------------------------------------------------------

std::vector<int> clearItemsRows(ClearMode mode, std::span<const int> allRows,
                                std::span<const int> selectedRows) {
    // No rows at all means nothing to do, even when a selection was passed.
    if (allRows.empty()) return {};
    if (mode == ClearMode::All || mode == ClearMode::AllForGood)
        return {allRows.begin(), allRows.end()};
    return {selectedRows.begin(), selectedRows.end()};
}

std::string clearItemsQuestion() {
    return LangLine("[MSGWork]", 5, "Warning|Really remove?");
}

void clearItemsAt(ItemStore& store, std::span<const int> positions, ClearMode mode,
                  std::string_view currentFolderKey, bool storeCutItemsInTrash) {
    // One mark per store slot; a position given twice is marked once, and an out-of-range one is
    // dropped.
    std::vector<char> marks(static_cast<std::size_t>(store.count()), 0);
    for (int p : positions)
        if (validPosition(store, p)) marks[static_cast<std::size_t>(p - 1)] = 1;
    if (mode == ClearMode::SelectedForGood || mode == ClearMode::AllForGood)
        store.removeMarked(marks);
    else
        applyTrashRule(store, marks, currentFolderKey, storeCutItemsInTrash);
}

bool ClearItems(Document& doc, std::string_view currentFolderKey, ClearMode mode,
                std::span<const int> allRows, std::span<const int> selectedRows,
                bool storeCutItemsInTrash, Prompter& prompter) {
    const std::vector<int> rows = clearItemsRows(mode, allRows, selectedRows);
    if (rows.empty()) return false;
    // Any answer other than Yes leaves the store unchanged.
    if (mode != ClearMode::SelectedUnasked &&
        LangMsgBox(prompter, clearItemsQuestion(), StyleYesNoStop) != AnswerYes)
        return false;
    clearItemsAt(doc.items, rows, mode, currentFolderKey, storeCutItemsInTrash);
    return true;
}

// ---- CopyNotes and Collect -----------------------------------------------------------------

CopyResult copyNotes(Document& doc, std::string_view currentFolderKey, std::string_view destination,
                     bool move, std::span<const int> selectedRows, int maxItems) {
    // An exact comparison: the destination is upper-cased only inside refiled, so a lower-case key
    // equal to the current folder passes this test.
    if (destination == currentFolderKey) return CopyResult::Refused;
    std::vector<std::pair<int, std::string>> changes;
    changes.reserve(selectedRows.size());
    for (int p : selectedRows) {
        if (!validPosition(doc.items, p)) continue;
        std::string text = refiled(destination, doc.items.at(p));
        // A single text over the limit refuses the whole batch before anything is written.
        if (text.size() > kMaxItemLength) return CopyResult::Refused;
        changes.emplace_back(p, std::move(text));
    }
    // A move rewrites in place and never adds items, so only a copy is held to the limit. The test
    // counts every selected row, including rows skipped above.
    if (!move && static_cast<std::size_t>(doc.items.count()) + selectedRows.size() >
                     static_cast<std::size_t>(maxItems))
        return CopyResult::MaxReached;
    if (move) {
        // Moved items keep their positions in the store.
        doc.items.setEach(changes);
        return CopyResult::Done;
    }
    // Copies go to the end in selection order, and the originals stay where they were.
    doc.items.reserve(static_cast<std::size_t>(doc.items.count()) + changes.size());
    for (auto& change : changes)
        doc.items.append(std::move(change.second));
    return CopyResult::Done;
}

CollectItemsResult collectItems(Document& doc, std::string_view currentFolderKey,
                                std::span<const int> selectedRows, int maxItems) {
    if (currentFolderKey == "COLLECT") return CollectItemsResult::Nothing;
    std::vector<std::string> copies;
    for (int p : selectedRows) {
        if (!validPosition(doc.items, p)) continue;
        std::string text = refiled("COLLECT", doc.items.at(p));
        if (text.size() > kMaxItemLength) return CollectItemsResult::TooLong;
        copies.push_back(std::move(text));
    }
    // Unlike copyNotes, the limit counts only the copies actually built.
    if (static_cast<std::size_t>(doc.items.count()) + copies.size() >
        static_cast<std::size_t>(maxItems))
        return CollectItemsResult::MaxReached;
    for (std::string& c : copies)
        doc.items.append(std::move(c));
    return CollectItemsResult::Done;
}

// ---- The item editor -----------------------------------------------------------------------

EditorText editorTextForBody(std::string_view body) {
    EditorText out;
    std::string text(body);
    // The added "|" makes the text non-empty, so front() is safe for an empty body, and it ends
    // the last line as well. The "$" test then sees the body's own first character.
    text += '|';
    if (text.front() == '$') {
        out.columnHeader = true;
        text.erase(0, 1);
    }
    out.text.reserve(text.size() + 16);
    appendBarsAsLineBreaks(out.text, text);
    return out;
}

std::optional<std::string> editorBody(std::string_view edited, bool columnHeader) {
    // A typed "|" would become a line break of the stored item: refuse it before the line
    // breaks themselves turn into "|".
    if (edited.find('|') != std::string_view::npos) return std::nullopt;
    std::string body;
    body.reserve(edited.size() + 1);
    for (std::size_t i = 0; i < edited.size(); ++i) {
        const char c = edited[i];
        // CR LF gives a single "|" because the LF after a CR is skipped: "a\r\nb\n" becomes
        // "a|b|", then "a|b" once trailing separators go.
        if (c == '\r') {
            body += '|';
        } else if (c == '\n') {
            // A lone LF (as the toolkit gives lines) is a line break of its own.
            if (i == 0 || edited[i - 1] != '\r') body += '|';
        } else {
            const auto code = static_cast<unsigned char>(c);
            if (code == 255 || code == 127 || code < 32) return std::nullopt;
            body += c;
        }
    }
    // A text of nothing but line breaks ends as an empty body.
    while (!body.empty() && body.back() == '|')
        body.pop_back();
    // The "$" is added after the character checks, so a column-title item with no text is stored
    // as "$".
    if (columnHeader) body.insert(body.begin(), '$');
    return body;
}

std::optional<std::string> newItemText(std::string_view folderKey, std::string_view body) {
    // The limit covers the key, the blank and the body together.
    if (folderKey.size() + 1 + body.size() > kMaxItemLength) return std::nullopt;
    std::string text = upperCase(folderKey);
    text += ' ';
    text.append(body);
    return text;
}

std::optional<std::string> updatedItemText(std::string_view item, std::string_view body) {
    // Without a blank the item has no key of its own and is filed into ROOT.
    const bool hasKey = item.find(' ') != std::string_view::npos;
    return newItemText(hasKey ? itemFolderKey(item) : std::string_view("ROOT"), body);
}

} // namespace jx
