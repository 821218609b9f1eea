#include "platform/privatefile.h"

#include "base/files.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace jx {
namespace {

void makeParentFolders(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
}

// Opened without following a link, so a planted link cannot point the write elsewhere.
int openPrivate(const std::string& path, int flags) {
    makeParentFolders(path);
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
    makeParentFolders(path);
    // A link planted at the path is replaced, never written through.
    ReplaceFileOptions options;
    options.followLinks = false;
    return replaceFileWith(path, text, options);
}

} // namespace jx
