#pragma once

// Files under one folder fail as on a failing device, for a test executable that links
// failingfiles.cpp: its own fsync and rename stand in for the C library's and pass every call
// through to them unless told to fail it. No seam in the code under test. (A full disk:
// FileSizeLimit in files.h.)

#include <string>

namespace jx::test {

struct FileFailures {
    std::string folder;       // only files directly or deeper under it fail
    bool flushFails = false;  // fsync of a file there fails (EIO)
    bool renameFails = false; // a rename of a file there fails (EIO)
};

// The failures hold while it lives.
class FailingFiles {
public:
    explicit FailingFiles(FileFailures failures);
    ~FailingFiles();
    FailingFiles(const FailingFiles&) = delete;
    FailingFiles& operator=(const FailingFiles&) = delete;
};

} // namespace jx::test
