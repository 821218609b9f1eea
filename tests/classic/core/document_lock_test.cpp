// The lock a running program holds on its document.

#include "classic/core/document_file.h"
#include "tests/classic/core/document_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace jx::test {

class LockTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("jx-lock-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "doc.jtx").string();
        std::ofstream(path) << "data";
    }
    void TearDown() override {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::string path;
};

TEST_F(LockTest, SecondHolderIsRefusedUntilReleased) {
    DocumentFileLock first, second;
    EXPECT_FALSE(lockedByOther(path));
    ASSERT_TRUE(first.acquireReadable(path));
    EXPECT_TRUE(first.held());
    EXPECT_TRUE(lockedByOther(path));
    EXPECT_FALSE(second.acquireReadable(path));
    first.release();
    EXPECT_FALSE(lockedByOther(path));
    EXPECT_TRUE(second.acquireReadable(path));
}

TEST_F(LockTest, ReadOnlyFileCanBeLockedAndMissingCannot) {
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    DocumentFileLock lock;
    EXPECT_TRUE(lock.acquireReadable(path)); // falls back to reading where writing is refused
    EXPECT_FALSE(DocumentFileLock().acquireReadable((dir / "missing.jtx").string()));
    EXPECT_FALSE(lockedByOther((dir / "missing.jtx").string()));
}

TEST_F(LockTest, LockLeavesTheBytesAlone) {
    {
        DocumentFileLock lock;
        ASSERT_TRUE(lock.acquireReadable(path));
    }
    std::ifstream in(path);
    std::string s;
    in >> s;
    EXPECT_EQ(s, "data");
}

// The start's two write checks: the file takes its own first bytes back unchanged, and its
// folder takes the temporary file every save writes. Neither leaves a trace.
TEST_F(LockTest, WriteChecksOfTheStart) {
    namespace fs = std::filesystem;
    const std::array<unsigned char, 4> head{'d', 'a', 't', 'a'};
    struct Case {
        const char* name;
        fs::perms file, folder;
        bool fileWritable, folderWritable;
    };
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
    const Case cases[] = {
        {"writable", rw, fs::perms::owner_all, true, true},
        {"read-only file", fs::perms::owner_read, fs::perms::owner_all, false, true},
        {"read-only folder", rw, fs::perms::owner_read | fs::perms::owner_exec, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::permissions(path, c.file);
        fs::permissions(dir, c.folder);
        {
            const PermissionsApply apply;
            if (!apply.holds()) GTEST_SKIP() << "file permissions cannot be made to hold here";
            EXPECT_EQ(writeBackTest(path, head), c.fileWritable);
            EXPECT_EQ(temporaryCanBeMade(path), c.folderWritable);
        }
        fs::permissions(dir, fs::perms::owner_all);
        EXPECT_EQ(fileBytes(path), "data");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    }
    EXPECT_FALSE(writeBackTest((dir / "missing.jtx").string(), head));
    EXPECT_FALSE(temporaryCanBeMade((dir / "no folder" / "doc.jtx").string()));
}

} // namespace jx::test
