#include "classic/core/search.h"
#include "classic/mainwindow/searchlisting.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// A full store as the search box meets it: 65,535 items, about 13 MB.
const jx::ItemStore& fullStore() {
    static const jx::ItemStore store = [] {
        std::mt19937 rng(7);
        const char* syllables[] = {"ka", "lo", "mi", "ne", "ru", "sa", "to", "vi", "ze", "po"};
        jx::ItemStore s;
        s.reserve(65535);
        for (int i = 0; i < 65535; ++i) {
            std::string t = "ROOT\\FOLDER_" + std::to_string(i % 1000) + " ";
            while (t.size() < 200) {
                const int n = 2 + static_cast<int>(rng() % 4);
                for (int k = 0; k < n; ++k)
                    t += syllables[rng() % 10];
                t += (rng() % 8 == 0) ? '|' : ' ';
            }
            s.append(std::move(t));
        }
        return s;
    }();
    return store;
}

// What one keystroke with the automatic search costs: the search and the result rows.
void BM_ItemSearch(benchmark::State& state, const char* text) {
    const auto& store = fullStore();
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto hits = jx::wordSearch(store.texts(), text);
        auto listing = jx::searchListing(store, hits, "Source");
        rows = listing.rows.size();
        benchmark::DoNotOptimize(listing);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK_CAPTURE(BM_ItemSearch, few_rows, "+kalomi -zeze")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ItemSearch, every_row, "folder")->Unit(benchmark::kMillisecond);

} // namespace
