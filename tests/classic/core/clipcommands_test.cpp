/*
 * Tests the clipboard and export commands (FLExport, FLImport, NTExport, collectFolder,
 * writeTextExport) against a real Document and RunState, with FakeHost in place of the folder
 * view. The fixture builds the special folders, three archive folders and five items, and gives
 * each test its own scratch folder. FakeHost logs every callback into `calls` and every progress
 * report into `progress`, so a test can compare the exact order of host calls. Its ClearItems
 * changes the document itself, which lets cut tests check the trashed texts. Tests that could
 * block on a read run the command in a child process.
 */
#include "classic/core/clipcommands.h"
#include "classic/core/textfiles.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Answers the commands with fixed values set by each test, and logs what the commands ask of it.
class FakeHost : public jx::FolderViewHost {
public:
    // 1-based positions in doc.items, in the order the host reports them; ItemCopyAndCut shows
    // rows {4, 3} yield Bread before Milk.
    std::vector<std::size_t> rows;
    // Returned from PreSave as the chosen file; FileErrors uses an empty path as a cancelled
    // dialog.
    std::string path;
    bool cutInTrash = false;
    std::vector<std::string> calls;
    std::vector<std::string> progress;
    // ClearItems writes through this pointer, so it must point at the document under test before
    // any cut runs.
    jx::Document* doc = nullptr;

    std::vector<std::size_t> selectedRows() override { return rows; }
    // The kind is logged so tests can tell the export dialog (4) from the import dialog (3).
    std::string PreSave(int kind) override {
        calls.push_back("PreSave " + std::to_string(kind));
        return path;
    }
    void ErrSave(int kind) override { calls.push_back("ErrSave " + std::to_string(kind)); }
    void DoReFresh() override { calls.push_back("DoReFresh"); }
    void MaxReachedMsg() override { calls.push_back("MaxReached"); }
    bool storeCutItemsInTrash() override { return cutInTrash; }
    int folderImageCount() override { return 101; }
    void setProgress(bool running, std::string_view text) override {
        progress.push_back((running ? "on " : "off ") + std::string(text));
    }
    // Rewrites the folder key of each selected row, meaning everything before the first blank, to
    // TRASH. For example, "ROOT Milk" becomes "TRASH Milk". Rows keep their positions, so the walk
    // order does not change the result.
    void ClearItems(jx::ClearMode mode) override {
        calls.push_back("ClearItems " + std::to_string(static_cast<int>(mode)));
        // The trash rules of the removal, enough for these tests.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const std::string t = doc->items.at(static_cast<int>(*it));
            doc->items.set(static_cast<int>(*it), "TRASH" + t.substr(t.find(' ')));
        }
    }
};

// The whole file; a file that cannot be read fails the test (never an empty optional
// dereferenced).
std::string fileText(const std::string& path) {
    // Reads at most 1 MiB (1 << 20); every file these tests compare is far smaller.
    const auto text = jx::readFileLimited(path, 1 << 20);
    EXPECT_TRUE(text) << path;
    return text.value_or(std::string());
}

// The fixture holds a document, run state and host together, wired in SetUp.
struct ClipCommands : ::testing::Test {
    jx::Document doc;
    jx::RunState run;
    FakeHost host;
    // One folder per test process: the tests run side by side, and one's TearDown must not
    // take away the file another is reading.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("jx_clipcommands_" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());

    // host.doc is set first because any cut in a test reaches it through ClearItems.
    void SetUp() override {
        host.doc = &doc;
        run.MaxFolders = jx::kMaxFolders;
        run.MaxItems = jx::kMaxItems;
        run.DefaultFolderIcon = 1;
        // Special folders go in at top level, with an empty parent key.
        for (const auto& s : jx::kSpecialFolders)
            doc.tree.add("", std::string(s.key), std::string(s.defaultCaption), s.image);
        doc.tree.add("ROOT", "ROOT\\WORK", "Work", 2);
        doc.tree.add("ROOT", "ROOT\\PROJECTS", "Projects", 2);
        doc.tree.add("ROOT\\PROJECTS", "ROOT\\PROJECTS\\OLD_STUFF", "Old Stuff", 12);
        // These give items 1 to 5: Plan, Notes, Milk, Bread and one scheduler entry. Later tests
        // index into this order.
        for (const char* t : {"ROOT\\PROJECTS Plan", "ROOT\\PROJECTS\\OLD_STUFF Notes|and more",
                              "ROOT Milk", "ROOT Bread", "SCHEDULER 2026-01-01|10:00|x"})
            doc.items.append(t);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

// A cut (kind 2) of ROOT\PROJECTS yields four clip lines: two folder lines and two item lines. It
// removes the subtree, selects the parent ROOT and sends items 1 and 2 to the trash.
TEST_F(ClipCommands, CutAndPasteMovesASubtree) {
    run.CurrentFolderKey = "ROOT\\PROJECTS";
    doc.tree.select(doc.tree.find("ROOT\\PROJECTS"));
    jx::FLExport(doc, run, host, 2);
    EXPECT_EQ(doc.clipList.size(), 4u);
    EXPECT_FALSE(doc.tree.contains("ROOT\\PROJECTS"));
    EXPECT_FALSE(doc.tree.contains("ROOT\\PROJECTS\\OLD_STUFF"));
    EXPECT_EQ(doc.tree.node(doc.tree.selected()).key, "ROOT");
    EXPECT_EQ(doc.items.at(1), "TRASH Plan");
    EXPECT_EQ(doc.items.at(2), "TRASH Notes|and more");

    run.CurrentFolderKey = "ROOT\\WORK";
    // The paste into ROOT\WORK appends its items after the existing five, so Plan lands at
    // position 6.
    jx::FLImport(doc, run, host, 1, false);
    const int made = doc.tree.find("ROOT\\WORK\\PROJECTS\\OLD_STUFF");
    ASSERT_NE(made, 0);
    EXPECT_EQ(doc.tree.node(made).caption, "Old Stuff");
    EXPECT_EQ(doc.tree.node(made).image, 12);
    EXPECT_EQ(doc.tree.node(made).selectedImage, 99);
    EXPECT_EQ(doc.items.at(6), "ROOT\\WORK\\PROJECTS Plan");
    EXPECT_TRUE(doc.clipList.empty()); // a successful paste empties the clip list
    const int before = doc.items.count();
    // After the first paste the clip list is empty, so this paste adds nothing, yet it still
    // leaves a final "off 100%" progress report.
    jx::FLImport(doc, run, host, 1, false); // a second paste finds nothing
    EXPECT_EQ(doc.items.count(), before);
    EXPECT_EQ(host.progress.back(), "off 100%");
}

// SCHEDULER, TRASH, SEARCH and JOTTERIX each refuse a paste before any progress is shown. COLLECT
// takes the items and rewrites their keys to COLLECT.
TEST_F(ClipCommands, PasteOnlyInTheArchiveAndCollect) {
    doc.clipList = {"1 Milk", "1 Bread"};
    for (const char* key : {"SCHEDULER", "TRASH", "SEARCH", "JOTTERIX"}) {
        run.CurrentFolderKey = key;
        jx::FLImport(doc, run, host, 1, false);
    }
    EXPECT_EQ(doc.items.count(), 5);
    EXPECT_TRUE(host.progress.empty());
    run.CurrentFolderKey = "COLLECT";
    jx::FLImport(doc, run, host, 1, false);
    EXPECT_EQ(doc.items.at(6), "COLLECT Milk");
    EXPECT_EQ(doc.items.at(7), "COLLECT Bread");

    // In COLLECT a single folder line refuses the whole paste: the count stays at 7, and the clip
    // list is kept for another try.
    doc.clipList = {"002Folder", "1 x"}; // folder lines where only items may go
    jx::FLImport(doc, run, host, 1, false);
    EXPECT_EQ(doc.items.count(), 7);
    EXPECT_EQ(doc.clipList.size(), 2u); // a refused paste keeps the clip list
}

// A copy (kind 1) touches only the clip list. A cut (kind 2) also calls ClearItems with mode 2 and
// then DoReFresh, in that order.
TEST_F(ClipCommands, ItemCopyAndCut) {
    run.CurrentFolderKey = "ROOT";
    host.rows = {4, 3};
    jx::NTExport(doc, run, host, 1);
    EXPECT_EQ(doc.clipList, (Lines{"1 Bread", "1 Milk"}));
    EXPECT_TRUE(host.calls.empty());
    jx::NTExport(doc, run, host, 2);
    EXPECT_EQ(host.calls, (Lines{"ClearItems 2", "DoReFresh"}));
    host.rows.clear();
    doc.clipList.clear();
    // With nothing selected, the copy leaves the clip list empty.
    jx::NTExport(doc, run, host, 1);
    EXPECT_TRUE(doc.clipList.empty());
}

// The item list watches the texts it shows and looks through all its rows each time it is
// told of a change: a cut of a large folder tells it once, not once per item.
class CountingWatcher : public jx::ItemStoreWatcher {
public:
    // Counts notifications, so a test can check that a bulk change reaches the watcher once.
    void itemsChanging(const jx::ItemStore&, int, int, bool) override { ++told; }
    int told = 0;
};

// Runs the cut once for an archive folder and once for TRASH. The 2000 items sit between "ROOT
// first" and "ROOT last", at positions 2 to 2001.
TEST_F(ClipCommands, CutOfALargeFolderIsOneChangeOfTheStore) {
    for (const bool inTrash : {false, true}) {
        jx::Document big;
        for (const auto& s : jx::kSpecialFolders)
            big.tree.add("", std::string(s.key), std::string(s.defaultCaption), s.image);
        big.tree.add("ROOT", "ROOT\\WORK", "Work", 2);
        const std::string key = inTrash ? "TRASH" : "ROOT\\WORK";
        big.items.append("ROOT first");
        for (int i = 1; i <= 2000; ++i)
            big.items.append(key + " item " + std::to_string(i));
        big.items.append("ROOT last");
        // The fake host writes through doc, so it is moved to the large document for this run.
        host.doc = &big;
        run.CurrentFolderKey = key;
        big.tree.select(big.tree.find(key));
        CountingWatcher watcher;
        big.items.watch(&watcher);
        jx::FLExport(big, run, host, 2);
        EXPECT_EQ(watcher.told, 1) << key;
        big.items.unwatch(&watcher);
        // 2001 lines: one folder line plus the 2000 item lines.
        ASSERT_EQ(big.clipList.size(), 2001u) << key;
        // Item keys in the clip list are relative to the cut folder's parent: "ROOT\WORK item 1"
        // becomes "1WORK item 1".
        EXPECT_EQ(big.clipList[1], inTrash ? "1TRASH item 1" : "1WORK item 1") << key;
        // Cut from TRASH, items are deleted outright. Cut from the archive, they are rewritten to
        // TRASH in place, so "ROOT last" stays at 2002.
        if (inTrash) {
            EXPECT_EQ(big.items.texts(), (Lines{"ROOT first", "ROOT last"}));
        } else {
            ASSERT_EQ(big.items.count(), 2002);
            EXPECT_EQ(big.items.at(2), "TRASH item 1");
            EXPECT_EQ(big.items.at(2001), "TRASH item 2000");
            EXPECT_EQ(big.items.at(2002), "ROOT last");
        }
    }
}

// Export kind 0 writes a file instead of the clip list, with every line ending in CR LF. In "00<",
// image 12 is written as the characters '0' and '<'.
TEST_F(ClipCommands, ExportAndImportThroughAFile) {
    host.path = (dir / "out.jte").string();
    run.CurrentFolderKey = "ROOT\\PROJECTS";
    jx::FLExport(doc, run, host, 0);
    EXPECT_TRUE(doc.clipList.empty()); // a file export leaves the clip list alone
    EXPECT_EQ(fileText(host.path), "002Projects\r\n00<Projects\\Old Stuff\r\n1PROJECTS Plan\r\n"
                                   "1PROJECTS\\OLD_STUFF Notes|and more\r\n");

    run.CurrentFolderKey = "ROOT\\WORK";
    doc.clipList = {"1 kept"};
    // Importing from a file leaves the clip list unchanged.
    jx::FLImport(doc, run, host, 0, false);
    EXPECT_TRUE(doc.tree.contains("ROOT\\WORK\\PROJECTS"));
    EXPECT_EQ(doc.clipList, Lines{"1 kept"});

    // Importing the same file again finds the folder there: nothing changes.
    const int items = doc.items.count();
    // The second import meets the already existing PROJECTS folder and is refused as a whole.
    jx::FLImport(doc, run, host, 0, false);
    EXPECT_EQ(doc.items.count(), items);
}

// A path inside a missing folder makes the export report ErrSave 1 and the import ErrSave 0, each
// right after its own PreSave.
TEST_F(ClipCommands, FileErrors) {
    host.path = (dir / "missing" / "out.jte").string();
    run.CurrentFolderKey = "ROOT";
    jx::FLExport(doc, run, host, 0);
    EXPECT_EQ(host.calls, (Lines{"PreSave 4", "ErrSave 1"}));
    host.calls.clear();
    jx::FLImport(doc, run, host, 0, false);
    EXPECT_EQ(host.calls, (Lines{"PreSave 3", "ErrSave 0"}));
    host.calls.clear();
    // A cancelled dialog produces no error call at all: only the two PreSave entries are logged.
    host.path.clear(); // cancelled dialog
    jx::FLExport(doc, run, host, 0);
    jx::FLImport(doc, run, host, 0, false);
    EXPECT_EQ(host.calls, (Lines{"PreSave 4", "PreSave 3"}));
}

// Five items plus two pasted would be 7, above MaxItems 6. The paste reports MaxReached and adds
// nothing.
TEST_F(ClipCommands, ImportAtTheItemLimit) {
    run.MaxItems = 6;
    run.CurrentFolderKey = "ROOT";
    doc.clipList = {"1 a", "1 b"};
    jx::FLImport(doc, run, host, 1, false);
    EXPECT_EQ(host.calls, Lines{"MaxReached"});
    EXPECT_EQ(doc.items.count(), 5);
}

// The file contents here are ones an export never writes. Each case must leave the 9 folders and 5
// items untouched.
TEST_F(ClipCommands, ImportOfAFileNoExportCanBe) {
    host.path = (dir / "big.jte").string();
    run.CurrentFolderKey = "ROOT\\WORK";
    std::string folders;
    for (int i = 0; i <= jx::kMaxFolders; ++i)
        folders += "002F" + std::to_string(i) + "\r\n";
    struct Case {
        const char* what;
        std::string content;
        Lines calls;
    };
    // kMaxFolders + 1 new folders exceed the limit even before the 9 existing ones are counted.
    // The item line is kMaxItemLength + 2 characters long. Only the folder case reports
    // MaxReached; the long line is refused silently.
    const Case cases[] = {
        {"too many folders", folders + "1 never read\r\n", {"PreSave 3", "MaxReached"}},
        {"item too long", "1 " + std::string(jx::kMaxItemLength, 'x') + "\r\n", {"PreSave 3"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(jx::writeWholeFile(host.path, c.content));
        host.calls.clear();
        jx::FLImport(doc, run, host, 0, false);
        EXPECT_EQ(host.calls, c.calls) << c.what;
        EXPECT_EQ(doc.tree.count(), 9) << c.what;
        EXPECT_EQ(doc.items.count(), 5) << c.what;
    }
}

// An import is offered whatever the dialog lets the user pick: a pipe, a link to an endless
// device or a folder is an opening error at once, never a wait or an endless read (each runs
// in a child the clock ends, should that come back).
TEST_F(ClipCommands, ImportOfWhatIsNoFileIsAnOpeningError) {
    // A reader that opens a FIFO with no writer would block, so the pipe checks that the import
    // refuses it rather than waiting.
    ASSERT_EQ(::mkfifo((dir / "pipe.jte").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.jte");
    std::filesystem::create_directory(dir / "folder.jte");
    run.CurrentFolderKey = "ROOT\\WORK";
    for (const char* name : {"pipe.jte", "zero.jte", "folder.jte"}) {
        host.path = (dir / name).string();
        // The child's exit code is 0 on the expected result and 1 on a wrong one. A negative value
        // means the child did not come back, as the message below reads it.
        const int refused = jx::test::exitCodeInChild([&] {
            jx::FLImport(doc, run, host, 0, false);
            return host.calls == Lines{"PreSave 3", "ErrSave 0"} && doc.tree.count() == 9 &&
                           doc.items.count() == 5
                       ? 0
                       : 1;
        });
        EXPECT_EQ(refused, 0) << name << (refused < 0 ? ": did not come back" : ": wrong result");
    }
}

// Exports may come from a password notebook: only their owner reads them, and a failed
// export reports the error and leaves the file it was to replace as it was.
TEST_F(ClipCommands, ExportsArePrivateAndAFailedOneKeepsTheOldFile) {
    // Both files start out as 0644 so the test can see the export tighten them to 0600.
    host.path = (dir / "out.jte").string();
    const std::string text = (dir / "notes.txt").string();
    for (const std::string& path : {host.path, text}) {
        std::ofstream(path) << "older";
        std::filesystem::permissions(path, std::filesystem::perms(0644));
    }
    run.CurrentFolderKey = "ROOT\\PROJECTS";
    jx::FLExport(doc, run, host, 0);
    ASSERT_TRUE(jx::writeTextExport(text, "notes"));
    for (const std::string& path : {host.path, text})
        EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0600))
            << path;

    const std::string exported = fileText(host.path);
    // A 4096-character item makes the next export larger than the 16 spare bytes allowed by the
    // size cap below.
    doc.items.append("ROOT\\PROJECTS " + std::string(4096, 'x'));
    host.calls.clear();
    {
        // The cap applies only inside this block, so the file reads after it are not limited.
        const jx::test::FileSizeLimit full(exported.size() + 16);
        jx::FLExport(doc, run, host, 0);
        EXPECT_FALSE(jx::writeTextExport(text, std::string(4096, 'y')));
    }
    EXPECT_EQ(host.calls, (Lines{"PreSave 4", "ErrSave 1"}));
    EXPECT_EQ(fileText(host.path), exported);
    // The old content survives the failed write, including the CR LF that writeTextExport appends.
    EXPECT_EQ(fileText(text), "notes\r\n");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++entries;
    // Counting the folder's entries checks that no temporary file is left beside the two exports.
    EXPECT_EQ(entries, 2u); // the two exports, and nothing half-written beside them
}

// ROOT\PROJECTSX shares the prefix of ROOT\PROJECTS, so it checks that collecting matches whole
// key segments and leaves the sibling item out.
TEST_F(ClipCommands, CollectFolder) {
    doc.tree.add("ROOT", "ROOT\\PROJECTSX", "ProjectsX", 2);
    doc.items.append("ROOT\\PROJECTSX sibling");
    // Plan and Notes are appended to the six items already there, making 8.
    EXPECT_EQ(jx::collectFolder(doc, "ROOT\\PROJECTS", 65535), jx::CollectResult::Added);
    EXPECT_EQ(doc.items.count(), 8);
    EXPECT_EQ(doc.items.at(7), "COLLECT Plan");
    EXPECT_EQ(doc.items.at(8), "COLLECT Notes|and more");
    // COLLECT holds 2 items, so collecting it appends copies of both: 10.
    EXPECT_EQ(jx::collectFolder(doc, "COLLECT", 65535), jx::CollectResult::Added);
    EXPECT_EQ(doc.items.count(), 10); // collecting COLLECT doubles it
    // With 10 items, adding 2 would make 12: a limit of 11 refuses, and 12 allows it.
    EXPECT_EQ(jx::collectFolder(doc, "ROOT\\PROJECTS", 11), jx::CollectResult::MaxReached);
    EXPECT_EQ(jx::collectFolder(doc, "ROOT\\PROJECTS", 12), jx::CollectResult::Added);
    doc.items.append("ROOT\\WORK " + std::string(65530, 'x'));
    EXPECT_EQ(jx::collectFolder(doc, "ROOT\\WORK", 65535), jx::CollectResult::TooLong);
    // An empty folder key gives NoFolder.
    EXPECT_EQ(jx::collectFolder(doc, "", 65535), jx::CollectResult::NoFolder);
}

// writeTextExport ends the text with exactly one CR LF, so even an empty text writes "\r\n".
TEST_F(ClipCommands, TextExportLines) {
    const auto path = (dir / "notes.txt").string();
    ASSERT_TRUE(jx::writeTextExport(path, "one\r\ntwo"));
    EXPECT_EQ(fileText(path), "one\r\ntwo\r\n");
    ASSERT_TRUE(jx::writeTextExport(path, ""));
    EXPECT_EQ(fileText(path), "\r\n");
}

} // namespace
