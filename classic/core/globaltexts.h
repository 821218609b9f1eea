#pragma once

// The ten texts several windows share, and the folder summary built from them.

#include "classic/core/text.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace jx {

// Indexes into `GlobalTexts`.
enum GlobalText : std::size_t {
    GtSource = 0, GtDate = 1, GtTime = 2, GtDescription = 3,
    GtOneFolder = 4, GtFolders = 5, GtOneItem = 6, GtItems = 7, GtFoldersAndItems = 8,
    GtNewFolder = 9,
};

// The built-in English until `LoadGlobalTexts` has run.
const std::array<std::string, 10>& GlobalTexts();

// "[Global]" lines 1 to 10, each line missing from the file keeping its built-in text.
// Called once per run by the start-up.
void LoadGlobalTexts();

// Counting rules of the folder summary. Keys compare ignoring letter case; the "\" or blank
// after the key keeps a sibling whose name merely starts with the same letters apart.
bool isFolderBelow(std::string_view folderKey, std::string_view key);
bool isItemCounted(std::string_view itemText, std::string_view key, int directOnly);

// "1 folder", "% folders", ..., joined by "%, #"; empty when both counts are 0.
std::string folderStatusText(std::size_t folders, std::size_t items);

// The summary of the folders and items below the folder `key` (every caller passes 0 for
// `directOnly`). `folderKeys`: the keys of every node of the tree; `itemTexts`: the texts
// of the item store. Both are ranges of anything that views as text.
template <typename FolderKeys, typename ItemTexts>
std::string FolderStatusText(std::string_view key, int directOnly,
                             const FolderKeys& folderKeys, const ItemTexts& itemTexts) {
    std::size_t folders = 0, items = 0;
    if (directOnly == 0 || key.empty())
        for (const auto& k : folderKeys)
            folders += isFolderBelow(std::string_view(k), key) ? 1 : 0;
    for (const auto& t : itemTexts)
        items += isItemCounted(std::string_view(t), key, directOnly) ? 1 : 0;
    return folderStatusText(folders, items);
}

} // namespace jx
