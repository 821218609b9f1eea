#pragma once

// File access of the notebook: reading it whole, the lock held while it is open, and the
// save that never destroys the last good document.

#include "base/files.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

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

// A notebook path taken by one running copy of any classic program, from the moment the path
// is chosen until that copy ends, whether a notebook file exists there yet or not: an
// exclusive flock on a hidden ".<name>.lock" beside the file the path names in the end (so a
// link and its target are one claim). The file is made when missing and removed when the
// claim is let go; one left by a killed copy is taken over by the next. Every open of the
// notebook still takes its own lock as well.
enum class ClaimResult {
    Taken,
    HeldElsewhere, // another running copy (or another claim in this process) has it
    CannotMake,    // no lock file can be made there (the folder takes no new file, ...)
};
class NotebookClaim {
public:
    NotebookClaim() = default;
    ~NotebookClaim() { release(); }
    NotebookClaim(const NotebookClaim&) = delete;
    NotebookClaim& operator=(const NotebookClaim&) = delete;

    // Takes the claim on `path` without waiting; a claim on the same path is kept as it is,
    // one on another path let go first. On CannotMake, failure() gives the system's reason.
    ClaimResult take(const std::string& path);
    void release();
    bool held() const { return fd_ >= 0; }
    const std::string& failure() const { return failure_; }

private:
    int fd_ = -1;
    std::string path_;     // as it was given to take()
    std::string lockFile_; // the lock file it holds
    std::string failure_;
};

// The hidden lock file of the claim on `path`.
std::string claimFilePath(const std::string& path);

// Takes `claim` on the notebook at `path`; newly taken, it also removes what killed writes
// left beside the notebook (see removeLeftoverTemporaries, `head` as there), since no other
// copy can be writing there now.
ClaimResult claimNotebook(NotebookClaim& claim, const std::string& path, std::string_view head);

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
    bool sync = true;      // fsync the new file and its folder (off only for measurements)
    std::string_view head; // what every file of this kind starts with (see below)
    // The new file takes the old one's permissions. Off where the file at the path is not
    // this notebook's (a damaged file it replaces): the new one is private then.
    bool keepMode = true;
};

// Removes what killed writes left beside the notebook at `path`: files named "." + its name +
// "." + six letters or digits (a save's, starting with `head`, or with part of it when the
// save was killed early), and ones named "." + its name + ".damaged" (+ "." + a number) +
// "." + six letters or digits (a copy of a damaged notebook cut short); each regular, this
// user's, not linked elsewhere, and not locked by a write in progress.
void removeLeftoverTemporaries(const std::string& path, std::string_view head);

// Removes leftover temporaries of `path` (options.head), then writes `bytes` to a new private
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
