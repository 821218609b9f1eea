/*
 * Defines fsync and rename with C linkage so the test executable's calls reach them; each finds
 * the C library's own function once through dlsym with RTLD_NEXT and passes the call on, unless a
 * FailingFiles object is armed and the file lies under its folder, when it fails with EIO. The
 * constructor stores the failures before arming; the destructor disarms before clearing them.
 */
#include "tests/support/failingfiles.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace {

jx::test::FileFailures failures;
std::atomic<bool> armed{false};

template <class Call> Call real(const char* name) {
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

// The path must extend past the folder and a slash: with folder "/t", "/t/a" matches, while "/t"
// and "/tx/a" do not; an empty folder matches nothing.
bool inFolder(const std::string& path) {
    const std::string& folder = failures.folder;
    return !folder.empty() && path.size() > folder.size() + 1 &&
           path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// A regular file under the folder, open on `fd`.
bool failingFile(int fd) {
    if (!armed.load()) return false;
    struct stat st {};
    // Pipes, sockets and devices are skipped; the path of a regular file is read back from its
    // /proc/self/fd link.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    return n > 0 && inFolder(std::string(path, static_cast<std::size_t>(n)));
}

} // namespace

extern "C" int fsync(int fd) {
    static const auto realFsync = real<int (*)(int)>("fsync");
    if (armed.load() && failures.flushFails && failingFile(fd)) {
        errno = EIO;
        return -1;
    }
    return realFsync(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto realRename = real<int (*)(const char*, const char*)>("rename");
    // Only the source path is checked, as text.
    if (armed.load() && failures.renameFails && inFolder(from)) {
        errno = EIO;
        return -1;
    }
    return realRename(from, to);
}

namespace jx::test {

FailingFiles::FailingFiles(FileFailures f) {
    failures = std::move(f);
    armed.store(true);
}

FailingFiles::~FailingFiles() {
    armed.store(false);
    failures = {};
}

} // namespace jx::test
