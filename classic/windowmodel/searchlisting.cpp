#include "classic/windowmodel/searchlisting.h"

#include "base/text.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace jx {
namespace {

bool inStore(std::size_t pos, std::size_t count) {
    return pos >= 1 && pos <= count;
}

// The folder column of each result: the folder's path in the tree, or its key. Results of
// many folders interleave in store order: each folder's path is looked up once, and a run of
// one folder's results does not even hash its key again.
class Sources {
public:
    explicit Sources(const FolderTree* tree) : tree_(tree) {}
    std::uint32_t of(std::string_view key) {
        if (!texts_.empty() && key == lastKey_) return last_;
        auto [it, added] = index_.try_emplace(key, static_cast<std::uint32_t>(texts_.size()));
        if (added) {
            const int node = tree_ ? tree_->find(upperCase(key)) : 0;
            texts_.push_back(node != 0 ? tree_->fullPath(node) : std::string(key));
        }
        lastKey_ = key;
        last_ = it->second;
        return last_;
    }
    const std::string& text(std::uint32_t source) const { return texts_[source]; }
    std::size_t count() const { return texts_.size(); }

private:
    const FolderTree* tree_;
    std::unordered_map<std::string_view, std::uint32_t> index_;
    std::vector<std::string> texts_;
    std::string_view lastKey_;
    std::uint32_t last_ = 0;
};

// The folder is the first column, the body's lines the next ones.
void appendRow(FolderListing& listing, std::size_t pos, std::string_view source,
               std::string_view body) {
    ListRow row;
    row.storeIndex = static_cast<std::uint32_t>(pos);
    row.bodyStart = static_cast<std::uint32_t>(listing.arena.size());
    listing.arena.append(source);
    listing.arena.push_back('|');
    listing.arena.append(body);
    row.bodyLength = static_cast<std::uint32_t>(listing.arena.size() - row.bodyStart);
    listing.rows.push_back(row);
}

// Each result's rank by its folder column as sortListing orders that column; folders whose
// columns compare equal share a rank, so that their results keep the store order.
std::vector<std::uint32_t> folderRanks(const Sources& sources) {
    std::vector<std::string_view> column(sources.count());
    for (std::uint32_t s = 0; s < sources.count(); ++s) {
        const std::string_view text = sources.text(s);
        column[s] = text.substr(0, text.find('|'));
    }
    std::vector<std::uint32_t> order(sources.count());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&column](std::uint32_t a, std::uint32_t b) {
        return listingKeyLess(column[a], column[b]);
    });
    std::vector<std::uint32_t> rank(sources.count());
    std::uint32_t r = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && listingKeyLess(column[order[i - 1]], column[order[i]])) ++r;
        rank[order[i]] = r;
    }
    return rank;
}

// The rows put in folder order once their texts are in the arena; the arena stays in store
// order, as the texts are read fastest in the order they were stored in. The first result's
// new row is returned.
std::size_t orderByFolder(FolderListing& listing, const Sources& sources,
                          const std::vector<std::uint32_t>& rowSource) {
    const std::vector<std::uint32_t> rank = folderRanks(sources);
    // A counting sort on the ranks: stable, and it reads no text.
    std::vector<std::size_t> next(sources.count() + 1, 0);
    for (const std::uint32_t source : rowSource)
        ++next[rank[source] + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());
    std::vector<ListRow>& sorted = listing.sortScratch.rows; // kept memory
    sorted.resize(listing.rows.size());
    std::size_t firstRow = 0;
    for (std::size_t i = 0; i < listing.rows.size(); ++i) {
        const std::size_t at = next[rank[rowSource[i]]]++;
        if (i == 0) firstRow = at;
        sorted[at] = listing.rows[i];
    }
    listing.rows.swap(sorted);
    listing.sortedColumn = 0;
    return firstRow;
}

std::size_t buildRows(FolderListing& listing, const ItemStore& store,
                      const std::vector<std::size_t>& positions, const FolderTree* tree,
                      bool byFolder) {
    const auto count = static_cast<std::size_t>(store.count());
    // Room for the rows as the store holds them (exact where a folder's path is no longer
    // than its key). The listing keeps its memory, so only a larger result than any before
    // grows it; each text is read once, as a second pass over 13 MB costs more than a growth.
    std::size_t rows = 0, bytes = 0;
    for (const std::size_t pos : positions) {
        if (!inStore(pos, count)) continue;
        ++rows;
        bytes += store.at(static_cast<int>(pos)).size() + 1;
    }
    listing.rows.reserve(rows);
    listing.arena.reserve(bytes);
    Sources sources(tree);
    std::vector<std::uint32_t> rowSource;
    if (byFolder) rowSource.reserve(rows);
    for (const std::size_t pos : positions) {
        if (!inStore(pos, count)) continue;
        const std::string_view text = store.at(static_cast<int>(pos));
        const std::string_view key = itemFolderKey(text);
        const std::string_view body = itemBody(text);
        // Without a tree the key is the folder as shown: nothing to look up.
        if (!tree && !byFolder) {
            appendRow(listing, pos, key, body);
            continue;
        }
        const std::uint32_t source = sources.of(key);
        if (byFolder) rowSource.push_back(source);
        appendRow(listing, pos, sources.text(source), body);
    }
    return byFolder ? orderByFolder(listing, sources, rowSource) : 0;
}

} // namespace

std::size_t searchListing(FolderListing& listing, const ItemStore& store,
                          const std::vector<std::size_t>& positions, const std::string& sourceTitle,
                          const FolderTree* tree, bool byFolder) {
    listing.clear();
    listing.keyLetter = 'K';
    listing.titles[0] = sourceTitle;
    try {
        return buildRows(listing, store, positions, tree, byFolder);
    } catch (...) {
        // Half a result is never shown.
        listing.clear();
        throw;
    }
}

} // namespace jx
