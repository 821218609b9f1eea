// Importing a 100 MB folder export in a fresh process, as the first beta's Folder > Advanced >
// Import... does: one run of import_probe per iteration, its time, processor time and peak
// resident memory, with the machine's load (one-minute average from /proc/loadavg) when it
// ran, since other work on the machine moves every figure here.
//
// "chain" is one folder inside the other, 10,000 deep, whose every line repeats the path of
// the one before; "items" is 1,000 folders and 32,000 items of about 3 KB each. "Model" reads
// the file into the model alone, "Window" runs the menu entry in the window, tree included.

#include <benchmark/benchmark.h>

#include "bench/probe_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#ifndef JX_IMPORT_PROBE
#error "JX_IMPORT_PROBE names the helper executable"
#endif

namespace {

// Runs the probe with the arguments; its exit status, its printed line and its resource use.
jx::bench::ProbeRun probe(const std::vector<std::string>& args) {
    return jx::bench::runProbe(JX_IMPORT_PROBE, args);
}

// The export files, made once and removed when the benchmarks end.
class ExportFiles {
public:
    ExportFiles() {
        std::error_code ec;
        std::string name =
            (std::filesystem::temp_directory_path(ec) / "jx-import-bench-XXXXXX").string();
        if (!ec && ::mkdtemp(name.data())) dir_ = name;
    }
    ~ExportFiles() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    std::string path(const std::string& shape) {
        const std::string p = dir_ + "/" + shape + ".jxf";
        std::error_code ec;
        if (!std::filesystem::exists(p, ec) && !probe({"make", shape, p, "100"}).ok) return {};
        return p;
    }

private:
    std::string dir_;
};

ExportFiles& files() {
    static ExportFiles f;
    return f;
}

double loadAverage() {
    std::ifstream in("/proc/loadavg");
    double one = 0;
    in >> one;
    return one;
}

void freshImport(benchmark::State& state, const char* mode, const char* shape) {
    const std::string path = files().path(shape);
    if (path.empty()) {
        state.SkipWithError("the export file could not be made");
        return;
    }
    double cpu = 0, peak = 0, load = 0;
    for (auto _ : state) {
        load += loadAverage();
        const jx::bench::ProbeRun run = probe({mode, path});
        if (!run.ok) {
            state.SkipWithError("the probe did not import the file whole");
            break;
        }
        state.SetIterationTime(run.seconds);
        cpu += jx::bench::seconds(run.use.ru_utime) + jx::bench::seconds(run.use.ru_stime);
        peak = std::max(peak, std::strtod(run.out.c_str(), nullptr) / 1024.0); // KiB to MiB
    }
    const auto runs =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["cpu_ms"] = cpu / runs * 1e3;
    state.counters["peak_rss_MiB"] = peak;
    state.counters["load1"] = load / runs;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

void BM_ImportModelChain(benchmark::State& state) {
    freshImport(state, "model", "chain");
}
void BM_ImportModelItems(benchmark::State& state) {
    freshImport(state, "model", "items");
}
void BM_ImportWindowChain(benchmark::State& state) {
    freshImport(state, "window", "chain");
}
void BM_ImportWindowItems(benchmark::State& state) {
    freshImport(state, "window", "items");
}

#define JX_IMPORT(name)                                                                            \
    BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
JX_IMPORT(BM_ImportModelChain);
JX_IMPORT(BM_ImportModelItems);
JX_IMPORT(BM_ImportWindowChain);
JX_IMPORT(BM_ImportWindowItems);

} // namespace
