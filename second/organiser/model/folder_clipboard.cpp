#include "second/organiser/model/organiser_model.h"

#include <unordered_map>
#include <unordered_set>

namespace jx {

namespace {

// Where a held cut's items wait. Every node key begins with a root's name, never with "\",
// so a folder made while the cut is held cannot take them in, and Empty Trash passes them by.
constexpr std::string_view HeldItems = "\\cut";

} // namespace

std::vector<std::string> OrganiserModel::clipEntries(const std::string& s) const {
    std::vector<std::string> entries;
    // Parents come before their children, so the folder itself is met first.
    for (int i = 3; i <= FolderCount(); ++i) {
        const Folder& f = folders_[i];
        if (!inSubtree(nodeKey(i), s)) continue;
        if (entries.empty())
            entries.push_back(f.name);
        else
            entries.push_back(f.parent.substr(s.size()) + '\\' + f.name);
    }
    return entries;
}

OrganiserModel::FolderSnapshot OrganiserModel::snapshotFolder(int i) const {
    FolderSnapshot snapshot;
    if (i < 3 || i > FolderCount()) return snapshot;
    const std::string s = nodeKey(i);
    snapshot.entries = clipEntries(s);
    for (const Item& it : items_)
        if (inSubtree(it.folder, s))
            snapshot.items.push_back({it.folder.substr(s.size()), it.name, it.text});
    return snapshot;
}

bool OrganiserModel::copyFolder(int i) {
    if (folderClipCut_) return false;
    FolderSnapshot snapshot = snapshotFolder(i);
    if (snapshot.entries.empty()) return false;
    folderClip_ = std::move(snapshot);
    return true;
}

bool OrganiserModel::cutFolder(int i) {
    if (folderClipCut_ || i < 3 || i > FolderCount()) return false;
    const std::string s = nodeKey(i);
    std::vector<bool> doomed(folders_.size(), false);
    for (int f = 3; f <= FolderCount(); ++f)
        doomed[f] = inSubtree(nodeKey(f), s);
    folderClip_ = {clipEntries(s), {}};
    folderClipCut_ = true;
    for (Item& it : items_)
        if (inSubtree(it.folder, s))
            it.folder = std::string(HeldItems) + it.folder.substr(s.size());
    removeFolders(doomed);
    return true;
}

bool OrganiserModel::pasteFolder(int target, std::string& used) {
    if (!recreateFolders(target, folderClip_, used)) return false;
    if (!folderClipCut_) {
        appendItems(used, folderClip_.items);
        return true;
    }
    for (Item& it : items_)
        if (inSubtree(it.folder, HeldItems)) it.folder = used + it.folder.substr(HeldItems.size());
    folderClip_ = {};
    folderClipCut_ = false;
    return true;
}

bool OrganiserModel::insertSnapshot(int target, const FolderSnapshot& snapshot, std::string& used) {
    if (!recreateFolders(target, snapshot, used)) return false;
    appendItems(used, snapshot.items);
    return true;
}

bool OrganiserModel::recreateFolders(int target, const FolderSnapshot& snapshot,
                                     std::string& used) {
    const std::vector<std::string>& entries = snapshot.entries;
    if (entries.empty() || target < 1 || target > FolderCount()) return false;
    const FolderKind kind = folderKind(target);
    if (kind == FolderKind::TrashRoot || kind == FolderKind::InTrash) return false;
    if (FolderCount() + static_cast<int>(entries.size()) > maxFolders_ ||
        ItemCount() + static_cast<int>(snapshot.items.size()) > maxItems_)
        return false;
    // A snapshot may come from outside the clipboard: every entry must hang below an
    // earlier one and every item below an entry, or the keys would not form a tree.
    if (entries[0].empty() || entries[0].find('\\') != std::string::npos) return false;
    std::unordered_set<std::string> paths{""};
    for (std::size_t j = 1; j < entries.size(); ++j) {
        const std::string& e = entries[j];
        const std::size_t cut = e.rfind('\\');
        if (cut == std::string::npos || cut + 1 == e.size() || !paths.count(e.substr(0, cut)) ||
            !paths.insert(e).second)
            return false;
    }
    for (const SnapshotItem& it : snapshot.items)
        if (!paths.count(it.relativeFolder)) return false;

    const std::string t = nodeKey(target);
    std::string d = freeKey(t + '\\' + entries[0]);
    if (d.empty()) return false;
    std::unordered_map<std::string, int> indexOf; // relative path -> its new folder
    folders_.push_back({t, d.substr(t.size() + 1)});
    indexOf[""] = FolderCount();
    if (listener_) listener_->folderAdded(FolderCount(), target, 0);
    for (std::size_t j = 1; j < entries.size(); ++j) {
        const std::string& e = entries[j];
        const std::size_t cut = e.rfind('\\');
        const std::string parentPath = e.substr(0, cut);
        folders_.push_back({d + parentPath, e.substr(cut + 1)});
        indexOf[e] = FolderCount();
        if (listener_) listener_->folderAdded(FolderCount(), indexOf.at(parentPath), 0);
    }
    used = std::move(d);
    return true;
}

void OrganiserModel::appendItems(const std::string& top, const std::vector<SnapshotItem>& items) {
    for (const SnapshotItem& it : items)
        items_.push_back({it.name, top + it.relativeFolder, it.text});
}

} // namespace jx
