// Where the earlier builds find their notebook, what their start does with the header it
// finds, the password set-up's rule, and reading and writing the notebook they hold.

#include "classic/core/earlier_format.h"
#include "classic/earlier/earlier_commandline.h"
#include "classic/earlier/earlier_start.h"
#include "tests/classic/core/document_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace jx;
using Rule = ClassicFeatures::CommandLineRule;

namespace {

struct TextCase {
    Rule rule;
    const char* commandLine;
    const char* path;
};

// The rules as the desktop of origin applied them to the whole command-line text.
TEST(EarlierCommandLine, TextRulesOfBothBuilds) {
    const char* def = "C:\\Prog\\jotterix-b9.JTX";
    const TextCase cases[] = {
        {Rule::FirstSlashWord, "", def},
        {Rule::FirstSlashWord, "\"C:\\My notes\\a.jtx\" /mini", "C:\\My notes\\a.jtx"},
        {Rule::FirstSlashWord, "/mini \"C:\\My notes\\a.jtx\"", "C:\\My notes\\a.jtx"},
        // Only the first switch word goes; a second one stays in the path.
        {Rule::FirstSlashWord, "/MINI /browse a.jtx", "/browse a.jtx"},
        {Rule::FirstSlashWord, "a.jtx /mini b", "a.jtxb"},
        // A forward slash inside the path is taken as the switch.
        {Rule::FirstSlashWord, "C:/notes/a.jtx", "C:"},
        {Rule::FirstSlashWord, "/mini", def},
        {Rule::FirstSlashWord, "\"\"", "\"\""},
        // The first build knows no switches and strips every double quote.
        {Rule::QuotesOnly, "", def},
        {Rule::QuotesOnly, "\"C:\\My notes\\a.jtx\"", "C:\\My notes\\a.jtx"},
        {Rule::QuotesOnly, "C:\\a\"b\".jtx /mini", "C:\\ab.jtx /mini"},
        {Rule::QuotesOnly, "\"\"", def},
        // The current rule is left as it was.
        {Rule::Switches, "/MINI /browse a.jtx", "a.jtx"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(earlierPathFromCommandLine(c.rule, c.commandLine, def), c.path) << c.commandLine;
}

struct ArgsCase {
    Rule rule;
    std::vector<std::string> args;
    const char* path;
};

// On this desktop a path is an argument of its own and may begin with "/".
TEST(EarlierCommandLine, ArgumentRulesOfBothBuilds) {
    const char* def = "/home/ann/.local/share/jotterix/jotterix-b9.JTX";
    const ArgsCase cases[] = {
        {Rule::FirstSlashWord, {}, def},
        {Rule::FirstSlashWord, {"/home/ann/notes.JTX"}, "/home/ann/notes.JTX"},
        {Rule::FirstSlashWord, {"/mini", "/home/ann/notes.JTX"}, "/home/ann/notes.JTX"},
        {Rule::FirstSlashWord, {"/home/ann/notes.JTX", "/MINI"}, "/home/ann/notes.JTX"},
        {Rule::FirstSlashWord, {"/mini", "/browse"}, "/browse"},
        {Rule::FirstSlashWord, {"/mini"}, def},
        {Rule::FirstSlashWord, {"\"my notes.JTX\""}, "my notes.JTX"},
        {Rule::FirstSlashWord, {"my", "notes.JTX"}, "my notes.JTX"},
        {Rule::QuotesOnly, {}, def},
        {Rule::QuotesOnly, {"/mini"}, "/mini"},
        {Rule::QuotesOnly, {"\"/home/ann/my \"notes\".JTX\""}, "/home/ann/my notes.JTX"},
        {Rule::QuotesOnly, {"\"\""}, def},
        {Rule::Switches, {"/mini", "/home/ann/notes.JTX"}, "/home/ann/notes.JTX"},
    };
    for (const ArgsCase& c : cases)
        EXPECT_EQ(earlierDocumentPath(c.rule, c.args, def), c.path)
            << (c.args.empty() ? std::string("(none)") : c.args.front());
}

TEST(EarlierStart, StepFollowsTheHeader) {
    EarlierHead head;
    head.result = EarlierRead::NotFound;
    EXPECT_EQ(earlierStartStep(head), EarlierStartStep::AskCreate);
    head.result = EarlierRead::Corrupted;
    EXPECT_EQ(earlierStartStep(head), EarlierStartStep::AskReplace);
    head.result = EarlierRead::CurrentFormat;
    EXPECT_EQ(earlierStartStep(head), EarlierStartStep::RefuseCurrent);
    head.result = EarlierRead::Ok;
    head.header.passwordField = earlierNoPasswordField();
    EXPECT_EQ(earlierStartStep(head), EarlierStartStep::Open);
    head.header.passwordField = earlierPasswordField("Sesame");
    EXPECT_EQ(earlierStartStep(head), EarlierStartStep::Login);
}

// What the start finds in real files, read as each build reads them.
TEST(EarlierStart, StepOfFilesOnDisk) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("jx_earlier_step_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    };
    FolderTree tree;
    ItemStore items;
    EarlierHeader locked{earlierPasswordField("pw"), {}};
    const std::string saved = encodeEarlierDocument(tree, items, "", locked, {});
    const struct {
        std::string path;
        EarlierStartStep step;
    } cases[] = {
        {(dir / "missing.JTX").string(), EarlierStartStep::AskCreate},
        {write("short.JTX", "abc"), EarlierStartStep::AskReplace},
        {write("cut.JTX", saved.substr(0, 40)), EarlierStartStep::AskReplace},
        {write("current.JTX", std::string("\x1a\x01\x00\x18", 4) + std::string(200, 'x')),
         EarlierStartStep::RefuseCurrent},
        {write("locked.JTX", saved), EarlierStartStep::Login},
    };
    for (const auto& c : cases)
        EXPECT_EQ(earlierStartStep(loadEarlierDocument(c.path, {}).head), c.step) << c.path;
    std::filesystem::remove_all(dir);
}

// The set-up keeps what a login accepts when typed back, and refuses what cannot be stored.
TEST(EarlierPassword, SetUpAndLoginAgree) {
    const struct {
        const char* pw1;
        const char* pw2;
        bool accepted;
        bool protects;
    } cases[] = {
        {"", "", true, false},
        {"Sesame", "Sesame", true, true},
        {"Sesame", "sesame", false, false},
        {"with blank", "with blank", true, true},
        {"trailing  ", "trailing  ", true, true},
        {"twenty characters!!!", "twenty characters!!!", true, true},
        {"tab\there", "tab\there", false, false},
        {"caf\xe9", "caf\xe9", false, false},
        {"del\x7f", "del\x7f", false, false},
        {"   ", "   ", false, false}, // would store the field of no password
    };
    for (const auto& c : cases) {
        const auto field = earlierPasswordSetupField(c.pw1, c.pw2);
        ASSERT_EQ(field.has_value(), c.accepted) << c.pw1;
        if (!field) continue;
        EXPECT_EQ(earlierFieldHasPassword(*field), c.protects) << c.pw1;
        EXPECT_TRUE(earlierPasswordAccepts(c.pw1, *field)) << c.pw1;
        EXPECT_FALSE(earlierPasswordAccepts("other", *field)) << c.pw1;
    }
    // Case matters, and a cut password is accepted typed whole or as stored.
    const auto field = *earlierPasswordSetupField("Sesame", "Sesame");
    EXPECT_FALSE(earlierPasswordAccepts("sesame", field));
    const auto longField =
        *earlierPasswordSetupField("abcdefghijklmnopqrst", "abcdefghijklmnopqrst");
    EXPECT_TRUE(earlierPasswordAccepts("abcdefghijklmnop", longField));
}

Features b9() {
    return features(BuildProfile::ClassicB9);
}

// A notebook written with the build's rules reads back into the same notebook; "Sorted"
// orders the folders as the list sorts them, parents first.
TEST(EarlierNotebookFile, SavedNotebookReadsBack) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("jx_earlier_nb_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const BuildProfile profile : {BuildProfile::ClassicB2, BuildProfile::ClassicB9}) {
        const Features f = features(profile);
        EarlierNotebook nb;
        nb.path = (dir / "n.JTX").string();
        startNewEarlierNotebook(nb);
        ASSERT_TRUE(nb.loaded);
        addEarlierFolders(nb.tree, {"zeta", "Alpha", "zeta\\beta", "Mid", "zeta\\Able"}, 2);
        nb.items.append("ZETA first item");
        nb.items.append("ALPHA|second");
        nb.notes = "line one\r\nline two";
        nb.header.passwordField = earlierPasswordField("pw");
        nb.header.options.sorted = true;
        nb.header.options.taskBar = true;
        DocumentFileLock lock;
        std::string error;
        ASSERT_TRUE(saveEarlierNotebook(nb, nb.path, f, lock, &error, {.sync = false})) << error;
        EXPECT_TRUE(lock.held());

        EarlierNotebook back;
        EarlierDecoded doc = loadEarlierDocument(nb.path, earlierFormatRules(f));
        ASSERT_EQ(doc.head.result, EarlierRead::Ok);
        takeEarlierDocument(back, std::move(doc));
        EXPECT_TRUE(back.loaded);
        EXPECT_EQ(back.items.texts(), nb.items.texts());
        EXPECT_EQ(back.notes, nb.notes);
        EXPECT_EQ(back.header.passwordField, nb.header.passwordField);
        // Only the build with option flags keeps Sorted and TaskBar.
        const bool flags = f.classic.earlierOptionFlags;
        EXPECT_EQ(back.header.options.taskBar, flags);
        std::vector<std::string> keys;
        for (const FolderNode& n : back.tree.nodes())
            keys.push_back(n.key);
        const std::vector<std::string> sorted = {"ALPHA", "MID", "ZETA", "ZETA\\ABLE",
                                                 "ZETA\\BETA"};
        const std::vector<std::string> fileOrder = {"ZETA", "ALPHA", "ZETA\\BETA", "MID",
                                                    "ZETA\\ABLE"};
        EXPECT_EQ(keys, flags ? sorted : fileOrder);
    }
    std::filesystem::remove_all(dir);
}

// A notebook that was not loaded is never written: the file on disk stays as it is.
TEST(EarlierNotebookFile, UnloadedNotebookIsNeverWritten) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("jx_earlier_unloaded_" + std::to_string(::getpid()) + ".JTX");
    std::ofstream(path, std::ios::binary) << "someone else's bytes";
    EarlierNotebook nb; // loaded stays false
    addEarlierFolders(nb.tree, {"Main"}, 2);
    DocumentFileLock lock;
    EXPECT_TRUE(saveEarlierNotebook(nb, path.string(), b9(), lock));
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's bytes");
    EXPECT_FALSE(lock.held());
    std::filesystem::remove(path);
}

// A save that cannot happen keeps the old file and says why.
TEST(EarlierNotebookFile, FailedSaveKeepsTheOldFile) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("jx_earlier_full_" + std::to_string(::getpid()) + ".JTX");
    std::ofstream(path, std::ios::binary) << "old";
    EarlierNotebook nb;
    startNewEarlierNotebook(nb);
    addEarlierFolders(nb.tree, {"Main"}, 2);
    DocumentFileLock lock;
    std::string error;
    {
        const test::FileSizeLimit full(100); // as on a full disk
        EXPECT_FALSE(saveEarlierNotebook(nb, path.string(), b9(), lock, &error));
    }
    EXPECT_FALSE(error.empty());
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    std::filesystem::remove(path);
}

// The user names the first folder; nothing is put in the tree before that.
TEST(EarlierNotebookFile, NewNotebookStartsEmpty) {
    EarlierNotebook nb;
    startNewEarlierNotebook(nb);
    EXPECT_FALSE(earlierFieldHasPassword(nb.header.passwordField));
    EXPECT_TRUE(nb.header.options.showButtons);
    EXPECT_TRUE(nb.loaded);
    EXPECT_EQ(nb.tree.count(), 0);
}

} // namespace
