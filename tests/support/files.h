#pragma once

// Files that misbehave, for the tests of readers and writers: a disk that fills up, and
// guards for readers that a fault would leave waiting or reading for ever.

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace jx::test {

// While it lives, files may not grow past `bytes`: a write fails half-way, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit small = old_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
};

// Runs `body` in a child process that the kernel ends after `seconds`, so that a call that
// blocks or reads for ever fails the test instead of hanging it. The child's exit code, or
// -1 when it did not end on its own. Only for tests that run no threads.
inline int exitCodeInChild(const std::function<int()>& body, unsigned seconds = 30) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(seconds);
        ::_exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `body` in a child process that the kernel kills (SIGXFSZ) as soon as a file it
// writes would grow past `bytes` bytes: a write cut short at a known point. The child's wait
// status, or -1 when it could not be run.
inline int statusCutAtFileSize(const std::function<void()>& body, rlim_t bytes) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit noCore{0, 0}, limit{bytes, bytes};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        body();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return status;
}

// Runs `body` in a child process and kills it (SIGKILL) after `micros` microseconds, done or
// not: a write cut short at a moment nobody chose. The child's wait status, or -1.
inline int statusKilledAfter(const std::function<void()>& body, useconds_t micros) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    if (child < 0) return -1;
    ::usleep(micros);
    ::kill(child, SIGKILL);
    int status = 0;
    return ::waitpid(child, &status, 0) == child ? status : -1;
}

// Stands by while code under test is given the pipe at `path`: if that code has not come
// back after `patience`, the pipe's writing end is opened and closed, so a reader blocked in
// open or read sees the end of the file and the test ends (and fails) instead of hanging.
class PipeRescue {
public:
    explicit PipeRescue(std::string path, std::chrono::seconds patience = std::chrono::seconds(20))
        : path_(std::move(path)), thread_([this, patience] { standBy(patience); }) {}
    ~PipeRescue() { finish(); }
    PipeRescue(const PipeRescue&) = delete;
    PipeRescue& operator=(const PipeRescue&) = delete;

    // Call once the code under test has come back: true when it needed no rescue.
    bool cameBackAlone() {
        finish();
        return !rescued_;
    }

private:
    void standBy(std::chrono::seconds patience) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, patience, [this] { return done_; })) return;
        rescued_ = true;
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }
    void finish() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool rescued_ = false;
    std::thread thread_;
};

} // namespace jx::test
