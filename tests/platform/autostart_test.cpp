// Starting with the desktop: one autostart entry per document.

#include "platform/autostart.h"
#include "tests/support/permissions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace jx::test {

TEST(Autostart, ExecArgumentsCannotBreakOut) {
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"/home/ann/notes.jtx", "\"/home/ann/notes.jtx\""},
        {"/home/ann/my notes.jtx", "\"/home/ann/my notes.jtx\""},
        {"/tmp/$(rm -rf ~).jtx", "\"/tmp/\\\\$(rm -rf ~).jtx\""},
        {"/tmp/a\"b`c.jtx", "\"/tmp/a\\\\\"b\\\\`c.jtx\""},
        {"/tmp/100% %f.jtx", "\"/tmp/100%% %%f.jtx\""},
        {"C:\\a.jtx", "\"C:\\\\\\\\a.jtx\""},
        {"/tmp/line\nbreak", std::nullopt},
        {"/tmp/tab\tx", std::nullopt},
        // Names as the file system holds them: UTF-8 passes unchanged, other bytes have
        // no form in a desktop entry.
        {"/tmp/Caf\xC3\xA9/\xE6\x97\xA5.jtx", "\"/tmp/Caf\xC3\xA9/\xE6\x97\xA5.jtx\""},
        {"/tmp/caf\xE9.jtx", std::nullopt},
    };
    for (const auto& [arg, expected] : cases)
        EXPECT_EQ(desktopExecArgument(arg), expected) << arg;
}

TEST(Autostart, EntriesPerDocumentWrittenAndRemoved) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("jx-autostart-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::string dir = (folder / "autostart").string(); // made when missing
    EXPECT_TRUE(
        writeAutostartEntry(dir, "/usr/bin/jotterix", "/home/ann/a.jtx", "/HOME/ANN/A.JTX"));
    EXPECT_TRUE(
        writeAutostartEntry(dir, "/usr/bin/jotterix", "/home/ann/b.jtx", "/HOME/ANN/B.JTX"));
    EXPECT_FALSE(writeAutostartEntry(dir, "/usr/bin/jotterix", "/x\n.jtx", "/X\n.JTX"));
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
    EXPECT_EQ(std::filesystem::status(entry).permissions(), std::filesystem::perms(0600));
    // A link planted in its place is replaced, never written through.
    const auto victim = folder / "victim";
    std::ofstream(victim) << "keep";
    std::filesystem::remove(entry);
    std::filesystem::create_symlink(victim, entry);
    EXPECT_TRUE(
        writeAutostartEntry(dir, "/usr/bin/jotterix", "/home/ann/a.jtx", "/HOME/ANN/A.JTX"));
    EXPECT_FALSE(std::filesystem::is_symlink(entry));
    EXPECT_EQ(std::filesystem::file_size(victim), 4u);
    std::filesystem::remove(victim);

    // Foreign entries, one of them named like ours, are never touched.
    const std::string foreign[] = {"other.desktop", "jotterix-mine.desktop",
                                   autostartEntryName("/HOME/ANN/C.JTX")};
    for (const std::string& name : foreign)
        std::ofstream(std::filesystem::path(dir) / name) << "[Desktop Entry]\nExec=mine\n";
    EXPECT_FALSE(removeAutostartEntry(dir, "/HOME/ANN/C.JTX"));
    EXPECT_TRUE(removeAutostartEntry(dir, "/HOME/ANN/A.JTX"));
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_TRUE(removeAutostartEntry(dir, "/HOME/ANN/A.JTX")); // gone already
    EXPECT_EQ(removeAllAutostartEntries(dir), 1);
    for (const std::string& name : foreign)
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / name)) << name;
    std::filesystem::remove_all(folder);
}

// Another local user must not drop an entry that starts with the session: the folders made
// for the entry are the user's alone, and so is the entry, whatever the umask.
TEST(Autostart, FoldersAndEntryArePrivateUnderAnOpenUmask) {
    const auto home = std::filesystem::temp_directory_path() /
                      ("jx-autostart-mask-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    const std::string config = (home / ".config").string();
    const std::string dir = config + "/autostart";
    {
        const UmaskScope open(0);
        ASSERT_TRUE(
            writeAutostartEntry(dir, "/usr/bin/jotterix", "/home/ann/a.jtx", "/HOME/ANN/A.JTX"));
    }
    EXPECT_EQ(modeOf(home.string()), 0700u);
    EXPECT_EQ(modeOf(config), 0700u);
    EXPECT_EQ(modeOf(dir), 0700u);
    EXPECT_EQ(modeOf(dir + "/" + autostartEntryName("/HOME/ANN/A.JTX")), 0600u);
    std::filesystem::remove_all(home);
}

TEST(Autostart, FolderFollowsXdgConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string keep = saved ? saved : "";
    const char* savedHome = std::getenv("HOME");
    const std::string keepHome = savedHome ? savedHome : "";
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(autostartFolder(), "/cfg/autostart");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::setenv("HOME", "/home/ann", 1);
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

} // namespace jx::test
