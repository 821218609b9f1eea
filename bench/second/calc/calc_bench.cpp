// The calculator on what people type, and on the largest terms its bounds let through.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "second/calc/calc.h"

namespace {

const std::vector<std::string>& variables() {
    static const std::vector<std::string> vars = [] {
        std::vector<std::string> v(32);
        v[3] = "12";
        v[4] = "2*p";
        return v;
    }();
    return vars;
}

const char* const kTypical[] = {
    "1+1+2*3/4",       "2*3+4*5",         "(2+3)*(4-1)/7", "2^10-1",
    "sqr(16)+log(1)",  "sin(p/2)*cos(0)", "19.99*1,16",    "50%*120",
    "var(3)*2+var(4)", "(1<2)and(3>2)",   "1E5/3",         "help sqr",
};

void BM_CurrentTypical(benchmark::State& state) {
    const std::string term = kTypical[state.range(0)];
    state.SetLabel(term);
    for (auto _ : state)
        benchmark::DoNotOptimize(jx::CalcTerm(term, 0, 0, variables(), 32));
}
BENCHMARK(BM_CurrentTypical)->DenseRange(0, 11);

const char* const kTypicalOlder[] = {
    "1+1+2*3/4", "(2+3)*(4-1)/7", "19.99*1,16", "cur(19.99*1.16)", "sqr(2)*sqr(2)", "1E20*10",
};

void BM_OlderTypical(benchmark::State& state) {
    const std::string term = kTypicalOlder[state.range(0)];
    state.SetLabel(term);
    for (auto _ : state)
        benchmark::DoNotOptimize(jx::CalcTerm(term, 0));
}
BENCHMARK(BM_OlderTypical)->DenseRange(0, 5);

std::string longestSum() {
    std::string term = "1";
    while (term.size() + 2 <= jx::kCalcMaxTermLength)
        term += "+1";
    return term;
}

std::string longestMixed() {
    // Every level, groups and a function in each repeat, up to the length bound; its many
    // passes over the long text reach the work bound ("Overflow").
    const std::string piece = "+sqr(4)*(3+1)^2/4#3";
    std::string term = "1";
    while (term.size() + piece.size() <= jx::kCalcMaxTermLength)
        term += piece;
    return term;
}

void BM_CurrentLongestSum(benchmark::State& state) {
    const std::string term = longestSum();
    for (auto _ : state)
        benchmark::DoNotOptimize(jx::CalcTerm(term, 0, 0, variables(), 32));
}
BENCHMARK(BM_CurrentLongestSum)->Unit(benchmark::kMillisecond);

void BM_OlderLongestSum(benchmark::State& state) {
    const std::string term = longestSum();
    for (auto _ : state)
        benchmark::DoNotOptimize(jx::CalcTerm(term, 0));
}
BENCHMARK(BM_OlderLongestSum)->Unit(benchmark::kMillisecond);

void BM_CurrentLongestMixed(benchmark::State& state) {
    const std::string term = longestMixed();
    for (auto _ : state)
        benchmark::DoNotOptimize(jx::CalcTerm(term, 0, 0, variables(), 32));
}
BENCHMARK(BM_CurrentLongestMixed)->Unit(benchmark::kMillisecond);

void BM_OlderLongestMixed(benchmark::State& state) {
    const std::string term = longestMixed();
    for (auto _ : state)
        benchmark::DoNotOptimize(jx::CalcTerm(term, 0));
}
BENCHMARK(BM_OlderLongestMixed)->Unit(benchmark::kMillisecond);

// One group per pass, nested far beyond what the bounds let finish: ends in "Overflow".
void BM_CurrentDeepestNesting(benchmark::State& state) {
    const std::size_t depth = (jx::kCalcMaxTermLength - 1) / 2;
    const std::string term = std::string(depth, '(') + "1" + std::string(depth, ')');
    for (auto _ : state)
        benchmark::DoNotOptimize(jx::CalcTerm(term, 0, 0, variables(), 32));
}
BENCHMARK(BM_CurrentDeepestNesting)->Unit(benchmark::kMillisecond);

void BM_OlderDeepestNesting(benchmark::State& state) {
    const std::size_t depth = (jx::kCalcMaxTermLength - 1) / 2;
    const std::string term = std::string(depth, '(') + "1" + std::string(depth, ')');
    for (auto _ : state)
        benchmark::DoNotOptimize(jx::CalcTerm(term, 0));
}
BENCHMARK(BM_OlderDeepestNesting)->Unit(benchmark::kMillisecond);

// A pass per group: a thousand groups still evaluate (the result is 2000).
void BM_CurrentThousandGroups(benchmark::State& state) {
    std::string term = "0";
    for (int k = 0; k < 1000; ++k)
        term += "+sqr(4)";
    for (auto _ : state)
        benchmark::DoNotOptimize(jx::CalcTerm(term, 0, 0, variables(), 32));
}
BENCHMARK(BM_CurrentThousandGroups)->Unit(benchmark::kMillisecond);

// A variable that names itself grows the term on every pass until a bound stops it.
void BM_CurrentSelfReference(benchmark::State& state) {
    const std::vector<std::string> vars{"1+var(0)"};
    for (auto _ : state)
        benchmark::DoNotOptimize(jx::CalcTerm("var(0)", 0, 0, vars, 1));
}
BENCHMARK(BM_CurrentSelfReference)->Unit(benchmark::kMillisecond);

} // namespace
