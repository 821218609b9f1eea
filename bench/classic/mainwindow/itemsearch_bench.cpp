#include "classic/core/search.h"
#include "classic/windowmodel/searchlisting.h"

#include <benchmark/benchmark.h>

#include "bench/classic/core/search_store.h"

#include <string>

namespace {

// A full store as the search box meets it: 65,535 items, about 13 MB.
const jx::ItemStore& fullStore() {
    static const jx::ItemStore store = [] {
        jx::ItemStore s;
        s.reserve(65535);
        jx::bench::madeUpSearchStore([&s](std::string t) { s.append(std::move(t)); });
        return s;
    }();
    return store;
}

// What one keystroke with the automatic search costs: the search and the result rows.
void BM_ItemSearch(benchmark::State& state, const char* text) {
    const auto& store = fullStore();
    std::size_t rows = 0;
    // Filled again in its own memory, as the window's list is.
    jx::FolderListing listing;
    for (auto _ : state) {
        const auto hits = jx::wordSearch(store.texts(), text);
        jx::searchListing(listing, store, hits, "Source");
        rows = listing.rows.size();
        benchmark::DoNotOptimize(listing.arena.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK_CAPTURE(BM_ItemSearch, few_rows, "+kalomi -zeze")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ItemSearch, every_row, "folder")->Unit(benchmark::kMillisecond);

} // namespace
