/*
 * Tests the pure planning layer behind the clip commands: image characters, clip lines built from
 * folders and items, import and cut plans, and the splitting and reading of export files. The Doc
 * helper keeps folders and items as plain vectors and applies plans itself, so round trips can be
 * checked without a full document. A folder line is '0', two image characters and a caption path.
 * An item line is '1', a key relative to the copied folder's parent, a blank and the text.
 */
#include "classic/core/cliplines.h"
#include "classic/core/textfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using jx::FolderNode;
using jx::ImportPlan;
using Lines = std::vector<std::string>;

// A small document: the six special folders and a few archive folders.
struct Doc {
    // Six special folders followed by three archive folders; the counts in later tests (9 nodes)
    // rely on this list.
    std::vector<FolderNode> nodes = {
        {"ROOT", "Archive", 3},
        {"SCHEDULER", "Scheduler", 4},
        {"JOTTERIX", "Notes", 5},
        {"SEARCH", "Search", 6},
        {"COLLECT", "Collect", 7},
        {"TRASH", "Trash", 8},
        {"ROOT\\WORK", "Work", 2},
        {"ROOT\\PROJECTS", "Projects", 2},
        {"ROOT\\PROJECTS\\OLD_STUFF", "Old Stuff", 2},
    };
    // "ROOT\PROJECTSX sibling" catches any code that matches keys by bare prefix.
    std::vector<std::string> store = {
        "ROOT\\PROJECTS Plan",
        "ROOT\\PROJECTSX sibling",
        "ROOT\\PROJECTS\\OLD_STUFF Notes|and more",
        "ROOT top item",
        "COLLECT kept",
    };

    // Arguments in order: lines, destination key, items-only flag, current folders, current item
    // count, limits ({} takes the defaults).
    ImportPlan import(const Lines& lines, const std::string& dest, bool itemsOnly = false) {
        return jx::planImport(lines, dest, itemsOnly, nodes, store.size(), {});
    }
    // Appends folders in plan order and items at the end of the store, as the paste does.
    void apply(const ImportPlan& plan) {
        ASSERT_EQ(plan.outcome, ImportPlan::Outcome::Ready);
        for (const auto& f : plan.folders)
            nodes.push_back({f.key, f.caption, f.image});
        store.insert(store.end(), plan.items.begin(), plan.items.end());
    }
    // Each position is 1-based and is read against the store as changed by the entries before it.
    void apply(const jx::CutPlan& plan) {
        for (const auto& c : plan.items) {
            if (c.remove)
                store.erase(store.begin() + static_cast<long>(c.position - 1));
            else
                store[c.position - 1] = c.newText;
        }
        for (const auto& key : plan.removeFolders)
            std::erase_if(nodes, [&](const FolderNode& n) { return n.key == key; });
    }
    const FolderNode* node(const std::string& key) const {
        for (const auto& n : nodes)
            if (n.key == key) return &n;
        return nullptr;
    }
};

// Each character is '0' plus a 4-bit digit, high digit first. For example, 32 becomes '2','0', and
// 12 becomes '0','<' because '<' is '0' + 12. The loop checks that every sample decodes back to
// itself.
TEST(ClipLines, ImageCharacters) {
    EXPECT_EQ(jx::imageChars(12), "0<");
    EXPECT_EQ(jx::imageChars(32), "20");
    EXPECT_EQ(jx::imageChars(2), "02");
    for (int n : {0, 1, 12, 15, 16, 32, 101})
        EXPECT_EQ(jx::imageFromChars(jx::imageChars(n)[0], jx::imageChars(n)[1]), n);
}

// Captions and keys are taken relative to the parent of the copied folder. The sibling item of
// ROOT\PROJECTSX is left out.
TEST(ClipLines, CopyingASubfolder) {
    Doc doc;
    const auto lines = jx::folderClipLines(doc.nodes, doc.store, "ROOT\\PROJECTS");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (Lines{"002Projects", "002Projects\\Old Stuff", "1PROJECTS Plan",
                             "1PROJECTS\\OLD_STUFF Notes|and more"}));
}

// A top-level copy starts with "003Root" rather than the caption "Archive". Its subfolder lines
// start with "ROOT", and its items keep their full keys.
TEST(ClipLines, CopyingATopLevelFolder) {
    Doc doc;
    const auto lines = jx::folderClipLines(doc.nodes, doc.store, "ROOT");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (Lines{"003Root", "002ROOT\\Work", "002ROOT\\Projects",
                             "002ROOT\\Projects\\Old Stuff", "1ROOT\\PROJECTS Plan",
                             "1ROOT\\PROJECTSX sibling",
                             "1ROOT\\PROJECTS\\OLD_STUFF Notes|and more", "1ROOT top item"}));
    // An empty top-level folder cannot be copied; one with items can.
    EXPECT_FALSE(jx::folderClipLines(doc.nodes, doc.store, "SEARCH"));
    EXPECT_EQ(*jx::folderClipLines(doc.nodes, doc.store, "COLLECT"),
              (Lines{"007Collect", "1COLLECT kept"}));
    // An unknown key also yields no lines.
    EXPECT_FALSE(jx::folderClipLines(doc.nodes, doc.store, "ROOT\\NOWHERE"));
}

// Row 9 lies beyond the store and is skipped. Order follows the rows, and the text after the first
// blank is kept whole ("a b").
TEST(ClipLines, SelectedItems) {
    const std::vector<std::string> store = {"ROOT Milk", "ROOT Bread", "ROOT\\X a b"};
    const std::vector<std::size_t> rows = {2, 9, 1, 3};
    EXPECT_EQ(jx::itemClipLines(store, rows), (Lines{"1 Bread", "1 Milk", "1 a b"}));
}

// New keys come from the captions: "Old Stuff" becomes OLD_STUFF under the destination ROOT\WORK.
// The image (2) is carried over.
TEST(Import, PastingASubfolderIntoAnotherFolder) {
    Doc doc;
    const auto lines = *jx::folderClipLines(doc.nodes, doc.store, "ROOT\\PROJECTS");
    const auto plan = doc.import(lines, "ROOT\\WORK");
    ASSERT_EQ(plan.outcome, ImportPlan::Outcome::Ready);
    ASSERT_EQ(plan.folders.size(), 2u);
    EXPECT_EQ(plan.folders[0].key, "ROOT\\WORK\\PROJECTS");
    EXPECT_EQ(plan.folders[0].parentKey, "ROOT\\WORK");
    EXPECT_EQ(plan.folders[0].caption, "Projects");
    EXPECT_EQ(plan.folders[1].key, "ROOT\\WORK\\PROJECTS\\OLD_STUFF");
    EXPECT_EQ(plan.folders[1].parentKey, "ROOT\\WORK\\PROJECTS");
    EXPECT_EQ(plan.folders[1].caption, "Old Stuff");
    EXPECT_EQ(plan.folders[1].image, 2);
    EXPECT_EQ(plan.items, (Lines{"ROOT\\WORK\\PROJECTS Plan",
                                 "ROOT\\WORK\\PROJECTS\\OLD_STUFF Notes|and more"}));
}

TEST(Import, RoundTripThroughTheClipListAndAnExportFile) {
    Doc doc;
    const auto original = *jx::folderClipLines(doc.nodes, doc.store, "ROOT\\PROJECTS");
    // Through an export file, into ROOT\WORK.
    const auto path = (std::filesystem::temp_directory_path() / "jx_roundtrip.jte").string();
    // The file form must read back to the same lines, which the re-export below compares line for
    // line.
    ASSERT_TRUE(jx::writeWholeFile(path, jx::clipFileContent(original)));
    const auto content = jx::readFileLimited(path, 1 << 20);
    std::filesystem::remove(path);
    ASSERT_TRUE(content);
    // 13 characters: "002Projects" (11) plus CR LF.
    EXPECT_EQ(content->substr(0, 13), "002Projects\r\n");
    doc.apply(doc.import(jx::splitFileLines(*content), "ROOT\\WORK"));
    // The copy exports exactly as the original did.
    EXPECT_EQ(*jx::folderClipLines(doc.nodes, doc.store, "ROOT\\WORK\\PROJECTS"), original);

    // Cut from the archive: items go to the trash, the subtree leaves the tree.
    const auto cut = *jx::folderClipLines(doc.nodes, doc.store, "ROOT\\WORK");
    // After the paste the store holds seven items, so 0-based indexes 5 and 6 are the two pasted
    // items, now trashed in place.
    doc.apply(jx::planFolderCut(doc.nodes, doc.store, "ROOT\\WORK", false));
    EXPECT_EQ(doc.node("ROOT\\WORK"), nullptr);
    EXPECT_EQ(doc.node("ROOT\\WORK\\PROJECTS\\OLD_STUFF"), nullptr);
    EXPECT_EQ(doc.store[5], "TRASH Plan");
    EXPECT_EQ(doc.store[6], "TRASH Notes|and more");
    // Pasting the clip list into the archive re-creates the subtree.
    doc.apply(doc.import(cut, "ROOT"));
    ASSERT_NE(doc.node("ROOT\\WORK\\PROJECTS\\OLD_STUFF"), nullptr);
    EXPECT_EQ(doc.node("ROOT\\WORK\\PROJECTS\\OLD_STUFF")->caption, "Old Stuff");
    EXPECT_EQ(*jx::folderClipLines(doc.nodes, doc.store, "ROOT\\WORK"), cut);
}

// The top-level folder comes back as a ROOT segment with caption "Root", and items gain the full
// destination path.
TEST(Import, TopLevelCopyCreatesRootCaptionedFolder) {
    Doc doc;
    const auto lines = *jx::folderClipLines(doc.nodes, doc.store, "ROOT");
    const auto plan = doc.import(lines, "ROOT\\WORK");
    ASSERT_EQ(plan.outcome, ImportPlan::Outcome::Ready);
    EXPECT_EQ(plan.folders[0].key, "ROOT\\WORK\\ROOT");
    EXPECT_EQ(plan.folders[0].caption, "Root");
    EXPECT_EQ(plan.items[0], "ROOT\\WORK\\ROOT\\PROJECTS Plan");
}

TEST(Import, ItemsIntoTheCollectFolder) {
    Doc doc;
    const Lines lines = {"1 Milk", "1 Bread"};
    // COLLECT takes items only. An archive path allows folders too. SCHEDULER, and TRASH with the
    // flag set, refuse any paste (nullopt).
    EXPECT_EQ(jx::importItemsOnly("COLLECT", false), std::optional<bool>(true));
    EXPECT_EQ(jx::importItemsOnly("root\\x", false), std::optional<bool>(false));
    EXPECT_EQ(jx::importItemsOnly("SCHEDULER", false), std::nullopt);
    EXPECT_EQ(jx::importItemsOnly("TRASH", true), std::nullopt);
    const auto plan = doc.import(lines, "COLLECT", true);
    ASSERT_EQ(plan.outcome, ImportPlan::Outcome::Ready);
    EXPECT_EQ(plan.items, (Lines{"COLLECT Milk", "COLLECT Bread"}));
}

TEST(Import, BadLinesChangeNothing) {
    struct Case {
        const char* why;
        Lines lines;
        bool itemsOnly;
    };
    // 250 characters make a key too long once joined to the destination.
    const std::string longName(250, 'n');
    const Case cases[] = {
        {"folder line where only items go", {"1 a", "002New"}, true},
        {"folder exists", {"002Projects"}, false},
        {"same folder twice", {"002New", "002new"}, false},
        {"parent missing", {"002Nowhere\\Child"}, false},
        {"empty path", {"002"}, false},
        {"empty segment", {"002A\\\\B"}, false},
        {"trailing separator", {"002A\\"}, false},
        {"short folder line", {"00"}, false},
        {"negative picture", {"0/2Neg"}, false},
        {"item line without blank", {"1NOBLANK"}, false},
        {"bare item line", {"1"}, false},
        {"item key with empty segment", {"1\\ body"}, false},
        {"key too long", {"002" + longName}, false},
        {"item text too long", {"1 " + std::string(65535, 'x')}, false},
        {"nothing to import", {"x", "", "2abc"}, false},
        {"folders only where items only", {}, true},
    };
    // Each case uses a fresh Doc, so no case sees folders planned by another.
    for (const auto& c : cases) {
        Doc doc;
        const auto plan = doc.import(c.lines, "ROOT", c.itemsOnly);
        EXPECT_EQ(plan.outcome, ImportPlan::Outcome::Refused) << c.why;
    }
    // A bad line after good ones still refuses the whole import.
    Doc doc;
    // Planning is all or nothing: one broken line refuses the lines before it too.
    const auto plan = doc.import({"002Fine", "1 ok", "1BROKEN"}, "ROOT");
    EXPECT_EQ(plan.outcome, ImportPlan::Outcome::Refused);
}

TEST(Import, OtherLinesSkippedAndPicturesDefaulted) {
    Doc doc;
    const auto plan = jx::planImport(Lines{"# note", "000Zero", "0??Big", "", "1 x"}, "ROOT", false,
                                     doc.nodes, doc.store.size(), {1024, 65535, 101, 4});
    ASSERT_EQ(plan.outcome, ImportPlan::Outcome::Ready);
    EXPECT_EQ(plan.folders[0].image, 5);
    EXPECT_EQ(plan.folders[1].image, 5); // 255 lies beyond the image list
    EXPECT_EQ(plan.clipLineCount, 3u);
    EXPECT_EQ(plan.lineCount, 5u);
}

// 65533 + 2 = 65535 items is accepted, while 65534 + 2 is MaxReached. Likewise 1016 folders on top
// of 9 makes 1025, over 1024, and one fewer fits exactly.
TEST(Import, LimitsShowMaximumReached) {
    Doc doc;
    const Lines two = {"1 a", "1 b"};
    EXPECT_EQ(jx::planImport(two, "ROOT", false, doc.nodes, 65534, {}).outcome,
              ImportPlan::Outcome::MaxReached);
    EXPECT_EQ(jx::planImport(two, "ROOT", false, doc.nodes, 65533, {}).outcome,
              ImportPlan::Outcome::Ready);
    Lines folders;
    for (int i = 0; i < 1024 - 9 + 1; ++i)
        folders.push_back("002F" + std::to_string(i));
    const auto plan = doc.import(folders, "ROOT");
    EXPECT_EQ(plan.outcome, ImportPlan::Outcome::MaxReached);
    // A plan that reaches a limit carries no folders to apply.
    EXPECT_TRUE(plan.folders.empty());
    folders.pop_back();
    EXPECT_EQ(doc.import(folders, "ROOT").outcome, ImportPlan::Outcome::Ready);
}

// 512 lines report no progress. 514 lines (513 clip lines and one junk line) report exactly once,
// with 49.
TEST(Import, ProgressOnlyAboveFiveHundredTwelveLines) {
    Doc doc;
    std::vector<int> seen;
    Lines lines(512, "1 x");
    jx::planImport(lines, "ROOT", false, doc.nodes, 0, {}, [&](int p) { seen.push_back(p); });
    EXPECT_TRUE(seen.empty());
    lines.push_back("1 y");
    lines.push_back("junk");
    jx::planImport(lines, "ROOT", false, doc.nodes, 0, {}, [&](int p) { seen.push_back(p); });
    EXPECT_EQ(seen, std::vector<int>{49});
    EXPECT_EQ(jx::importProgress(513, 513, 514), 99);
}

// Cutting TRASH deletes its items outright, and the top-level folder itself stays in the tree.
TEST(Cut, TrashRules) {
    Doc doc;
    doc.store = {"TRASH a", "ROOT b", "TRASH c"};
    auto plan = jx::planFolderCut(doc.nodes, doc.store, "TRASH", false);
    doc.apply(plan);
    EXPECT_EQ(doc.store, Lines{"ROOT b"});
    EXPECT_EQ(doc.nodes.size(), 9u); // a top-level folder stays

    Doc keep;
    keep.store = {"TRASH a"};
    // With the flag set, the plan for TRASH changes no items.
    EXPECT_TRUE(jx::planFolderCut(keep.nodes, keep.store, "TRASH", true).items.empty());
}

// CR LF, a lone LF and a lone CR each end a line. A final break adds no empty line, empty input
// gives no lines, and clipFileContent ends every line with CR LF.
TEST(FileLines, SplitAndJoin) {
    EXPECT_EQ(jx::splitFileLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(jx::splitFileLines("a\r\n\r\n"), (Lines{"a", ""}));
    EXPECT_EQ(jx::splitFileLines("a\r\rb\n\nc\r"), (Lines{"a", "", "b", "", "c"}));
    EXPECT_EQ(jx::splitFileLines(""), Lines{});
    EXPECT_EQ(jx::clipFileContent(Lines{"1 a", "1 b"}), "1 a\r\n1 b\r\n");
}

// readExportLines keeps only folder and item lines. It stops one line past the folder or item
// limit, so the import can still report MaxReached, and a missing file gives no result.
TEST(FileLines, ExportFilesAreReadOnlyAsFarAsAnImportCanTakeThem) {
    const auto path = (std::filesystem::temp_directory_path() / "jx_readexport.jte").string();
    auto repeat = [](const std::string& line, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += line;
        return out;
    };
    // This line is exactly kMaxItemLength characters long, the longest that is read whole.
    const std::string longest = "1 " + std::string(jx::kMaxItemLength - 2, 'x');
    const std::string tooLong = "1 " + std::string(jx::kMaxItemLength + 5000, 'y') + "\r\n";
    struct Case {
        const char* what;
        std::string content;
        std::size_t lines;    // folder and item lines read
        std::string lastLine; // the last of them
    };
    const Case cases[] = {
        {"other lines dropped", "x junk\r\n\r\n1 a\n002F\r1 b", 3, "1 b"},
        // A CR LF pair cut by the read size is one line break.
        {"line break across pieces", longest + "\r\n1 b\r\n", 2, "1 b"},
        {"longest item line", longest + "\r\n", 1, longest},
        {"one folder line too many", repeat("002F\r\n", jx::kMaxFolders + 500), 1025, "002F"},
        {"one item line too many", repeat("1 a\r\n", jx::kMaxItems + 500), 65536, "1 a"},
        {"overlong line ends it", "1 a\r\n" + tooLong + "1 b\r\n", 2,
         "1 " + std::string(jx::kMaxItemLength - 1, 'y')},
        {"overlong other line dropped", "x" + tooLong + "1 b", 1, "1 b"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(jx::writeWholeFile(path, c.content));
        const auto lines = jx::readExportLines(path);
        ASSERT_TRUE(lines) << c.what;
        EXPECT_EQ(lines->size(), c.lines) << c.what;
        ASSERT_FALSE(lines->empty()) << c.what;
        EXPECT_EQ(lines->back(), c.lastLine) << c.what;
    }
    std::filesystem::remove(path);
    // Once the file is removed, reading gives no result rather than an empty list.
    EXPECT_FALSE(jx::readExportLines(path));
}

} // namespace
