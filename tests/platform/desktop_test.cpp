/*
 * Exercises the desktop platform layer through its free functions: key-name escaping and key-path
 * splitting, registry-style calls, tray icon records, link opening, free-memory parsing and text,
 * document file locks, autostart entries and the ender. Services are plugged in with Installed<T>,
 * which routes the global calls to the given object only while it lives, so each test installs a
 * recording or memory double in a scope and checks what reached it. The lock and autostart tests
 * work on real files under a per-process temporary folder.
 */
#include "keystore_conformance.h"

#include "classic/core/document_file.h"

#include "platform/autostart.h"
#include "platform/desktopservices.h"
#include "platform/installed.h"
#include "platform/shell.h"
#include "platform/tray.h"
#include "tests/support/desktopservices.h"
#include "tests/support/shell.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>

namespace jx::test {

// Runs the shared key store conformance suite against the in-memory store, which the tests below
// also use as their double.
INSTANTIATE_TEST_SUITE_P(Memory, KeyStoreConformance,
                         ::testing::Values(StoreMaker{
                             "memory", [] { return std::make_unique<MemoryKeyStore>(); }}));

TEST(KeyNameEscaping, RoundTripsAndKeepsSeparatorsOut) {
    // Both '/' and '\\' are escaped so a name can never add a path level, and '%' itself is
    // escaped so decoding stays unambiguous: "%2F" becomes "%252F" and decodes back to "%2F", not
    // "/".
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"}, {"a/b", "a%2Fb"}, {"a\\b", "a%5Cb"},
        {"100%", "100%25"}, {"%2F", "%252F"}, {"", ""},
    };
    for (const auto& [name, escaped] : cases) {
        EXPECT_EQ(escapeKeyName(name), escaped);
        EXPECT_EQ(unescapeKeyName(escaped), name);
    }
    // A '%' not followed by two hex digits is kept literally rather than rejected.
    EXPECT_EQ(unescapeKeyName("%zz%2"), "%zz%2"); // unknown escapes stay
}

TEST(KeyPath, EmptySegmentsAreInvalid) {
    // An empty path is valid with zero segments, and a space does not split, so "a\\b c\\d" is
    // three segments; a leading, trailing or doubled separator yields an empty segment and the
    // whole path is refused.
    EXPECT_EQ(splitKeyPath("")->size(), 0u);
    EXPECT_EQ(splitKeyPath("a\\b c\\d")->size(), 3u);
    EXPECT_FALSE(splitKeyPath("\\a"));
    EXPECT_FALSE(splitKeyPath("a\\"));
    EXPECT_FALSE(splitKeyPath("a\\\\b"));
}

TEST(Registry, InstalledStoreIsUsed) {
    MemoryKeyStore store;
    {
        // The global RegSave has no store argument, so it must reach the installed one, which the
        // explicit-store RegRead confirms.
        const Installed<KeyStore> installed(store);
        RegSave(HKEY_CURRENT_USER, "K", 0, "n", "v");
        EXPECT_EQ(RegRead(store, HKEY_CURRENT_USER, "K", "n"), "v");
        RegDelete(HKEY_CURRENT_USER, "K", "n");
        EXPECT_EQ(RegRead(HKEY_CURRENT_USER, "K", "n"), "");
    }
    // Once the Installed object is gone, keyStore() no longer returns the memory store, so the key
    // written inside the scope is not found.
    EXPECT_FALSE(keyStore().keyExists(HKEY_CURRENT_USER, "K"));
}

// Keeps every add and remove in order, tagged '+' or '-', with a copy of the record so later calls
// cannot alter earlier entries.
class RecordingTray : public TrayService {
public:
    std::vector<std::pair<char, TrayIconData>> calls;
    void add(const TrayIconData& d) override { calls.push_back({'+', d}); }
    void remove(const TrayIconData& d) override { calls.push_back({'-', d}); }
};

TEST(TrayIcon, RecordIsFilledAndTipCutToItsField) {
    RecordingTray tray;
    // Held in an optional so the service can be uninstalled mid-test with reset().
    std::optional<Installed<TrayService>> installed(std::in_place, tray);
    TrayIconAdd(7, 99, "Jotterix - next reminder");
    ASSERT_EQ(tray.calls.size(), 1u);
    const TrayIconData& d = tray.calls[0].second;
    EXPECT_EQ(d.size, 88u);
    EXPECT_EQ(d.window, 7u);
    EXPECT_EQ(d.id, 99u);
    EXPECT_EQ(d.icon, 99u);
    EXPECT_EQ(d.flags, 7u);
    EXPECT_EQ(d.callbackMessage, 512u);
    EXPECT_EQ(d.tipText(), "Jotterix - next reminder");
    // The tip field holds 64 characters: after the text and its terminator the rest is filled with
    // blanks.
    EXPECT_EQ(d.tip[63], ' '); // blank-padded behind the NUL

    const std::string seventy(70, 'x');
    // Seventy characters plus "tail" are cut to exactly 64, which fills the field and leaves no
    // room for a terminator, so tipText() must stop at the field's end.
    TrayIconAdd(7, 99, seventy + "tail");
    EXPECT_EQ(trayIconData().tipText(), std::string(64, 'x')); // no NUL fits

    // The four-argument form takes the id and the icon separately, here 3 and 99.
    TrayIconAdd(7, 3, 99, "earlier form");
    EXPECT_EQ(tray.calls.back().second.id, 3u);
    EXPECT_EQ(tray.calls.back().second.icon, 99u);

    // A delete passes only the id; the window and the rest of the record are reused from the
    // previous add.
    TrayIconDelete(55);
    ASSERT_EQ(tray.calls.back().first, '-');
    EXPECT_EQ(tray.calls.back().second.id, 55u);
    EXPECT_EQ(tray.calls.back().second.window, 7u); // kept from the last add
    installed.reset();
    TrayIconAdd(1, 2, "no service"); // nothing to show, nothing breaks
}

TEST(Links, OpenLinkGoesToTheInstalledOpener) {
    // With no opener installed the call returns quietly; with one that refuses (result false),
    // each target is still passed on and recorded.
    OpenLink("http://example.org/"); // none installed: ignored
    RecordingLinkOpener opener;
    opener.result = false; // a refusal is ignored too
    {
        const Installed<LinkOpener> installed(opener);
        OpenLink("mailto:ann@example.org");
        OpenLink("/home/ann/a.txt");
    }
    EXPECT_EQ(opener.opened,
              (std::vector<std::string>{"mailto:ann@example.org", "/home/ann/a.txt"}));
}

TEST(MemAvailable, ParsesTheLineInKibibytes) {
    // Only a MemAvailable line whose number is followed by "kB" counts, scaled by 1024; a missing
    // line, a non-number or a missing unit gives 0.
    const std::pair<std::string_view, std::uint64_t> cases[] = {
        {"MemTotal:  100 kB\nMemFree: 5 kB\nMemAvailable:    2048 kB\n", 2048u * 1024},
        {"MemAvailable: 7 kB", 7u * 1024},
        {"MemTotal: 100 kB\n", 0},
        {"MemAvailable: lots\n", 0},
        {"MemAvailable: 12\n", 0},
        {"", 0},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(parseMemAvailable(text), bytes) << text;
    // Reads the running system, which always reports some available memory.
    EXPECT_GT(ProcMemoryStatus().availablePhysical(), 0u);
}

class LockTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("jx-lock-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "doc.jtx").string();
        std::ofstream(path) << "data";
    }
    void TearDown() override {
        // Gives the owner full rights back first, since one test makes the document read-only and
        // remove_all could otherwise fail on it.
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
    // A lock held by one DocumentFileLock refuses a second, even within the same process, until
    // release() is called.
    EXPECT_FALSE(second.acquireReadable(path));
    first.release();
    EXPECT_FALSE(lockedByOther(path));
    EXPECT_TRUE(second.acquireReadable(path));
}

TEST_F(LockTest, ReadOnlyFileCanBeLockedAndMissingCannot) {
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    DocumentFileLock lock;
    // A file the owner can only read can still be locked, but a missing file can neither be locked
    // nor count as locked by someone else.
    EXPECT_TRUE(lock.acquireReadable(path)); // falls back to reading where writing is refused
    EXPECT_FALSE(DocumentFileLock().acquireReadable((dir / "missing.jtx").string()));
    EXPECT_FALSE(lockedByOther((dir / "missing.jtx").string()));
}

// Acquiring and dropping the lock must not truncate or rewrite the file; the text written in SetUp
// is read back unchanged.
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

TEST(FreeMemory, TemplateTakesTheWholeMegabytes) {
    const std::uint64_t mb = 1024 * 1024;
    // Bytes are cut down to whole megabytes, so one byte short of 1536 MB shows 1535; only the
    // first "$" is replaced, and with none the number is appended; the 64 TiB case shows the value
    // must not be narrowed below 64 bits.
    const struct {
        std::string_view templ;
        std::uint64_t bytes;
        std::string_view text;
    } cases[] = {
        {"$ MB physical ram free", 1536 * mb, "1536 MB physical ram free"},
        {"$ MB physical ram free", 1536 * mb - 1, "1535 MB physical ram free"},
        {"free: $ MB ($)", 2 * mb, "free: 2 MB ($)"}, // only the first "$"
        {"free MB: ", 3 * mb, "free MB: 3"},          // no "$": the number follows
        {"$", 0, "0"},
        {"$ MB", 64ull * 1024 * 1024 * mb, "67108864 MB"}, // 64 TiB needs 64 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(freeMemoryText(c.templ, c.bytes), c.text) << c.templ;
}

TEST(Autostart, ExecArgumentsCannotBreakOut) {
    // The whole argument is wrapped in double quotes; '$', '"' and '`' get a backslash that is
    // itself doubled, '%' is doubled, and a backslash becomes four; a newline or tab has no safe
    // form, so the result is empty and no entry can be written.
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"/home/ann/notes.jtx", "\"/home/ann/notes.jtx\""},
        {"/home/ann/my notes.jtx", "\"/home/ann/my notes.jtx\""},
        {"/tmp/$(rm -rf ~).jtx", "\"/tmp/\\\\$(rm -rf ~).jtx\""},
        {"/tmp/a\"b`c.jtx", "\"/tmp/a\\\\\"b\\\\`c.jtx\""},
        {"/tmp/100% %f.jtx", "\"/tmp/100%% %%f.jtx\""},
        {"C:\\a.jtx", "\"C:\\\\\\\\a.jtx\""},
        {"/tmp/line\nbreak", std::nullopt},
        {"/tmp/tab\tx", std::nullopt},
    };
    for (const auto& [arg, expected] : cases)
        EXPECT_EQ(desktopExecArgument(arg), expected) << arg;
}

TEST(Autostart, EntriesPerDocumentWrittenAndRemoved) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("jx-autostart-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // The autostart folder is deleted first, so the first write must create it.
    const std::string dir = (folder / "autostart").string(); // made when missing
    EXPECT_TRUE(
        writeAutostartEntry(dir, "/usr/bin/jotterix", "/home/ann/a.jtx", "/HOME/ANN/A.JTX"));
    EXPECT_TRUE(
        writeAutostartEntry(dir, "/usr/bin/jotterix", "/home/ann/b.jtx", "/HOME/ANN/B.JTX"));
    // A document path with a newline cannot be quoted, so no entry is written and false is
    // returned.
    EXPECT_FALSE(writeAutostartEntry(dir, "/usr/bin/jotterix", "/x\n.jtx", "/X\n.JTX"));
    // The file name comes from the fourth argument, not the path used in Exec, and differs per
    // document, so two documents get two entries.
    const auto entry = std::filesystem::path(dir) / autostartEntryName("/HOME/ANN/A.JTX");
    std::ifstream in(entry);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\nExec=\"/usr/bin/jotterix\" \"/home/ann/a.jtx\"\n"),
              std::string::npos);
    EXPECT_NE(autostartEntryName("/HOME/ANN/A.JTX"), autostartEntryName("/HOME/ANN/B.JTX"));
    // The entry names a notebook: only its owner reads it, even one written over a wider file.
    std::filesystem::permissions(entry, std::filesystem::perms(0644));
    EXPECT_TRUE(
        writeAutostartEntry(dir, "/usr/bin/jotterix", "/home/ann/a.jtx", "/HOME/ANN/A.JTX"));
    // Rewriting over a file widened to 0644 ends at 0600 again.
    EXPECT_EQ(std::filesystem::status(entry).permissions(), std::filesystem::perms(0600));

    // Foreign entries, one of them named like ours, are never touched.
    const std::string foreign[] = {"other.desktop", "jotterix-mine.desktop",
                                   autostartEntryName("/HOME/ANN/C.JTX")};
    for (const std::string& name : foreign)
        std::ofstream(std::filesystem::path(dir) / name) << "[Desktop Entry]\nExec=mine\n";
    // A file named as the entry for C but with foreign content is not ours, so it is kept and
    // removal reports false.
    EXPECT_FALSE(removeAutostartEntry(dir, "/HOME/ANN/C.JTX"));
    EXPECT_TRUE(removeAutostartEntry(dir, "/HOME/ANN/A.JTX"));
    EXPECT_FALSE(std::filesystem::exists(entry));
    // Removing an entry that no longer exists counts as success.
    EXPECT_TRUE(removeAutostartEntry(dir, "/HOME/ANN/A.JTX")); // gone already
    // Only B's entry is left of ours; the three foreign files are kept, so the count is 1.
    EXPECT_EQ(removeAllAutostartEntries(dir), 1);
    for (const std::string& name : foreign)
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / name)) << name;
    std::filesystem::remove_all(folder);
}

TEST(Autostart, FolderFollowsXdgConfigHome) {
    // Both variables are saved first and restored at the end, so later tests see the environment
    // they started with.
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string keep = saved ? saved : "";
    const char* savedHome = std::getenv("HOME");
    const std::string keepHome = savedHome ? savedHome : "";
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(autostartFolder(), "/cfg/autostart");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::setenv("HOME", "/home/ann", 1);
    // A relative XDG_CONFIG_HOME is ignored and the folder falls back to HOME plus
    // ".config/autostart".
    EXPECT_EQ(autostartFolder(), "/home/ann/.config/autostart");
    if (saved)
        ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    if (savedHome)
        ::setenv("HOME", keepHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST(Ender, FirstCodeWins) {
    RecordingEnder e;
    e.end(3);
    // A second end() after the first neither changes the code nor resets ended: 3 stays.
    e.end(0);
    EXPECT_TRUE(e.ended);
    EXPECT_EQ(e.code, 3);
}

} // namespace jx::test
