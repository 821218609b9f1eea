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
};

// Removes what killed saves of `path` left beside it: files named "." + its name + "." + six
// letters or digits that are regular, this user's, not linked elsewhere, not locked by a save
// in progress, and start with `head` (or with part of it, when the save was killed early).
void removeLeftoverTemporaries(const std::string& path, std::string_view head);

// Removes leftover temporaries of `path` (options.head), then writes `bytes` to a new private
// file beside `path`, gives it the old file's permissions, locks it, syncs it, renames it over
// `path` and syncs the folder; on success `lock` holds the new file, so the lock never lapses. On
// any failure the old file stays as it was, `lock` keeps what it held, and `error` says why.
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
