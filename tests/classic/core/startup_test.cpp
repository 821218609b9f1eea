/*
 * Tests the start-up path of the program, from command-line text and arguments to the document
 * path, the checks on that path, the document head, the password login, the start step chosen from
 * those findings, the damaged-copy keeping, and the start-up message texts. Most tests build
 * scratch files under the temporary folder, named with the process id, and remove them at the end.
 * The document-head tests build their bytes with documentBytes, which lays out a head the same way
 * checkDocumentHead reads it, so sizes and offsets in those tests can be traced by hand. The
 * start-step tests feed the same kinds of files to classicStartStep and check that no file
 * changes.
 */
#include "classic/core/commandline.h"
#include "classic/core/document_file.h"
#include "classic/core/lang.h"
#include "classic/core/message.h"
#include "classic/core/scramble.h"
#include "classic/core/startup.h"
#include "tests/support/files.h"
#include "tests/support/permissions.h"
#include "tests/support/services.h"
#include "variants/maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each case gives a Windows-style command line and the path expected from it, with def returned
// when no path is left after the switch words are taken out.
TEST(CommandLineText, SwitchWordsAndQuotesOfTheOriginalRule) {
    const std::string def = "C:\\Prog\\JOTTERIX.JTX";
    struct Case {
        std::string line, path;
    };
    // Some results follow from the rule that a slash starts a switch word: "C:/notes/a.jtx" stops
    // at "C:", and "/mini two words" keeps both words after the switch. An empty pair of quotes is
    // kept as it is, while a quoted path loses its quotes.
    const Case cases[] = {
        {"", def},
        {"   ", "   "}, // trimming happens only around switch words
        {"\"C:\\My Notes\\a.jtx\" /mini", "C:\\My Notes\\a.jtx"},
        {"/mini \"C:\\My Notes\\a.jtx\"", "C:\\My Notes\\a.jtx"},
        {"/MINI C:\\notes\\a.jtx /browse", "C:\\notes\\a.jtx"},
        {"/mini two words", "two words"},
        {"C:/notes/a.jtx", "C:"},
        {"\"\"", "\"\""},
        {"/mini", def},
        {"/?", def},
        {"  C:\\a b.jtx /mini", "C:\\a b.jtx"},
        {"\"x\"", "x"},
    };
    // The streamed line names the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(jx::documentPathFromCommandLine(c.line, def), c.path) << c.line;

    // The switch test ignores letter case, so "/mini" matches "/MINI".
    EXPECT_TRUE(jx::commandLineContains("c:\\x.jtx /mini", "/MINI"));
    EXPECT_TRUE(jx::commandLineContains("a /browse /?", "/?"));
    EXPECT_FALSE(jx::commandLineContains("a.jtx", "/?"));
}

TEST(CommandLineText, DefaultAndHelpPathsOfTheOriginalRule) {
    // A trailing backslash on the folder is not doubled, and everything after the first dot of the
    // name is replaced by the extension, so "jotterix.b" gives "jotterix.CHM".
    EXPECT_EQ(jx::windowsProgramFilePath("C:\\", "JOTTERIX", ".JTX"), "C:\\JOTTERIX.JTX");
    EXPECT_EQ(jx::windowsProgramFilePath("C:\\Tools", "jotterix.b", ".CHM"),
              "C:\\Tools\\jotterix.CHM");
}

// The arguments as the system passes them, one per word, are parsed into switch flags and a path.
// Switch words match in any letter case, the words left over are joined with single spaces ("My"
// and "Notes.jtx" give "My Notes.jtx"), and surrounding quotes are removed.
TEST(CommandLineArgs, SwitchesAreWholeWordsAndPathsStayPaths) {
    struct Case {
        std::vector<std::string> args;
        std::string path;
        bool help, browse, mini;
    };
    // In these cases "/minimal" sets no flag and yields no path, while "/x.jtx" is taken as a
    // path, not a switch.
    const Case cases[] = {
        {{}, "", false, false, false},
        {{"/home/ann/notes.jtx"}, "/home/ann/notes.jtx", false, false, false},
        {{"/home/ann/mini.jtx", "/MINI"}, "/home/ann/mini.jtx", false, false, true},
        {{"/Browse", "/tmp/My Notes.jtx"}, "/tmp/My Notes.jtx", false, true, false},
        {{"/?", "/mini", "x.jtx"}, "x.jtx", true, false, true},
        {{"My", "Notes.jtx", "/mini"}, "My Notes.jtx", false, false, true},
        {{"/minimal"}, "", false, false, false}, // a switch word, but not /mini
        {{"/x.jtx"}, "/x.jtx", false, false, false},
        {{"\"/tmp/q.jtx\""}, "/tmp/q.jtx", false, false, false},
    };
    for (const auto& c : cases) {
        const jx::CommandLine cl = jx::parseCommandLine(c.args);
        // With no path in the arguments, documentPath returns the default it is given.
        EXPECT_EQ(jx::documentPath(cl, "DEFAULT"), c.path.empty() ? "DEFAULT" : c.path) << c.path;
        EXPECT_EQ(cl.help, c.help) << c.path;
        EXPECT_EQ(cl.browse, c.browse) << c.path;
        EXPECT_EQ(cl.mini, c.mini) << c.path;
    }
}

// Each path goes through programArguments and parseCommandLine and must come out byte for byte as
// it went in, whether or not it is valid UTF-8.
TEST(CommandLineArgs, PathArgumentsKeepTheFileSystemsBytes) {
    // What the system passed, after the program's name: a name that is no UTF-8 is still
    // the name of exactly one file.
    const std::vector<std::string> paths = {
        "/tmp/Caf\xC3\xA9 notes/caf\xC3\xA9.jtx",
        "/tmp/\xE6\x97\xA5\xE8\xA8\x98.jtx",
        "/tmp/caf\xE9 \xFF\x80.jtx",
    };
    for (const std::string& path : paths) {
        const char* argv[] = {"jotterix", "/mini", path.c_str(), nullptr};
        // programArguments drops argv[0], so three entries give two arguments.
        const auto args = jx::programArguments(3, argv);
        ASSERT_EQ(args.size(), 2u);
        const jx::CommandLine cl = jx::parseCommandLine(args);
        EXPECT_TRUE(cl.mini);
        EXPECT_EQ(jx::documentPath(cl, "DEFAULT"), path);
    }
    const char* none[] = {"jotterix", nullptr};
    // With only the program's name there are no arguments at all.
    EXPECT_TRUE(jx::programArguments(1, none).empty());
}

// Sets up one path for each kind of finding: a plain file, nothing at all, a folder, a named pipe,
// a device, a name too long, a file used as a folder, and a file without permissions.
TEST(DocumentPathCheck, OnlyANameWithNothingThereIsMissing) {
    const fs::path dir = fs::temp_directory_path() / ("jx-pathcheck-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.jtx");
    std::ofstream(dir / "notes.jtx") << "abcd";
    std::ofstream(dir / "locked.jtx") << "abcd";
    // Removing every permission makes the file unreadable, except when the test runs as root.
    fs::permissions(dir / "locked.jtx", fs::perms::none);
    ASSERT_EQ(::mkfifo((dir / "pipe.jtx").c_str(), 0600), 0);
    // A 300-character last part of a path is longer than the system allows for one name.
    const std::string longName = (dir / std::string(300, 'n')).string();
    // Root is not stopped by permission bits, so the locked file then counts as a plain file.
    const bool root = ::geteuid() == 0;

    using State = jx::DocumentPathState;
    struct Case {
        std::string path;
        State state;
        std::string reason;
    };
    const Case cases[] = {
        {(dir / "notes.jtx").string(), State::File, ""},
        {(dir / "missing.jtx").string(), State::Missing, ""},
        {(dir / "no folder" / "a.jtx").string(), State::Missing, ""},
        {(dir / "folder.jtx").string(), State::Unusable, "Is a directory"},
        {(dir / "pipe.jtx").string(), State::Unusable, "Not a file"},
        {"/dev/null", State::Unusable, "Not a file"},
        {longName, State::Unusable, "File name too long"},
        {(dir / "notes.jtx" / "a.jtx").string(), State::Unusable, "Not a directory"},
        {(dir / "locked.jtx").string(), root ? State::File : State::Unusable,
         root ? "" : "Permission denied"},
    };
    for (const auto& c : cases) {
        const jx::DocumentPathCheck at = jx::checkDocumentPath(c.path);
        EXPECT_EQ(at.state, c.state) << c.path;
        // The reason is compared by its start only, as long as the expected text; an empty
        // expected reason matches any reason.
        EXPECT_EQ(at.reason.substr(0, c.reason.size()), c.reason) << c.path;
    }

    // Creating where nothing can be made says why, and never touches what is there.
    std::string reason;
    // probeCreate reports the system's reason when no file can be made at that path.
    EXPECT_FALSE(jx::probeCreate((dir / "no folder" / "a.jtx").string(), &reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_FALSE(jx::probeCreate((dir / "notes.jtx").string(), &reason));
    EXPECT_EQ(reason, "File exists");
    // A successful probe leaves no file behind, which the next line checks.
    EXPECT_TRUE(jx::probeCreate((dir / "new.jtx").string(), &reason));
    EXPECT_FALSE(fs::exists(dir / "new.jtx"));
    fs::remove_all(dir);
}

// The default document path is the data folder, a program folder, then the program name with its
// extension replaced by ".JTX".
TEST(CommandLineArgs, DefaultDocumentLivesInTheUserDataFolder) {
    EXPECT_EQ(jx::defaultDocumentPath("/home/ann/.local/share", "jotterix"),
              "/home/ann/.local/share/jotterix/jotterix.JTX");
    // A trailing slash on the data folder is not doubled, and the name "jotterix-b9.bin" gives the
    // file "jotterix-b9.JTX" inside the folder "jotterix".
    EXPECT_EQ(jx::defaultDocumentPath("/d/", "jotterix-b9.bin"), "/d/jotterix/jotterix-b9.JTX");

    const fs::path home = fs::temp_directory_path() / ("jx-data-" + std::to_string(::getpid()));
    fs::remove_all(home);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    std::string path;
    {
        // The umask is 0 only inside this block, so the mode check below shows that the folders
        // are made as 0700 on their own.
        const jx::test::UmaskScope open(0); // the notebook's folder is private all the same
        path = jx::userDefaultDocumentPath("jotterix");
    }
    EXPECT_EQ(path, (home / "jotterix" / "jotterix.JTX").string());
    EXPECT_TRUE(fs::is_directory(home / "jotterix"));
    // Both the data folder and the program folder are made private, 0700.
    EXPECT_EQ(jx::test::modeOf(home.string()), 0700u);
    EXPECT_EQ(jx::test::modeOf((home / "jotterix").string()), 0700u);
    // userDefaultDocumentPath makes the folders but not the document file.
    EXPECT_FALSE(fs::exists(path));                // only the folder is made
    ::setenv("XDG_DATA_HOME", "relative/path", 1); // not absolute: ignored
    ::setenv("HOME", "/home/someone", 1);
    // With XDG_DATA_HOME relative, the data folder is derived from HOME as "$HOME/.local/share".
    EXPECT_EQ(jx::xdgDataHome(), "/home/someone/.local/share");
    fs::remove_all(home);
}

// isAcceptedVersion accepts only the second byte 0x01, the third 0x00 and the fourth 0x17 or 0x18,
// whatever the first byte is.
TEST(Version, AcceptedHeadersAndVersionText) {
    using H = jx::DocumentHeaderBytes;
    EXPECT_TRUE(jx::isAcceptedVersion(H{0x1A, 0x01, 0x00, 0x18}));
    EXPECT_TRUE(jx::isAcceptedVersion(H{0x00, 0x01, 0x00, 0x17})); // first byte not examined
    EXPECT_FALSE(jx::isAcceptedVersion(H{0x1A, 0x01, 0x00, 0x16}));
    EXPECT_FALSE(jx::isAcceptedVersion(H{0x1A, 0x01, 0x00, 0x19}));
    EXPECT_FALSE(jx::isAcceptedVersion(H{0x1A, 0x02, 0x00, 0x18}));

    struct Case {
        H header;
        std::string text;
    };
    // versionText prints the second byte as the major number and the third as a two-digit minor,
    // so 5 gives "05" and 100 gives "100". A nonzero fourth byte adds "[beta / built N]" in
    // decimal, for example 0x19 gives 25.
    const Case cases[] = {
        {{0x1A, 0x01, 0x00, 0x19}, "Jotterix 1.00 [beta / built 25]"},
        {{0x1A, 0x01, 0x00, 0x16}, "Jotterix 1.00 [beta / built 22]"},
        {{0x00, 0x02, 0x05, 0x00}, "Jotterix 2.05"},
        {{0x00, 0x01, 100, 0x00}, "Jotterix 1.100"},
        {{0x00, 0xFF, 0xFF, 0xFF}, "Jotterix 255.255 [beta / built 255]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jx::versionText(c.header), c.text);
}

// A document head as the writer lays it out: header, counts, index, settings bytes, e-mail
// block, password block, then whatever follows.
std::string documentBytes(unsigned folders, unsigned items, const std::string& passwordBlock,
                          std::size_t tail = 1) {
    // Sixteen digits plus the terminating null need 17 chars.
    char digits[17];
    // Two counts of eight digits each: folders first, then items. For 6 folders and 0 items this
    // gives "0000000600000000".
    std::snprintf(digits, sizeof digits, "%08u%08u", folders, items);
    std::string doc("\x1A\x01\x00\x18", 4);
    // The encoded counts take 16 bytes in the layout, as the size check in
    // DamagedHeadsAreCorruptedOrWrongVersion shows.
    doc += jx::Code0Encode(digits, 0.0f, 0.0f);
    // The index holds two bytes per folder and per item, so 6 folders and 3 items give 18 bytes.
    doc += std::string(2 * (folders + items), '\x05');
    doc += std::string(8, '\x01');
    // 8 settings bytes and 41 e-mail bytes come before the 17-byte password block.
    doc += std::string(41, 'E');
    // The password block is expected to be 17 bytes; checkDocumentHead reports it back as
    // passwordBlock.
    doc += passwordBlock;
    doc += std::string(tail, 'T');
    return doc;
}

// A zero byte followed by 16 filler bytes is the block of a document without a password.
std::string noPasswordBlock() {
    return std::string(1, '\0') + std::string(16, jx::PasswordFiller);
}

// Runs checkDocumentHead over bytes held in memory.
jx::DocumentHead check(const std::string& bytes) {
    jx::StringByteSource source(bytes);
    return jx::checkDocumentHead(source);
}

TEST(DocumentHead, FindsThePasswordBlockBehindTheIndex) {
    const std::string block = "ABCDEFGHIJKLMNOPQ";
    // 6 folders and 3 items put 18 index bytes between the counts and the settings. The block is
    // found only if the head skips exactly that many.
    const auto head = check(documentBytes(6, 3, block));
    ASSERT_EQ(head.result, jx::HeadCheck::Ok);
    EXPECT_EQ(head.counts.folders, 6u);
    EXPECT_EQ(head.counts.items, 3u);
    EXPECT_EQ(head.passwordBlock, block);
}

TEST(DocumentHead, DamagedHeadsAreCorruptedOrWrongVersion) {
    const std::string good = documentBytes(6, 0, noPasswordBlock(), 0);
    // For 6 folders and 0 items: 4 header bytes, 16 count bytes, 12 index bytes, 8 settings bytes,
    // 41 e-mail bytes and 17 password bytes.
    ASSERT_EQ(good.size(), 4u + 16 + 12 + 8 + 41 + 17);
    EXPECT_EQ(check(good).result, jx::HeadCheck::Ok);
    // Every cut of the good head, including no bytes at all, is corrupted, because it ends before
    // the password block does.
    for (std::size_t len = 0; len < good.size(); ++len)
        EXPECT_EQ(check(good.substr(0, len)).result, jx::HeadCheck::Corrupted) << len;

    // Setting the fourth header byte to 0x16 gives a version that isChecked as not accepted.
    std::string older = good;
    older[3] = 0x16;
    const auto head = check(older);
    EXPECT_EQ(head.result, jx::HeadCheck::WrongVersion);
    EXPECT_EQ(jx::versionText(head.header), "Jotterix 1.00 [beta / built 22]");
    // The version is judged from the first four bytes alone, so it is reported before the head's
    // length is checked.
    EXPECT_EQ(check(older.substr(0, 4)).result, jx::HeadCheck::WrongVersion);

    // Counts that are not sixteen digits.
    for (const char* digits : {"0000000600000 00", "-000000600000000", "0000000x00000000"}) {
        std::string bad = good;
        bad.replace(4, 16, jx::Code0Encode(digits, 0.0f, 0.0f));
        EXPECT_EQ(check(bad).result, jx::HeadCheck::Corrupted) << digits;
    }
    std::string raw = good;
    // Offset 10 lies inside the encoded counts (bytes 4 to 19).
    raw[10] = '\xFF'; // decodes to no digit at all
    EXPECT_EQ(check(raw).result, jx::HeadCheck::Corrupted);
}

TEST(DocumentHead, DeclaredSizesMustFitTheFile) {
    // The largest counts eight digits allow must not overflow or read anywhere.
    std::string huge = documentBytes(0, 0, noPasswordBlock(), 500);
    // Both counts become 99999999, so the declared index of 2 × 199999998 bytes is far beyond the
    // roughly 586 bytes present.
    huge.replace(4, 16, jx::Code0Encode("9999999999999999", 0.0f, 0.0f));
    EXPECT_EQ(check(huge).result, jx::HeadCheck::Corrupted);

    // Exactly N + 86 bytes is enough; one less is not.
    const std::string exact = documentBytes(7, 5, noPasswordBlock(), 0);
    // 7 folders and 5 items give a 24-byte index plus the fixed 86 bytes (4 + 16 + 8 + 41 + 17),
    // with no tail.
    ASSERT_EQ(exact.size(), 2u * 12 + 86);
    EXPECT_EQ(check(exact).result, jx::HeadCheck::Ok);
    std::string shorter = documentBytes(7, 5, noPasswordBlock(), 0);
    // Declaring 6 items instead of 5 asks for 26 index bytes, 112 in all, but only 110 are there.
    shorter.replace(4, 16, jx::Code0Encode("0000000700000006", 0.0f, 0.0f));
    EXPECT_EQ(check(shorter).result, jx::HeadCheck::Corrupted);
}

TEST(DocumentHead, FileSourceReadsWithoutChangingTheFile) {
    // Writes a document to disk and reads its head through FileByteSource, then checks the file
    // kept every byte.
    const fs::path path = fs::temp_directory_path() / ("jx-doc-" + std::to_string(::getpid()));
    const std::string bytes = documentBytes(6, 1, noPasswordBlock(), 3);
    std::ofstream(path, std::ios::binary) << bytes;
    {
        jx::FileByteSource source(path.string());
        ASSERT_TRUE(source.ok());
        const auto head = jx::checkDocumentHead(source);
        EXPECT_EQ(head.result, jx::HeadCheck::Ok);
        EXPECT_EQ(head.passwordBlock, noPasswordBlock());
        std::string out;
        // A read of 3 bytes starting 2 bytes before the end runs past the file and fails.
        EXPECT_FALSE(source.read(bytes.size() - 2, 3, out));
    }
    std::ifstream in(path, std::ios::binary);
    // Reading back the whole file shows the checks wrote nothing into it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    fs::remove(path);
    // A source on a removed file is not ok.
    EXPECT_FALSE(jx::FileByteSource(path.string()).ok());
    // A source on a folder is not ok either.
    EXPECT_FALSE(jx::FileByteSource(fs::temp_directory_path().string()).ok());
}

// The writer's block: the digest and filler, in an order of no meaning.
std::string blockFor(const std::string& digest) {
    // The digest is padded with filler, or cut, to exactly 17 characters.
    std::string block = (digest + std::string(17, jx::PasswordFiller)).substr(0, 17);
    // Reversing and then rotating left by 5 scrambles the order of the characters. The block check
    // below counts characters and ignores where they stand.
    std::reverse(block.begin(), block.end());
    std::rotate(block.begin(), block.begin() + 5, block.end());
    return block;
}

// With a fixed clock and a fixed random value, passwordDigest gives the same digest each time it
// is called, so loginCheck can recompute it from the typed text.
TEST(Login, TypedPasswordAgainstTheStoredBlock) {
    jx::FixedClock clock;
    jx::FixedRandom random({0.4});
    const std::string digest = jx::passwordDigest("Open Sesame", clock, random);
    const std::string block = blockFor(digest);

    // On success loginCheck returns the digest itself.
    const auto ok = jx::loginCheck("Open Sesame", block, clock, random);
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, digest);
    EXPECT_FALSE(jx::loginCheck("open sesame", block, clock, random)); // case counts
    EXPECT_FALSE(jx::loginCheck("", block, clock, random));
    EXPECT_FALSE(jx::loginCheck("Open Sesam", block, clock, random));

    // Without a password the empty text logs in at once.
    EXPECT_TRUE(jx::loginCheck("", noPasswordBlock(), clock, random));
    // A document without a password accepts only the empty text.
    EXPECT_FALSE(jx::loginCheck("x", noPasswordBlock(), clock, random));
}

// passwordBlockAccepts treats the block as a bag of characters: each digest character must remove
// one matching character, and whatever remains must all be filler.
TEST(Login, BlockCheckTakesEachDigestCharacterOnce) {
    const std::string f(1, jx::PasswordFiller);
    // "ba" removes 'b' and 'a' from "ab" plus two fillers, leaving only filler.
    EXPECT_TRUE(jx::passwordBlockAccepts("ab" + f + f, "ba"));
    EXPECT_TRUE(jx::passwordBlockAccepts("aab" + f, "aba"));
    // The second 'a' of "aab" finds no 'a' left in the block.
    EXPECT_FALSE(jx::passwordBlockAccepts("ab" + f, "aab")); // one "a" only
    EXPECT_FALSE(jx::passwordBlockAccepts("abc" + f, "ab")); // "c" is no filler
    // An empty block accepts only an empty digest.
    EXPECT_TRUE(jx::passwordBlockAccepts("", ""));
    EXPECT_FALSE(jx::passwordBlockAccepts("", "a"));
}

// The checks before the login, on files as the start-up finds them. None of them changes a
// byte of what it looks at.
TEST(ClassicStartStep, EachFindingLeadsToItsStep) {
    // Builds one file for each finding that classicStartStep can report and checks the step chosen
    // for each.
    const fs::path dir = fs::temp_directory_path() / ("jx-startstep-" + std::to_string(::getpid()));
    // A default-made claim holds no notebook, so any lock found on a file belongs to someone else.
    const jx::NotebookClaim none; // the run holds no claim
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.jtx");
    const auto put = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    };
    const std::string secret = "ABCDEFGHIJKLMNOPQ";
    // Version 0x16 in the fourth byte is not accepted, so this file leads to WrongVersion.
    std::string older = documentBytes(6, 0, noPasswordBlock());
    older[3] = 0x16;
    std::string badCounts = documentBytes(6, 0, noPasswordBlock());
    // A byte inside the counts that decodes to no digit makes the head corrupted while its header
    // is valid.
    badCounts[10] = '\xFF';

    using Step = jx::ClassicStartStep;
    struct Case {
        std::string path;
        Step step;
        bool fallsBackToCreate = false;
        std::string reason = {};
    };
    // The field replaceFallsBackToCreate is checked only for AskReplace. An empty or two-byte file
    // sets it, while a file with bad counts or cut after 30 bytes does not.
    const Case cases[] = {
        {(dir / "missing.jtx").string(), Step::AskCreate},
        {(dir / "folder.jtx").string(), Step::Unusable, false, "Is a directory"},
        {put("empty.jtx", ""), Step::AskReplace, true},
        {put("short.jtx", "\x1A\x01"), Step::AskReplace, true},
        {put("counts.jtx", badCounts), Step::AskReplace, false},
        {put("cut.jtx", documentBytes(6, 0, noPasswordBlock()).substr(0, 30)), Step::AskReplace},
        {put("older.jtx", older), Step::WrongVersion},
        {put("open.jtx", documentBytes(6, 0, noPasswordBlock())), Step::Login},
        {put("secret.jtx", documentBytes(6, 3, secret)), Step::Login},
    };
    const auto contents = [](const std::string& path) {
        if (!fs::is_regular_file(path)) return std::string("<none>");
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const auto& c : cases) {
        const std::string before = contents(c.path);
        const jx::ClassicStartCheck at = jx::classicStartStep(c.path, none);
        EXPECT_EQ(at.step, c.step) << c.path;
        if (c.step == Step::AskReplace) {
            EXPECT_EQ(at.replaceFallsBackToCreate, c.fallsBackToCreate) << c.path;
        }
        EXPECT_EQ(at.reason.substr(0, c.reason.size()), c.reason) << c.path;
        // No check may change the file it looks at.
        EXPECT_EQ(contents(c.path), before) << c.path;
    }
    // The password block is handed on to the login step, with or without a password.
    EXPECT_EQ(jx::classicStartStep((dir / "secret.jtx").string(), none).passwordBlock, secret);
    EXPECT_EQ(jx::classicStartStep((dir / "open.jtx").string(), none).passwordBlock,
              noPasswordBlock());
    // A wrong-version finding carries the header so that its version can be shown.
    EXPECT_EQ(jx::versionText(jx::classicStartStep((dir / "older.jtx").string(), none).header),
              "Jotterix 1.00 [beta / built 22]");

    // Held by another instance: in use, whatever the file holds, and nothing is made over it.
    const std::string held = (dir / "open.jtx").string();
    {
        // A readable lock held by another DocumentFileLock marks the file as in use.
        jx::DocumentFileLock other;
        ASSERT_TRUE(other.acquireReadable(held));
        EXPECT_EQ(jx::classicStartStep(held, none).step, Step::WriteProtected);
        // While the file is held elsewhere, no room is made for a new document, and neither the
        // file nor a ".damaged" copy of it is touched.
        EXPECT_EQ(jx::makeRoomForNewDocument(held, true, none), jx::NewDocumentRoom::InUse);
        EXPECT_TRUE(fs::exists(held));
        EXPECT_FALSE(fs::exists(held + ".damaged"));
    }
    // Held by this run's own claim: its own, not in use; another copy's claim keeps it out.
    {
        // The run's own claim on the file does not block it, but another claim on the same file
        // does.
        jx::NotebookClaim own, another;
        ASSERT_EQ(own.take(held), jx::ClaimResult::Taken);
        EXPECT_EQ(jx::classicStartStep(held, own).step, Step::Login);
        // With the file claimed by this run, making room for a new document over it succeeds.
        EXPECT_EQ(jx::makeRoomForNewDocument(held, true, own), jx::NewDocumentRoom::Made);
        EXPECT_EQ(jx::classicStartStep(held, another).step, Step::WriteProtected);
        EXPECT_EQ(jx::makeRoomForNewDocument(held, true, another), jx::NewDocumentRoom::InUse);
    }
    // A folder that takes no new file would fail the first save: refused at the start.
    if (::geteuid() != 0) {
        // Root ignores folder permissions, so this case runs only for other users.
        fs::create_directories(dir / "sealed");
        const std::string inside = put("sealed/notes.jtx", documentBytes(6, 0, noPasswordBlock()));
        // The folder is made read-only for its owner, so the file inside can be read but no new
        // file can be created beside it.
        fs::permissions(dir / "sealed", fs::perms::owner_read | fs::perms::owner_exec);
        // A file readable in a folder that takes no new file is reported as write-protected before
        // any login.
        EXPECT_EQ(jx::classicStartStep(inside, none).step, Step::WriteProtected);
        // Write permission is given back so that remove_all can clean up.
        fs::permissions(dir / "sealed", fs::perms::owner_all);
    }
    fs::remove_all(dir);
}

// The create-new action: a damaged file stays as it is (the new document replaces it once it
// has its password) but must have room for its copy, an existing one is never truncated, and
// a failure says why.
TEST(ClassicStartStep, MakingRoomForANewDocument) {
    // The second argument of makeRoomForNewDocument tells whether an existing file may be
    // replaced, and the optional last one receives the reason for a refusal.
    const fs::path dir = fs::temp_directory_path() / ("jx-newdoc-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "damaged.jtx") << "xy";
    std::ofstream(dir / "kept.jtx") << "xy";

    using Room = jx::NewDocumentRoom;
    const jx::NotebookClaim none; // the run holds no claim
    std::string failure;
    // A name with nothing there gets room, and no file is created yet.
    EXPECT_EQ(jx::makeRoomForNewDocument((dir / "new.jtx").string(), false, none, &failure),
              Room::Made);
    EXPECT_FALSE(fs::exists(dir / "new.jtx"));
    // Replacing a damaged file leaves it at its two bytes and makes no copy yet.
    EXPECT_EQ(jx::makeRoomForNewDocument((dir / "damaged.jtx").string(), true, none, &failure),
              Room::Made);
    EXPECT_EQ(fs::file_size(dir / "damaged.jtx"), 2u);
    EXPECT_FALSE(fs::exists(dir / "damaged.jtx.damaged"));
    // The longest name a folder takes: no copy can be named "<name>.damaged" beside it.
    const fs::path longest = dir / (std::string(251, 'n') + ".jtx");
    // 251 characters plus ".jtx" make a 255-character name. With ".damaged" added, the copy's name
    // would be 263 characters.
    std::ofstream(longest) << "xy";
    // Room is refused because the copy could not be named, and the file is left as it was.
    EXPECT_EQ(jx::makeRoomForNewDocument(longest.string(), true, none, &failure), Room::Refused);
    EXPECT_EQ(fs::file_size(longest), 2u);
    // Without leave to replace, an existing file is refused with the system's "File exists" reason
    // and is not truncated.
    EXPECT_EQ(jx::makeRoomForNewDocument((dir / "kept.jtx").string(), false, none, &failure),
              Room::Refused);
    EXPECT_EQ(failure, "File exists");
    EXPECT_EQ(fs::file_size(dir / "kept.jtx"), 2u);
    // A missing parent folder is refused with the system's reason.
    EXPECT_EQ(
        jx::makeRoomForNewDocument((dir / "no folder" / "a.jtx").string(), true, none, &failure),
        Room::Refused);
    EXPECT_EQ(failure, "No such file or directory");
    fs::remove_all(dir);
}

// A damaged notebook is kept once per content: a second "Yes" to the same file names the copy
// kept before, wherever it stands among the names, and makes no other; other content gets the
// next free name, and nothing kept before is written over, a copy cut short by an earlier run
// included. Every copy is its owner's alone.
// A scratch folder with the damaged notebook "notes.jtx" to be kept.
class DamagedCopy : public ::testing::Test {
protected:
    // Each test starts with an empty scratch folder, clearing anything left from an earlier run
    // with the same process id.
    DamagedCopy() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // The folder is removed even when a test fails.
    ~DamagedCopy() override { fs::remove_all(dir); }
    static void put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Lists the folder's names in sorted order, so the result can be compared with a fixed list.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(dir))
            found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    // The folder path depends only on the process id, so tests of this fixture share it one after
    // another.
    const fs::path dir = fs::temp_directory_path() / ("jx-damaged-" + std::to_string(::getpid()));
    const std::string file = (dir / "notes.jtx").string();
};

TEST_F(DamagedCopy, KeptOncePerContentNeverOverAnEarlierOne) {
    // 100000 bytes, large enough that the copy is not written in one small block.
    const std::string first(100000, 'a');
    std::string second = first;
    // Same size, different content: the kept copy must be told apart by its bytes, not by its
    // length.
    second.back() = 'b'; // the same size, one byte apart

    put(file, first);
    // The source is readable by others, but its copy must not be.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    EXPECT_EQ(jx::keepDamagedCopy(file), file + ".damaged");
    EXPECT_EQ(bytesOf(file + ".damaged"), first);
    struct stat st {};
    ASSERT_EQ(::stat((file + ".damaged").c_str(), &st), 0);
    // The copy is made with mode 0600 whatever the source's mode is.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Keeping the same content again names the existing copy and makes no ".damaged.2".
    EXPECT_EQ(jx::keepDamagedCopy(file), file + ".damaged");
    EXPECT_FALSE(fs::exists(file + ".damaged.2"));

    put(file, second);
    // New content gets the next free name, ".damaged.2".
    EXPECT_EQ(jx::keepDamagedCopy(file), file + ".damaged.2");
    EXPECT_EQ(bytesOf(file + ".damaged.2"), second);
    // The first name free again: the copy of this content is still the one kept.
    fs::remove(file + ".damaged");
    // Although ".damaged" is free again, the content already kept in ".damaged.2" is found there,
    // and no new copy is made.
    EXPECT_EQ(jx::keepDamagedCopy(file), file + ".damaged.2");
    EXPECT_FALSE(fs::exists(file + ".damaged"));

    // A copy an earlier run cut short is no copy of the file, and stays as it is.
    put(file + ".damaged", first.substr(0, 5000));
    // The first content again, with ".damaged" now holding only its first 5000 bytes.
    put(file, first);
    // The short copy is not a match and is not overwritten, and ".damaged.2" holds other content,
    // so the copy goes to ".damaged.3".
    EXPECT_EQ(jx::keepDamagedCopy(file), file + ".damaged.3");
    EXPECT_EQ(bytesOf(file + ".damaged.3"), first);
    EXPECT_EQ(bytesOf(file + ".damaged"), first.substr(0, 5000));
}

// The copies kept before are found by their names, under any number and only under theirs:
// a name that merely looks like one is somebody else's file, never taken for a copy.
TEST_F(DamagedCopy, KeptCopiesAreFoundByTheirNamesOnly) {
    // ".damaged" holds other content and ".damaged.7" holds the same content, so the same content
    // is found under number 7 and no copy is made.
    put(file, "damaged notebook");
    put(file + ".damaged", "an older damaged notebook");
    put(file + ".damaged.7", "damaged notebook");
    EXPECT_EQ(jx::keepDamagedCopy(file), file + ".damaged.7");
    EXPECT_FALSE(fs::exists(file + ".damaged.2"));

    // Renamed to ".damaged.07", the copy no longer has a name the search accepts.
    fs::rename(file + ".damaged.7", file + ".damaged.07");
    // Each of these names holds the same content but has no accepted copy name, so none is taken
    // for the copy, and ".damaged.2", being free, is used.
    for (const char* lookalike : {".damaged.1", ".damaged.1000", ".damaged.x", ".damaged.2.bak"})
        put(file + lookalike, "damaged notebook");
    EXPECT_EQ(jx::keepDamagedCopy(file), file + ".damaged.2");
}

// A copy that cannot be made whole (the disk fills up) leaves nothing behind: no copy under
// the name, and no temporary beside it.
TEST_F(DamagedCopy, AFailedCopyLeavesNoTemporaryBehind) {
    // 100000 bytes cannot be copied whole under a file-size limit of 50000 bytes.
    put(file, std::string(100000, 'd'));
    {
        // The limit holds only inside this block.
        const jx::test::FileSizeLimit full(50000);
        // The failure is reported as no path.
        EXPECT_EQ(jx::keepDamagedCopy(file), std::nullopt);
    }
    // Only the notebook itself is left in the folder: no partial copy and no temporary file.
    EXPECT_EQ(names(), std::vector<std::string>{"notes.jtx"});
}

// ScriptedPrompter returns its answers in order and records the title, text and style of each
// message shown.
TEST(StartupMessages, BuiltInTextsStylesAndPlaceholders) {
    jx::ScriptedPrompter p;
    // Three answers for the three messages shown below; the first is returned by the NotFound
    // message.
    p.answers = {jx::AnswerYes, jx::AnswerOk, jx::AnswerNo};
    EXPECT_EQ(jx::showStartupMessage(p, jx::StartupMessage::NotFound, "/tmp/a.jtx"), jx::AnswerYes);
    jx::showStartupMessage(p, jx::StartupMessage::Help);
    jx::showStartupMessage(p, jx::StartupMessage::WrongVersion,
                           jx::versionText({0x1A, 0x01, 0x00, 0x19}), jx::maker::kDownloadPage);
    // Each message text uses "\r\n" as its line break, and the path or version is put where the
    // text's placeholder stands.
    ASSERT_EQ(p.shown.size(), 3u);
    EXPECT_EQ(p.shown[0].title, "Error");
    EXPECT_EQ(p.shown[0].text, "File not found:\r\n/tmp/a.jtx\r\nCreate it now?");
    // The style is an integer handed to the prompter with each message. These tests fix its value
    // for each message.
    EXPECT_EQ(p.shown[0].style, 52);
    EXPECT_EQ(p.shown[1].title, "Command line options");
    EXPECT_EQ(p.shown[1].text, "jotterix[.exe] [drive][directory][file] [/browse] [/mini]\r\n\r\n"
                               "file              opens specified file\r\n"
                               "/browse     start with browser support\r\n"
                               "/mini           start as mini-browser (folders only)");
    EXPECT_EQ(p.shown[1].style, 64);
    EXPECT_EQ(p.shown[2].title, "Version Error");
    EXPECT_EQ(p.shown[2].text, "This file requires a different Version of Jotterix\r\n"
                               "Jotterix 1.00 [beta / built 25] or higher\r\n"
                               "Do you want to visit Jotterix download page?\r\n" +
                                   std::string(jx::maker::kDownloadPage));

    // startupMessageStyle gives each message's style without showing anything.
    const std::pair<jx::StartupMessage, int> styles[] = {{jx::StartupMessage::WriteProtected, 48},
                                                         {jx::StartupMessage::Corrupted, 20},
                                                         {jx::StartupMessage::Browser, 52}};
    for (const auto& [m, style] : styles)
        EXPECT_EQ(jx::startupMessageStyle(m), style);
}

// A language file's [MSGRun] section gives the start-up texts, each line with its fields separated
// by '|' and '%' marking the placeholder.
TEST(StartupMessages, LanguageFileReplacesTheRunSection) {
    const fs::path path = fs::temp_directory_path() / ("jx-run-" + std::to_string(::getpid()));
    // "Hilfe" stands on the line before the NotFound text in the section.
    std::ofstream(path, std::ios::binary)
        << "[Jotterix 1.00]\r\n[MSGRun]\r\nHilfe\r\nFehler|Nicht gefunden:|%\r\n";
    jx::LangFile texts;
    // CurrentLanguage makes texts the language in use for as long as it lives, so the lookups
    // below read from it.
    const jx::CurrentLanguage language(texts);
    texts.setPath(path.string());
    // NotFound comes from the file, as it stands there.
    EXPECT_EQ(jx::startupMessageText(jx::StartupMessage::NotFound), "Fehler|Nicht gefunden:|%");
    // The file has no Corrupted text, so the built-in one is kept.
    EXPECT_EQ(jx::startupMessageText(jx::StartupMessage::Corrupted),
              "Error|File corrupted:|%|Create it new?");
    // The path is cleared before the file is removed.
    texts.setPath({});
    fs::remove(path);
}

} // namespace
