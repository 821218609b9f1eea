#pragma once

// The lock on the open document: an exclusive flock, held while the document is open, so a
// second running instance can tell that the file is in use.

#include <string>

namespace jx {

class DocumentLock {
public:
    DocumentLock() = default;
    ~DocumentLock();
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;

    // Opens `path` (read and write when allowed, else read) and locks it without waiting.
    // False when the file cannot be opened or another holder has it; any lock held before
    // is released first.
    bool acquire(const std::string& localPath);
    void release();
    bool held() const { return fd_ >= 0; }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// True when another open file (another instance, or another lock in this process) holds
// the lock on `path`. A missing file is not locked.
bool lockedByOther(const std::string& localPath);

} // namespace jx
