// Importing a 100 MB folder export in a fresh process, as the first beta's Folder > Advanced >
// Import... does: one run of import_probe per iteration, its time, processor time and peak
// resident memory, with the machine's load (one-minute average from /proc/loadavg) when it
// ran, since other work on the machine moves every figure here.
//
// "chain" is one folder inside the other, 10,000 deep, whose every line repeats the path of
// the one before; "items" is 1,000 folders and 32,000 items of about 3 KB each. "Model" reads
// the file into the model alone, "Window" runs the menu entry in the window, tree included.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef JX_IMPORT_PROBE
#error "JX_IMPORT_PROBE names the helper executable"
#endif

namespace {

// Runs the probe with the arguments; its exit status, its printed line and its resource use.
struct ProbeRun {
    bool ok = false;
    std::string out;
    rusage use{};
    double seconds = 0;
};

ProbeRun probe(const std::vector<std::string>& args) {
    ProbeRun run;
    int out[2];
    if (::pipe(out) != 0) return run;
    std::vector<char*> argv{const_cast<char*>(JX_IMPORT_PROBE)};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::execv(JX_IMPORT_PROBE, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    int status = 0;
    const bool waited = pid > 0 && ::wait4(pid, &status, 0, &run.use) == pid;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char text[64] = {};
    const ssize_t got = ::read(out[0], text, sizeof text - 1);
    ::close(out[0]);
    run.ok = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (got > 0) run.out.assign(text, static_cast<std::size_t>(got));
    return run;
}

// The export files, made once and removed when the benchmarks end.
class ExportFiles {
public:
    ExportFiles() {
        char name[] = "/tmp/jx-import-bench-XXXXXX";
        if (::mkdtemp(name)) dir_ = name;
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

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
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
        const ProbeRun run = probe({mode, path});
        if (!run.ok) {
            state.SkipWithError("the probe did not import the file whole");
            break;
        }
        state.SetIterationTime(run.seconds);
        cpu += seconds(run.use.ru_utime) + seconds(run.use.ru_stime);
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
