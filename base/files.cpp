#include "base/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace jx {

namespace {

void setError(std::string* error, std::string_view what) {
    if (error) *error = std::string(what) + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

bool makeFolders(const std::string& folder) {
    struct stat st {};
    if (folder.empty() || ::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const std::string parent = folderOfPath(folder);
    if (parent != folder && parent != "." && !makeFolders(parent)) return false;
    if (::mkdir(folder.c_str(), PrivateFolderMode) != 0)
        return errno == EEXIST && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    // The umask can only have taken bits away; give back the owner's.
    ::chmod(folder.c_str(), PrivateFolderMode);
    return true;
}

int openOrCreate(const std::string& path, int flags, mode_t mode) {
    int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, mode);
    if (fd >= 0) {
        // Made here: the umask may have narrowed the mode, never widened it.
        ::fchmod(fd, mode);
        return fd;
    }
    if (errno != EEXIST || (flags & O_EXCL) != 0) return -1;
    fd = ::open(path.c_str(), flags & ~O_CREAT);
    return fd;
}

namespace {

// The regular file at `path`, opened for reading; -1 when it cannot be opened or is no
// regular file (errno EINVAL then). Non-blocking, so that opening a pipe without a writer
// returns at once; the type is checked on what was opened, so a link to a device is refused
// as the device would be.
int openRegularFile(const std::string& path, struct stat& st) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

} // namespace

FileReadResult readRegularFile(const std::string& path,
                               const std::function<bool(std::string_view piece)>& take,
                               std::uint64_t maxSize) {
    struct stat st {};
    const int fd = openRegularFile(path, st);
    if (fd < 0) return FileReadResult::Failed;
    if (static_cast<std::uint64_t>(st.st_size) > maxSize) {
        ::close(fd);
        return FileReadResult::TooLarge;
    }
    std::string piece(kFileReadPiece, '\0');
    FileReadResult result = FileReadResult::Complete;
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, piece.data(), piece.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            result = FileReadResult::Failed;
            break;
        }
        if (n == 0) break;
        total += static_cast<std::uint64_t>(n);
        if (total > maxSize) {
            result = FileReadResult::TooLarge;
            break;
        }
        if (!take(std::string_view(piece.data(), static_cast<std::size_t>(n)))) {
            result = FileReadResult::Stopped;
            break;
        }
    }
    ::close(fd);
    return result;
}

bool pathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

// Gives the whole file `temp` the name `to` unless something has that name already (errno
// EEXIST then): a copy kept before is never written over.
bool nameWithoutReplacing(const std::string& temp, const std::string& to) {
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without that rename: a second link refuses a taken name just as well.
    if (::link(temp.c_str(), to.c_str()) == 0) {
        ::unlink(temp.c_str());
        return true;
    }
    if (errno != EPERM && errno != EOPNOTSUPP) return false;
    // Nor links: look first. A name taken between the look and the rename is a race the
    // notebook's claim keeps our own programs out of.
    if (pathExists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(temp.c_str(), to.c_str()) == 0;
}

void syncFolder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir); // a folder that cannot sync is no failure
        ::close(dir);
    }
}

// Up to `count` bytes at `offset`, fewer only at the end of the file; -1 on failure.
ssize_t readAt(int fd, char* buffer, std::size_t count, off_t offset) {
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::pread(fd, buffer + got, count - got, offset + off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

// Copies the data of `in` (`size` bytes) to `out`: only the parts that hold data, the holes
// between them left as holes, so that a file padded with gigabytes of nothing takes no more
// room beside it than it does itself.
bool copyData(int in, int out, off_t size) {
    std::string piece(kFileReadPiece, '\0');
    for (off_t pos = 0; pos < size;) {
        off_t data = ::lseek(in, pos, SEEK_DATA);
        if (data < 0 && errno == ENXIO) break; // nothing but a hole to the end
        if (data < 0) data = pos;              // no holes known here: all of it is data
        off_t hole = ::lseek(in, data, SEEK_HOLE);
        if (hole < 0 || hole > size) hole = size;
        for (off_t at = data; at < hole;) {
            const auto want = static_cast<std::size_t>(
                std::min<off_t>(hole - at, static_cast<off_t>(piece.size())));
            const ssize_t n = readAt(in, piece.data(), want, at);
            if (n <= 0 || ::lseek(out, at, SEEK_SET) != at ||
                !writeAll(out, std::string_view(piece.data(), static_cast<std::size_t>(n))))
                return false;
            at += n;
        }
        pos = hole;
    }
    return ::ftruncate(out, size) == 0;
}

} // namespace

bool sameFileBytes(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    const int fa = openRegularFile(a, sa);
    if (fa < 0) return false;
    const int fb = openRegularFile(b, sb);
    if (fb < 0) {
        ::close(fa);
        return false;
    }
    bool same = sa.st_size == sb.st_size;
    if (same && (sa.st_dev != sb.st_dev || sa.st_ino != sb.st_ino)) {
        constexpr std::size_t piece = std::size_t{1} << 20;
        std::string pa(piece, '\0'), pb(piece, '\0');
        for (off_t at = 0; same && at < sa.st_size;) {
            const ssize_t n = readAt(fa, pa.data(), piece, at);
            const ssize_t m = readAt(fb, pb.data(), piece, at);
            same = n > 0 && n == m && std::memcmp(pa.data(), pb.data(), std::size_t(n)) == 0;
            at += n > 0 ? n : 0;
        }
    }
    ::close(fa);
    ::close(fb);
    return same;
}

std::string linkedFilePath(const std::string& path) {
    char buffer[PATH_MAX];
    if (::realpath(path.c_str(), buffer) != nullptr) return buffer;
    // A link to a file not made yet: follow the links to the name at their end.
    constexpr int kMaxLinkHops = 40; // as many as the system follows itself
    std::string at = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        if (hops == kMaxLinkHops) return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
        if (n <= 0 || n >= PATH_MAX) return path;
        target.resize(static_cast<std::size_t>(n));
        at = target.front() == '/' ? target : folderOfPath(at) + "/" + target;
    }
    if (at == path) return path;
    // Its folder resolved as an existing file's would be.
    const auto slash = at.rfind('/');
    const std::string name = slash == std::string::npos ? at : at.substr(slash + 1);
    if (::realpath(folderOfPath(at).c_str(), buffer) == nullptr) return at;
    const std::string folder = buffer;
    return (folder == "/" ? std::string() : folder) + "/" + name;
}

std::string folderOfPath(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string replacementPattern(const std::string& target) {
    const auto slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return folderOfPath(target) + "/." + name + std::string(kUnfinishedMark) + "XXXXXX";
}

bool isTemporaryFor(std::string_view entry, std::string_view fileName) {
    constexpr std::size_t kRandomPart = 6; // what mkostemp fills in
    if (entry.size() < 1 + fileName.size() + kUnfinishedMark.size() + kRandomPart) return false;
    if (!entry.starts_with('.') || entry.substr(1, fileName.size()) != fileName) return false;
    const std::string_view rest = entry.substr(1 + fileName.size());
    const std::string_view random = rest.substr(rest.size() - kRandomPart);
    const std::string_view marked = rest.substr(0, rest.size() - kRandomPart);
    // The file's own temporary, or one of a name that goes on after the file's ("n.damaged.2").
    if (!marked.ends_with(kUnfinishedMark) || (marked != kUnfinishedMark && marked[0] != '.'))
        return false;
    return std::all_of(random.begin(), random.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

namespace {

// The one way a file is written whole before it takes its name: `produce` writes the new
// file, given its descriptor and its path.
using ReplacementWriter = std::function<bool(int fd, const std::string& newFile)>;
enum class Naming {
    Replace,   // over whatever has the name
    NeverOver, // refused (errno EEXIST) when something has the name already
};

bool writeThenName(const std::string& path, Naming naming, const ReplacementWriter& produce,
                   const ReplaceFileOptions& options, std::string* error, int* keepOpen) {
    const std::string target = options.followLinks ? linkedFilePath(path) : path;
    const std::string folder = folderOfPath(target);
    std::string temp = replacementPattern(target);

    int fd = ::mkostemp(temp.data(), O_CLOEXEC); // private from the start
    if (fd < 0) {
        setError(error, "cannot create a file beside the target");
        return false;
    }
    int held = -1; // once `fd` is closed, a second descriptor of it that keeps the flock
    auto fail = [&](std::string_view what) {
        const int reason = errno;
        setError(error, what);
        if (fd >= 0) ::close(fd);
        if (held >= 0) ::close(held);
        ::unlink(temp.c_str());
        errno = reason;
        return false;
    };
    // A write in progress, told apart from a killed one's leftover. Where the caller keeps the
    // file as its lock, the flock must hold; elsewhere a file system without flock still writes.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && keepOpen) return fail("cannot lock the new file");
    struct stat st {};
    const mode_t mode =
        options.keepMode && ::stat(target.c_str(), &st) == 0 ? st.st_mode & 07777 : options.mode;
    if (::fchmod(fd, mode) != 0) return fail("cannot set the permissions of the new file");
    if (!produce(fd, temp)) return fail("cannot write the new file");
    if (options.sync && ::fsync(fd) != 0) return fail("cannot flush the new file");
    if (!keepOpen) {
        // Some file systems report a lost write only at a close: closed before it is named.
        held = ::dup(fd);
        if (held < 0 || ::close(std::exchange(fd, -1)) != 0)
            return fail("cannot write the new file");
    }
    const bool named = naming == Naming::Replace ? ::rename(temp.c_str(), target.c_str()) == 0
                                                 : nameWithoutReplacing(temp, target);
    if (!named)
        return fail(naming == Naming::Replace ? "cannot replace the file"
                                              : "cannot name the new file");
    if (options.sync) syncFolder(folder); // the name is on disk
    if (keepOpen)
        *keepOpen = fd;
    else
        ::close(held);
    return true;
}

} // namespace

bool copyToNewFile(const std::string& from, const std::string& to) {
    struct stat st {};
    // A source that is no regular file fails with EINVAL, never as a name taken: no other
    // name is tried for it.
    const int in = openRegularFile(from, st);
    if (in < 0) return false;
    // A name taken is found before the copy is made, not after.
    if (pathExists(to)) {
        ::close(in);
        errno = EEXIST;
        return false;
    }
    ReplaceFileOptions options;
    options.followLinks = false; // a link at `to` is a name taken, never written through
    const bool copied = writeThenName(
        to, Naming::NeverOver,
        [&](int out, const std::string&) { return copyData(in, out, st.st_size); }, options,
        nullptr, nullptr);
    const int reason = errno;
    ::close(in);
    errno = reason;
    return copied;
}

bool replaceFile(const std::string& path,
                 const std::function<bool(const FileChunkWriter&)>& produce,
                 const ReplaceFileOptions& options, std::string* error, int* keepOpen) {
    return writeThenName(
        path, Naming::Replace,
        [&produce](int fd, const std::string&) {
            return produce([fd](std::string_view chunk) { return writeAll(fd, chunk); });
        },
        options, error, keepOpen);
}

bool replaceFileByName(const std::string& path,
                       const std::function<bool(const std::string& newFile)>& produce,
                       const ReplaceFileOptions& options, std::string* error) {
    // The writer opens the new file itself; the fsync of our descriptor flushes what it wrote.
    return writeThenName(
        path, Naming::Replace,
        [&produce](int, const std::string& newFile) { return produce(newFile); }, options, error,
        nullptr);
}

bool replaceFileWith(const std::string& path, std::string_view content,
                     const ReplaceFileOptions& options, std::string* error) {
    return replaceFile(
        path, [content](const FileChunkWriter& write) { return write(content); }, options, error);
}

} // namespace jx
