#include "classic/mainwindow/searchlisting.h"

#include "base/text.h"
#include "classic/core/search.h"

#include <cstring>
#include <future>
#include <string_view>
#include <unordered_map>

namespace jx {
namespace {

// A run of results that one thread turns into rows: each folder's path is looked up once
// per run, not once per result, as results of many folders interleave in store order.
struct Slice {
    std::size_t first = 0, last = 0; // its results, as indexes into the positions
    std::size_t row = 0;             // its first row in the listing
    std::size_t byte = 0;            // where its rows begin in the arena
    std::size_t bytes = 0;
    std::unordered_map<std::string_view, std::uint32_t> sourceOf; // folder key -> sources
    std::vector<std::string> sources;
};

bool inStore(std::size_t pos, std::size_t count) {
    return pos >= 1 && pos <= count;
}

// Runs work(k) for k in [0, parts), the first on this thread.
template <class Work> void eachSlice(std::size_t parts, const Work& work) {
    std::vector<std::future<void>> running;
    running.reserve(parts);
    for (std::size_t k = 1; k < parts; ++k)
        running.push_back(std::async(std::launch::async, [&work, k] { work(k); }));
    work(0);
    for (auto& r : running)
        r.get();
}

} // namespace

void searchListing(FolderListing& listing, const ItemStore& store,
                   const std::vector<std::size_t>& positions, const std::string& sourceTitle,
                   const FolderTree* tree) {
    listing.clear();
    listing.keyLetter = 'K';
    listing.titles[0] = sourceTitle;
    const auto count = static_cast<std::size_t>(store.count());
    const std::size_t parts = std::max<unsigned>(1, searchThreadCount(positions.size()));
    std::vector<Slice> slices(parts);
    std::size_t rows = 0;
    for (std::size_t k = 0; k < parts; ++k) {
        Slice& s = slices[k];
        s.first = positions.size() * k / parts;
        s.last = positions.size() * (k + 1) / parts;
        s.row = rows;
        for (std::size_t i = s.first; i < s.last; ++i)
            rows += inStore(positions[i], count) ? 1 : 0;
    }
    listing.rows.resize(rows);
    // First: each row's folder and length, so that the arena gets its exact size (a path may
    // be longer than its key) and each slice its place in it.
    eachSlice(parts, [&](std::size_t k) {
        Slice& s = slices[k];
        ListRow* row = listing.rows.data() + s.row;
        for (std::size_t i = s.first; i < s.last; ++i) {
            if (!inStore(positions[i], count)) continue;
            const std::string& text = store.at(static_cast<int>(positions[i]));
            const std::string_view key = itemFolderKey(text);
            auto [it, added] =
                s.sourceOf.try_emplace(key, static_cast<std::uint32_t>(s.sources.size()));
            if (added) {
                const int node = tree ? tree->find(upperCase(key)) : 0;
                s.sources.push_back(node != 0 ? tree->fullPath(node) : std::string(key));
            }
            *row = ListRow{};
            row->storeIndex = static_cast<std::uint32_t>(positions[i]);
            row->bodyStart = it->second; // the slice's source until the second pass
            row->bodyLength = static_cast<std::uint32_t>(s.sources[it->second].size() + 1 +
                                                         itemBody(text).size());
            s.bytes += row->bodyLength;
            ++row;
        }
    });
    std::size_t bytes = 0;
    for (Slice& s : slices) {
        s.byte = bytes;
        bytes += s.bytes;
    }
    listing.arena.resize(bytes);
    // Then the folder, "|" and the body of each row, copied once.
    eachSlice(parts, [&](std::size_t k) {
        Slice& s = slices[k];
        const std::size_t end = k + 1 < parts ? slices[k + 1].row : rows;
        std::size_t at = s.byte;
        for (std::size_t r = s.row; r < end; ++r) {
            ListRow& row = listing.rows[r];
            const std::string& source = s.sources[row.bodyStart];
            const std::string_view body = itemBody(store.at(static_cast<int>(row.storeIndex)));
            char* out = listing.arena.data() + at;
            std::memcpy(out, source.data(), source.size());
            out[source.size()] = '|';
            if (!body.empty()) std::memcpy(out + source.size() + 1, body.data(), body.size());
            row.bodyStart = static_cast<std::uint32_t>(at);
            at += row.bodyLength;
        }
    });
}

} // namespace jx
