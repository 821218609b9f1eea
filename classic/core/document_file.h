#pragma once

// File access of the notebook: reading it whole, the lock held while it is open, and the
// save that never destroys the last good document.

#include "base/files.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

// An exclusive flock on an open descriptor of the document, held while the document is open
// so that a second running instance can tell that the file is in use. Reading stays open to
// other programs (the lock is advisory).
class DocumentFileLock {
public:
    DocumentFileLock() = default;
    ~DocumentFileLock() { release(); }
    DocumentFileLock(const DocumentFileLock&) = delete;
    DocumentFileLock& operator=(const DocumentFileLock&) = delete;

    // Opens `path` for reading and writing (created when `create`) and locks it without
    // waiting. False when it cannot be opened or another open file holds the lock; a lock
    // held before is released first either way.
    bool acquire(const std::string& path, bool create = false);
    // The same, but where writing is refused the file is opened for reading only: a lock that
    // tells other instances the file is in use, not one to save through.
    bool acquireReadable(const std::string& path);
    // Takes over an open, locked descriptor.
    void adopt(int fd);
    void release();
    bool held() const { return fd_ >= 0; }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// True when another open file (another instance, or another lock in this process) holds
// the lock on `path`. A missing file is not locked.
bool lockedByOther(const std::string& path);

// A notebook taken by one running copy of any classic program, from the moment its path is
// chosen until that copy ends, whether a notebook file exists there yet or not, and whatever
// name leads to it. Two holds make it: an exclusive flock on a hidden ".<name>.lock" beside
// the file the path names in the end (so a link and its target are one claim, and a missing
// notebook can be claimed), and, where the notebook file is there, an exclusive flock on that
// file itself (so a second name of it, a hard link, is the same claim). The lock file is made
// when missing and removed when the claim is let go; one left by a killed copy is taken over
// by the next, whoever's it is. The open notebook's own lock (DocumentFileLock) is taken
// through the claim (lockDocument), and after each save the claim holds the new file too.
enum class ClaimResult {
    Taken,
    HeldElsewhere, // another running copy (or another claim in this process) has it
    CannotMake,    // no lock file can be made there (the folder takes no new file, ...)
    InTheWay,      // a lock file held by no running copy that this user can neither open nor
                   // remove (another user's, in a folder that keeps it): failure() names it
};
class NotebookClaim {
public:
    NotebookClaim() = default;
    ~NotebookClaim() { release(); }
    NotebookClaim(const NotebookClaim&) = delete;
    NotebookClaim& operator=(const NotebookClaim&) = delete;

    // Takes the claim on `path` without waiting; a claim on the same path is kept as it is
    // (and takes the notebook file too where that has come since), one on another path let go
    // first. Anything but Taken holds nothing. On CannotMake, failure() gives the system's
    // reason; on InTheWay, the lock file in the way.
    ClaimResult take(const std::string& path);
    // The open notebook's lock on the file at `path`, as DocumentFileLock::acquire takes it;
    // where this claim holds that file, through the claim's own open file of it, which a
    // second open file of this process would be refused by.
    bool lockDocument(DocumentFileLock& lock, const std::string& path);
    // A save gave the notebook a new file, which `lock` holds: the claim holds it too, so that
    // no other copy takes it while the document lock is let go (a reload). A file the save
    // replaced is let go, unless another name (a hard link) still leads to it.
    void holdSaved(const DocumentFileLock& lock);
    // Whether this claim holds the file at `path`.
    bool holdsFile(const std::string& path) const;
    void release();
    bool held() const { return fd_ >= 0; }
    const std::string& failure() const { return failure_; }

private:
    ClaimResult holdFile(const std::string& path);

    int fd_ = -1;
    std::vector<int> files_; // the notebook files held, each open with its flock
    std::string path_;       // as it was given to take()
    std::string lockFile_;   // the lock file it holds
    std::string failure_;
};

// The hidden lock file of the claim on `path`.
std::string claimFilePath(const std::string& path);

// Whether another running copy holds the notebook at `path`: never while `claim`, this run's
// own, holds its file (no other can then), else as the file's lock says (lockedByOther).
bool heldByAnotherCopy(const std::string& path, const NotebookClaim& claim);

// Takes `claim` on the notebook at `path`; newly taken, it also removes what killed writes
// left beside the notebook (see removeLeftoverTemporaries), since no other copy can be
// writing there now.
ClaimResult claimNotebook(NotebookClaim& claim, const std::string& path);

// The start's write test: `head`, the file's first bytes as just read, is written back at its
// start, so a file that cannot be written is found before any work is done in it, and the
// file stays as it was.
bool writeBackTest(const std::string& path, std::span<const unsigned char> head);

// Whether a save of `path` can make its temporary file beside it: one is made and removed
// again. A folder that refuses it would fail every save, however writable the file is.
bool temporaryCanBeMade(const std::string& path);

// The whole file; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& out);

struct SaveFileOptions {
    bool sync = true; // fsync the new file and its folder (off only for measurements)
    // The new file takes the old one's permissions. Off where the file at the path is not
    // this notebook's (a damaged file it replaces): the new one is private then.
    bool keepMode = true;
};

// Removes what killed writes of these programs left beside the notebook at `path`: the
// temporaries of its saves and of the copies kept of it (named by replacementPattern, so
// that no one else's file is taken for one), each regular, this user's, not linked
// elsewhere, and not locked by a write in progress. Every other file stays.
void removeLeftoverTemporaries(const std::string& path);

// Removes leftover temporaries of `path`, then writes `bytes` to a new private
// file beside `path`, gives it the old file's permissions (see keepMode), locks it, syncs it,
// renames it over `path` and syncs the folder; on success `lock` holds the new file, so the lock
// never lapses. On any failure the old file stays as it was, `lock` keeps what it held, and
// `error` says why.
bool saveFileAtomically(const std::string& path, std::string_view bytes, DocumentFileLock& lock,
                        const SaveFileOptions& options = {}, std::string* error = nullptr);

// The same for a file written in pieces: `produce` hands every piece, in order, to the writer
// it is given and returns false when the writer did (or when it fails itself), so that a
// large file never has to be held whole in memory.
bool saveFileAtomically(const std::string& path,
                        const std::function<bool(const FileChunkWriter&)>& produce,
                        DocumentFileLock& lock, const SaveFileOptions& options = {},
                        std::string* error = nullptr);

} // namespace jx
