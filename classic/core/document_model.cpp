/*
 * Implements the key and item-text helpers, the folder tree and the notes buffer declared in the
 * header. Folder keys are "\"-separated paths, and an item text starts with its folder key and a
 * blank, so every membership test is a prefix check plus a look at the next character. FolderTree
 * keeps nodes in a vector numbered from 1, beside a key-to-number map that must agree with it;
 * keysStamp is renewed by add, remove and clear. NotesText copies the editor's text only when a
 * read finds it marked stale.
 */
#include "classic/core/document_model.h"

#include <atomic>

#include "base/text.h"

namespace jx {

std::uint64_t ContentStamp::next() {
    static std::atomic<std::uint64_t> last{0};
    // fetch_add is atomic, so no two calls return the same value; the counter starts at 0, so the
    // first stamp is 1.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::string keySegment(std::string_view name) {
    std::string out = upperCase(name);
    for (char& c : out)
        if (c == ' ') c = '_';
    return out;
}

std::string_view parentKey(std::string_view key) {
    const auto slash = key.rfind('\\');
    return slash == std::string_view::npos ? std::string_view{} : key.substr(0, slash);
}

bool inRootBranch(std::string_view key) {
    return key.substr(0, 4) == "ROOT";
}

bool inSubtree(std::string_view key, std::string_view folder) {
    // The character after the prefix must be "\": "ROOTS" is not below "ROOT", but "ROOT\A" is.
    return key.starts_with(folder) && (key.size() == folder.size() || key[folder.size()] == '\\');
}

std::string_view itemFolderKey(std::string_view item) {
    return item.substr(0, item.find(' '));
}

std::string_view itemBody(std::string_view item) {
    const auto blank = item.find(' ');
    return blank == std::string_view::npos ? std::string_view{} : item.substr(blank + 1);
}

bool itemInFolder(std::string_view item, std::string_view folder) {
    // Only a blank may follow the key, so "ROOT\A x" is not in "ROOT", though itemInSubtree counts
    // it.
    return item.size() > folder.size() && item.starts_with(folder) && item[folder.size()] == ' ';
}

bool itemInSubtree(std::string_view item, std::string_view folder) {
    return item.size() > folder.size() && item.starts_with(folder) &&
           (item[folder.size()] == ' ' || item[folder.size()] == '\\');
}

int FolderTree::find(std::string_view key) const {
    const auto it = index_.find(key);
    // 0 can mean "not found" because node numbers start at 1.
    return it == index_.end() ? 0 : it->second;
}

int FolderTree::parentOf(int i) const {
    const std::string_view parent = parentKey(node(i).key);
    return parent.empty() ? 0 : find(parent);
}

int FolderTree::add(std::string_view parent, std::string key, std::string caption, int image,
                    int selectedImage) {
    if (index_.contains(key)) return 0;
    if (!parent.empty() && !contains(parent)) return 0;
    // The new node's number is computed before push_back, so it equals the size afterwards.
    const int number = count() + 1;
    index_.emplace(key, number);
    nodes_.push_back({std::move(key), std::move(caption), image, selectedImage, false});
    keysStamp_.renew();
    return number;
}

void FolderTree::remove(int i) {
    nodes_.erase(nodes_.begin() + (i - 1));
    // Later nodes each move down one: with node 5 selected, removing node 2 leaves node 4
    // selected.
    if (selected_ == i)
        selected_ = 0;
    else if (selected_ > i)
        --selected_;
    // Every key after the removed node now maps to a stale number, so the whole map is rebuilt.
    reindex();
    keysStamp_.renew();
}

void FolderTree::clear() {
    nodes_.clear();
    index_.clear();
    selected_ = 0;
    keysStamp_.renew();
}

void FolderTree::setImage(int i, int image, int selectedImage) {
    at(i).image = image;
    at(i).selectedImage = selectedImage;
}

std::string FolderTree::fullPath(int i) const {
    std::vector<int> chain;
    // The chain stops at the first node whose parent key is empty or not found.
    for (int n = i; n != 0; n = parentOf(n))
        chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '\\';
        path += node(*it).caption;
    }
    return path;
}

void FolderTree::reindex() {
    index_.clear();
    for (int n = 1; n <= count(); ++n)
        index_.emplace(node(n).key, n);
}

} // namespace jx

// ---- NotesText -----------------------------------------------------------------------------

namespace jx {

const std::string& NotesText::text() const {
    if (stale_ && editor_ != nullptr) {
        // What the editor does to bring its text whole (a fill still under way) counts as an
        // edit: the text taken afterwards holds it.
        std::string edited = editor_->editedNotes();
        // Assigned only after the call returns, so text_ keeps its old value if editedNotes
        // throws.
        text_ = std::move(edited);
        stale_ = false;
    }
    return text_;
}

void NotesText::assign(std::string text) {
    text_ = std::move(text);
    stale_ = false;
    // A new revision tells the editor to show the assigned text.
    ++revision_;
}

void NotesText::attach(Editor& editor) {
    if (editor_ == &editor) return;
    if (editor_ != nullptr) detach(*editor_);
    editor_ = &editor;
    // A newly attached editor counts as showing text_ until edited() is called.
    stale_ = false;
}

void NotesText::detach(const Editor& editor) {
    if (editor_ != &editor) return;
    (void)text();
    editor_ = nullptr;
}

} // namespace jx
