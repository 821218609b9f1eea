#include "platform/privatefile.h"

#include "base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jx {
namespace {

// Opened without following a link, so a planted link cannot point the write elsewhere.
int openPrivate(const std::string& path, int flags) {
    makeFolders(folderOfPath(path));
    const int fd = openOrCreate(path, flags | O_CLOEXEC | O_NOFOLLOW, PrivateFileMode);
    if (fd < 0) return -1;
    // One that was there is made private too, whatever it allowed.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ((st.st_mode & 07777) != PrivateFileMode && ::fchmod(fd, PrivateFileMode) != 0)) {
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
    makeFolders(folderOfPath(path));
    // A link planted at the path is replaced, never written through.
    ReplaceFileOptions options;
    options.followLinks = false;
    return replaceFileWith(path, text, options);
}

} // namespace jx
