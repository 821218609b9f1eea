// The lock a running program holds on its document.

#include "classic/core/document_file.h"
#include "tests/classic/core/document_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    // Every name in the folder, hidden ones included, in order.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    std::string file(const char* name) const { return (dir / name).string(); }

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

// A notebook is one copy's whatever path leads to it: its own or a link's, its file there yet
// or not. Let go, it is free again, and its lock file is gone with it.
TEST_F(LockTest, OneClaimPerNotebookWhateverPathLeadsThere) {
    namespace fs = std::filesystem;
    fs::create_symlink("doc.jtx", dir / "link.jtx");
    fs::create_symlink("new.jtx", dir / "pending.jtx");
    fs::create_hard_link(dir / "doc.jtx", dir / "second name.jtx");
    struct Case {
        const char* name;
        std::string first, second;
        const char* lockFile;
    };
    const Case cases[] = {
        {"file there", path, path, ".doc.jtx.lock"},
        {"no file yet", file("new.jtx"), file("new.jtx"), ".new.jtx.lock"},
        {"file and a link to it", file("link.jtx"), path, ".doc.jtx.lock"},
        {"a link to no file yet and its file", file("pending.jtx"), file("new.jtx"),
         ".new.jtx.lock"},
        {"two hard links of one file", path, file("second name.jtx"), ".doc.jtx.lock"},
    };
    const std::vector<std::string> before = names();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotebookClaim first, second;
        ASSERT_EQ(first.take(c.first), ClaimResult::Taken);
        // Any user may test it: it holds nothing.
        EXPECT_EQ(modeOf(file(c.lockFile)), 0644u);
        EXPECT_EQ(second.take(c.second), ClaimResult::HeldElsewhere);
        EXPECT_EQ(first.take(c.first), ClaimResult::Taken); // kept, not refused to itself
        first.release();
        EXPECT_EQ(names(), before);
        EXPECT_EQ(second.take(c.second), ClaimResult::Taken);
        second.release();
        EXPECT_EQ(names(), before);
    }
}

// A copy killed while it holds a path leaves nothing but its hidden lock file, which holds
// nothing then: the next copy takes the path over, and the file goes when that one ends.
TEST_F(LockTest, ClaimOfAKilledCopyIsTakenOverAndGoesWithTheNext) {
    const std::string missing = file("new.jtx");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(30);
        NotebookClaim claim;
        const char taken = claim.take(missing) == ClaimResult::Taken ? 'y' : 'n';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(taken, 'y');
    NotebookClaim next;
    EXPECT_EQ(next.take(missing), ClaimResult::HeldElsewhere);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(names(), (std::vector<std::string>{".new.jtx.lock", "doc.jtx"}));
    EXPECT_EQ(next.take(missing), ClaimResult::Taken);
    next.release();
    EXPECT_EQ(names(), std::vector<std::string>{"doc.jtx"});
}

// A notebook with a second name (a hard link) is one notebook: the claim holds the file itself,
// the document lock is taken through it, and both stay held across saves, through the name
// the copy opened (its new file) and through the other name (the file as it was, which the
// save's rename leaves there). Once the claim is let go, either name can be taken again.
TEST_F(LockTest, ClaimHoldsEveryNameOfTheNotebookAcrossSaves) {
    const std::string second = file("second name.jtx");
    std::filesystem::create_hard_link(path, second);
    NotebookClaim claim;
    ASSERT_EQ(claim.take(path), ClaimResult::Taken);
    DocumentFileLock lock;
    ASSERT_TRUE(claim.lockDocument(lock, path));
    const auto othersAreKeptOut = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const std::string& name : {path, second}) {
            NotebookClaim other;
            EXPECT_EQ(other.take(name), ClaimResult::HeldElsewhere) << name;
            EXPECT_TRUE(lockedByOther(name)) << name;
        }
    };
    othersAreKeptOut("opened");
    for (const char* bytes : {"saved once", "saved twice"}) {
        ASSERT_TRUE(saveFileAtomically(path, bytes, lock, {.sync = false}));
        claim.holdSaved(lock);
        othersAreKeptOut(bytes);
        lock.release(); // a reload lets the document lock go for a while
        othersAreKeptOut(bytes);
        ASSERT_TRUE(claim.lockDocument(lock, path));
    }
    EXPECT_EQ(fileBytes(path), "saved twice");
    EXPECT_EQ(fileBytes(second), "data");
    lock.release();
    claim.release();
    for (const std::string& name : {path, second}) {
        NotebookClaim next;
        EXPECT_EQ(next.take(name), ClaimResult::Taken) << name;
    }
}

// A lock file of another user that no running copy holds keeps nobody out: one this user may
// open (as these programs make them now) is taken over, one it may not (as earlier versions
// made them) is removed where the folder allows, and where it does not, the claim names it.
// One a running copy holds keeps everyone else out. The claim is taken by another user here:
// a child that becomes "nobody".
TEST_F(LockTest, LockFileOfAnotherUserKeepsOutOnlyWhileItIsHeld) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    constexpr uid_t kNobody = 65534;
    fs::permissions(dir, fs::perms::all);
    const std::string lockFile = file(".new.jtx.lock");
    struct Case {
        const char* name;
        mode_t folder, lockFile;
        bool heldByItsOwner;
        ClaimResult result;
        bool lockFileStays;
    };
    const Case cases[] = {
        {"private, folder open", 0777, 0600, false, ClaimResult::Taken, false},
        {"private, folder keeps others' files", 01777, 0600, false, ClaimResult::InTheWay, true},
        {"private, held", 01777, 0600, true, ClaimResult::HeldElsewhere, true},
        {"readable, folder keeps others' files", 01777, 0644, false, ClaimResult::Taken, true},
        {"readable, held", 0777, 0644, true, ClaimResult::HeldElsewhere, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(dir.c_str(), c.folder), 0);
        std::ofstream(lockFile).flush();
        ASSERT_EQ(::chmod(lockFile.c_str(), c.lockFile), 0);
        const int owner = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(owner, 0);
        if (c.heldByItsOwner) {
            ASSERT_EQ(::flock(owner, LOCK_EX | LOCK_NB), 0);
        }
        const int got = exitCodeInChild([&] {
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return 100;
            NotebookClaim claim;
            const ClaimResult result = claim.take(file("new.jtx"));
            if (result == ClaimResult::InTheWay && claim.failure() != lockFile) return 101;
            return static_cast<int>(result);
        });
        ::close(owner);
        EXPECT_EQ(got, static_cast<int>(c.result));
        EXPECT_EQ(fs::exists(lockFile), c.lockFileStays);
        fs::remove(lockFile);
    }
    ASSERT_EQ(::chmod(dir.c_str(), 0700), 0);
}

// Where no lock file can be made, the claim says why and makes nothing; a link planted at the
// lock file's name is never followed.
TEST_F(LockTest, NoClaimWhereNoLockFileCanBeMade) {
    namespace fs = std::filesystem;
    NotebookClaim claim;
    EXPECT_EQ(claim.take(file("no folder/doc.jtx")), ClaimResult::CannotMake);
    EXPECT_EQ(claim.failure(), "No such file or directory");

    fs::create_symlink(dir / "planted", dir / ".doc.jtx.lock");
    EXPECT_EQ(claim.take(path), ClaimResult::CannotMake);
    EXPECT_EQ(claim.failure(), "Too many levels of symbolic links");
    EXPECT_FALSE(fs::exists(dir / "planted"));
    fs::remove(dir / ".doc.jtx.lock");

    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    {
        const PermissionsApply apply;
        if (!apply.holds()) GTEST_SKIP() << "file permissions cannot be made to hold here";
        EXPECT_EQ(claim.take(path), ClaimResult::CannotMake);
        EXPECT_EQ(claim.failure(), "Permission denied");
    }
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(names(), std::vector<std::string>{"doc.jtx"});
}

// What killed writes of ours left beside a notebook goes: a save's temporary and a copy's,
// told by the mark in their names, whatever they hold. Nothing else goes: a marked name of
// another notebook or cut short, a name without the mark, and a marked file that is not such
// a leftover (a write still in progress holds its flock; a link; a second name of a file; a
// file of another user).
TEST_F(LockTest, LeftoversOfKilledWritesGoOtherFilesStay) {
    namespace fs = std::filesystem;
    const std::string_view head("\x1A\x01\x00\x18", 4);
    struct Case {
        const char* name;
        std::string_view content;
        bool goes;
    };
    const Case cases[] = {
        {".doc.jtx.jotterix-unfinished-a1B2c3", head, true},
        {".doc.jtx.jotterix-unfinished-Zz0000", "", true},
        {".doc.jtx.damaged.jotterix-unfinished-Q9w8E7", "anything at all", true},
        {".doc.jtx.damaged.12.jotterix-unfinished-Q9w8E7", "", true},
        {".doc.jtx.a1B2c3", head, false},
        {".doc.jtx.damaged.Q9w8E7", "", false},
        {".doc.jtx.jotterix-unfinished-Q9w8", head, false},
        {".doc.jtxjotterix-unfinished-a1B2c3", head, false},
        {"doc.jtx.jotterix-unfinished-a1B2c3", head, false},
        {".other.jtx.jotterix-unfinished-a1B2c3", head, false},
        {".doc.jtx.lock", "", false},
    };
    for (const Case& c : cases)
        std::ofstream(dir / c.name, std::ios::binary) << c.content;
    // A copy still being written holds its file.
    const std::string inProgress = file(".doc.jtx.damaged.3.jotterix-unfinished-R4t5Y6");
    std::ofstream(inProgress) << "half";
    const int held = ::open(inProgress.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    // Marked names that lead to the notebook itself, and a marked file of another user.
    std::vector<std::string> stay = {inProgress};
    stay.push_back(file(".doc.jtx.jotterix-unfinished-L1nk00"));
    fs::create_symlink("doc.jtx", stay.back());
    stay.push_back(file(".doc.jtx.jotterix-unfinished-H4rd00"));
    fs::create_hard_link(path, stay.back());
    if (::geteuid() == 0) {
        stay.push_back(file(".doc.jtx.jotterix-unfinished-0ther0"));
        std::ofstream(stay.back()) << "someone else's";
        ASSERT_EQ(::chown(stay.back().c_str(), 65534, 65534), 0);
    }

    removeLeftoverTemporaries(path);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(dir / c.name), !c.goes) << c.name;
    for (const std::string& kept : stay)
        EXPECT_TRUE(fs::exists(fs::symlink_status(kept))) << kept;
    EXPECT_EQ(fileBytes(path), "data");
    ::close(held);
}

} // namespace jx::test
