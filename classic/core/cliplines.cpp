/*
 * Turns the notebook's folders and items into clip lines and back: a folder line is "0", two image
 * characters and a caption path, an item line is "1" and an item text with its key shortened or
 * dropped. folderClipLines and itemClipLines build lines for export, planFolderCut says what a cut
 * changes, and planImport checks a whole set of lines against the destination and limits before
 * anything is added. LineCutter splits file text into lines for splitFileLines and
 * readExportLines, and clipFileContent writes lines back with CR LF.
 */
#include "classic/core/cliplines.h"

#include "base/files.h"
#include "base/text.h"
#include "classic/core/search.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace jx {
namespace {

// Imports of at most this many lines report no progress.
constexpr std::size_t kProgressMinLines = 512;

// Cuts text that comes in pieces into lines at CR LF, CR or LF, a CR LF split between two
// pieces included. A line that grows past `maxLength` is handed on at once, cut to one
// character more than that, and the rest of it is skipped.
class LineCutter {
public:
    // The default npos leaves lines uncut.
    explicit LineCutter(std::size_t maxLength = std::string::npos) : max_(maxLength) {}

    // `take(std::string&)` gets each line ended (or cut) in `piece` and returns false to stop
    // the cutting; then feed returns false too.
    template <typename Take> bool feed(std::string_view piece, Take&& take) {
        std::size_t i = 0;
        // A CR that ended the previous piece may have its LF at the start of this one, and that LF
        // is skipped rather than read as an empty line: "ab\r" then "\ncd" give "ab" and keep "cd"
        // for finish.
        if (afterCr_ && !piece.empty()) {
            afterCr_ = false;
            if (piece[0] == '\n') i = 1;
        }
        while (i < piece.size()) {
            const std::size_t end = piece.find_first_of("\r\n", i);
            const std::string_view part = piece.substr(i, end == piece.npos ? end : end - i);
            if (!skipping_) {
                // While not skipping, line_ is at most max_ long, since reaching max_ + 1 switches
                // to skipping; with the default npos, room is always at least the part's size.
                const std::size_t room = max_ - line_.size(); // never below 0 here
                // At most room + 1 characters are appended, so an overlong line is exactly max_ +
                // 1 long when it is handed on.
                line_.append(part.substr(0, room < part.size() ? room + 1 : part.size()));
                if (line_.size() > max_) {
                    skipping_ = true;
                    if (!take(line_)) return false;
                }
            }
            if (end == piece.npos) break;
            // An empty line between two breaks is taken too; a line already handed on while
            // skipping is not taken again.
            if (!skipping_ && !take(line_)) return false;
            line_.clear();
            skipping_ = false;
            afterCr_ = piece[end] == '\r' && end + 1 == piece.size();
            // A CR followed by LF in the same piece counts as one break.
            i = end + 1 + (piece[end] == '\r' && end + 1 < piece.size() && piece[end + 1] == '\n');
        }
        return true;
    }
    // The last line when no line break ends it.
    template <typename Take> void finish(Take&& take) {
        // An empty remainder gives no line, and an overlong one was already handed on.
        if (!line_.empty() && !skipping_) take(line_);
    }

private:
    std::size_t max_;
    std::string line_;
    bool skipping_ = false;
    bool afterCr_ = false;
};

// "ROOT" becomes "Root": the first line of a copied top-level folder names it this way.
std::string capitalised(std::string_view key) {
    std::string out(key);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = i == 0 ? upperChar(out[i]) : lowerChar(out[i]);
    return out;
}

bool hasEmptySegment(std::string_view path) {
    // True for an empty path and for one that starts or ends with a backslash or has two
    // backslashes together.
    if (path.empty()) return true;
    std::size_t start = 0;
    while (true) {
        const auto slash = path.find('\\', start);
        if (slash == start || start == path.size()) return true;
        if (slash == std::string_view::npos) return false;
        start = slash + 1;
    }
}

std::string blanksToUnderscores(std::string_view text) {
    // Keys take underscores where captions have blanks; planImport makes folder keys from caption
    // paths this way.
    std::string out(text);
    for (char& c : out)
        if (c == ' ') c = '_';
    return out;
}

// Full caption paths through a key index built once per command.
class CaptionPaths {
public:
    explicit CaptionPaths(std::span<const FolderNode> nodes) {
        // Keys are indexed upper-case; when two keys differ only in case, the first node is kept.
        for (const auto& n : nodes)
            byKey_.emplace(upperCase(n.key), &n);
    }
    std::string of(std::string_view key) const {
        std::vector<const FolderNode*> chain;
        std::string k = upperCase(key);
        // Walks up by parentKey until the key is empty; a missing ancestor makes the whole path
        // empty.
        while (!k.empty()) {
            const auto it = byKey_.find(k);
            if (it == byKey_.end()) return {};
            chain.push_back(it->second);
            k = std::string(parentKey(k));
        }
        // Captions are joined from the top down with backslashes.
        std::string path;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (!path.empty()) path += '\\';
            path += (*it)->caption;
        }
        return path;
    }

private:
    std::unordered_map<std::string, const FolderNode*> byKey_;
};

} // namespace

std::string imageChars(int image) {
    // Each half of the image number is offset from '0' (48): image 37 gives "25", image 15 gives
    // "0?", as values past 9 fall on the characters after '9'.
    return {static_cast<char>(48 + image / 16), static_cast<char>(48 + image % 16)};
}

int imageFromChars(char high, char low) {
    // The inverse of imageChars; characters below '0' give negative parts, and planImport rejects
    // a negative result.
    return (static_cast<unsigned char>(high) - 48) * 16 + (static_cast<unsigned char>(low) - 48);
}

std::string captionPath(std::span<const FolderNode> nodes, std::string_view key) {
    return CaptionPaths(nodes).of(key);
}

std::optional<std::vector<std::string>> folderClipLines(std::span<const FolderNode> nodes,
                                                        std::span<const std::string> store,
                                                        std::string_view folderKey) {
    const std::string key = upperCase(folderKey);
    const FolderNode* self = nullptr;
    bool hasSubfolder = false;
    // One pass finds the folder and whether it has any subfolder, comparing keys upper-case.
    for (const auto& n : nodes) {
        const std::string nk = upperCase(n.key);
        if (nk == key)
            self = &n;
        else if (inSubtree(nk, key))
            hasSubfolder = true;
    }
    if (self == nullptr) return std::nullopt;
    const bool topLevel = key.find('\\') == std::string::npos;
    // A top-level folder with neither subfolders nor items gives nothing to copy.
    if (topLevel && !hasSubfolder) {
        bool hasItem = false;
        for (const auto& t : store)
            if ((hasItem = belongsToSubtree(t, key))) break;
        if (!hasItem) return std::nullopt;
    }

    const CaptionPaths paths(nodes);
    std::vector<std::string> lines;
    std::string basePath, baseKey, subPrefix;
    // A top-level folder gets a first line of its own with its capitalised key, and its subfolder
    // lines keep its key in front; a deeper folder is copied relative to its parent's path, so its
    // own line comes from the loop below.
    if (topLevel) {
        lines.push_back("0" + imageChars(self->image) + capitalised(self->key));
        basePath = paths.of(key);
        baseKey = self->key;
        subPrefix = self->key + "\\";
    } else {
        basePath = paths.of(parentKey(key));
        baseKey = std::string(parentKey(self->key));
    }
    for (const auto& n : nodes) {
        if (!inSubtree(upperCase(n.key), key)) continue;
        const std::string path = paths.of(n.key);
        // A node whose caption path is not longer than the base, such as the top-level folder
        // itself or one whose path could not be made, gives no line.
        if (path.size() <= basePath.size() + 1) continue;
        lines.push_back("0" + imageChars(n.image) + subPrefix + path.substr(basePath.size() + 1));
    }
    for (const auto& t : store) {
        // Example: copying "ROOT\A\B" gives baseKey "ROOT\A", so the item text "ROOT\A\B\C note"
        // becomes "1B\C note".
        if (!belongsToSubtree(t, key)) continue;
        // A top-level folder keeps the whole item text; otherwise the text starts at the
        // copied folder's own key segment.
        lines.push_back("1" + (topLevel ? t : t.substr(baseKey.size() + 1)));
    }
    return lines;
}

std::vector<std::string> itemClipLines(std::span<const std::string> store,
                                       std::span<const std::size_t> positions) {
    std::vector<std::string> lines;
    lines.reserve(positions.size());
    for (std::size_t pos : positions) {
        // Positions are 1-based; any outside the store are skipped.
        if (pos < 1 || pos > store.size()) continue;
        const std::string_view t = store[pos - 1];
        const auto blank = t.find(' ');
        // Each line is made in one piece: thousands of them are copied at once.
        const std::string_view rest = blank == std::string_view::npos ? t : t.substr(blank + 1);
        std::string& line = lines.emplace_back();
        line.reserve(2 + rest.size());
        // The key before the first blank is dropped, so "1 " plus the text later imports straight
        // into the destination folder; a text without a blank is kept whole.
        line.append("1 ").append(rest);
    }
    return lines;
}

CutPlan planFolderCut(std::span<const FolderNode> nodes, std::span<const std::string> store,
                      std::string_view folderKey, bool storeCutItemsInTrash) {
    CutPlan plan;
    const std::string key = upperCase(folderKey);
    const bool inTrash = key == "TRASH";
    // The store is walked from the end, so the plan lists positions from highest to lowest.
    for (std::size_t i = store.size(); i-- > 0;) {
        const std::string& t = store[i];
        if (!belongsToSubtree(t, key)) continue;
        // Cutting TRASH itself removes its items, or leaves them untouched when cut items are kept
        // in the trash.
        if (inTrash) {
            if (!storeCutItemsInTrash) plan.items.push_back({i + 1, true, {}});
            continue;
        }
        const auto blank = t.find(' ');
        // Elsewhere the item's key is replaced by TRASH: "ROOT\A note" becomes "TRASH note", and a
        // text without a blank gets "TRASH " in front.
        plan.items.push_back(
            {i + 1, false, blank == std::string::npos ? "TRASH " + t : "TRASH" + t.substr(blank)});
    }
    for (std::size_t i = nodes.size(); i-- > 0;) {
        const std::string nk = upperCase(nodes[i].key);
        // Only folders with a backslash in their key go, so a cut top-level folder keeps itself
        // and loses its subfolders.
        if (inSubtree(nk, key) && nk.find('\\') != std::string::npos)
            plan.removeFolders.push_back(nodes[i].key);
    }
    return plan;
}

std::optional<bool> importItemsOnly(std::string_view destinationKey, bool itemsOnly) {
    // Compares the first four characters case-blind; a destination neither under ROOT nor COLLECT
    // takes no import.
    if (upperCase(destinationKey.substr(0, 4)) == "ROOT") return itemsOnly;
    if (upperCase(destinationKey) == "COLLECT") return true;
    return std::nullopt;
}

ImportPlan planImport(std::span<const std::string> lines, std::string_view destinationKey,
                      bool itemsOnly, std::span<const FolderNode> nodes, std::size_t storeCount,
                      const ImportLimits& limits, const std::function<void(int)>& progress) {
    ImportPlan plan;
    plan.lineCount = lines.size();
    const std::string dest = upperCase(destinationKey);
    std::unordered_set<std::string> known;
    // known holds every existing key upper-case and grows with each planned folder.
    for (const auto& n : nodes)
        known.insert(upperCase(n.key));

    std::size_t folderLines = 0, itemLines = 0;
    for (const std::string& line : lines) {
        // Lines starting with neither 0 nor 1 are passed over and not counted.
        if (line.empty() || (line[0] != '0' && line[0] != '1')) continue;
        if (line[0] == '0') {
            ++folderLines;
            // A folder line in an items-only import, one too long for a key once the destination
            // is added, or one without an image pair and at least one path character returns the
            // plan at once, with the outcome not set.
            if (itemsOnly || dest.size() + line.size() > kMaxKeyLength || line.size() < 4)
                return plan;
            const int image = imageFromChars(line[1], line[2]);
            const std::string_view path = std::string_view(line).substr(3);
            if (image < 0 || hasEmptySegment(path)) return plan;
            ImportPlan::NewFolder f;
            // Example: destination "ROOT\X" and path "My Notes\Old" give key
            // "ROOT\X\MY_NOTES\OLD", parent "ROOT\X\MY_NOTES" and caption "Old".
            f.key = dest + "\\" + upperCase(blanksToUnderscores(path));
            f.parentKey = std::string(parentKey(f.key));
            // A folder that exists already, or comes twice, stops the import; so does one
            // whose parent would not be there when it is created.
            if (known.count(f.key) || !known.count(f.parentKey)) return plan;
            // Because of the parent check above, a parent's line has to come before its
            // children's.
            known.insert(f.key);
            const auto slash = path.rfind('\\');
            f.caption =
                std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
            f.image =
                image == 0 || image > limits.imageCount ? limits.defaultFolderIcon + 1 : image;
            plan.folders.push_back(std::move(f));
        } else {
            ++itemLines;
            if (dest.size() + line.size() > kMaxItemLength) return plan;
            // Example: with destination "ROOT\X", "1A\B note" gives "ROOT\X\A\B note" and "1 note"
            // gives "ROOT\X note".
            std::string rest = line.substr(1);
            const auto blank = rest.find(' ');
            // An item line needs a blank between its key part and its text.
            if (blank == std::string::npos) return plan;
            if (blank != 0) {
                if (hasEmptySegment(std::string_view(rest).substr(0, blank))) return plan;
                rest.insert(rest.begin(), '\\');
            }
            plan.items.push_back(dest + rest);
        }
        const std::size_t counted = folderLines + itemLines;
        // The checking pass reports the first half, 0 to 50%, once more than 512 lines are
        // counted.
        if (progress && counted > kProgressMinLines)
            progress(static_cast<int>(50 * counted / lines.size()));
    }
    plan.clipLineCount = folderLines + itemLines;
    // With no item lines and no folders to add, nothing is imported and the outcome stays unset.
    if (itemLines == 0 && (folderLines == 0 || itemsOnly)) return plan;
    // Limits are checked on the totals, so an import goes in whole or not at all; on MaxReached
    // the planned lists are cleared.
    if (nodes.size() + folderLines > limits.maxFolders ||
        storeCount + itemLines > limits.maxItems) {
        plan.outcome = ImportPlan::Outcome::MaxReached;
        plan.folders.clear();
        plan.items.clear();
        return plan;
    }
    plan.outcome = ImportPlan::Outcome::Ready;
    return plan;
}

int importProgress(std::size_t done, std::size_t total, std::size_t lineCount) {
    // The second half: done + total over all lines, 50% before anything is added and 100% once all
    // clip lines are added when every line is one; no lines give 100.
    return lineCount == 0 ? 100 : static_cast<int>(50 * (done + total) / lineCount);
}

std::vector<std::string> splitFileLines(std::string_view content) {
    std::vector<std::string> lines;
    auto take = [&](std::string& line) {
        lines.push_back(std::move(line));
        return true;
    };
    LineCutter cutter;
    // Without a length limit every line is kept, empty ones included.
    cutter.feed(content, take);
    cutter.finish(take);
    return lines;
}

std::optional<std::vector<std::string>> readExportLines(const std::string& path) {
    std::vector<std::string> lines;
    std::size_t folders = 0, items = 0;
    auto take = [&](std::string& line) {
        // Only folder and item lines are kept; returning false stops the read after the first line
        // over the length or either count limit, and that line stays as the last one.
        if (line.empty() || (line[0] != '0' && line[0] != '1')) return true;
        (line[0] == '0' ? folders : items) += 1;
        lines.push_back(std::move(line));
        return lines.back().size() <= kMaxItemLength &&
               folders <= static_cast<std::size_t>(kMaxFolders) &&
               items <= static_cast<std::size_t>(kMaxItems);
    };
    // With kMaxItemLength the cutter hands on an overlong line at one character over, where the
    // length check in take catches it.
    LineCutter cutter(kMaxItemLength);
    const FileReadResult read =
        readRegularFile(path, [&](std::string_view piece) { return cutter.feed(piece, take); });
    if (read == FileReadResult::Failed) return std::nullopt;
    // finish runs only when the read is Complete, not after take stopped it.
    if (read == FileReadResult::Complete) cutter.finish(take);
    return lines;
}

std::string clipFileContent(std::span<const std::string> lines) {
    // The exact size is reserved first; every line ends in CR LF, the last one too.
    std::size_t size = 0;
    for (const auto& l : lines)
        size += l.size() + 2;
    std::string out;
    out.reserve(size);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

} // namespace jx
