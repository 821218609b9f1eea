// Keeping a damaged notebook beside itself before a new one takes its place: the first copy
// (written under a temporary name, flushed, then named), and a later "Yes" to the same file,
// which finds that copy by comparing the two and makes none. Up to 1 GiB; the process's peak
// memory stays a few MiB whatever the size (counter peak_KiB).

#include "bench/peak_memory.h"
#include "classic/core/startup.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace jx {
namespace {

namespace fs = std::filesystem;

// A damaged notebook of `mib` MiB of random bytes in a folder of its own, written piece by
// piece so that it is never held whole.
class DamagedNotebook {
public:
    explicit DamagedNotebook(std::int64_t mib) {
        std::string pattern = (fs::temp_directory_path() / "jxdamagedXXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        dir_ = pattern;
        std::ofstream out(path(), std::ios::binary);
        std::mt19937_64 random(mib);
        std::string piece(std::size_t{1} << 20, '\0');
        for (std::int64_t i = 0; i < mib; ++i) {
            for (std::size_t at = 0; at < piece.size(); at += 8) {
                const std::uint64_t word = random();
                piece.replace(at, 8, reinterpret_cast<const char*>(&word), 8);
            }
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        }
        ok_ = static_cast<bool>(out.flush());
    }
    ~DamagedNotebook() {
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }
    DamagedNotebook(const DamagedNotebook&) = delete;
    DamagedNotebook& operator=(const DamagedNotebook&) = delete;

    bool ok() const { return ok_; }
    std::string path() const { return (dir_ / "notes.jtx").string(); }
    std::string copy() const { return path() + ".damaged"; }

private:
    fs::path dir_;
    bool ok_ = false;
};

void report(benchmark::State& state, std::int64_t mib) {
    state.SetBytesProcessed(state.iterations() * mib * (std::int64_t{1} << 20));
    state.counters["peak_KiB"] = static_cast<double>(bench::peakResidentKiB());
}

void BM_KeepDamagedCopy(benchmark::State& state) {
    const std::int64_t mib = state.range(0);
    const DamagedNotebook notebook(mib);
    if (!notebook.ok()) return state.SkipWithError("no damaged notebook could be written");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(notebook.copy());
        state.ResumeTiming();
        if (keepDamagedCopy(notebook.path()) != notebook.copy())
            return state.SkipWithError("no copy was kept");
    }
    report(state, mib);
}
BENCHMARK(BM_KeepDamagedCopy)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(3);

// A copy with the same bytes is kept already: the two are compared, nothing is written.
void BM_KeepDamagedCopyAgain(benchmark::State& state) {
    const std::int64_t mib = state.range(0);
    const DamagedNotebook notebook(mib);
    if (!notebook.ok() || keepDamagedCopy(notebook.path()) != notebook.copy())
        return state.SkipWithError("no damaged notebook could be kept");
    for (auto _ : state)
        if (keepDamagedCopy(notebook.path()) != notebook.copy())
            return state.SkipWithError("another copy was made");
    if (fs::exists(notebook.copy() + ".2")) state.SkipWithError("another copy was made");
    report(state, 2 * mib);
}
BENCHMARK(BM_KeepDamagedCopyAgain)
    ->Arg(64)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
} // namespace jx
