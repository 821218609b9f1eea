#include "classic/windowmodel/searchlisting.h"

#include "base/text.h"

namespace jx {

FolderListing searchListing(const ItemStore& store, const std::vector<std::size_t>& positions,
                            const std::string& sourceTitle, const FolderTree* tree) {
    FolderListing listing;
    listing.keyLetter = 'K';
    listing.titles[0] = sourceTitle;
    // One allocation for all bodies: growing the arena row by row copies megabytes over.
    std::size_t bytes = 0;
    for (std::size_t pos : positions)
        if (pos >= 1 && pos <= static_cast<std::size_t>(store.count()))
            bytes += store.at(static_cast<int>(pos)).size() + 1;
    listing.rows.reserve(positions.size());
    listing.arena.reserve(bytes);
    // Results come in runs of one folder: its path is looked up once per run.
    std::string row, lastKey, lastSource;
    for (std::size_t pos : positions) {
        if (pos < 1 || pos > static_cast<std::size_t>(store.count())) continue;
        const std::string& text = store.at(static_cast<int>(pos));
        const std::string_view key = itemFolderKey(text);
        if (key != lastKey || lastSource.empty()) {
            lastKey.assign(key);
            const int node = tree ? tree->find(upperCase(key)) : 0;
            lastSource = node != 0 ? tree->fullPath(node) : lastKey;
        }
        // The folder is the first column, the body's lines the next ones.
        row.assign(lastSource);
        row += '|';
        row += itemBody(text);
        listing.add(static_cast<std::uint32_t>(pos), row);
    }
    return listing;
}

} // namespace jx
