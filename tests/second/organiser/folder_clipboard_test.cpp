#include "second/organiser/model/organiser_model.h"
#include "tests/second/organiser/organiser_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace jx {
namespace {

class FolderClipboardTest : public OrganiserTest {
protected:
    // K holds C, which holds G; the sibling KB only begins like K. L is made after KB, so
    // K's subtree is not one run of the folder arrays.
    void SetUp() override {
        OrganiserTest::SetUp();
        make("Jotterix", "K");
        make("Jotterix\\K", "C");
        make("Jotterix\\K\\C", "G");
        make("Jotterix", "KB");
        make("Jotterix\\KB", "Other");
        make("Jotterix\\K", "L");
        make("Jotterix", "B");
        item("Jotterix\\K", "top", "1");
        item("Jotterix\\KB", "sibling", "2");
        item("Jotterix\\K\\C\\G", "deep", "3");
        item("Jotterix\\KB\\Other", "sibling deep", "4");
    }
    Keys clip() const {
        Keys out;
        for (int j = 0; j < m.FolderClipCount(); ++j)
            out.push_back(m.FolderClip(j));
        return out;
    }
    Keys subtree(std::string_view top) const {
        Keys out;
        for (const std::string& k : keys())
            if (inSubtree(k, top)) out.push_back(k);
        return out;
    }
    bool paste(std::string_view targetKey, std::string& used) {
        return m.pasteFolder(folder(targetKey), used);
    }
    const Keys kClip{"K", "\\C", "\\C\\G", "\\L"};
};

TEST_F(FolderClipboardTest, CopyRecordsTheSubtreeOnlyAndChangesNothing) {
    const Keys before = keys();
    ASSERT_TRUE(m.copyFolder(folder("Jotterix\\K")));
    EXPECT_EQ(clip(), kClip); // KB and its child are no part of K
    EXPECT_FALSE(m.FolderClipCut());
    EXPECT_EQ(keys(), before);

    // A later copy replaces the earlier one; the roots are never copied.
    ASSERT_TRUE(m.copyFolder(folder("Jotterix\\K\\C")));
    EXPECT_EQ(clip(), (Keys{"C", "\\G"}));
    EXPECT_FALSE(m.copyFolder(1));
    EXPECT_FALSE(m.copyFolder(2));
    EXPECT_FALSE(m.copyFolder(99));
    EXPECT_EQ(clip(), (Keys{"C", "\\G"}));
}

TEST_F(FolderClipboardTest, PasteOfACopyTable) {
    m.deleteFolder(make("Jotterix", "T"));
    ASSERT_TRUE(m.copyFolder(folder("Jotterix\\K")));
    struct Case {
        const char* label;
        const char* target;
        const char* used; // "" when refused
    } cases[] = {
        {"under a folder", "Jotterix\\B", "Jotterix\\B\\K"},
        {"again: numbered", "Jotterix\\B", "Jotterix\\B\\K (2)"},
        {"onto the root, by its own key", "Jotterix", "Jotterix\\K (2)"},
        {"into its own subtree", "Jotterix\\K\\C", "Jotterix\\K\\C\\K"},
        {"onto the Trash root", "Trash", ""},
        {"inside the Trash", "Trash\\T", ""},
    };
    for (const Case& c : cases) {
        const Keys before = keys();
        const int items = m.ItemCount();
        std::string used = "unchanged";
        EXPECT_EQ(paste(c.target, used), *c.used != '\0') << c.label;
        tree.expectInStep(m);
        if (*c.used == '\0') {
            EXPECT_EQ(keys(), before) << c.label;
            EXPECT_EQ(used, "unchanged") << c.label;
            continue;
        }
        EXPECT_EQ(used, c.used) << c.label;
        EXPECT_EQ(subtree(used), (Keys{used, used + "\\C", used + "\\C\\G", used + "\\L"}))
            << c.label;
        EXPECT_EQ(itemsIn(used), (Keys{"top=1"})) << c.label;
        EXPECT_EQ(itemsIn(used + "\\C\\G"), (Keys{"deep=3"})) << c.label;
        EXPECT_EQ(m.ItemCount(), items + 2) << c.label; // KB's items stay out
    }
    // The copy stays for further pastes, and the source is untouched.
    EXPECT_EQ(clip(), kClip);
    EXPECT_EQ(itemsIn("Jotterix\\K"), (Keys{"top=1"}));
    EXPECT_EQ(itemsIn("Jotterix\\K\\C\\G"), (Keys{"deep=3"}));
}

TEST_F(FolderClipboardTest, PasteOfACopyTakesTheItemsAsTheyWereAtCopy) {
    ASSERT_TRUE(m.copyFolder(folder("Jotterix\\K")));
    m.setItemText(m.itemsOf("Jotterix\\K")[0], "edited later");
    std::string used;
    ASSERT_TRUE(paste("Jotterix\\B", used));
    EXPECT_EQ(itemsIn(used), (Keys{"top=1"}));
}

TEST_F(FolderClipboardTest, CutHoldsFoldersAndItemsUntilThePaste) {
    const int items = m.ItemCount();
    ASSERT_TRUE(m.cutFolder(folder("Jotterix\\K")));
    EXPECT_EQ(clip(), kClip);
    EXPECT_TRUE(m.FolderClipCut());
    EXPECT_EQ(keys(),
              (Keys{"Jotterix", "Trash", "Jotterix\\KB", "Jotterix\\KB\\Other", "Jotterix\\B"}));
    EXPECT_EQ(m.ItemCount(), items); // held, not dropped
    EXPECT_EQ(itemsIn("Jotterix\\KB"), (Keys{"sibling=2"}));

    // A new folder under the cut's old key does not take the held items in.
    make("Jotterix", "K");
    EXPECT_EQ(itemsIn("Jotterix\\K"), Keys{});

    std::string used;
    ASSERT_TRUE(paste("Jotterix\\B", used));
    EXPECT_EQ(used, "Jotterix\\B\\K");
    EXPECT_EQ(subtree(used), (Keys{used, used + "\\C", used + "\\C\\G", used + "\\L"}));
    EXPECT_EQ(itemsIn(used), (Keys{"top=1"}));
    EXPECT_EQ(itemsIn(used + "\\C\\G"), (Keys{"deep=3"}));
    EXPECT_EQ(m.ItemCount(), items); // moved, not copied
    EXPECT_EQ(m.ItemName(0), "top"); // each item keeps its place
    EXPECT_EQ(m.FolderClipCount(), 0);
    EXPECT_FALSE(m.FolderClipCut());
    EXPECT_FALSE(paste("Jotterix", used)); // nothing left to paste
    EXPECT_TRUE(m.copyFolder(folder("Jotterix\\B")));
}

TEST_F(FolderClipboardTest, CopyAndCutAreRefusedWhileACutIsHeld) {
    ASSERT_TRUE(m.cutFolder(folder("Jotterix\\K\\C")));
    const Keys before = keys();
    const std::vector<std::pair<const char*, bool>> cases = {
        {"Jotterix\\K", false}, {"Jotterix\\KB", false}, {"Jotterix\\B", false},
        {"Jotterix\\K", true},  {"Jotterix\\B", true},
    };
    for (const auto& [key, cut] : cases) {
        const int i = folder(key);
        EXPECT_FALSE(cut ? m.cutFolder(i) : m.copyFolder(i)) << key << (cut ? " cut" : " copy");
        EXPECT_EQ(keys(), before) << key;
        EXPECT_EQ(clip(), (Keys{"C", "\\G"})) << key;
        EXPECT_TRUE(m.FolderClipCut());
    }
    std::string used;
    ASSERT_TRUE(paste("Jotterix", used));
    EXPECT_EQ(itemsIn("Jotterix\\C\\G"), (Keys{"deep=3"}));
}

TEST_F(FolderClipboardTest, ACutFromTheTrashOutlivesEmptyTrash) {
    m.deleteFolder(folder("Jotterix\\K"));
    ASSERT_TRUE(m.cutFolder(folder("Trash\\K")));
    const int items = m.ItemCount();
    EXPECT_FALSE(m.emptyTrash()); // the held items are no longer in the Trash
    EXPECT_EQ(m.ItemCount(), items);
    EXPECT_EQ(keys(),
              (Keys{"Jotterix", "Trash", "Jotterix\\KB", "Jotterix\\KB\\Other", "Jotterix\\B"}));
    std::string used;
    // Not back into the Trash: the paste goes into the notebook only.
    EXPECT_FALSE(paste("Trash", used));
    ASSERT_TRUE(paste("Jotterix", used));
    EXPECT_EQ(used, "Jotterix\\K");
    EXPECT_EQ(itemsIn("Jotterix\\K"), (Keys{"top=1"}));
    EXPECT_EQ(itemsIn("Jotterix\\K\\C\\G"), (Keys{"deep=3"}));
}

TEST_F(FolderClipboardTest, ForeignSnapshotsMustFormATree) {
    using Snapshot = OrganiserModel::FolderSnapshot;
    struct Case {
        const char* label;
        Snapshot snapshot;
        bool taken;
    } cases[] = {
        {"well formed", {{"N", "\\a", "\\a\\b"}, {{"\\a\\b", "n", "t"}}}, true},
        {"no entries", {{}, {}}, false},
        {"empty top name", {{""}, {}}, false},
        {"top name with a level", {{"N\\x"}, {}}, false},
        {"entry not below the top", {{"N", "a"}, {}}, false},
        {"entry below no earlier entry", {{"N", "\\a\\b", "\\a"}, {}}, false},
        {"entry twice", {{"N", "\\a", "\\a"}, {}}, false},
        {"empty name", {{"N", "\\"}, {}}, false},
        {"item in no entry", {{"N", "\\a"}, {{"\\b", "n", "t"}}}, false},
    };
    for (const Case& c : cases) {
        const Keys before = keys();
        std::string used;
        EXPECT_EQ(m.insertSnapshot(folder("Jotterix\\B"), c.snapshot, used), c.taken) << c.label;
        if (!c.taken) {
            EXPECT_EQ(keys(), before) << c.label;
        }
    }
    EXPECT_EQ(itemsIn("Jotterix\\B\\N\\a\\b"), (Keys{"n=t"}));
}

// Grows the notebook to total folders in few steps: X is doubled by copying it into itself
// (its parts X\Y, X\Y (2), ... hold 1, 2, 4 ... folders), then parts fill the rest.
void growFolders(OrganiserModel& m, int total) {
    ASSERT_TRUE(m.renameFolder(m.addFolder(1), "X"));
    int size = 1, rounds = 0;
    while (m.FolderCount() + size <= total) {
        std::string copy = "Jotterix\\Y";
        ASSERT_TRUE(m.TransferFolder("Jotterix\\X", copy, TransferCopy));
        std::string into = "Jotterix\\X\\Y";
        ASSERT_TRUE(m.TransferFolder(copy, into, TransferMove));
        size *= 2;
        ++rounds;
    }
    for (int k = rounds; k >= 1; --k) {
        if (m.FolderCount() + (1 << (k - 1)) > total) continue;
        const std::string part =
            k == 1 ? "Jotterix\\X\\Y" : "Jotterix\\X\\Y (" + std::to_string(k) + ")";
        std::string d = "Jotterix\\F";
        ASSERT_TRUE(m.TransferFolder(part, d, TransferCopy)) << part;
    }
    ASSERT_EQ(m.FolderCount(), total);
}

TEST(FolderClipboardLimits, PastesStopAtTheFolderLimit) {
    OrganiserModel m;
    growFolders(m, MaxFolders2 - 5);
    const int a = m.addFolder(1);
    m.addFolder(m.addFolder(a)); // A, A\S, A\S\T: the limit is two away
    const std::string s = m.nodeKey(a) + "\\New Folder";
    const std::string t = s + "\\New Folder";
    m.addItem(t);

    // Three would pass the limit: refused whole; two reach it exactly.
    ASSERT_TRUE(m.copyFolder(a));
    std::string used;
    EXPECT_FALSE(m.pasteFolder(1, used));
    EXPECT_EQ(m.FolderCount(), MaxFolders2 - 2);
    EXPECT_EQ(m.ItemCount(), 1);
    ASSERT_TRUE(m.copyFolder(m.findFolder(s)));
    EXPECT_TRUE(m.pasteFolder(1, used));
    EXPECT_EQ(m.FolderCount(), MaxFolders2);
    EXPECT_EQ(m.ItemCount(), 2);

    // A cut whose place was taken meanwhile waits, items and all, until there is room.
    ASSERT_TRUE(m.cutFolder(m.findFolder(t)));
    const int filler = m.addFolder(1);
    ASSERT_NE(filler, 0);
    EXPECT_FALSE(m.pasteFolder(1, used));
    EXPECT_TRUE(m.FolderClipCut());
    m.deleteFolder(filler);
    m.deleteFolder(m.FolderCount()); // now inside the Trash: gone for good
    ASSERT_EQ(m.FolderCount(), MaxFolders2 - 1);
    ASSERT_TRUE(m.pasteFolder(1, used));
    EXPECT_EQ(m.itemsOf(used).size(), 1u);
}

TEST(FolderClipboardLimits, ACopyWhoseItemsWouldPassTheLimitIsRefusedWhole) {
    OrganiserModel m(MaxFolders2, 3);
    const int a = m.addFolder(1);
    m.addItem(m.nodeKey(a));
    m.addItem(m.nodeKey(a));
    ASSERT_TRUE(m.copyFolder(a));
    std::string used;
    EXPECT_FALSE(m.pasteFolder(1, used));
    EXPECT_EQ(m.FolderCount(), 3);
    EXPECT_EQ(m.ItemCount(), 2);
}

} // namespace
} // namespace jx
