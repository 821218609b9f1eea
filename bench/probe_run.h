#pragma once

// One run of a probe program in a process of its own, as a start of the program is: what it
// printed, its resource use and its time from the fork to its end.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace jx::bench {

struct ProbeRun {
    bool ok = false; // ended by itself with code 0
    std::string out; // what it printed
    rusage use{};
    double seconds = 0;
};

inline double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

inline ProbeRun runProbe(const char* program, const std::vector<std::string>& args) {
    ProbeRun run;
    int out[2];
    if (::pipe(out) != 0) return run;
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::execv(program, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(out[0], buffer, sizeof buffer)) > 0)
        run.out.append(buffer, static_cast<std::size_t>(got));
    ::close(out[0]);
    int status = 0;
    const bool waited = pid > 0 && ::wait4(pid, &status, 0, &run.use) == pid;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace jx::bench
