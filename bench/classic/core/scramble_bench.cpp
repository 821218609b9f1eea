// The scramblers on the longest texts a document holds: an item record of 65,535
// characters and a notes text several times that.

#include "classic/core/scramble.h"
#include "tests/support/services.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Each byte is 32 + (i*7) % 200, so values run from 32 to 231 and repeat every 200 characters: i=0
// gives 32, i=1 gives 39, i=29 gives 35. The same n always gives the same text.
std::string sampleText(std::size_t n) {
    std::string s(n, ' ');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(32 + (i * 7) % 200);
    return s;
}

void BM_Code4Encode(benchmark::State& state) {
    const std::string text = sampleText(static_cast<std::size_t>(state.range(0)));
    jx::FixedClock clock;
    jx::FixedRandom random({0.25});
    for (auto _ : state)
        benchmark::DoNotOptimize(
            jx::Code4Encode(text, "a password", jx::ItemRecordLevel, clock, random));
    // The rate counts the plain text's length, not the encoded one's.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Code4Encode)->Arg(256)->Arg(65535)->Arg(1 << 20);

void BM_Code4Decode(benchmark::State& state) {
    // Encoded once, before the loop, with the fixed salt 99, so the loop times only the decode of
    // a text of that length.
    const std::string enc =
        jx::code4EncodeWithSalt(sampleText(static_cast<std::size_t>(state.range(0))), "a password",
                                jx::ItemRecordLevel, 99);
    for (auto _ : state)
        benchmark::DoNotOptimize(jx::Code4Decode(enc, "a password", jx::ItemRecordLevel));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Code4Decode)->Arg(256)->Arg(65535)->Arg(1 << 20);

void BM_Code0RoundTrip(benchmark::State& state) {
    const std::string text = sampleText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            jx::code0DecodeEarlier(jx::code0EncodeEarlier(text, 2.0, 16.0), 2.0, 16.0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Code0RoundTrip)->Arg(16)->Arg(65535);

} // namespace
