/*
 * Applies the earlier builds' folder rules to a FolderTree and an ItemStore. Keys are upper-case
 * paths joined by "\", and every item text begins with its folder's path, so renaming rewrites
 * items too. Renaming and sorting do not edit the tree in place. They copy every node into
 * NodeCopy records (copyNodes), change or reorder the copies, and rebuild the tree from them
 * (rebuild), which restores expansion and finds the selection again by key.
 */
#include "classic/earlier/folder_rules.h"

#include "base/text.h"
#include "classic/core/earlier_format.h"

#include <algorithm>
#include <numeric>

namespace jx {

namespace {

bool isLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// `parent` is taken from the node's own key, so rebuild can add each copy under its parent again.
struct NodeCopy {
    std::string parent, key, caption;
    int image, selectedImage;
    bool expanded;
};

// Node i lands at index i - 1, which lets renameEarlierFolder reach the renamed node as nodes[node
// - 1].
std::vector<NodeCopy> copyNodes(const FolderTree& tree) {
    std::vector<NodeCopy> out;
    out.reserve(static_cast<std::size_t>(tree.count()));
    for (int i = 1; i <= tree.count(); ++i) {
        const FolderNode& n = tree.node(i);
        out.push_back({std::string(parentKey(n.key)), n.key, n.caption, n.image, n.selectedImage,
                       n.expanded});
    }
    return out;
}

void rebuild(FolderTree& tree, const std::vector<NodeCopy>& nodes, std::string_view selectedKey) {
    tree.clear();
    // Copies are added in vector order, so a parent must come before its children. When add
    // returns 0, the expanded state is not applied.
    for (const NodeCopy& n : nodes) {
        const int i = tree.add(n.parent, n.key, n.caption, n.image, n.selectedImage);
        if (i != 0) tree.setExpanded(i, n.expanded);
    }
    // The selection is found by key after the rebuild, because clear drops it.
    tree.select(tree.find(selectedKey));
}

} // namespace

bool earlierFolderNameAccepted(std::string_view name) {
    if (name.empty() || !isLetter(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        // `c > 32` refuses the blank as well as control codes.
        return c > 32 && c <= 126 && c != '\\';
    });
}

std::optional<std::string> earlierNewFolderKey(const FolderTree& tree, int parent,
                                               std::string_view name) {
    // Worked example: parent key "WORK" and name "Plans" give "WORK\PLANS". A top-level folder
    // gets just "PLANS".
    std::string key =
        parent == 0 ? upperCase(name) : tree.node(parent).key + "\\" + upperCase(name);
    if (key.size() > kMaxKeyLength || tree.contains(key)) return std::nullopt;
    return key;
}

int addEarlierFolder(FolderTree& tree, int parent, std::string_view name, int image) {
    // The folder count limit is checked before any key is built.
    if (!earlierFolderNameAccepted(name) || tree.count() >= kMaxFolders) return 0;
    const auto key = earlierNewFolderKey(tree, parent, name);
    if (!key) return 0;
    const std::string parentKey = parent == 0 ? std::string() : tree.node(parent).key;
    const int added = tree.add(parentKey, *key, earlierFolderCaption(name), image);
    if (added != 0) tree.select(added);
    return added;
}

bool earlierFolderDeletable(const FolderTree& tree, const ItemStore& items, int node) {
    if (node < 1 || node > tree.count()) return false;
    const std::string& key = tree.node(node).key;
    // Every other node is compared, not just children, so a sibling such as "WORKSHOP" also blocks
    // "WORK".
    for (int i = 1; i <= tree.count(); ++i)
        if (i != node && startsWith(tree.node(i).key, key)) return false;
    return std::none_of(items.texts().begin(), items.texts().end(),
                        [&](const std::string& item) { return startsWith(item, key); });
}

bool renameEarlierFolder(FolderTree& tree, ItemStore& items, int node, std::string_view name,
                         std::size_t itemLimit) {
    // Every check runs on copies before anything is changed, so each early return leaves the tree
    // and the items as they were. Worked example: renaming "WORK" to "Job" turns child
    // "WORK\PLANS" into "JOB\PLANS" and item "WORK\PLANS Title" into "JOB\PLANS Title". `rekey`
    // replaces the first oldKey.size() characters.
    if (node < 1 || node > tree.count() || !earlierFolderNameAccepted(name)) return false;
    const std::string oldKey = tree.node(node).key;
    const std::string_view parent = parentKey(oldKey);
    const std::string newKey =
        (parent.empty() ? std::string() : std::string(parent) + "\\") + upperCase(name);
    // An equal key is allowed, so a rename that changes only letter case updates the caption
    // alone.
    if (newKey != oldKey && tree.contains(newKey)) return false;
    const auto rekey = [&](std::string_view text) {
        return newKey + std::string(text.substr(oldKey.size()));
    };

    std::vector<NodeCopy> nodes = copyNodes(tree);
    for (NodeCopy& n : nodes) {
        if (!inSubtree(n.key, oldKey)) continue;
        n.key = rekey(n.key);
        if (n.key.size() > kMaxKeyLength) return false;
        // The renamed node's own parent lies outside the subtree and keeps its key.
        if (!n.parent.empty() && inSubtree(n.parent, oldKey)) n.parent = rekey(n.parent);
    }
    std::vector<std::pair<int, std::string>> moved;
    for (int i = 1; i <= items.count(); ++i) {
        if (!itemInSubtree(items.at(i), oldKey)) continue;
        std::string text = rekey(items.at(i));
        if (text.size() > itemLimit) return false;
        moved.emplace_back(i, std::move(text));
    }

    // Only the renamed node gets a new caption; folders below it keep theirs.
    nodes[static_cast<std::size_t>(node - 1)].caption = earlierFolderCaption(name);
    // The selected key is read before rebuild clears the tree, and is rekeyed if it lay in the
    // renamed subtree.
    std::string selected = tree.selected() != 0 ? tree.node(tree.selected()).key : std::string();
    if (inSubtree(selected, oldKey)) selected = rekey(selected);
    rebuild(tree, nodes, selected);
    // Items are rewritten only after the tree rebuild has succeeded, each as a (row, text) pair.
    items.setEach(moved);
    return true;
}

std::vector<std::size_t> earlierSortOrder(const std::vector<std::string>& texts) {
    // Worked example: {"b", "a", "b"} gives {1, 0, 2}.
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return texts[a] < texts[b]; });
    return order;
}

void sortEarlierTree(FolderTree& tree) {
    std::vector<NodeCopy> nodes = copyNodes(tree);
    std::vector<std::string> paths;
    paths.reserve(nodes.size());
    // The paths are captions (fullPath), not keys, and paths[i] belongs to nodes[i], so the
    // returned order indexes the copies directly.
    for (int i = 1; i <= tree.count(); ++i)
        paths.push_back(tree.fullPath(i));
    std::vector<NodeCopy> sorted;
    sorted.reserve(nodes.size());
    for (std::size_t i : earlierSortOrder(paths))
        sorted.push_back(nodes[i]);
    const std::string selected =
        tree.selected() != 0 ? tree.node(tree.selected()).key : std::string();
    rebuild(tree, sorted, selected);
}

} // namespace jx
