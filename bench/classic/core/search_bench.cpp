/*
 * Times word searches and a folder browse over one store of made-up items. fullStore builds the
 * store on its first call, before any timing loop, and every benchmark reuses it. Each word search
 * reports the store's total text size per iteration as its byte rate.
 */
#include "classic/core/search.h"

#include <benchmark/benchmark.h>

#include "bench/classic/core/search_store.h"

#include <string>
#include <vector>

namespace {

// A full store: 65,535 items of about 200 characters in 1,000 folders, about 13 MB.
const std::vector<std::string>& fullStore() {
    static const std::vector<std::string> store = [] {
        std::vector<std::string> s;
        s.reserve(65535);
        jx::bench::madeUpSearchStore([&s](std::string t) { s.push_back(std::move(t)); });
        return s;
    }();
    return store;
}

void BM_WordSearch(benchmark::State& state, const char* text) {
    const auto& store = fullStore();
    // Summed once, outside the timing, since the store never changes.
    std::size_t bytes = 0;
    for (const auto& t : store)
        bytes += t.size();
    for (auto _ : state) {
        auto hits = jx::wordSearch(store, text);
        benchmark::DoNotOptimize(hits);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

BENCHMARK_CAPTURE(BM_WordSearch, one_word, "kalomi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WordSearch, three_words, "+kalo -zeze visa")->Unit(benchmark::kMillisecond);
// No syllable of the made-up store holds a "q", so this search finds no item.
BENCHMARK_CAPTURE(BM_WordSearch, rare_word, "qqq")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WordSearch, every_item, "folder")->Unit(benchmark::kMillisecond);

void BM_Browse(benchmark::State& state) {
    const auto& store = fullStore();
    for (auto _ : state) {
        // Item i sits in folder i % 1000, so FOLDER_1 holds 66 items: 1, 1001, up to 65001.
        auto hits = jx::browseFolder(store, "ROOT\\FOLDER_1");
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_Browse)->Unit(benchmark::kMillisecond);

} // namespace
