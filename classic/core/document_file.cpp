#include "classic/core/document_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jx {

namespace {

bool temporarySuffix(std::string_view suffix) {
    return suffix.size() == 6 && std::all_of(suffix.begin(), suffix.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0;
           });
}

// What a killed write may have left beside a notebook, told by what follows "." + the
// notebook's name + "." in its name.
enum class Leftover { None, Save, DamagedCopy };

Leftover leftoverKind(std::string_view rest) {
    if (temporarySuffix(rest)) return Leftover::Save;
    // A damaged notebook's copy: "damaged", maybe "." and its number, then "." and six.
    constexpr std::string_view damaged = "damaged";
    if (!rest.starts_with(damaged) || rest.size() < damaged.size() + 7) return Leftover::None;
    const std::string_view tail = rest.substr(rest.size() - 7);
    if (tail[0] != '.' || !temporarySuffix(tail.substr(1))) return Leftover::None;
    const std::string_view number =
        rest.substr(damaged.size(), rest.size() - damaged.size() - tail.size());
    if (number.empty()) return Leftover::DamagedCopy;
    const bool counted = number.size() >= 2 && number[0] == '.' &&
                         std::all_of(number.begin() + 1, number.end(), [](char c) {
                             return std::isdigit(static_cast<unsigned char>(c)) != 0;
                         });
    return counted ? Leftover::DamagedCopy : Leftover::None;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A file of ours starts with `head`; a save killed early may have written only part of it.
bool startsLikeOurs(int fd, std::string_view head) {
    std::string start(head.size(), '\0');
    const ssize_t n = ::pread(fd, start.data(), start.size(), 0);
    return n >= 0 && start.compare(0, static_cast<std::size_t>(n), head.substr(0, n)) == 0;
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

void removeLeftoverTemporaries(const std::string& path, std::string_view head) {
    const std::string target = linkedFilePath(path);
    const std::string folder = folderOfPath(target);
    const auto slash = target.rfind('/');
    const std::string prefix =
        "." + (slash == std::string::npos ? target : target.substr(slash + 1)) + ".";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view file(entry->d_name);
        if (!file.starts_with(prefix)) continue;
        const Leftover kind = leftoverKind(file.substr(prefix.size()));
        if (kind == Leftover::None) continue;
        const std::string leftover = folder + "/" + std::string(file);
        const int fd = ::open(leftover.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        // Only a file this user's write made and left: one still locked is a write in
        // progress. A damaged notebook's copy starts however the damaged file did.
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
            st.st_uid == ::geteuid() &&
            (kind == Leftover::DamagedCopy || startsLikeOurs(fd, head)) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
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
    if (held() && path == path_) return ClaimResult::Taken;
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
        const int fd = openOrCreate(lockFile, flags, PrivateFileMode);
        if (fd < 0) {
            const int reason = errno;
            // One that is there but not ours to open: someone else's claim.
            if (reason == EACCES && pathExists(lockFile)) return ClaimResult::HeldElsewhere;
            return cannot(reason);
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
            return ClaimResult::Taken;
        }
        ::close(fd);
    }
    return ClaimResult::HeldElsewhere;
}

void NotebookClaim::release() {
    if (fd_ < 0) return;
    // Only the file this claim holds goes, never one made anew at its name since.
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

ClaimResult claimNotebook(NotebookClaim& claim, const std::string& path, std::string_view head) {
    const bool before = claim.held();
    const ClaimResult result = claim.take(path);
    if (result == ClaimResult::Taken && !before) removeLeftoverTemporaries(path, head);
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
    removeLeftoverTemporaries(path, options.head);
    // Locked before it takes the document's name, so the lock never lapses; a new notebook
    // stays private, an existing one keeps its permissions.
    ReplaceFileOptions replace;
    replace.sync = options.sync;
    replace.keepMode = options.keepMode;
    replace.lockNewFile = true;
    int fd = -1;
    if (!replaceFile(path, produce, replace, error, &fd)) return false;
    lock.adopt(fd);
    return true;
}

} // namespace jx
