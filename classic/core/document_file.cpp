#include "classic/core/document_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jx {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Every user may test a claim's lock file: it holds nothing, and one that another user cannot
// open would keep that user out of a notebook for good once its copy is killed.
constexpr mode_t kClaimFileMode = 0644;

// Whether a running program holds a flock on the file with inode number `inode`, as the
// system's list of locks shows; nullopt where that list cannot be read. The device is not
// compared: some file systems show another one there than stat gives, and a lock on a like
// numbered file elsewhere only makes this say "held", as it would without the list.
std::optional<bool> flockHeldOnInode(ino_t inode) {
    std::ifstream locks("/proc/locks");
    if (!locks) return std::nullopt;
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string id, kind, mode, access, pid, where;
        if (!(fields >> id >> kind >> mode >> access >> pid >> where) || kind != "FLOCK")
            continue; // other kinds, and "->" lines of those waiting for a lock
        const auto colon = where.rfind(':');
        if (colon != std::string::npos && where.substr(colon + 1) == std::to_string(inode))
            return true;
    }
    return false;
}

// What can tell of an open file that it is the file at `path` now.
bool openFileIsAt(int fd, const std::string& path) {
    struct stat opened {
    }, named{};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           sameFile(opened, named);
}

// `fd` locked without waiting; -1 (and `fd` closed) when it is not open or another open file
// holds the lock.
int lockedOrClosed(int fd) {
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool writeBackTest(const std::string& path, std::span<const unsigned char> head) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    const bool ok = ::pwrite(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size());
    return ::close(fd) == 0 && ok;
}

bool temporaryCanBeMade(const std::string& path) {
    std::string temp = replacementPattern(linkedFilePath(path));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return ::unlink(temp.c_str()) == 0;
}

void removeLeftoverTemporaries(const std::string& path) {
    const std::string target = linkedFilePath(path);
    const std::string folder = folderOfPath(target);
    const auto slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryFor(entry->d_name, name)) continue;
        const std::string leftover = folder + "/" + entry->d_name;
        const int fd = ::open(leftover.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        // Only a file this user's write made and left: one still locked is a write in progress.
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
            st.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(leftover.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

bool DocumentFileLock::acquire(const std::string& path, bool create) {
    release();
    fd_ = lockedOrClosed(create ? openOrCreate(path, O_RDWR | O_CLOEXEC, PrivateFileMode)
                                : ::open(path.c_str(), O_RDWR | O_CLOEXEC));
    return held();
}

bool DocumentFileLock::acquireReadable(const std::string& path) {
    release();
    // Non-blocking: a pipe at the path must not stall the open.
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    fd_ = lockedOrClosed(fd);
    return held();
}

bool lockedByOther(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    // A shared probe is enough: it fails only against an exclusive holder.
    const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

std::string claimFilePath(const std::string& path) {
    const std::string target = linkedFilePath(path);
    const auto slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return folderOfPath(target) + "/." + name + ".lock";
}

ClaimResult NotebookClaim::take(const std::string& path) {
    if (held() && path == path_) {
        const ClaimResult file = holdFile(path);
        if (file != ClaimResult::Taken) release();
        return file;
    }
    release();
    failure_.clear();
    const std::string lockFile = claimFilePath(path);
    const auto cannot = [this](int reason) {
        failure_ = std::strerror(reason);
        return ClaimResult::CannotMake;
    };
    // A holder that lets go removes its file: the one opened may be gone by the time it is
    // locked, and then the file made anew is tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Never through a link planted at its name; a pipe there must not stall the open.
        constexpr int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
        const int fd = openOrCreate(lockFile, flags, kClaimFileMode);
        if (fd < 0) {
            const int reason = errno;
            if (reason != EACCES || !pathExists(lockFile)) return cannot(reason);
            // Another user's that this one may not open (as earlier versions made them): a
            // running copy's, or one left by a killed copy, which goes where the folder allows.
            struct stat st {};
            const std::optional<bool> locked =
                ::lstat(lockFile.c_str(), &st) == 0 ? flockHeldOnInode(st.st_ino) : std::nullopt;
            if (locked.value_or(false)) return ClaimResult::HeldElsewhere;
            if (locked && (::unlink(lockFile.c_str()) == 0 || errno == ENOENT)) continue;
            failure_ = lockFile;
            return ClaimResult::InTheWay;
        }
        struct stat opened {
        }, named{};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return cannot(EINVAL);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int reason = errno;
            ::close(fd);
            if (reason == EWOULDBLOCK) return ClaimResult::HeldElsewhere;
            return cannot(reason);
        }
        if (::lstat(lockFile.c_str(), &named) == 0 && sameFile(opened, named)) {
            fd_ = fd;
            path_ = path;
            lockFile_ = lockFile;
            const ClaimResult file = holdFile(path);
            if (file != ClaimResult::Taken) release();
            return file;
        }
        ::close(fd);
    }
    return ClaimResult::HeldElsewhere;
}

ClaimResult NotebookClaim::holdFile(const std::string& path) {
    // Only a regular file is opened: nothing else is a notebook, and a device must not be
    // opened at all.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || holdsFile(path))
        return ClaimResult::Taken;
    // Opened for writing where it may be, so that the document lock can be taken through it.
    constexpr int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(path.c_str(), O_RDWR | flags);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(path.c_str(), O_RDONLY | flags);
    // What cannot be opened holds no notebook for any copy: the start says why.
    if (fd < 0) return ClaimResult::Taken;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ClaimResult::Taken;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK) return ClaimResult::HeldElsewhere;
        failure_ = std::strerror(reason);
        return ClaimResult::CannotMake;
    }
    files_.push_back(fd);
    return ClaimResult::Taken;
}

bool NotebookClaim::holdsFile(const std::string& path) const {
    return std::any_of(files_.begin(), files_.end(),
                       [&path](int fd) { return openFileIsAt(fd, path); });
}

bool NotebookClaim::lockDocument(DocumentFileLock& lock, const std::string& path) {
    for (const int fd : files_) {
        if (!openFileIsAt(fd, path)) continue;
        // One open file with the claim: a file the claim could open for reading only is none
        // to save through.
        const int copy =
            (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
        lock.adopt(copy);
        return lock.held();
    }
    return lock.acquire(path);
}

void NotebookClaim::holdSaved(const DocumentFileLock& lock) {
    if (!held() || !lock.held()) return;
    std::erase_if(files_, [](int fd) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_nlink > 0) return false;
        ::close(fd); // no name leads to it any more
        return true;
    });
    struct stat saved {};
    if (::fstat(lock.fd(), &saved) != 0) return;
    for (const int fd : files_) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && sameFile(st, saved)) return;
    }
    // The same open file as the lock's, with its flock: no second lock to conflict with it.
    const int copy = ::fcntl(lock.fd(), F_DUPFD_CLOEXEC, 0);
    if (copy >= 0) files_.push_back(copy);
}

void NotebookClaim::release() {
    // The notebook's files first, so that a copy that takes the lock file next finds them free.
    for (const int fd : files_)
        ::close(fd);
    files_.clear();
    if (fd_ < 0) return;
    // Only the file this claim holds goes, never one made anew at its name since. One that is
    // another user's may stay where the folder keeps it: it holds nothing now.
    struct stat opened {
    }, named{};
    if (::fstat(fd_, &opened) == 0 && ::lstat(lockFile_.c_str(), &named) == 0 &&
        sameFile(opened, named))
        ::unlink(lockFile_.c_str());
    ::close(fd_); // the next copy may take the path from here
    fd_ = -1;
    path_.clear();
    lockFile_.clear();
}

bool heldByAnotherCopy(const std::string& path, const NotebookClaim& claim) {
    return !claim.holdsFile(path) && lockedByOther(path);
}

ClaimResult claimNotebook(NotebookClaim& claim, const std::string& path) {
    const bool before = claim.held();
    const ClaimResult result = claim.take(path);
    if (result == ClaimResult::Taken && !before) removeLeftoverTemporaries(path);
    return result;
}

void DocumentFileLock::adopt(int fd) {
    release();
    fd_ = fd;
}

void DocumentFileLock::release() {
    if (fd_ >= 0) {
        ::close(fd_); // closing the last descriptor ends the flock
        fd_ = -1;
    }
}

bool readWholeFile(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    out.clear();
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool saveFileAtomically(const std::string& path, std::string_view bytes, DocumentFileLock& lock,
                        const SaveFileOptions& options, std::string* error) {
    return saveFileAtomically(
        path, [bytes](const FileChunkWriter& write) { return write(bytes); }, lock, options, error);
}

bool saveFileAtomically(const std::string& path,
                        const std::function<bool(const FileChunkWriter&)>& produce,
                        DocumentFileLock& lock, const SaveFileOptions& options,
                        std::string* error) {
    // What a killed save left would take the room this one needs.
    removeLeftoverTemporaries(path);
    // Locked before it takes the document's name, so the lock never lapses; a new notebook
    // stays private, an existing one keeps its permissions.
    ReplaceFileOptions replace;
    replace.sync = options.sync;
    replace.keepMode = options.keepMode;
    int fd = -1;
    if (!replaceFile(path, produce, replace, error, &fd)) return false;
    lock.adopt(fd);
    return true;
}

} // namespace jx
