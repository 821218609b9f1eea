// The lock a running program holds on its document.

#include "classic/core/document_file.h"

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

} // namespace jx::test
