#pragma once

// The in-memory notebook of the classic organiser and the run state of the program.
//
// Orders that the rest of the program counts on:
// - folders in creation order: node i (1-based) is the i-th node created and still present,
//   parents always before their children; nodes 1 to 6 are the special folders;
// - the item store 1-based in store order: the order of the file after loading, new items
//   appended at the end, removals closing the gap.
// Windows show these structures; they never own them.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace jx {

// Limits of every document.
inline constexpr int kMaxFolders = 1024; // tree nodes, the special folders included
inline constexpr int kMaxItems = 65535;  // rows of the item store
inline constexpr std::size_t kMaxKeyLength = 256;
inline constexpr std::size_t kMaxItemLength = 65535;

// The six special folders: the first six nodes of every tree, in this order.
inline constexpr int kSpecialFolderCount = 6;
struct SpecialFolder {
    std::string_view key;
    std::string_view defaultCaption;
    int image; // position in the folder image list
};
inline constexpr std::array<SpecialFolder, kSpecialFolderCount> kSpecialFolders{{
    {"ROOT", "Archive", 3},
    {"SCHEDULER", "Scheduler", 4},
    {"JOTTERIX", "Notes", 5},
    {"SEARCH", "Search", 6},
    {"COLLECT", "Collect", 7},
    {"TRASH", "Trash", 8},
}};

// ---- Folder keys --------------------------------------------------------------------------

// The key segment of a folder name: upper case, blanks turned into "_" (a name holds no "\").
std::string keySegment(std::string_view name);
// The key up to, not including, its last "\"; empty for a top-level key.
std::string_view parentKey(std::string_view key);
// The first four characters are "ROOT": the archive and every ordinary folder.
bool inRootBranch(std::string_view key);
// `key` is `folder` itself or lies below it (upper-case keys, compared exactly).
bool inSubtree(std::string_view key, std::string_view folder);

// ---- Item texts ---------------------------------------------------------------------------

// The folder key of an item: the text before its first blank (the whole text without one).
std::string_view itemFolderKey(std::string_view item);
// The body: the text after the first blank (empty without one).
std::string_view itemBody(std::string_view item);
// The item's text begins with `folder` and a blank.
bool itemInFolder(std::string_view item, std::string_view folder);
// The item's text begins with `folder` and a blank or with `folder` and "\".
bool itemInSubtree(std::string_view item, std::string_view folder);

// ---- Folder tree (`TRE`) ------------------------------------------------------------------

// The folder image list holds four schemes of ten folder images (scheme k: the ordinary
// closed folder is image k*10+2, the special folders k*10+3 to k*10+8; images count from 1)
// and, as its last four images, the open folder of each scheme in scheme order.
constexpr int FolderSchemes = 4;
constexpr int ImagesPerScheme = 10;

// The open-folder image of an ordinary folder image (2, 12, 22, 32 of the four schemes),
// given the number of images in the folder image list; 0 (none) for any other image.
constexpr int SelectedImageFor(int image, int imageCount) {
    for (int k = 0; k < FolderSchemes; ++k)
        if (image == k * ImagesPerScheme + 2) return imageCount - (FolderSchemes - 1) + k;
    return 0;
}

struct FolderNode {
    std::string key;     // Folder key, upper case
    std::string caption; // the name as typed
    int image = 0;
    int selectedImage = 0; // 0: none, the node shows its own image
    bool expanded = false;
};

// A number that stands for what a store or a tree holds: renewed with every change and never
// the same for two holders, so that what is worked out from their contents can be kept until
// they change. A copy holds the same and keeps it; what was moved from gets a new one.
class ContentStamp {
public:
    ContentStamp() : value_(next()) {}
    ContentStamp(const ContentStamp&) = default;
    ContentStamp& operator=(const ContentStamp&) = default;
    ContentStamp(ContentStamp&& other) noexcept : value_(other.value_) { other.renew(); }
    ContentStamp& operator=(ContentStamp&& other) noexcept {
        value_ = other.value_;
        other.renew();
        return *this;
    }
    ~ContentStamp() = default;
    void renew() { value_ = next(); }
    std::uint64_t value() const { return value_; }

private:
    static std::uint64_t next();
    std::uint64_t value_;
};

class FolderTree {
public:
    // Nodes are numbered 1..count() in creation order.
    int count() const { return static_cast<int>(nodes_.size()); }
    bool empty() const { return nodes_.empty(); }
    const FolderNode& node(int i) const { return nodes_[static_cast<std::size_t>(i - 1)]; }
    const std::vector<FolderNode>& nodes() const { return nodes_; }

    // 0 when no node has that key (exact comparison; keys are stored in upper case).
    int find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != 0; }
    // The node of the parent key, 0 for a top-level node or a missing parent.
    int parentOf(int i) const;

    // Adds a node as the last child of the node with key `parent` ("" for the top level).
    // Returns its number, or 0 when the key exists already or the parent is missing:
    // the tree refuses both, as the tree control did. The key must continue the parent's.
    int add(std::string_view parent, std::string key, std::string caption, int image,
            int selectedImage = 0);
    // Removes node i alone (callers remove a subtree from its last node up).
    void remove(int i);
    void clear();

    void setCaption(int i, std::string caption) { at(i).caption = std::move(caption); }
    void setImage(int i, int image, int selectedImage);
    void setExpanded(int i, bool expanded) { at(i).expanded = expanded; }

    // The selected node (0 when none): the folder that the item list shows.
    int selected() const { return selected_; }
    void select(int i) { selected_ = i; }

    // The captions from the top node down to node i, joined by "\".
    std::string fullPath(int i) const;

    // Renewed whenever a key comes or goes.
    std::uint64_t keysStamp() const { return keysStamp_.value(); }

private:
    FolderNode& at(int i) { return nodes_[static_cast<std::size_t>(i - 1)]; }
    void reindex();

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    std::vector<FolderNode> nodes_;
    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> index_; // key -> node
    ContentStamp keysStamp_;
    int selected_ = 0;
};

// ---- Item store (`ASHW`) ------------------------------------------------------------------

class ItemStore;

// A reader that shows item texts where the store keeps them (the item list), rather than a
// copy, is told before texts it may show change, so that it can keep what it shows.
class ItemStoreWatcher {
public:
    // Texts first..last (1-based) are about to change, move to other positions or go. When
    // that range is every text, the watch ends with the call (watchEnds).
    virtual void itemsChanging(const ItemStore& store, int first, int last, bool watchEnds) = 0;

protected:
    ~ItemStoreWatcher() = default;
};

class ItemStore {
public:
    ItemStore() = default;
    // A copy is watched by no one; a store that is moved from or assigned to has changed.
    ItemStore(const ItemStore& other) : items_(other.items_), stamp_(other.stamp_) {}
    ItemStore(ItemStore&& other) {
        other.changing(1, other.count());
        items_ = std::move(other.items_);
        stamp_ = std::move(other.stamp_);
    }
    ItemStore& operator=(const ItemStore& other) {
        if (this != &other) {
            changing(1, count());
            items_ = other.items_;
            stamp_ = other.stamp_;
        }
        return *this;
    }
    ItemStore& operator=(ItemStore&& other) {
        if (this != &other) {
            changing(1, count());
            other.changing(1, other.count());
            items_ = std::move(other.items_);
            stamp_ = std::move(other.stamp_);
        }
        return *this;
    }
    ~ItemStore() { changing(1, count()); }

    // Rows are numbered 1..count() in store order.
    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    const std::string& at(int i) const { return items_[static_cast<std::size_t>(i - 1)]; }
    const std::vector<std::string>& texts() const { return items_; }

    void set(int i, std::string text) {
        changing(i, i);
        items_[static_cast<std::size_t>(i - 1)] = std::move(text);
        stamp_.renew();
    }
    // Many texts replaced as one change: a watcher is told once, for the range that holds
    // them all, where a set() each would have it look through its rows once per text.
    // Positions are valid; the texts are moved from.
    void setEach(std::span<std::pair<int, std::string>> changes) {
        if (changes.empty()) return;
        int first = changes.front().first, last = first;
        for (const auto& change : changes) {
            first = std::min(first, change.first);
            last = std::max(last, change.first);
        }
        changing(first, last);
        for (auto& [i, text] : changes)
            items_[static_cast<std::size_t>(i - 1)] = std::move(text);
        stamp_.renew();
    }
    // Moves no text to another position: nothing watched changes.
    void append(std::string text) {
        items_.push_back(std::move(text));
        stamp_.renew();
    }
    void remove(int i) {
        changing(i, count());
        items_.erase(items_.begin() + (i - 1));
        stamp_.renew();
    }
    // Removes every row for which drop(row text) is true, in one pass, keeping the order.
    template <typename Pred> void removeIf(Pred drop) {
        changing(1, count());
        std::erase_if(items_, drop);
        stamp_.renew();
    }
    // Removes the rows whose mark (0-based by store position) is set, in one pass, keeping
    // the order; a row past the marks stays.
    void removeMarked(std::span<const char> marks) {
        if (items_.empty()) return;
        // erase_if tests every text at its own place before anything moves over it.
        const std::string* first = items_.data();
        removeIf([&](const std::string& text) {
            const auto i = static_cast<std::size_t>(&text - first);
            return i < marks.size() && marks[i] != 0;
        });
    }
    void clear() {
        changing(1, count());
        items_.clear();
        stamp_.renew();
    }
    void reserve(std::size_t n) { items_.reserve(n); }
    // Renewed with every change of the texts.
    std::uint64_t stamp() const { return stamp_.value(); }

    // One watcher at a time: one that takes over from another has the other let go first.
    // Watching changes no text, so a reader may watch a store it only reads.
    void watch(ItemStoreWatcher* watcher) const {
        if (watcher_ == watcher) return;
        if (watcher_) changing(1, count());
        watcher_ = watcher;
    }
    // A watcher that lets go on its own is told nothing.
    void unwatch(const ItemStoreWatcher* watcher) const {
        if (watcher_ == watcher) watcher_ = nullptr;
    }
    const ItemStoreWatcher* watcher() const { return watcher_; }

private:
    void changing(int first, int last) const {
        if (!watcher_) return;
        ItemStoreWatcher* const told = watcher_;
        const bool every = first <= 1 && last >= count();
        if (every || first <= last) told->itemsChanging(*this, first, last, every);
        if (every) watcher_ = nullptr;
    }

    std::vector<std::string> items_;
    ContentStamp stamp_;
    mutable ItemStoreWatcher* watcher_ = nullptr;
};

// ---- The notes ------------------------------------------------------------------------------

// The notes pad's text (`JTT`), line breaks as CR LF. While a window edits the notes, its box
// holds the newest text, and the notes are taken from there only when something reads them:
// a key in a pad of megabytes then converts nothing, and every reader (a save by any route)
// reads what the box shows, because text() is the only way to the text.
class NotesText {
public:
    // The box that edits the notes.
    class Editor {
    public:
        virtual ~Editor() = default;
        // The box's whole text as it stands, as core text.
        virtual std::string editedNotes() = 0;
    };

    NotesText() = default;
    explicit NotesText(std::string text) : text_(std::move(text)) {}
    // A copy takes the text as it stands; the editor stays with the notes it edits.
    NotesText(const NotesText& other) : text_(other.text()) {}
    NotesText& operator=(const NotesText& other) {
        if (this != &other) assign(other.text());
        return *this;
    }

    // The notes now: taken from the editor first when it changed them since the last read.
    const std::string& text() const;
    // New notes from outside the editor (a load, a new notebook); the editor shows them at its
    // next look at revision().
    void assign(std::string text);
    void clear() { assign({}); }
    // Changes at every assign: the editor compares it with the one it last showed.
    std::uint64_t revision() const { return revision_; }

    // From attach to detach the editor's text is the notes, taken at the next read after each
    // edited(). Detaching takes it one last time, so nothing typed goes with the box.
    void attach(Editor& editor);
    void detach(const Editor& editor);
    // The editor's text has changed (typed, pasted, undone, filled by the program).
    void edited() { stale_ = editor_ != nullptr; }
    // The editor shows exactly text() now (it was filled from it).
    void inStep() { stale_ = false; }

private:
    mutable std::string text_;
    Editor* editor_ = nullptr;
    mutable bool stale_ = false;
    std::uint64_t revision_ = 0;
};

// ---- The document held by the main window -------------------------------------------------

struct Document {
    FolderTree tree;                   // `TRE`
    ItemStore items;                   // `ASHW`
    NotesText notes;                   // `JTT`
    std::vector<std::string> clipList; // `VMEM`: Clip lines, never stored in the file
    // `SplitterPosition`: vertical and horizontal bar, 0..255 each.
    std::array<std::uint8_t, 2> SplitterPosition{60, 160};
    int DragSourceKind = 0;    // 1 folder, 2 list items, 3 preview text, 4 notes text
    std::string DragSourceKey; // tree node under the pointer at the last press
};

// ---- Run state (module `MODULX`) ----------------------------------------------------------

struct RunState {
    // `DocumentSlots`: 0 the document path (the file system's bytes, never 8-bit text: see
    // pathAsText for showing it), 1 the password digest, 3 the scrambled e-mail
    // block (41 characters), 4 the stored password block (17); 2 and 5 hold nothing.
    std::array<std::string, 6> DocumentSlots;
    std::array<std::string, 10> GlobalTexts;
    std::string CurrentFolderKey;
    int MaxFolders = 0; // set to kMaxFolders when the main window loads
    int MaxItems = 0;   // set to kMaxItems when the main window loads
    std::string PendingReminder;
    std::string ReminderSoundFile;
    bool ReminderSoundOn = false;
    bool ReverseDateFlag = false;
    int DefaultFolderIcon = 0; // new folders get image DefaultFolderIcon + 1

    std::string& DocumentPath() { return DocumentSlots[0]; }
    const std::string& DocumentPath() const { return DocumentSlots[0]; }
    std::string& PasswordDigest() { return DocumentSlots[1]; }
    const std::string& PasswordDigest() const { return DocumentSlots[1]; }
    std::string& EmailBlock() { return DocumentSlots[3]; }
    const std::string& EmailBlock() const { return DocumentSlots[3]; }
    std::string& PasswordBlock() { return DocumentSlots[4]; }
    const std::string& PasswordBlock() const { return DocumentSlots[4]; }
};

// The digest of the empty password: one character of code 0. A document has a password
// exactly when its digest differs from this.
inline std::string NoPasswordMarker() {
    return std::string(1, '\0');
}
inline bool hasPassword(const RunState& run) {
    return run.PasswordDigest() != std::string_view("\0", 1);
}

} // namespace jx
