/*
 * Keeps a notebook's folder tree and items in flat vectors, addressed by index and by key, a path
 * of folder names joined with backslashes. Index 0 of folders_ is an empty placeholder, 1 the
 * notebook root and 2 the Trash root. Each folder stores its parent's key and its own name; each
 * item stores its name, its folder's key and its text. Moves, renames, deletes and copies of a
 * folder go through TransferFolder, which rewrites or copies the keys of the whole subtree and
 * tells the listener of folders added and removed; deleting outside the Trash is a move into it.
 */
#include "second/organiser/model/organiser_model.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace jx {

namespace {

// Builds a clash name: numbered("New Folder", 3) is "New Folder (3)".
std::string numbered(std::string_view base, int n) {
    std::string s(base);
    s += " (";
    s += std::to_string(n);
    s += ')';
    return s;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

// True for s itself and its descendants. With s "A\\B", "A\\B\\C" is inside but "A\\BC" is not,
// because the character after the prefix must be the separator.
bool inSubtree(std::string_view key, std::string_view s) {
    return key == s || (key.size() > s.size() && startsWith(key, s) && key[s.size()] == '\\');
}

// Roots have an empty parent, so a root's key is its name alone; new folders are appended after
// index 2.
OrganiserModel::OrganiserModel(int maxFolders, int maxItems)
    : maxFolders_(maxFolders), maxItems_(maxItems) {
    folders_.push_back({});
    folders_.push_back({"", std::string(NotebookRootName)});
    folders_.push_back({"", std::string(TrashRootName)});
}

// folders_.at throws for an index out of range.
std::string OrganiserModel::nodeKey(int i) const {
    const Folder& f = folders_.at(i);
    if (f.parent.empty()) return f.name;
    return f.parent + '\\' + f.name;
}

// Indices below 3 are the placeholder and the roots. Any other folder is in the Trash when its
// parent key begins with the Trash root's name.
bool OrganiserModel::insideTrash(int i) const {
    return i >= 3 && startsWith(FolderParent(i), TrashRootName);
}

FolderKind OrganiserModel::folderKind(int i) const {
    if (i == 1) return FolderKind::NotebookRoot;
    if (i == 2) return FolderKind::TrashRoot;
    return insideTrash(i) ? FolderKind::InTrash : FolderKind::Ordinary;
}

// Linear search over all folders: a root matches on its name alone, any other folder on parent,
// separator and name. 0, the placeholder's index, means no folder has the key.
int OrganiserModel::findFolder(std::string_view key) const {
    for (int i = 1; i <= FolderCount(); ++i) {
        const Folder& f = folders_[i];
        if (f.parent.empty()) {
            if (f.name == key) return i;
        } else if (key.size() == f.parent.size() + 1 + f.name.size() && startsWith(key, f.parent) &&
                   key[f.parent.size()] == '\\' && key.substr(f.parent.size() + 1) == f.name) {
            return i;
        }
    }
    return 0;
}

// Matches each folder's parent key, a separator and its name without building the key.
bool OrganiserModel::FolderExists(std::string_view key) const {
    for (int i = 1; i <= FolderCount(); ++i) {
        const Folder& f = folders_[i];
        if (key.size() == f.parent.size() + 1 + f.name.size() && startsWith(key, f.parent) &&
            key[f.parent.size()] == '\\' && key.substr(f.parent.size() + 1) == f.name)
            return true;
    }
    return false;
}

int OrganiserModel::addFolder(int parent) {
    // Returns 0 for a bad parent or a full notebook; no folder is added under the Trash root or
    // inside it.
    if (parent < 1 || parent > FolderCount() || FolderCount() >= maxFolders_) return 0;
    const FolderKind kind = folderKind(parent);
    if (kind == FolderKind::TrashRoot || kind == FolderKind::InTrash) return 0;
    const std::string p = nodeKey(parent);
    std::unordered_set<std::string> taken;
    // Only the parent's children can clash: with "New Folder" and "New Folder (2)" present, the
    // new one is "New Folder (3)".
    for (int i = 3; i <= FolderCount(); ++i)
        if (folders_[i].parent == p) taken.insert(folders_[i].name);
    std::string name = "New Folder";
    for (int n = 2; taken.count(name); ++n)
        name = numbered("New Folder", n);
    folders_.push_back({p, name});
    const int index = FolderCount();
    // The third argument is 0 here, where TransferFolder passes the index of the folder a copy was
    // made from.
    if (listener_) listener_->folderAdded(index, parent, 0);
    return index;
}

bool OrganiserModel::renameFolder(int i, std::string_view newName) {
    // Roots are never renamed, and a name may not be empty or hold the separator that joins keys.
    if (i < 3 || i > FolderCount() || newName.empty() ||
        newName.find('\\') != std::string_view::npos)
        return false;
    std::string d = FolderParent(i) + '\\' + std::string(newName);
    // A sibling with the new name refuses the rename instead of numbering it; TransferFolder then
    // carries the subtree to the new key.
    if (FolderExists(d)) return false;
    return TransferFolder(nodeKey(i), d, TransferMove);
}

bool OrganiserModel::deleteFolder(int i) {
    if (i < 3 || i > FolderCount()) return false;
    std::string d;
    // Within the Trash a delete is final; d stays empty because a delete ignores the destination.
    if (insideTrash(i)) return TransferFolder(nodeKey(i), d, TransferDelete);
    // Elsewhere the folder moves directly under the Trash root with its own name, numbered by
    // freeKey if that name is taken there.
    d = std::string(TrashRootName) + '\\' + FolderName(i);
    return TransferFolder(nodeKey(i), d, TransferMove);
}

bool OrganiserModel::emptyTrash() {
    // Marks every folder below the Trash root and every item whose folder key begins with its
    // name, the root's own items included; the root itself stays.
    std::vector<bool> doomedFolders(folders_.size(), false);
    bool any = false;
    for (int i = 3; i <= FolderCount(); ++i)
        if (insideTrash(i)) any = doomedFolders[i] = true;
    std::vector<bool> doomedItems(items_.size(), false);
    for (std::size_t k = 0; k < items_.size(); ++k)
        if (startsWith(items_[k].folder, TrashRootName)) any = doomedItems[k] = true;
    removeFolders(doomedFolders);
    removeItems(doomedItems);
    return any;
}

bool OrganiserModel::TransferFolder(std::string_view source, std::string& destination, int mode) {
    // Modes outside TransferCopy..TransferDelete are refused.
    if (mode < TransferCopy || mode > TransferDelete) return false;
    const std::string s(source);
    if (mode != TransferDelete) {
        if (s == destination) return false;
        // Appending the separator to both keys keeps a sibling with a longer name apart: moving
        // "N\\A" to "N\\AB" is allowed, but to "N\\A\\B" it is not.
        if (startsWith(destination + '\\', s + '\\')) return false;
    }
    // A root's key has no separator, so no root is moved, copied or deleted, and a destination
    // must name a parent.
    if (s.find('\\') == std::string::npos) return false;
    if (mode != TransferDelete && destination.find('\\') == std::string::npos) return false;

    const int n = FolderCount();
    const int m = ItemCount();
    std::vector<int> subtreeFolders;
    for (int i = 3; i <= n; ++i)
        if (inSubtree(nodeKey(i), s)) subtreeFolders.push_back(i);
    if (subtreeFolders.empty()) return false; // no such folder: nothing to carry
    std::vector<int> subtreeItems;
    for (int k = 0; k < m; ++k)
        if (inSubtree(items_[k].folder, s)) subtreeItems.push_back(k);

    // Only a copy grows the counts. A move appends the new folders and then removes the originals,
    // so it ends with the same number.
    if (mode == TransferCopy && (n + static_cast<int>(subtreeFolders.size()) > maxFolders_ ||
                                 m + static_cast<int>(subtreeItems.size()) > maxItems_))
        return false;

    if (mode != TransferDelete) {
        // A taken destination is numbered, and the caller sees the key actually used through
        // destination.
        std::string free = freeKey(destination);
        if (free.empty()) return false;
        destination = std::move(free);
        const std::string& d = destination;
        const std::size_t cut = d.rfind('\\');
        const std::string dp = d.substr(0, cut);
        const std::string dn = d.substr(cut + 1);
        const int dpIndex = findFolder(dp);
        // A copy's parent is either the destination's parent or the copy of its original's.
        std::unordered_map<std::string, int> copyOf; // original key -> its copy
        for (int i : subtreeFolders) {
            const std::string key = nodeKey(i);
            Folder copy;
            int parent;
            if (key == s) {
                copy = {dp, dn};
                parent = dpIndex;
            } else {
                // The copy's parent key is the original's with the source prefix replaced by d, so
                // moving "N\\A" to "N\\B\\A" turns "N\\A\\X" into "N\\B\\A\\X".
                copy = {d + folders_[i].parent.substr(s.size()), folders_[i].name};
                const auto it = copyOf.find(folders_[i].parent);
                // A parent copied earlier in this loop is found in copyOf; otherwise its index is
                // searched by the new key.
                parent = it != copyOf.end() ? it->second : findFolder(copy.parent);
            }
            folders_.push_back(std::move(copy));
            const int j = FolderCount();
            copyOf[key] = j;
            if (listener_) listener_->folderAdded(j, parent, i);
        }
        // Items are rekeyed the same way: a copy appends a duplicate, while a move changes the key
        // in place.
        for (int k : subtreeItems) {
            std::string folder = d + items_[k].folder.substr(s.size());
            if (mode == TransferCopy)
                items_.push_back({items_[k].name, std::move(folder), items_[k].text});
            else
                items_[k].folder = std::move(folder);
        }
        // A copy keeps the originals; a move or a delete goes on to remove the source subtree.
        if (mode == TransferCopy) return true;
    }

    std::vector<bool> doomed(folders_.size(), false);
    for (int i : subtreeFolders)
        doomed[i] = true;
    removeFolders(doomed);
    // A move has already rekeyed the items, so only a delete removes them.
    if (mode == TransferDelete) {
        std::vector<bool> doomedItems(items_.size(), false);
        for (int k : subtreeItems)
            doomedItems[k] = true;
        removeItems(doomedItems);
    }
    return true;
}

std::string OrganiserModel::freeKey(const std::string& key) const {
    // An unused key is returned as it is.
    if (!FolderExists(key)) return key;
    // Only siblings can clash, and only their names are kept: a deep notebook's keys are
    // most of its size.
    const std::size_t cut = key.rfind('\\');
    const std::string_view parent = std::string_view(key).substr(0, cut);
    const std::string stem = key.substr(cut + 1) + " (";
    std::unordered_set<std::string_view> taken;
    for (int i = 3; i <= FolderCount(); ++i)
        if (folders_[i].parent == parent && startsWith(folders_[i].name, stem))
            taken.insert(folders_[i].name);
    // The clash number is a 16-bit count too; below the folder limit one is always free.
    for (int n = 2; n <= MaxFolders2; ++n) {
        // With "N\\A" and "N\\A (2)" taken, the first candidate free among the siblings is "N\\A
        // (3)"; only the part after the last separator is compared.
        std::string candidate = numbered(key, n);
        if (!taken.count(std::string_view(candidate).substr(cut + 1))) return candidate;
    }
    // Empty when every number up to MaxFolders2 is taken, which TransferFolder treats as a
    // refusal.
    return {};
}

// doomed must have an entry for every folder index.
void OrganiserModel::removeFolders(const std::vector<bool>& doomed) {
    // Tell the tree from the top index down so every node it drops is childless by then.
    if (listener_) {
        std::vector<int> indices;
        for (int i = static_cast<int>(doomed.size()) - 1; i >= 1; --i)
            if (doomed[i]) indices.push_back(i);
        if (!indices.empty()) listener_->foldersRemoved(indices);
    }
    // Stable compaction from index 1, so the placeholder stays at 0 and the surviving folders keep
    // their order; indices after a removed folder shift down.
    std::size_t out = 1;
    for (std::size_t i = 1; i < folders_.size(); ++i)
        if (!doomed[i]) {
            if (out != i) // a self-move would empty the strings
                folders_[out] = std::move(folders_[i]);
            ++out;
        }
    folders_.resize(out);
}

// The same stable compaction for items; their indices shift, and the listener is not told.
void OrganiserModel::removeItems(const std::vector<bool>& doomed) {
    std::size_t out = 0;
    for (std::size_t k = 0; k < items_.size(); ++k)
        if (!doomed[k]) {
            if (out != k) items_[out] = std::move(items_[k]);
            ++out;
        }
    items_.resize(out);
}

// Linear scans by folder key, since items hold no index of their folder.
bool OrganiserModel::ItemExists(std::string_view folderKey, std::string_view name) const {
    for (const Item& it : items_)
        if (it.folder == folderKey && it.name == name) return true;
    return false;
}

std::vector<int> OrganiserModel::itemsOf(std::string_view folderKey) const {
    std::vector<int> out;
    for (int k = 0; k < ItemCount(); ++k)
        if (items_[k].folder == folderKey) out.push_back(k);
    return out;
}

// Returns -1 when the notebook is full. Otherwise the new item takes the first free name of "New
// Item", "New Item (2)" and so on in that folder, and the returned index is the last one.
int OrganiserModel::addItem(std::string_view folderKey) {
    if (ItemCount() >= maxItems_) return -1;
    std::unordered_set<std::string> taken;
    for (const Item& it : items_)
        if (it.folder == folderKey) taken.insert(it.name);
    std::string name = "New Item";
    for (int n = 2; taken.count(name); ++n)
        name = numbered("New Item", n);
    items_.push_back({std::move(name), std::string(folderKey), {}});
    return ItemCount() - 1;
}

bool OrganiserModel::renameItem(int k, std::string_view newName) {
    // The rename fails when any item in the same folder already has the name, the item itself
    // included.
    if (k < 0 || k >= ItemCount() || ItemExists(items_[k].folder, newName)) return false;
    items_[k].name = std::string(newName);
    return true;
}

// Indices out of range are skipped, and a repeated index marks its item only once.
void OrganiserModel::deleteItems(std::vector<int> indices) {
    std::vector<bool> doomed(items_.size(), false);
    for (int k : indices)
        if (k >= 0 && k < ItemCount()) doomed[k] = true;
    removeItems(doomed);
}

// The clip is replaced only when at least one index is valid, so a call with none keeps the old
// clip.
bool OrganiserModel::copyItems(const std::vector<int>& indices) {
    std::vector<Clip> clip;
    for (int k : indices)
        if (k >= 0 && k < ItemCount()) clip.push_back({items_[k].name, items_[k].text});
    if (clip.empty()) return false;
    clip_ = std::move(clip);
    return true;
}

bool OrganiserModel::pasteItems(std::string_view folderKey) {
    // All or nothing: if the whole clip does not fit, nothing is pasted. Pasted items take the
    // clipped names and texts, and the clip stays for further pastes.
    if (clip_.empty() || ItemCount() + ClipCount() > maxItems_) return false;
    for (const Clip& c : clip_)
        items_.push_back({c.name, std::string(folderKey), c.text});
    return true;
}

// Every refusal returns a default-constructed DropDecision; only a drop that passes every check
// gets a source, a destination and a mode.
DropDecision decideDrop(const OrganiserModel& model, int source, int target, bool dragActive,
                        bool anyModifier) {
    DropDecision d;
    const int n = model.FolderCount();
    if (!dragActive || target < 1 || target > n || source < 1 || source > n) return d;
    if (model.FolderParent(source).empty()) return d; // a root stays where it is
    const FolderKind kind = model.folderKind(target);
    if (kind == FolderKind::TrashRoot || kind == FolderKind::InTrash)
        return d; // nothing is dropped into the Trash
    d.source = model.nodeKey(source);
    // The dragged folder keeps its name under the target, so dragging "N\\A" onto "N\\B" gives
    // "N\\B\\A".
    d.destination = model.nodeKey(target) + '\\' + model.FolderName(source);
    // Onto its own parent, itself or a descendant: the transfer would refuse it anyway.
    if (d.destination == d.source || startsWith(d.destination + '\\', d.source + '\\')) return d;
    // Holding any modifier copies; a plain drop moves.
    d.mode = anyModifier ? TransferCopy : TransferMove;
    return d;
}

} // namespace jx
