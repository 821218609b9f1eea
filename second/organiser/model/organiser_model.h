#pragma once

// The second organiser's notebook: folders, items and the item clipboard, kept in memory
// only. Folders are numbered from 1 in creation order (1 the notebook root, 2 the Trash
// root), and folder i is node i of the window's tree; items are numbered from 0. The window
// mirrors the folder numbering through TreeListener, so both stay in step.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace jx {

// Counts and indices are 16-bit quantities in this program's design; past 32,767 they would
// wrap and lose the notebook, so Add, Paste and copies stop here without a word.
inline constexpr int MaxFolders2 = 32767;
inline constexpr int MaxItems2 = 32767;

// The longest name, text or folder path below a copied folder that comes in from outside.
inline constexpr std::size_t MaxTextLength2 = 65535;

inline constexpr std::string_view NotebookRootName = "Jotterix";
inline constexpr std::string_view TrashRootName = "Trash";

enum class FolderKind { Ordinary = 0, NotebookRoot = 1, TrashRoot = 2, InTrash = 3 };

enum TransferMode { TransferCopy = 1, TransferMove = 2, TransferDelete = 3 };

// Why a subtree was not added (a paste, or an import from a file).
enum class InsertRefusal {
    None,
    NotHere,        // no folder, or the Trash root or a folder inside it
    NoFreeName,     // every " (n)" of the top folder's name is taken
    NotATree,       // a folder below none given before it, twice, or without a name; an item
                    // in none of the subtree's folders
    TooManyFolders, // the notebook would hold more than its limit
    TooManyItems,
    TooLarge, // more memory than the insert was allowed
    Empty     // no folder at all
};

// Told about every node the window's tree must add or drop, in the order the tree needs:
// an added folder is the last child of parentIndex; removals come as one batch of indices
// from the highest down, so children always go before their parent.
class TreeListener {
public:
    virtual ~TreeListener() = default;
    // copiedFrom: the folder whose node state (expanded or not) the new node takes; 0 none.
    virtual void folderAdded(int index, int parentIndex, int copiedFrom) = 0;
    virtual void foldersRemoved(const std::vector<int>& indicesDescending) = 0;
};

class SubtreeInsert;

class OrganiserModel {
    friend class SubtreeInsert;

public:
    // The limits are parameters only so tests can reach them in a few steps.
    explicit OrganiserModel(int maxFolders = MaxFolders2, int maxItems = MaxItems2);

    void setListener(TreeListener* listener) { listener_ = listener; }
    int maxFolders() const { return maxFolders_; }
    int maxItems() const { return maxItems_; }

    // --- folders (1 .. FolderCount) ---
    int FolderCount() const { return static_cast<int>(folders_.size()) - 1; }
    const std::string& FolderParent(int i) const { return folders_.at(i).parent; }
    const std::string& FolderName(int i) const { return folders_.at(i).name; }
    // The roots' key is their name, every other folder's is parent key, "\" and name.
    std::string nodeKey(int i) const;
    FolderKind folderKind(int i) const;
    bool insideTrash(int i) const;
    // Index of the folder whose node key is key; 0 when there is none.
    int findFolder(std::string_view key) const;
    int parentIndex(int i) const { return findFolder(FolderParent(i)); }

    // True when some folder's parent, "\" and name equal key (so a root never matches).
    bool FolderExists(std::string_view key) const;

    // Appends "New Folder" (or "New Folder (n)") under folder parent; returns its index,
    // or 0 when refused (the Trash, a folder inside it, or the limit).
    int addFolder(int parent);
    // A name that is empty or holds "\" would break the key scheme: refused, as is a name
    // the parent already holds and any root. True when the folder was renamed.
    bool renameFolder(int i, std::string_view newName);
    // Into the Trash (under its name, " (n)" on a clash), or for good from inside it.
    bool deleteFolder(int i);
    // Drops every folder and item inside the Trash.
    bool emptyTrash();
    // mode 1 copy, 2 move, 3 delete the subtree of source with its items; destination
    // receives the key actually used. False when nothing was done.
    bool TransferFolder(std::string_view source, std::string& destination, int mode);

    // --- items (0 .. ItemCount - 1) ---
    int ItemCount() const { return static_cast<int>(items_.size()); }
    const std::string& ItemName(int k) const { return items_.at(k).name; }
    const std::string& ItemFolder(int k) const { return items_.at(k).folder; }
    const std::string& ItemText(int k) const { return items_.at(k).text; }
    void setItemText(int k, std::string text) { items_.at(k).text = std::move(text); }

    bool ItemExists(std::string_view folderKey, std::string_view name) const;
    // The items of a folder, in item order.
    std::vector<int> itemsOf(std::string_view folderKey) const;
    // Appends "New Item" (or "New Item (n)") to the folder; -1 at the limit.
    int addItem(std::string_view folderKey);
    // Refused when the item's folder already holds an item of that name (itself included).
    bool renameItem(int k, std::string_view newName);
    // Removes the given items for good (any order, duplicates allowed).
    void deleteItems(std::vector<int> indices);

    // --- item clipboard: copies of names and texts ---
    int ClipCount() const { return static_cast<int>(clip_.size()); }
    const std::string& ClipName(int j) const { return clip_.at(j).name; }
    const std::string& ClipText(int j) const { return clip_.at(j).text; }
    // No items given: the clipboard keeps what it holds. True when it was filled.
    bool copyItems(const std::vector<int>& indices);
    // Appends the clipboard's items to the folder, names untested; refused whole when the
    // items would pass the limit.
    bool pasteItems(std::string_view folderKey);

    // --- folder clipboard: a copied or cut subtree, pasted under another folder ---
    // Entry 0 is the folder's name, every further entry the path of a folder below it
    // relative to it ("\Sub", "\Sub\Deeper"), in folder order.
    int FolderClipCount() const { return static_cast<int>(folderClip_.entries.size()); }
    const std::string& FolderClip(int j) const { return folderClip_.entries.at(j); }
    bool FolderClipCut() const { return folderClipCut_; }
    // Copy and Cut replace the clipboard, and are refused while it holds a cut (so a cut is
    // never dropped) and on the roots. A copy takes copies of the subtree's items too; a cut
    // removes the folders and keeps their items aside until the paste. False when refused.
    bool copyFolder(int i);
    bool cutFolder(int i);
    // Re-creates the held subtree under target (top name with " (n)" on a clash) and brings
    // its items: a cut's own items move there and the clipboard empties; a copy's items are
    // copied and the clipboard stays for another paste. Refused whole, before any change,
    // into the Trash, when no name is free or when a limit would be passed. used receives
    // the top folder's key.
    bool pasteFolder(int target, std::string& used);

    // A folder's subtree as the clipboard holds it, also a shape an import or export can use.
    struct SnapshotItem {
        std::string relativeFolder; // "" for the top folder, else as a clipboard entry
        std::string name, text;
    };
    struct FolderSnapshot {
        std::vector<std::string> entries;
        std::vector<SnapshotItem> items;
    };
    // Empty when i is a root or no folder.
    FolderSnapshot snapshotFolder(int i) const;
    // Creates the snapshot's folders and copies of its items under target, as a paste of a
    // copy does; same refusals.
    bool insertSnapshot(int target, const FolderSnapshot& snapshot, std::string& used);

private:
    struct Folder {
        std::string parent, name;
    };
    struct Item {
        std::string name, folder, text;
    };
    struct Clip {
        std::string name, text;
    };

    void removeFolders(const std::vector<bool>& doomed);
    void removeItems(const std::vector<bool>& doomed);
    // key itself when no folder has it, else key " (n)" with the first free n from 2 up;
    // empty when none is free.
    std::string freeKey(const std::string& key) const;
    // The clipboard entries of the subtree of key s.
    std::vector<std::string> clipEntries(const std::string& s) const;

    std::vector<Folder> folders_; // slot 0 unused, so indices are the tree's node numbers
    std::vector<Item> items_;
    std::vector<Clip> clip_;
    FolderSnapshot folderClip_; // a cut holds entries only: its items wait in items_
    bool folderClipCut_ = false;
    TreeListener* listener_ = nullptr;
    int maxFolders_, maxItems_;
};

// Adds a subtree under a folder record by record, as a paste or an import brings it, and
// shows it as one: the tree hears of it only at commit, and a refusal, or an end without a
// commit, takes back everything appended, so the notebook is as it was.
class SubtreeInsert {
public:
    // maxBytes: the memory the new folders and items may take at most.
    SubtreeInsert(OrganiserModel& model, int target, std::size_t maxBytes = SIZE_MAX);
    ~SubtreeInsert();
    SubtreeInsert(const SubtreeInsert&) = delete;
    SubtreeInsert& operator=(const SubtreeInsert&) = delete;

    // The first folder is the top folder's name (" (n)" added on a clash); each further one
    // its path below the top ("\Sub", "\Sub\Deeper"), below a folder given before it.
    InsertRefusal folder(std::string_view entry);
    // An item of the folder at relativeFolder: "" the top folder, else a path as above.
    InsertRefusal item(std::string_view relativeFolder, std::string name, std::string text);
    // Shows what was added; used receives the top folder's key.
    InsertRefusal commit(std::string& used);
    // Takes back everything appended (what the destructor does without a commit).
    void abandon() { refuse(InsertRefusal::Empty); }

private:
    InsertRefusal refuse(InsertRefusal why);
    InsertRefusal added(int parent, std::string_view path);
    // The new folder with that path below the top; 0 when there is none.
    int find(std::string_view path) const;
    bool hasPath(int index, std::string_view path) const;

    OrganiserModel& m_;
    int target_;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::size_t firstFolder_, firstItem_;
    std::string top_; // the top folder's key, once it is made
    // Paths are found by their hash and checked against the folder itself, so no path is
    // kept twice: a deep subtree's paths are most of its size.
    std::unordered_multimap<std::size_t, int> byPath_;
    std::vector<int> parents_; // the parent of each new folder, in order
    InsertRefusal refused_ = InsertRefusal::None;
    bool committed_ = false;
};

// Whether a key lies in the subtree of s: equal to it, or below it at a whole level.
bool inSubtree(std::string_view key, std::string_view s);

// What a drop of folder source on folder target does; the tree decides this from the two
// node numbers and whether any of Shift, Ctrl or Alt is held.
struct DropDecision {
    int mode = 0; // 0 nothing, TransferCopy or TransferMove
    std::string source, destination;
};
DropDecision decideDrop(const OrganiserModel& model, int source, int target, bool dragActive,
                        bool anyModifier);

} // namespace jx
