#include "classic/core/search.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A full store: 65,535 items of about 200 characters in 1,000 folders, about 13 MB.
const std::vector<std::string>& fullStore() {
    static const std::vector<std::string> store = [] {
        std::mt19937 rng(7);
        const char* syllables[] = {"ka", "lo", "mi", "ne", "ru", "sa", "to", "vi", "ze", "po"};
        auto word = [&] {
            std::string w;
            const int n = 2 + static_cast<int>(rng() % 4);
            for (int i = 0; i < n; ++i)
                w += syllables[rng() % 10];
            return w;
        };
        std::vector<std::string> s;
        s.reserve(65535);
        for (int i = 0; i < 65535; ++i) {
            std::string t = "ROOT\\FOLDER_" + std::to_string(i % 1000) + " ";
            while (t.size() < 200) {
                t += word();
                t += (rng() % 8 == 0) ? '|' : ' ';
            }
            s.push_back(std::move(t));
        }
        return s;
    }();
    return store;
}

void BM_WordSearch(benchmark::State& state, const char* text) {
    const auto& store = fullStore();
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
BENCHMARK_CAPTURE(BM_WordSearch, rare_word, "qqq")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WordSearch, every_item, "folder")->Unit(benchmark::kMillisecond);

void BM_Browse(benchmark::State& state) {
    const auto& store = fullStore();
    for (auto _ : state) {
        auto hits = jx::browseFolder(store, "ROOT\\FOLDER_1");
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_Browse)->Unit(benchmark::kMillisecond);

} // namespace
