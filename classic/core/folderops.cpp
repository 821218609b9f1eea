/*
 * Holds the folder operations on a Document: name checks, rename, copy, move, new folder, delete
 * and refiling items whose folder is gone. A folder's items are texts that start with its key, so
 * a change of key rewrites those items first (rekeyItems) and then rebuilds the tree in one pass
 * (TreePlan, applyTreePlan). Keys without a "\" are special folders: they keep their node and are
 * never re-keyed. Lengths and count limits are checked before anything changes, so a refused
 * operation leaves the document as it was.
 */
#include "classic/core/folderops.h"

#include "base/text.h"
#include "classic/core/itemops.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace jx {

namespace {

// Special folders are the top-level keys such as "ROOT" or "TRASH". Every other key has at least
// one "\".
bool specialKey(std::string_view key) {
    return key.find('\\') == std::string_view::npos;
}

// Compares `text` from its start with `upper`, letters of `text` taken in upper case.
bool startsWithUpper(std::string_view text, std::string_view upper) {
    if (text.size() < upper.size()) return false;
    // This is a fast path for text already in upper case. Otherwise each character is compared
    // after upperChar, so `upper` must already be upper case.
    if (text.starts_with(upper)) return true;
    for (std::size_t i = 0; i < upper.size(); ++i)
        if (upperChar(text[i]) != upper[i]) return false;
    return true;
}

std::string_view lastSegment(std::string_view key) {
    const auto slash = key.rfind('\\');
    return slash == std::string_view::npos ? key : key.substr(slash + 1);
}

// The tree after an operation, built in one pass: removing nodes one by one would re-index
// the whole tree for each of them.
struct TreePlan {
    std::vector<FolderNode> nodes;
    int selected = 0; // position in `nodes`, 1-based; 0: none
};

// Nodes are added in plan order with their parent taken from the key. A parent must therefore come
// before its children, and a node whose add returns 0 is dropped.
void applyTreePlan(FolderTree& tree, TreePlan& plan) {
    tree.clear();
    int selected = 0;
    for (std::size_t i = 0; i < plan.nodes.size(); ++i) {
        FolderNode& n = plan.nodes[i];
        const bool expanded = n.expanded;
        // The parent is copied before the call because the same call moves n.key out.
        const std::string parent(parentKey(n.key));
        const int added =
            tree.add(parent, std::move(n.key), std::move(n.caption), n.image, n.selectedImage);
        if (added == 0) continue;
        tree.setExpanded(added, expanded);
        // `plan.selected` counts plan positions. It is turned into the node's index in the rebuilt
        // tree, which differs whenever nodes were dropped.
        if (static_cast<int>(i) + 1 == plan.selected) selected = added;
    }
    tree.select(selected);
}

struct Rekey {
    std::string from;       // upper-case source key
    // Each key and item keeps its text after this many characters and takes `to` in front of it.
    std::size_t length = 0; // length of the source key as the texts hold it
    std::string to;         // the new key
    bool copy = false;
    bool keepSpecial = false; // a moved special folder keeps its own node
};

// Length tests for every node and item of the subtree; counts them on the way.
bool lengthsFit(const Document& doc, const Rekey& r, std::size_t& nodes, std::size_t& items) {
    // A key that gets shorter cannot overflow, so growth is 0. From "ROOT\A" (6) to "ROOT\B\A" (8)
    // every text grows by 2.
    const std::size_t grow = r.to.size() > r.length ? r.to.size() - r.length : 0;
    nodes = 0;
    items = 0;
    for (const FolderNode& n : doc.tree.nodes())
        if (keyInSubtreeUpper(n.key, r.from)) {
            ++nodes;
            // The check stops at the first text that is too long, so the counts are complete only
            // when the function returns true.
            if (n.key.size() + grow > kMaxKeyLength) return false;
        }
    for (const std::string& t : doc.items.texts())
        if (itemInSubtreeUpper(t, r.from)) {
            ++items;
            if (t.size() + grow > kMaxItemLength) return false;
        }
    return true;
}

void rekeyItems(ItemStore& store, const Rekey& r) {
    const int count = store.count();
    std::vector<std::string> copies;
    std::vector<std::pair<int, std::string>> moved;
    for (int i = 1; i <= count; ++i) {
        const std::string& old = store.at(i);
        if (!itemInSubtreeUpper(old, r.from)) continue;
        std::string text;
        text.reserve(r.to.size() + old.size() - r.length);
        // For example, "ROOT\A note" moved to "ROOT\B\A" becomes "ROOT\B\A note".
        text.append(r.to).append(old, r.length, std::string::npos);
        if (r.copy)
            copies.push_back(std::move(text));
        else
            moved.emplace_back(i, std::move(text));
    }
    // Changes are collected first and applied afterwards, so the loop only reads unchanged texts.
    // Copies go to the end of the store, and moved items stay where they were.
    store.setEach(moved);
    store.reserve(static_cast<std::size_t>(count) + copies.size());
    for (std::string& c : copies)
        store.append(std::move(c));
}

// The nodes of the subtree re-created under the new key in index order (a node whose new key
// exists already merges into it); for a move the old ones go.
void rekeyNodes(FolderTree& tree, const Rekey& r, int imageCount) {
    TreePlan plan;
    plan.nodes.reserve(static_cast<std::size_t>(tree.count()) * (r.copy ? 2 : 1));
    const int oldSelected = tree.selected();
    std::vector<FolderNode> added;
    int addedSelected = 0; // 1-based in `added`
    std::string mergeSelected;
    std::vector<char> inSubtree(static_cast<std::size_t>(tree.count()) + 1, 0);
    for (int i = 1; i <= tree.count(); ++i) {
        const FolderNode& n = tree.node(i);
        if (!keyInSubtreeUpper(n.key, r.from)) continue;
        inSubtree[static_cast<std::size_t>(i)] = 1;
        std::string key;
        key.reserve(r.to.size() + n.key.size() - r.length);
        key.append(r.to).append(n.key, r.length, std::string::npos);
        // When the target key exists already, that node is kept and this one only merges into it.
        // On a move, the selection follows the existing node.
        if (tree.contains(key)) {
            if (i == oldSelected && !r.copy) mergeSelected = key;
            continue;
        }
        FolderNode copy{std::move(key), n.caption, n.image, SelectedImageFor(n.image, imageCount),
                        n.expanded};
        added.push_back(std::move(copy));
        // The copy or moved node takes the selection, on a copy as well.
        if (i == oldSelected) addedSelected = static_cast<int>(added.size());
    }
    for (int i = 1; i <= tree.count(); ++i) {
        const FolderNode& n = tree.node(i);
        // On a move the old subtree goes, except special folders when keepSpecial is set. On a
        // copy every node stays.
        const bool goes = !r.copy && inSubtree[static_cast<std::size_t>(i)] != 0 &&
                          !(r.keepSpecial && specialKey(n.key));
        if (goes) continue;
        plan.nodes.push_back(n);
        if (i == oldSelected && addedSelected == 0)
            plan.selected = static_cast<int>(plan.nodes.size());
    }
    const int kept = static_cast<int>(plan.nodes.size());
    for (FolderNode& n : added)
        plan.nodes.push_back(std::move(n));
    if (addedSelected != 0) plan.selected = kept + addedSelected;
    // The merge target is found by its key, because its place in the plan is only known once the
    // plan is complete.
    if (!mergeSelected.empty())
        for (std::size_t i = 0; i < plan.nodes.size(); ++i)
            if (plan.nodes[i].key == mergeSelected) plan.selected = static_cast<int>(i) + 1;
    applyTreePlan(tree, plan);
}

} // namespace

// ---- Names ---------------------------------------------------------------------------------

bool folderNameStartAllowed(char c) {
    const auto code = static_cast<unsigned char>(c);
    // The first character needs code 65 or above, and not 91 to 96, 127 or 255. "Notes" passes;
    // "_x", "1a" and a leading blank are refused.
    return !(code < 65 || (code >= 91 && code <= 96) || code == 127 || code == 255);
}

bool folderNameCharAllowed(char c) {
    const auto code = static_cast<unsigned char>(c);
    return c != '\\' && code != 127 && code != 255 && code >= 32;
}

std::optional<std::string> folderName(std::string_view typed) {
    // Only trailing blanks are cut. A leading blank reaches the start check and is refused.
    const std::string_view name = trimRightBlanks(typed);
    if (name.empty() || !folderNameStartAllowed(name.front())) return std::nullopt;
    for (char c : name)
        if (!folderNameCharAllowed(c)) return std::nullopt;
    return std::string(name);
}

bool keyInSubtreeUpper(std::string_view key, std::string_view folderUpper) {
    // "ROOT\AB" is not inside "ROOT\A": after the matched part there must be either the end of the
    // key or a "\".
    return startsWithUpper(key, folderUpper) &&
           (key.size() == folderUpper.size() || key[folderUpper.size()] == '\\');
}

bool itemInSubtreeUpper(std::string_view item, std::string_view folderUpper) {
    // An item belongs to a folder when its text starts with the folder key followed by a blank
    // (its own line) or a "\" (a subfolder's item). The item has to be longer than the key.
    return item.size() > folderUpper.size() && startsWithUpper(item, folderUpper) &&
           (item[folderUpper.size()] == ' ' || item[folderUpper.size()] == '\\');
}

// ---- Rename --------------------------------------------------------------------------------

RenameResult renameFolder(Document& doc, int node, std::string_view typed, int imageCount) {
    FolderTree& tree = doc.tree;
    if (node < 1 || node > tree.count()) return RenameResult::Refused;
    const std::optional<std::string> name = folderName(typed);
    if (!name) return RenameResult::Refused;
    const std::string oldKey = tree.node(node).key;
    if (specialKey(oldKey)) {
        // A special folder keeps its key, so only the shown name changes.
        tree.setCaption(node, *name);
        return RenameResult::CaptionOnly;
    }
    std::string newKey(parentKey(oldKey));
    newKey += '\\';
    newKey += keySegment(*name);
    const std::string newUpper = upperCase(newKey);
    // Keys are compared in upper case. If another node has the new key, the rename is refused. If
    // the match is this node, only the letter case changed and no re-keying is needed.
    for (int i = 1; i <= tree.count(); ++i) {
        if (upperCase(tree.node(i).key) != newUpper) continue;
        if (i != node) return RenameResult::Refused;
        tree.setCaption(node, *name);
        return RenameResult::CaptionOnly;
    }
    Rekey r{upperCase(oldKey), oldKey.size(), newKey, false, false};
    std::size_t nodes = 0, items = 0;
    if (!lengthsFit(doc, r, nodes, items)) return RenameResult::Refused;
    // The caption is set before rekeyNodes because the re-created node copies the old node's
    // caption.
    tree.setCaption(node, *name);
    rekeyItems(doc.items, r);
    rekeyNodes(tree, r, imageCount);
    return RenameResult::Rekeyed;
}

// ---- Copy and move -------------------------------------------------------------------------

CopyResult copyNodes(Document& doc, std::string_view source, std::string_view destination,
                     bool move, const Limits& limits) {
    const std::string_view s = source, d = destination;
    if (s.empty() || d.empty() || s == d) return CopyResult::Refused;
    // A folder cannot move into its own subtree. For example, "ROOT\A" cannot move to "ROOT\A\B".
    if (move && d.size() > s.size() && d.starts_with(s) && d[s.size()] == '\\')
        return CopyResult::Refused;
    // A source that is already a direct child of the destination would land on its own key, so it
    // is refused.
    if (s.size() > d.size() && s.starts_with(d) && s[d.size()] == '\\' &&
        s.find('\\', d.size() + 1) == std::string_view::npos)
        return CopyResult::Refused;
    // Both ends must be folders: items re-keyed below a missing node would be lost.
    if (!doc.tree.contains(upperCase(s)) || !doc.tree.contains(upperCase(d)))
        return CopyResult::Refused;

    std::string newKey(d);
    newKey += '\\';
    // The file stores caption paths and derives keys from them: a special folder's copy is
    // named by its caption, or it would come back under another key after a reload.
    if (specialKey(s)) {
        std::string segment = keySegment(doc.tree.node(doc.tree.find(upperCase(s))).caption);
        std::replace(segment.begin(), segment.end(), '\\', '_');
        newKey += segment;
    } else
        newKey += lastSegment(s);
    // keepSpecial is true here: a moved special folder stays in place, and only its contents
    // appear under the destination.
    Rekey r{upperCase(s), s.size(), upperCase(newKey), !move, true};
    std::size_t nodes = 0, items = 0;
    const bool fits = lengthsFit(doc, r, nodes, items);
    // The count limits are told even when a key would also be too long.
    if (!move) {
        // The subtree is counted again because lengthsFit stops counting at the first key that is
        // too long.
        std::size_t allNodes = 0, allItems = 0;
        for (const FolderNode& n : doc.tree.nodes())
            allNodes += keyInSubtreeUpper(n.key, r.from) ? 1 : 0;
        for (const std::string& t : doc.items.texts())
            allItems += itemInSubtreeUpper(t, r.from) ? 1 : 0;
        if (static_cast<std::size_t>(doc.tree.count()) + allNodes >
                static_cast<std::size_t>(limits.maxFolders) ||
            static_cast<std::size_t>(doc.items.count()) + allItems >
                static_cast<std::size_t>(limits.maxItems))
            return CopyResult::MaxReached;
    }
    if (!fits) return CopyResult::Refused;
    rekeyItems(doc.items, r);
    rekeyNodes(doc.tree, r, limits.imageCount);
    return CopyResult::Done;
}

// ---- New folder ----------------------------------------------------------------------------

NewFolderResult newFolder(Document& doc, RunState& run, int imageCount) {
    FolderTree& tree = doc.tree;
    const int parent = tree.selected();
    if (parent == 0 || !inRootBranch(tree.node(parent).key)) return {};
    // A MaxFolders of 0 or less means kMaxFolders applies.
    const int maxFolders = run.MaxFolders > 0 ? run.MaxFolders : kMaxFolders;
    if (tree.count() >= maxFolders) return {NewFolderResult::Outcome::MaxReached, 0};
    // Text 9 holds the caption for new folders. It is overwritten with "New folder" when it cannot
    // make a valid name.
    std::string& caption = run.GlobalTexts[9];
    std::string name(trimRightBlanks(caption));
    for (char& c : name)
        if (c == ' ' || c == '\\') c = '_';
    bool ok = !name.empty() && folderNameStartAllowed(name.front());
    for (std::size_t i = 1; ok && i < name.size(); ++i)
        ok = folderNameCharAllowed(name[i]);
    if (!ok) {
        caption = "New folder";
        name = "NEW_FOLDER";
    }
    const std::string parentKeyText = tree.node(parent).key;
    std::string key = upperCase(parentKeyText + "\\" + name);
    // A key that is too long or already exists gives the default result, and nothing is added.
    if (key.size() > kMaxKeyLength || tree.contains(key)) return {};
    // The caption must give back the same key when the file is read again, which derives
    // keys from captions: no trailing blanks and no "\".
    std::string shown(trimRightBlanks(caption));
    std::replace(shown.begin(), shown.end(), '\\', '_');
    // This is the same picture that resetFolderIcons gives ordinary folders.
    const int image = run.DefaultFolderIcon + 1;
    const int added = tree.add(parentKeyText, std::move(key), std::move(shown), image,
                               SelectedImageFor(image, imageCount));
    if (added == 0) return {};
    tree.select(added);
    return {NewFolderResult::Outcome::Added, added};
}

// ---- Delete folder -------------------------------------------------------------------------

FolderContents folderContents(const Document& doc, std::string_view key) {
    const std::string k = upperCase(key);
    FolderContents c;
    for (const FolderNode& n : doc.tree.nodes())
        c.folders += keyInSubtreeUpper(n.key, k) && n.key.size() > k.size() ? 1 : 0;
    for (const std::string& t : doc.items.texts())
        c.items += itemInSubtreeUpper(t, k) ? 1 : 0;
    return c;
}

namespace {

std::string countText(const std::string& one, const std::string& many, std::size_t n) {
    // No text for 0, the singular text for 1, and otherwise the plural with its first "%"
    // replaced. For example, "% items" with 3 gives "3 items".
    if (n == 0) return {};
    if (n == 1) return one;
    std::string text = many;
    const auto pct = text.find('%');
    if (pct != std::string::npos) text.replace(pct, 1, decimalText(n));
    return text;
}

void replaceFirst(std::string& text, char mark, std::string_view by) {
    const auto at = text.find(mark);
    if (at != std::string::npos) text.replace(at, 1, by);
}

} // namespace

std::string
deleteFolderQuestion(const std::array<std::string, 10>& g, FolderContents c,
                     const std::optional<std::array<std::optional<std::string>, 3>>& msgWork) {
    const std::string folders = countText(g[4], g[5], c.folders);
    const std::string items = countText(g[6], g[7], c.items);
    if (msgWork) {
        const std::size_t line = c.folders > 0 ? (c.items > 0 ? 0 : 1) : 2;
        if (const auto& text = (*msgWork)[line]) {
            std::string out = *text;
            if (c.folders > 0) replaceFirst(out, '%', folders);
            if (c.items > 0) replaceFirst(out, '#', items);
            return out;
        }
    }
    std::string out = "Warning|Really remove?|This folder contains ";
    out += folders;
    if (c.folders > 0 && c.items > 0) out += " and ";
    out += items;
    out += '.';
    return out;
}

void removeFolder(Document& doc, std::string_view key, std::string_view currentFolderKey,
                  bool storeCutItemsInTrash) {
    const std::string k = upperCase(key);
    FolderTree& tree = doc.tree;
    TreePlan plan;
    plan.nodes.reserve(static_cast<std::size_t>(tree.count()));
    for (int i = 1; i <= tree.count(); ++i) {
        const FolderNode& n = tree.node(i);
        // Special folders stay even when they are inside the subtree, so removing "TRASH" empties
        // it but keeps its node.
        if (!specialKey(n.key) && keyInSubtreeUpper(n.key, k)) continue;
        plan.nodes.push_back(n);
        if (i == tree.selected()) plan.selected = static_cast<int>(plan.nodes.size());
    }
    // When the selected node was removed, the selection goes to the last remaining node.
    if (plan.selected == 0 && !plan.nodes.empty())
        plan.selected = static_cast<int>(plan.nodes.size());
    applyTreePlan(tree, plan);

    // Items in the trash are dropped for good. Items from anywhere else go through the trash rule.
    const bool forGood = k == "TRASH";
    std::vector<char> marks(static_cast<std::size_t>(doc.items.count()), 0);
    for (int i = 1; i <= doc.items.count(); ++i)
        marks[static_cast<std::size_t>(i - 1)] = itemInSubtreeUpper(doc.items.at(i), k) ? 1 : 0;
    if (forGood)
        doc.items.removeMarked(marks);
    else
        applyTrashRule(doc.items, marks, currentFolderKey, storeCutItemsInTrash);
}

// ---- Lost data -----------------------------------------------------------------------------

std::size_t refileLostData(Document& doc) {
    std::vector<std::pair<int, std::string>> refiled;
    for (int i = 1; i <= doc.items.count(); ++i) {
        const std::string& text = doc.items.at(i);
        // An item is refiled only when no node has its folder key.
        if (doc.tree.contains(upperCase(itemFolderKey(text)))) continue;
        // An item that would become too long with the prefix stays as it is and is not counted.
        if (text.size() + kLostDataPrefix.size() > kMaxItemLength) continue;
        std::string moved;
        moved.reserve(kLostDataPrefix.size() + text.size());
        moved.append(kLostDataPrefix).append(text);
        refiled.emplace_back(i, std::move(moved));
    }
    doc.items.setEach(refiled);
    return refiled.size();
}

} // namespace jx
