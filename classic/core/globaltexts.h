#pragma once

// The ten texts several windows share, and the folder summary built from them.

#include "base/text.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace jx {

// Indexes into `GlobalTexts`.
enum GlobalText : std::size_t {
    GtSource = 0,
    GtDate = 1,
    GtTime = 2,
    GtDescription = 3,
    GtOneFolder = 4,
    GtFolders = 5,
    GtOneItem = 6,
    GtItems = 7,
    GtFoldersAndItems = 8,
    GtNewFolder = 9,
};

using GlobalTextArray = std::array<std::string, 10>;

// The program's copy: the built-in English until `LoadGlobalTexts` has run.
const GlobalTextArray& GlobalTexts();

// "[Global]" lines 1 to 10, each line missing from the file keeping its built-in text.
GlobalTextArray readGlobalTexts();
// Fills the program's copy from the file, once per run at the first start, and returns it
// (for a run state that keeps its own copy).
const GlobalTextArray& LoadGlobalTexts();

// Counting rules of the folder summary. Keys compare ignoring letter case; the "\" or blank
// after the key keeps a sibling whose name merely starts with the same letters apart.
bool isFolderBelow(std::string_view folderKey, std::string_view key);
bool isItemCounted(std::string_view itemText, std::string_view key, int directOnly);

// "1 folder", "% folders", ..., joined by "%, #"; empty when both counts are 0.
std::string folderStatusText(const GlobalTextArray& texts, std::size_t folders, std::size_t items);
std::string folderStatusText(std::size_t folders, std::size_t items); // program's copy

namespace detail {
template <typename Node> std::string_view folderKeyOf(const Node& node) {
    if constexpr (requires { node.key; })
        return std::string_view(node.key);
    else
        return std::string_view(node);
}
} // namespace detail

// The summary of the folders and items below the folder `key` (every caller passes 0 for
// `directOnly`). `folders`: every node of the tree (texts, or nodes with a `key`);
// `itemTexts`: the texts of the item store.
template <typename Folders, typename ItemTexts>
std::string FolderStatusText(const GlobalTextArray& texts, std::string_view key, int directOnly,
                             const Folders& folders, const ItemTexts& itemTexts) {
    std::size_t folderCount = 0, itemCount = 0;
    if (directOnly == 0 || key.empty())
        for (const auto& node : folders)
            folderCount += isFolderBelow(detail::folderKeyOf(node), key) ? 1 : 0;
    for (const auto& t : itemTexts)
        itemCount += isItemCounted(std::string_view(t), key, directOnly) ? 1 : 0;
    return folderStatusText(texts, folderCount, itemCount);
}

template <typename Folders, typename ItemTexts>
std::string FolderStatusText(std::string_view key, int directOnly, const Folders& folders,
                             const ItemTexts& itemTexts) {
    return FolderStatusText(GlobalTexts(), key, directOnly, folders, itemTexts);
}

} // namespace jx
