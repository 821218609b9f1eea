/*
 * Copies, cuts and pastes a folder subtree of the organiser model. A copy snapshots the subtree's
 * folder paths, relative to the folder, and its items. A cut keeps only the paths, moves the items
 * under the "\cut" key and removes the folders at once; a paste rebuilds the paths under the
 * target, then moves the held items to the new key. SubtreeInsert appends to the model's folder
 * and item vectors and indexes new folders by a hash of their relative path. On a refusal it cuts
 * both vectors back to their sizes at construction, and only commit tells the listener.
 */
#include "second/organiser/model/organiser_model.h"

#include <functional>

namespace jx {

namespace {

// Where a held cut's items wait. Every node key begins with a root's name, never with "\",
// so a folder made while the cut is held cannot take them in, and Empty Trash passes them by.
constexpr std::string_view HeldItems = "\\cut";

} // namespace

// Entries after the first are relative paths: with s "Notes\A", a folder "B" whose parent is
// "Notes\A" gives "\B", and its child "C" gives "\B\C".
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

// An item's folder is made relative the same way, so an item lying directly in the folder gets "".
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
    // While a cut is held, folderClip_ carries its entries for the items waiting under "\cut", and
    // a copy would replace them.
    if (folderClipCut_) return false;
    FolderSnapshot snapshot = snapshotFolder(i);
    // No entries means i lies outside 3..FolderCount().
    if (snapshot.entries.empty()) return false;
    folderClip_ = std::move(snapshot);
    return true;
}

bool OrganiserModel::cutFolder(int i) {
    if (folderClipCut_ || i < 3 || i > FolderCount()) return false;
    const std::string s = nodeKey(i);
    // The flags are taken before anything changes, because removeFolders works from them after the
    // item keys have moved.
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
    // A cut holds no items: its items wait in the notebook and are moved below.
    if (!insertSnapshot(target, folderClip_, used)) return false;
    if (!folderClipCut_) return true;
    for (Item& it : items_)
        if (inSubtree(it.folder, HeldItems)) it.folder = used + it.folder.substr(HeldItems.size());
    // Only a cut's clip is cleared; a copy stays for further pastes.
    folderClip_ = {};
    folderClipCut_ = false;
    return true;
}

bool OrganiserModel::insertSnapshot(int target, const FolderSnapshot& snapshot, std::string& used) {
    SubtreeInsert insert(*this, target);
    for (const std::string& entry : snapshot.entries)
        if (insert.folder(entry) != InsertRefusal::None) return false;
    for (const SnapshotItem& it : snapshot.items)
        if (insert.item(it.relativeFolder, it.name, it.text) != InsertRefusal::None) return false;
    return insert.commit(used) == InsertRefusal::None;
}

SubtreeInsert::SubtreeInsert(OrganiserModel& model, int target, std::size_t maxBytes)
    : m_(model), target_(target), maxBytes_(maxBytes), firstFolder_(model.folders_.size()),
      firstItem_(model.items_.size()) {}

SubtreeInsert::~SubtreeInsert() {
    if (!committed_) abandon();
}

// Keeps the first reason. Cutting back removes everything this insert added, and every later
// folder, item or commit call returns the stored reason without changing anything.
InsertRefusal SubtreeInsert::refuse(InsertRefusal why) {
    if (refused_ == InsertRefusal::None) refused_ = why;
    m_.folders_.resize(firstFolder_);
    m_.items_.resize(firstItem_);
    byPath_.clear();
    parents_.clear();
    return refused_;
}

// Hashes can collide, so each candidate is checked by hasPath. 0 means not found.
int SubtreeInsert::find(std::string_view path) const {
    const auto [from, to] = byPath_.equal_range(std::hash<std::string_view>{}(path));
    for (auto it = from; it != to; ++it)
        if (hasPath(it->second, path)) return it->second;
    return 0;
}

bool SubtreeInsert::hasPath(int index, std::string_view path) const {
    // The empty path is the top folder, the first one this insert added.
    if (path.empty()) return static_cast<std::size_t>(index) == firstFolder_;
    const std::size_t cut = path.rfind('\\');
    const OrganiserModel::Folder& f = m_.folders_[static_cast<std::size_t>(index)];
    const std::string_view parent = f.parent;
    // The name must equal the path's last part, and the parent key must equal top_ followed by the
    // path up to its last "\". For "\B", cut is 0, so the parent must be top_ itself.
    return f.name == path.substr(cut + 1) && parent.size() == top_.size() + cut &&
           parent.starts_with(top_) && parent.substr(top_.size()) == path.substr(0, cut);
}

InsertRefusal SubtreeInsert::added(int parent, std::string_view path) {
    // The folder just pushed has index FolderCount().
    const int index = m_.FolderCount();
    byPath_.emplace(std::hash<std::string_view>{}(path), index);
    parents_.push_back(parent);
    const OrganiserModel::Folder& f = m_.folders_.back();
    // The strings, the folder and its hash entry.
    bytes_ += f.parent.size() + f.name.size() + sizeof f + 4 * sizeof(void*);
    if (bytes_ > maxBytes_) return refuse(InsertRefusal::TooLarge);
    return InsertRefusal::None;
}

InsertRefusal SubtreeInsert::folder(std::string_view entry) {
    if (refused_ != InsertRefusal::None) return refused_;
    // Checked before the push, so the limit is never exceeded.
    if (m_.FolderCount() >= m_.maxFolders_) return refuse(InsertRefusal::TooManyFolders);
    // The first entry creates the top folder under the target; every later entry hangs below it.
    if (top_.empty()) {
        if (target_ < 1 || target_ > m_.FolderCount()) return refuse(InsertRefusal::NotHere);
        const FolderKind kind = m_.folderKind(target_);
        if (kind == FolderKind::TrashRoot || kind == FolderKind::InTrash)
            return refuse(InsertRefusal::NotHere);
        // The first entry must be a bare name, not a path.
        if (entry.empty() || entry.find('\\') != std::string_view::npos)
            return refuse(InsertRefusal::NotATree);
        const std::string t = m_.nodeKey(target_);
        top_ = m_.freeKey(t + '\\' + std::string(entry));
        if (top_.empty()) return refuse(InsertRefusal::NoFreeName);
        m_.folders_.push_back({t, top_.substr(t.size() + 1)});
        return added(target_, {});
    }
    const std::size_t cut = entry.rfind('\\');
    if (cut == std::string_view::npos || cut + 1 == entry.size())
        return refuse(InsertRefusal::NotATree);
    const int parent = find(entry.substr(0, cut));
    // The parent must already have been added and the entry must not have been, so entries must
    // come parents first and without duplicates.
    if (parent == 0 || find(entry) != 0) return refuse(InsertRefusal::NotATree);
    std::string parentKey;
    parentKey.reserve(top_.size() + cut);
    parentKey.append(top_).append(entry.substr(0, cut));
    m_.folders_.push_back({std::move(parentKey), std::string(entry.substr(cut + 1))});
    return added(parent, entry);
}

InsertRefusal SubtreeInsert::item(std::string_view relativeFolder, std::string name,
                                  std::string text) {
    if (refused_ != InsertRefusal::None) return refused_;
    // An item needs its folder among this insert's folders.
    if (top_.empty() || find(relativeFolder) == 0) return refuse(InsertRefusal::NotATree);
    if (m_.ItemCount() >= m_.maxItems_) return refuse(InsertRefusal::TooManyItems);
    std::string folder;
    folder.reserve(top_.size() + relativeFolder.size());
    folder.append(top_).append(relativeFolder);
    bytes_ += folder.size() + name.size() + text.size() + sizeof(OrganiserModel::Item);
    m_.items_.push_back({std::move(name), std::move(folder), std::move(text)});
    // The item is pushed before the check, and refuse removes it with the rest.
    if (bytes_ > maxBytes_) return refuse(InsertRefusal::TooLarge);
    return InsertRefusal::None;
}

InsertRefusal SubtreeInsert::commit(std::string& used) {
    if (refused_ != InsertRefusal::None) return refused_;
    // An insert that added nothing is refused as Empty.
    if (top_.empty()) return refuse(InsertRefusal::Empty);
    committed_ = true;
    // Each new folder is reported with the index of its parent, in the order it was added.
    if (m_.listener_)
        for (std::size_t j = 0; j < parents_.size(); ++j)
            m_.listener_->folderAdded(static_cast<int>(firstFolder_ + j), parents_[j], 0);
    used = top_;
    return InsertRefusal::None;
}

} // namespace jx
