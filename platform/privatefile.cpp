#include "platform/privatefile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace jx {
namespace {

// Opened without following a link, so a planted link cannot point the write elsewhere.
int openPrivate(const std::string& path, int flags) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const int fd = ::open(path.c_str(), flags | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ((st.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool makeFilePrivate(const std::string& path) {
    const int fd = openPrivate(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool writePrivateFile(const std::string& path, std::string_view text) {
    const int fd = openPrivate(path, O_WRONLY | O_TRUNC);
    if (fd < 0) return false;
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return ::close(fd) == 0;
}

} // namespace jx
