#pragma once

// Folder rules of the earlier classic builds' main window: the name dialog's checks, the
// key a new folder gets, when a folder may be deleted, renaming with its subtree, and the
// sorted order of the tree. Toolkit-free.

#include "classic/core/document_model.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

// The name dialog refuses an empty name, a blank or "\" anywhere, a first character that is
// no letter A to Z (either case), and any character outside codes 32 to 126.
bool earlierFolderNameAccepted(std::string_view name);

// The key of a new folder named `name` below the node `parent` (0: at the top level): the
// upper-case caption path. Nothing when the key exists already or is longer than 256.
std::optional<std::string> earlierNewFolderKey(const FolderTree& tree, int parent,
                                               std::string_view name);

// Adds the folder (caption from the name) and selects it; 0 when refused.
int addEarlierFolder(FolderTree& tree, int parent, std::string_view name, int image);

// A folder may go only when no other folder's key and no item begins with its key (a plain
// prefix test, so "WORK" also stays while "WORKSHOP" exists).
bool earlierFolderDeletable(const FolderTree& tree, const ItemStore& items, int node);

// Renames node `node` to `name`: its caption, its key and those of every folder below it,
// and the folder part of every item filed there. False, with nothing changed, when the
// name is refused, the new key exists, or a key would grow beyond 256 characters or an item
// beyond `itemLimit`.
bool renameEarlierFolder(FolderTree& tree, ItemStore& items, int node, std::string_view name,
                         std::size_t itemLimit);

// The order of the list's own sort: ascending by plain text comparison, rows of equal text
// in their old order. Returns the old positions (0-based) in their new order.
std::vector<std::size_t> earlierSortOrder(const std::vector<std::string>& texts);

// Rebuilds the tree with its folders in sorted caption-path order (a parent always sorts
// before its children, being a prefix of theirs). The selection follows its node.
void sortEarlierTree(FolderTree& tree);

} // namespace jx
