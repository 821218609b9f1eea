#include "classic/windowmodel/searchlisting.h"

#include "base/text.h"
#include "classic/core/search.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstring>
#include <future>
#include <new>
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

void findSources(Slice& s, ListRow* row, const ItemStore& store,
                 const std::vector<std::size_t>& positions, const FolderTree* tree) {
    const auto count = static_cast<std::size_t>(store.count());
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
        row->bodyStart = it->second; // the slice's source until the rows are copied
        row->bodyLength =
            static_cast<std::uint32_t>(s.sources[it->second].size() + 1 + itemBody(text).size());
        s.bytes += row->bodyLength;
        ++row;
    }
}

void copyRows(const Slice& s, ListRow* rows, std::size_t n, const ItemStore& store,
              FolderListing& listing) {
    std::size_t at = s.byte;
    for (ListRow* row = rows; row < rows + n; ++row) {
        const std::string& source = s.sources[row->bodyStart];
        const std::string_view body = itemBody(store.at(static_cast<int>(row->storeIndex)));
        char* out = listing.arena.data() + at;
        std::memcpy(out, source.data(), source.size());
        out[source.size()] = '|';
        if (!body.empty()) std::memcpy(out + source.size() + 1, body.data(), body.size());
        row->bodyStart = static_cast<std::uint32_t>(at);
        at += row->bodyLength;
    }
}

} // namespace

void searchListing(FolderListing& listing, const ItemStore& store,
                   const std::vector<std::size_t>& positions, const std::string& sourceTitle,
                   const FolderTree* tree) {
    listing.clear();
    listing.keyLetter = 'K';
    listing.titles[0] = sourceTitle;
    const auto count = static_cast<std::size_t>(store.count());
    // A thread is worth its start only for a large result: on a busy machine each one waits
    // for a core, and the rows wait for the last of them.
    constexpr std::size_t kRowsPerThread = 16384;
    const std::size_t parts = std::clamp<std::size_t>(positions.size() / kRowsPerThread, 1,
                                                      searchThreadCount(positions.size()));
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
    // Each slice first finds its rows' folders and lengths, so that the arena gets its exact
    // size (a path may be longer than its key) and each slice its place in it; once all have
    // met, each copies the folder, "|" and the body of its rows. One thread per slice for both
    // steps: starting threads costs more than the copying they share.
    std::atomic<bool> failed = false;
    const auto guarded = [&failed](const auto& step) {
        if (failed) return;
        try {
            step();
        } catch (...) {
            failed = true;
        }
    };
    std::barrier placed(static_cast<std::ptrdiff_t>(parts), [&]() noexcept {
        guarded([&] {
            std::size_t bytes = 0;
            for (Slice& s : slices) {
                s.byte = bytes;
                bytes += s.bytes;
            }
            listing.arena.resize(bytes);
        });
    });
    const auto work = [&](std::size_t k) {
        Slice& s = slices[k];
        guarded([&] { findSources(s, listing.rows.data() + s.row, store, positions, tree); });
        // Every slice arrives, also one that failed, or the others would wait for ever.
        placed.arrive_and_wait();
        const std::size_t end = k + 1 < parts ? slices[k + 1].row : rows;
        guarded([&] { copyRows(s, listing.rows.data() + s.row, end - s.row, store, listing); });
    };
    std::vector<std::future<void>> running;
    running.reserve(parts);
    for (std::size_t k = 1; k < parts; ++k) {
        try {
            running.push_back(std::async(std::launch::async, work, k));
        } catch (...) {
            // The slices without a thread leave the meeting, and the listing is not built.
            failed = true;
            for (std::size_t j = k; j < parts; ++j)
                placed.arrive_and_drop();
            break;
        }
    }
    work(0);
    for (auto& r : running)
        r.get();
    if (failed) {
        listing.clear();
        throw std::bad_alloc();
    }
}

} // namespace jx
