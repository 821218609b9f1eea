// Reading files the user points at, and replacing files whole.

#include "base/files.h"
#include "tests/support/files.h"
#include "tests/support/permissions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace jx {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "jxfilesXXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string file(const char* name) const { return (dir_ / name).string(); }
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static unsigned mode(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 0777;
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        return names;
    }

    fs::path dir_;
};

TEST_F(FilesTest, RegularFilesAreHandedOnInBoundedPieces) {
    const std::string bytes(3 * kFileReadPiece + 5, 'x');
    write(file("big"), bytes);
    std::string got;
    std::size_t pieces = 0;
    EXPECT_EQ(readRegularFile(file("big"),
                              [&](std::string_view piece) {
                                  EXPECT_LE(piece.size(), kFileReadPiece);
                                  got += piece;
                                  return ++pieces < 100;
                              }),
              FileReadResult::Complete);
    EXPECT_EQ(got, bytes);

    // The taker stops the reading: nothing more is read.
    pieces = 0;
    EXPECT_EQ(readRegularFile(file("big"), [&](std::string_view) { return ++pieces < 2; }),
              FileReadResult::Stopped);
    EXPECT_EQ(pieces, 2u);

    // A file over the size the caller allows is not read at all; one of that size is.
    pieces = 0;
    const auto count = [&](std::string_view) { return ++pieces > 0; };
    EXPECT_EQ(readRegularFile(file("big"), count, bytes.size() - 1), FileReadResult::TooLarge);
    EXPECT_EQ(pieces, 0u);
    EXPECT_EQ(readRegularFile(file("big"), count, bytes.size()), FileReadResult::Complete);
    EXPECT_EQ(pieces, 4u);
}

// None of these is read, and none makes the reader wait: a pipe without a writer, a link to
// an endless device, a folder, nothing at all.
TEST_F(FilesTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(file("pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", file("zero"));
    fs::create_directory(file("folder"));
    for (const char* name : {"pipe", "zero", "folder", "missing"}) {
        std::size_t taken = 0;
        test::PipeRescue rescue(file("pipe"));
        const FileReadResult result = readRegularFile(file(name), [&](std::string_view piece) {
            taken += piece.size();
            return taken < (std::size_t{1} << 20); // a fault must not read the device for ever
        });
        EXPECT_TRUE(rescue.cameBackAlone()) << name;
        EXPECT_EQ(result, FileReadResult::Failed) << name;
        EXPECT_EQ(taken, 0u) << name;
    }
}

// A link counts as what it points at; everything that is no plain file is refused.
TEST_F(FilesTest, RegularFileFollowsLinksAndRefusesTheRest) {
    write(file("notes"), "abcd");
    fs::create_symlink(file("notes"), file("link"));
    fs::create_symlink(file("missing"), file("dangling"));
    fs::create_symlink("/dev/zero", file("zero"));
    ASSERT_EQ(::mkfifo(file("pipe").c_str(), 0600), 0);
    fs::create_directory(file("folder"));
    const std::pair<std::string, bool> cases[] = {
        {file("notes"), true},    {file("link"), true},  {file("dangling"), false},
        {file("zero"), false},    {file("pipe"), false}, {file("folder"), false},
        {file("missing"), false}, {"", false},           {file("notes") + "/x", false},
    };
    for (const auto& [path, regular] : cases)
        EXPECT_EQ(isRegularFile(path), regular) << path;
}

TEST_F(FilesTest, ReplacedFilesArePrivateAndAppearOnlyWhenComplete) {
    const std::string target = file("export.txt");
    write(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    const mode_t oldMask = ::umask(0); // what a careless desktop session might have
    const bool written = replaceFileWith(target, "new");
    ::umask(oldMask);
    ASSERT_TRUE(written);
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(mode(target), 0600u);

    // keepMode: a notebook keeps the permissions its owner gave it.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ReplaceFileOptions keep;
    keep.keepMode = true;
    ASSERT_TRUE(replaceFileWith(target, "kept", keep));
    EXPECT_EQ(mode(target), 0640u);
}

// Whatever the umask, what is made gets its own mode exactly: an open one widens nothing, a
// narrow one still leaves the owner able to use it; what was there keeps its mode.
TEST_F(FilesTest, FoldersAndFilesGetTheirModesWhateverTheUmask) {
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}}) {
        const std::string base = file(("mask" + std::to_string(mask)).c_str());
        const std::string kept = base + "/kept";
        fs::create_directories(kept);
        ::chmod(kept.c_str(), 0755);
        write(kept + "/old", "old");
        ::chmod((kept + "/old").c_str(), 0644);

        const test::UmaskScope scope(mask);
        EXPECT_TRUE(makeFolders(kept + "/a/b")) << mask;
        EXPECT_TRUE(makeFolders(kept + "/a/b")) << mask; // there already
        EXPECT_EQ(test::modeOf(kept), 0755u) << mask;
        EXPECT_EQ(test::modeOf(kept + "/a"), 0700u) << mask;
        EXPECT_EQ(test::modeOf(kept + "/a/b"), 0700u) << mask;
        EXPECT_FALSE(makeFolders(kept + "/old/c")) << mask; // a file in the way

        for (const mode_t mode : {PrivateFileMode, SharedEntryMode}) {
            const std::string made = kept + "/a/b/made" + std::to_string(mode);
            const int fd = openOrCreate(made, O_WRONLY | O_CLOEXEC, mode);
            ASSERT_GE(fd, 0) << mask;
            ::close(fd);
            EXPECT_EQ(test::modeOf(made), mode) << mask;
            ReplaceFileOptions options;
            options.mode = mode;
            const std::string replaced = kept + "/a/b/replaced" + std::to_string(mode);
            ASSERT_TRUE(replaceFileWith(replaced, "new", options)) << mask;
            EXPECT_EQ(test::modeOf(replaced), mode) << mask;
        }
        const int old = openOrCreate(kept + "/old", O_RDONLY | O_CLOEXEC, PrivateFileMode);
        ASSERT_GE(old, 0) << mask;
        ::close(old);
        EXPECT_EQ(test::modeOf(kept + "/old"), 0644u) << mask;
        EXPECT_EQ(openOrCreate(kept + "/old", O_RDONLY | O_EXCL, PrivateFileMode), -1) << mask;
    }
}

TEST_F(FilesTest, AFailedReplaceLeavesTheOldFileAndNoTemporary) {
    const std::string target = file("export.txt");
    write(target, "old contents");
    std::string error;
    // A producer that fails half-way, and a disk that fills up.
    EXPECT_FALSE(replaceFile(
        target,
        [](const FileChunkWriter& w) {
            w("half");
            return false;
        },
        {}, &error));
    EXPECT_EQ(error.rfind("cannot write the new file", 0), 0u) << error;
    {
        const test::FileSizeLimit full(64);
        EXPECT_FALSE(replaceFileWith(target, std::string(1000, 'n'), {}, &error));
    }
    EXPECT_EQ(error, "cannot write the new file: File too large");
    // A folder that is missing takes no temporary.
    EXPECT_FALSE(replaceFileWith(file("no/such/folder.txt"), "x", {}, &error));
    EXPECT_EQ(read(target), "old contents");
    EXPECT_EQ(entries(), std::vector<std::string>{"export.txt"});
}

TEST_F(FilesTest, LinksAreFollowedOrReplacedAsAsked) {
    write(file("real"), "real");
    fs::create_symlink(file("real"), file("link"));
    ASSERT_TRUE(replaceFileWith(file("link"), "through"));
    EXPECT_TRUE(fs::is_symlink(file("link")));
    EXPECT_EQ(read(file("real")), "through");

    ReplaceFileOptions own;
    own.followLinks = false;
    ASSERT_TRUE(replaceFileWith(file("link"), "own", own));
    EXPECT_FALSE(fs::is_symlink(file("link")));
    EXPECT_EQ(read(file("link")), "own");
    EXPECT_EQ(read(file("real")), "through");
}

// A link to a file not there yet names the file it points to, so that a write makes it there,
// however the link is written; a path that is no link, or a loop of links, stays as it is.
TEST_F(FilesTest, LinksToMissingFilesNameTheFileTheyPointTo) {
    fs::create_directory(file("real"));
    const std::string real = fs::canonical(dir_).string() + "/real/notes";
    fs::create_symlink("real/notes", file("relative"));
    fs::create_symlink(file("real") + "/notes", file("absolute"));
    fs::create_symlink("relative", file("chain"));
    fs::create_symlink("gone/notes", file("nowhere"));
    fs::create_symlink("loop", file("loop"));
    struct Case {
        const char* name;
        std::string path, file;
    };
    const Case cases[] = {
        {"relative link", file("relative"), real},
        {"absolute link", file("absolute"), real},
        {"link to a link", file("chain"), real},
        {"link into a missing folder", file("nowhere"), file("gone/notes")},
        {"loop of links", file("loop"), file("loop")},
        {"no link", file("plain"), file("plain")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linkedFilePath(c.path), c.file) << c.name;

    ASSERT_TRUE(replaceFileWith(file("chain"), "made through two links"));
    EXPECT_TRUE(fs::is_symlink(file("chain")));
    EXPECT_EQ(read(real), "made through two links");
    EXPECT_FALSE(replaceFileWith(file("nowhere"), "nothing"));
    EXPECT_TRUE(fs::is_symlink(file("nowhere")));
}

TEST_F(FilesTest, SameBytesAreComparedPieceByPiece) {
    const std::string big(3 * (std::size_t{1} << 20) + 17, 'x');
    std::string lastDiffers = big;
    lastDiffers.back() = 'y';
    write(file("a"), big);
    write(file("b"), big);
    write(file("c"), lastDiffers);
    write(file("d"), big.substr(1));
    fs::create_symlink("a", file("link"));
    EXPECT_TRUE(sameFileBytes(file("a"), file("b")));
    EXPECT_TRUE(sameFileBytes(file("a"), file("link")));
    EXPECT_FALSE(sameFileBytes(file("a"), file("c")));
    EXPECT_FALSE(sameFileBytes(file("a"), file("d")));
    EXPECT_FALSE(sameFileBytes(file("a"), file("missing")));
    EXPECT_FALSE(sameFileBytes(dir_.string(), dir_.string())); // a folder is no file
}

// A copy kept of a file: private, whole, never over a file already there, and no larger on
// disk than the file itself where it is mostly holes.
TEST_F(FilesTest, CopiesAreNewPrivateAndKeepTheHoles) {
    const std::string head(100000, 'h'), tail = "the real notes";
    write(file("notebook"), head);
    constexpr off_t gap = off_t{1} << 30;
    ASSERT_EQ(::truncate(file("notebook").c_str(), gap), 0);
    {
        std::ofstream out(file("notebook"), std::ios::binary | std::ios::app);
        out << tail;
    }
    ASSERT_EQ(::chmod(file("notebook").c_str(), 0644), 0);

    ASSERT_TRUE(copyToNewFile(file("notebook"), file("copy")));
    EXPECT_EQ(mode(file("copy")), 0600u);
    EXPECT_EQ(fs::file_size(file("copy")), fs::file_size(file("notebook")));
    std::ifstream in(file("copy"), std::ios::binary);
    std::string got(head.size(), '\0');
    in.read(got.data(), static_cast<std::streamsize>(got.size()));
    EXPECT_EQ(got, head);
    in.seekg(gap);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), tail);
    struct stat st {};
    ASSERT_EQ(::stat(file("copy").c_str(), &st), 0);
    EXPECT_LT(st.st_blocks * 512, off_t{64} << 20);

    write(file("taken"), "an older copy");
    errno = 0;
    EXPECT_FALSE(copyToNewFile(file("notebook"), file("taken")));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(read(file("taken")), "an older copy");
    EXPECT_FALSE(copyToNewFile(file("missing"), file("none")));
    EXPECT_FALSE(fs::exists(file("none")));
    EXPECT_FALSE(copyToNewFile(dir_.string(), file("none"))); // a folder is no file
    EXPECT_FALSE(fs::exists(file("none")));
}

} // namespace
} // namespace jx
