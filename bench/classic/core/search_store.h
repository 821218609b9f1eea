#pragma once

// The store the search benchmarks run over: 65,535 items of about 200 characters of made-up
// words in 1,000 folders ("ROOT\FOLDER_0" to "ROOT\FOLDER_999"), about 13 MB, the same on
// every run.

#include <random>
#include <string>
#include <vector>

namespace jx::bench {

// Calls add(std::string) with each item text in store order.
template <class Add> void madeUpSearchStore(Add&& add) {
    std::mt19937 rng(7);
    const char* syllables[] = {"ka", "lo", "mi", "ne", "ru", "sa", "to", "vi", "ze", "po"};
    for (int i = 0; i < 65535; ++i) {
        std::string t = "ROOT\\FOLDER_" + std::to_string(i % 1000) + " ";
        while (t.size() < 200) {
            const int n = 2 + static_cast<int>(rng() % 4);
            for (int k = 0; k < n; ++k)
                t += syllables[rng() % 10];
            t += (rng() % 8 == 0) ? '|' : ' ';
        }
        add(std::move(t));
    }
}

// The bodies of those items (the text after the folder key): about 200 characters of
// made-up words in a few lines, as a person's large folder holds them.
inline std::vector<std::string> madeUpBodies() {
    std::vector<std::string> bodies;
    bodies.reserve(65535);
    madeUpSearchStore([&bodies](std::string t) { bodies.push_back(t.substr(t.find(' ') + 1)); });
    return bodies;
}

} // namespace jx::bench
