#include "classic/mainwindow/searchlisting.h"

#include "base/text.h"

#include <string_view>
#include <unordered_map>

namespace jx {

void searchListing(FolderListing& listing, const ItemStore& store,
                   const std::vector<std::size_t>& positions, const std::string& sourceTitle,
                   const FolderTree* tree) {
    listing.clear();
    listing.keyLetter = 'K';
    listing.titles[0] = sourceTitle;
    // A folder's path is looked up once per folder, not once per result: results of many
    // folders interleave in store order.
    std::string sources;
    std::unordered_map<std::string_view, std::pair<std::uint32_t, std::uint32_t>> sourceOf;
    std::string_view lastKey;
    std::pair<std::uint32_t, std::uint32_t> lastSource{0, 0};
    bool haveLast = false;
    const auto sourceFor = [&](std::string_view key) {
        if (haveLast && key == lastKey) return lastSource;
        auto [it, added] = sourceOf.try_emplace(key);
        if (added) {
            const int node = tree ? tree->find(upperCase(key)) : 0;
            const std::string source = node != 0 ? tree->fullPath(node) : std::string(key);
            it->second = {static_cast<std::uint32_t>(sources.size()),
                          static_cast<std::uint32_t>(source.size())};
            sources += source;
        }
        lastKey = key;
        lastSource = it->second;
        haveLast = true;
        return lastSource;
    };
    // First pass: each row's folder and length, so that the bodies are copied once into an
    // arena of the exact size (a path may be longer than its key).
    listing.rows.reserve(positions.size());
    std::size_t bytes = 0;
    const auto count = static_cast<std::size_t>(store.count());
    for (std::size_t pos : positions) {
        if (pos < 1 || pos > count) continue;
        const std::string& text = store.at(static_cast<int>(pos));
        const auto source = sourceFor(itemFolderKey(text));
        ListRow row;
        row.storeIndex = static_cast<std::uint32_t>(pos);
        row.bodyStart = source.first; // the source until the second pass
        row.bodyLength = source.second + 1 + static_cast<std::uint32_t>(itemBody(text).size());
        listing.rows.push_back(row);
        bytes += row.bodyLength;
    }
    listing.arena.reserve(bytes);
    for (ListRow& row : listing.rows) {
        const std::string_view body = itemBody(store.at(static_cast<int>(row.storeIndex)));
        const std::size_t sourceLength = row.bodyLength - 1 - body.size();
        const std::string_view source(sources.data() + row.bodyStart, sourceLength);
        // The folder is the first column, the body's lines the next ones.
        row.bodyStart = static_cast<std::uint32_t>(listing.arena.size());
        listing.arena += source;
        listing.arena += '|';
        listing.arena += body;
    }
}

} // namespace jx
