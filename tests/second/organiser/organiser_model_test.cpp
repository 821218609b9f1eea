/*
 * Checks OrganiserModel through the OrganiserTest fixture: folder keys and kinds, default and
 * clashing names, renaming, deleting into and inside the Trash, emptying it, folder transfers,
 * drop decisions, items, the item clipboard and the folder and item limits. Some table tests run
 * their cases in order on shared state, so a case may depend on the ones before it. Every fixture
 * test ends with the mirror check in TearDown, and the transfer table also checks after each case.
 * The limit tests build bare models, and growItems doubles the item count to reach a limit in a
 * few steps.
 */
#include "second/organiser/model/organiser_model.h"
#include "tests/second/organiser/organiser_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace jx {
namespace {

TEST_F(OrganiserTest, StartsWithTheTwoRoots) {
    EXPECT_EQ(keys(), (Keys{"Jotterix", "Trash"}));
    EXPECT_EQ(m.folderKind(1), FolderKind::NotebookRoot);
    EXPECT_EQ(m.folderKind(2), FolderKind::TrashRoot);
    EXPECT_FALSE(m.FolderExists("Jotterix")); // a root's own key never counts
    EXPECT_EQ(m.ItemCount(), 0);
    EXPECT_EQ(m.ClipCount(), 0);
}

TEST_F(OrganiserTest, KeysAndKindsFollowThePath) {
    const int a = make("Jotterix", "A");
    const int b = make("Jotterix\\A", "b c");
    // Deleting an ordinary folder moves it under Trash, so its key turns into Trash\T and its kind
    // into InTrash.
    m.deleteFolder(make("Jotterix", "T"));
    const int t = folder("Trash\\T");
    struct Case {
        int index;
        const char* key;
        FolderKind kind;
    } cases[] = {
        {1, "Jotterix", FolderKind::NotebookRoot},
        {2, "Trash", FolderKind::TrashRoot},
        {a, "Jotterix\\A", FolderKind::Ordinary},
        {b, "Jotterix\\A\\b c", FolderKind::Ordinary}, // blanks stay in this key scheme
        {t, "Trash\\T", FolderKind::InTrash},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.nodeKey(c.index), c.key);
        EXPECT_EQ(m.folderKind(c.index), c.kind) << c.key;
        EXPECT_EQ(m.findFolder(c.key), c.index);
    }
}

TEST_F(OrganiserTest, AddTakesTheFirstFreeNewFolderName) {
    for (int n = 0; n < 3; ++n)
        m.addFolder(1);
    EXPECT_EQ(keys(), (Keys{"Jotterix", "Trash", "Jotterix\\New Folder", "Jotterix\\New Folder (2)",
                            "Jotterix\\New Folder (3)"}));
    // The deleted folder moves to the Trash, which frees its name under Jotterix.
    ASSERT_TRUE(m.deleteFolder(folder("Jotterix\\New Folder (2)")));
    const int again = m.addFolder(1);
    // The first free number is taken again, not (4) after the highest one used so far.
    EXPECT_EQ(m.nodeKey(again), "Jotterix\\New Folder (2)");
    EXPECT_EQ(again, m.FolderCount()); // appended, so last child of its parent

    // A child renamed away frees the plain name again.
    const int a = make("Jotterix", "A");
    ASSERT_TRUE(m.renameFolder(m.addFolder(a), "Other"));
    EXPECT_EQ(m.nodeKey(m.addFolder(a)), "Jotterix\\A\\New Folder");
}

TEST_F(OrganiserTest, AddIsRefusedInTheTrash) {
    m.deleteFolder(make("Jotterix", "A"));
    // Refused with 0 for the Trash root, a folder inside the Trash and an index past the last
    // folder; the count stays at the two roots plus Trash\A.
    EXPECT_EQ(m.addFolder(2), 0);
    EXPECT_EQ(m.addFolder(folder("Trash\\A")), 0);
    EXPECT_EQ(m.addFolder(99), 0);
    EXPECT_EQ(m.FolderCount(), 3);
}

TEST_F(OrganiserTest, RenameRules) {
    const int a = make("Jotterix", "A");
    make("Jotterix", "B");
    struct Case {
        const char* name;
        bool renamed;
    } cases[] = {
        {"B", false},    // a sibling's name
        {"A", false},    // its own name
        {"", false},     // empty: no key
        {"x\\y", false}, // would split the key
        {"a", true},     // keys compare exactly: only the case differs
    };
    for (const Case& c : cases) {
        // Looked up afresh for each case, since a successful rename moves the folder last and can
        // change its index.
        const int i = m.findFolder("Jotterix\\A") ? m.findFolder("Jotterix\\A") : a;
        EXPECT_EQ(m.renameFolder(i, c.name), c.renamed) << c.name;
    }
    EXPECT_EQ(keys(), (Keys{"Jotterix", "Trash", "Jotterix\\B", "Jotterix\\a"}));
    EXPECT_FALSE(m.renameFolder(1, "X"));
    EXPECT_FALSE(m.renameFolder(2, "X"));
}

TEST_F(OrganiserTest, RenameCarriesTheSubtreeAndItemsAndPutsTheFolderLast) {
    make("Jotterix", "A");
    make("Jotterix\\A", "Sub");
    make("Jotterix", "B");
    item("Jotterix\\A", "i1", "one");
    item("Jotterix\\A\\Sub", "i2", "two");
    item("Jotterix\\B", "i3", "three");
    ASSERT_TRUE(m.renameFolder(folder("Jotterix\\A"), "Z"));
    // Z and its subfolder move together behind B, keeping each parent ahead of its children.
    EXPECT_EQ(keys(),
              (Keys{"Jotterix", "Trash", "Jotterix\\B", "Jotterix\\Z", "Jotterix\\Z\\Sub"}));
    EXPECT_EQ(itemsIn("Jotterix\\Z"), (Keys{"i1=one"}));
    EXPECT_EQ(itemsIn("Jotterix\\Z\\Sub"), (Keys{"i2=two"}));
    EXPECT_EQ(m.ItemName(0), "i1"); // a move keeps each item's place
}

TEST_F(OrganiserTest, DeleteMovesIntoTheTrashWithNumberedClashes) {
    m.deleteFolder(make("Jotterix", "A"));
    const int second = make("Jotterix", "A");
    item("Jotterix\\A", "note", "kept");
    m.deleteFolder(second);
    // The second A clashes with the first one in the Trash and is numbered (2); its item goes
    // along.
    EXPECT_EQ(keys(), (Keys{"Jotterix", "Trash", "Trash\\A", "Trash\\A (2)"}));
    EXPECT_EQ(itemsIn("Trash\\A (2)"), (Keys{"note=kept"}));
    EXPECT_FALSE(m.deleteFolder(1));
    EXPECT_FALSE(m.deleteFolder(2));
}

TEST_F(OrganiserTest, DeleteInsideTheTrashIsForGood) {
    make("Jotterix", "A");
    make("Jotterix\\A", "Sub");
    item("Jotterix\\A\\Sub", "gone", "");
    item("Jotterix", "stays", ""); // not reachable by the menus, but must survive
    m.deleteFolder(folder("Jotterix\\A"));
    ASSERT_EQ(keys(), (Keys{"Jotterix", "Trash", "Trash\\A", "Trash\\A\\Sub"}));
    // Deleting from inside the Trash removes the subtree and its items instead of moving them
    // again.
    EXPECT_TRUE(m.deleteFolder(folder("Trash\\A")));
    EXPECT_EQ(keys(), (Keys{"Jotterix", "Trash"}));
    ASSERT_EQ(m.ItemCount(), 1);
    EXPECT_EQ(m.ItemName(0), "stays");
}

TEST_F(OrganiserTest, EmptyTrashLeavesTheNotebookAlone) {
    make("Jotterix", "Keep");
    item("Jotterix\\Keep", "k", "1");
    make("Jotterix", "A");
    make("Jotterix\\A", "Sub");
    item("Jotterix\\A\\Sub", "s", "2");
    m.deleteFolder(folder("Jotterix\\A"));
    // Added after the trashed item s, so removing s from the middle of the item list must keep k
    // and k2 in order.
    item("Jotterix\\Keep", "k2", "3");
    const int removalsBefore = tree.removals;
    EXPECT_TRUE(m.emptyTrash());
    EXPECT_EQ(keys(), (Keys{"Jotterix", "Trash", "Jotterix\\Keep"}));
    EXPECT_EQ(itemsIn("Jotterix\\Keep"), (Keys{"k=1", "k2=3"}));
    EXPECT_FALSE(m.emptyTrash());
    // Two folders were removed, Trash\A and Trash\A\Sub; removals counts each one, however the
    // model groups the calls.
    EXPECT_EQ(tree.removals - removalsBefore, 2);
}

TEST_F(OrganiserTest, TransferTable) {
    struct Case {
        const char* label;
        const char* source;
        const char* destination;
        int mode;
        bool done;
        const char* used; // the destination key actually taken
    } cases[] = {
        {"onto itself", "Jotterix\\A", "Jotterix\\A", TransferMove, false, ""},
        {"into its subtree", "Jotterix\\A", "Jotterix\\A\\Sub\\A", TransferMove, false, ""},
        {"a root", "Jotterix", "Jotterix\\B\\Jotterix", TransferCopy, false, ""},
        {"to a root level", "Jotterix\\A", "A", TransferMove, false, ""},
        {"unknown source", "Jotterix\\Q", "Jotterix\\B\\Q", TransferMove, false, ""},
        {"prefix is no level", "Jotterix\\A", "Jotterix\\AB\\A", TransferCopy, true,
         "Jotterix\\AB\\A"},
        {"clash numbered", "Jotterix\\AB\\A", "Jotterix\\AB\\A", TransferCopy, false, ""},
        {"copy clashes", "Jotterix\\A", "Jotterix\\AB\\A", TransferCopy, true,
         "Jotterix\\AB\\A (2)"},
        {"move clashes", "Jotterix\\A", "Jotterix\\AB\\A", TransferMove, true,
         "Jotterix\\AB\\A (3)"},
    };
    // Cases run in order on this tree: A with Sub and an item below it, and AB. The prefix case
    // copies A into AB, so the later copy and move of A clash with that copy and take (2) and (3);
    // a copy onto its own key is refused.
    make("Jotterix", "A");
    make("Jotterix\\A", "Sub");
    make("Jotterix", "AB");
    item("Jotterix\\A\\Sub", "deep", "text");
    for (const Case& c : cases) {
        std::string d = c.destination;
        const auto before = keys();
        // TransferFolder takes the destination by reference and rewrites it to the key it actually
        // used, such as the numbered one after a clash.
        EXPECT_EQ(m.TransferFolder(c.source, d, c.mode), c.done) << c.label;
        if (c.done) {
            EXPECT_EQ(d, c.used) << c.label;
        } else {
            EXPECT_EQ(keys(), before) << c.label;
        }
        tree.expectInStep(m);
    }
    // The move took Jotterix\A away, and each copy or move was appended with its subfolder right
    // after it.
    EXPECT_EQ(keys(),
              (Keys{"Jotterix", "Trash", "Jotterix\\AB", "Jotterix\\AB\\A", "Jotterix\\AB\\A\\Sub",
                    "Jotterix\\AB\\A (2)", "Jotterix\\AB\\A (2)\\Sub", "Jotterix\\AB\\A (3)",
                    "Jotterix\\AB\\A (3)\\Sub"}));
    // Two copies and the moved original, each with its own item.
    for (const char* key :
         {"Jotterix\\AB\\A\\Sub", "Jotterix\\AB\\A (2)\\Sub", "Jotterix\\AB\\A (3)\\Sub"})
        EXPECT_EQ(itemsIn(key), (Keys{"deep=text"})) << key;
}

TEST_F(OrganiserTest, CopiesTakeTheStateOfTheirOriginals) {
    const int a = make("Jotterix", "A");
    const int sub = make("Jotterix\\A", "Sub");
    // Stable ids are taken before the copy, since mirror ids stay the same when indices shift.
    const int idA = tree.ids[a], idSub = tree.ids[sub];
    std::string d = "Jotterix\\B";
    make("Jotterix", "B");
    d = "Jotterix\\B\\A";
    ASSERT_TRUE(m.TransferFolder("Jotterix\\A", d, TransferCopy));
    // Each copied node reports the node it copies, so the copy of A and the copy of Sub each point
    // at their own original.
    EXPECT_EQ(tree.copiedFromId[tree.ids[folder("Jotterix\\B\\A")]], idA);
    EXPECT_EQ(tree.copiedFromId[tree.ids[folder("Jotterix\\B\\A\\Sub")]], idSub);
}

TEST_F(OrganiserTest, DropDecisionTable) {
    make("Jotterix", "A");
    make("Jotterix\\A", "Sub");
    make("Jotterix", "B");
    m.deleteFolder(make("Jotterix", "T"));
    const int a = folder("Jotterix\\A"), sub = folder("Jotterix\\A\\Sub"),
              b = folder("Jotterix\\B"), t = folder("Trash\\T");
    // Refused cases: no drag, no target or one past the last folder, the folder itself, its
    // subtree even with a modifier, its own parent, a root as source, and the Trash root or
    // anything in the Trash as target; a folder in the Trash can still be dropped back into the
    // notebook.
    struct Case {
        const char* label;
        int source, target;
        bool active, modifier;
        int mode;
        const char* destination;
    } cases[] = {
        {"move onto a sibling", a, b, true, false, TransferMove, "Jotterix\\B\\A"},
        {"copy with a modifier", a, b, true, true, TransferCopy, "Jotterix\\B\\A"},
        {"no drag under way", a, b, false, false, 0, ""},
        {"no node there", a, 0, true, false, 0, ""},
        {"past the last folder", a, 99, true, false, 0, ""},
        {"onto itself", a, a, true, false, 0, ""},
        {"onto its subfolder", a, sub, true, true, 0, ""},
        {"onto its own parent", a, 1, true, false, 0, ""},
        {"a root dragged", 1, b, true, false, 0, ""},
        {"onto the Trash root", a, 2, true, false, 0, ""},
        {"into the Trash", a, t, true, false, 0, ""},
        {"restored from the Trash", t, 1, true, false, TransferMove, "Jotterix\\T"},
        {"subfolder up to the root", sub, 1, true, false, TransferMove, "Jotterix\\Sub"},
    };
    for (const Case& c : cases) {
        // decideDrop gives mode 0 for a refused drop; otherwise the modifier picks copy over move
        // and the destination is the target's key plus the dragged folder's name, e.g. A onto B
        // gives Jotterix\B\A.
        const DropDecision d = decideDrop(m, c.source, c.target, c.active, c.modifier);
        EXPECT_EQ(d.mode, c.mode) << c.label;
        if (c.mode) {
            EXPECT_EQ(d.destination, c.destination) << c.label;
        }
    }
}

TEST_F(OrganiserTest, ItemNamesAreUniquePerFolderOnAddAndRename) {
    make("Jotterix", "A");
    make("Jotterix", "B");
    // Item indices here: 0 and 1 in A, 2 in B; the rename cases below use them.
    EXPECT_EQ(m.ItemName(m.addItem("Jotterix\\A")), "New Item");
    EXPECT_EQ(m.ItemName(m.addItem("Jotterix\\A")), "New Item (2)");
    EXPECT_EQ(m.ItemName(m.addItem("Jotterix\\B")), "New Item"); // per folder
    struct Case {
        int k;
        const char* name;
        bool renamed;
    } cases[] = {
        {1, "New Item", false},     // another item of the folder
        {1, "New Item (2)", false}, // itself
        {1, "new item", true},      // exact comparison
        {2, "New Item (2)", true},  // free in B
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.renameItem(c.k, c.name), c.renamed) << c.name;
    // A deleted item leaves nothing behind in the next one.
    m.setItemText(0, "old");
    m.deleteItems({0});
    const int k = m.addItem("Jotterix\\A");
    // The plain name is free again after the delete, and the new item does not take over the
    // deleted one's text.
    EXPECT_EQ(m.ItemName(k), "New Item");
    EXPECT_EQ(m.ItemText(k), "");
}

TEST_F(OrganiserTest, DeleteRemovesExactlyTheChosenItems) {
    make("Jotterix", "A");
    for (const char* n : {"a", "b", "c", "d", "e", "f"})
        item("Jotterix\\A", n, n);
    // Indices name positions before any deletion, in any order and with repeats: a, c and e go,
    // each once.
    m.deleteItems({4, 0, 2, 2});
    EXPECT_EQ(itemsIn("Jotterix\\A"), (Keys{"b=b", "d=d", "f=f"}));
}

TEST_F(OrganiserTest, ClipboardCopyPasteAndCut) {
    make("Jotterix", "A");
    make("Jotterix", "B");
    item("Jotterix\\A", "one", "1");
    item("Jotterix\\A", "two", "2");
    item("Jotterix\\A", "three", "3");
    ASSERT_TRUE(m.copyItems({0, 1, 2}));
    EXPECT_TRUE(m.pasteItems("Jotterix\\B"));
    // Each paste appends the whole clipboard in copy order, so two pastes give the three items
    // twice.
    EXPECT_TRUE(m.pasteItems("Jotterix\\B"));
    EXPECT_EQ(itemsIn("Jotterix\\B"),
              (Keys{"one=1", "two=2", "three=3", "one=1", "two=2", "three=3"}));
    // Nothing selected: the clipboard keeps the earlier copy.
    EXPECT_FALSE(m.copyItems({}));
    EXPECT_EQ(m.ClipCount(), 3);
    // The clipboard holds copies: later edits of the source do not reach it.
    m.setItemText(0, "changed");
    EXPECT_EQ(m.ClipText(0), "1");

    // Cut inside the Trash and paste back into the notebook.
    m.deleteFolder(folder("Jotterix\\A"));
    const auto inTrash = m.itemsOf("Trash\\A");
    ASSERT_EQ(inTrash.size(), 3u);
    // A cut is a copy followed by a delete of the same item; inTrash[1] is two, the middle item.
    ASSERT_TRUE(m.copyItems({inTrash[1]}));
    m.deleteItems({inTrash[1]});
    EXPECT_TRUE(m.pasteItems("Jotterix\\B"));
    // The earlier text change to item 0 stayed in the source item, which moved to the Trash with
    // its folder.
    EXPECT_EQ(itemsIn("Trash\\A"), (Keys{"one=changed", "three=3"}));
    EXPECT_EQ(itemsIn("Jotterix\\B").back(), "two=2");
}

// Fills the model by doubling, so the limits are reached in a few steps.
void growItems(OrganiserModel& m, const std::string& key, int count) {
    m.addItem(key);
    while (m.ItemCount() < count) {
        std::vector<int> all;
        // Copies the first items, at most as many as are still missing, so the count never
        // overshoots; e.g. a target of 5 grows 1, 2, 4, 5.
        for (int k = 0; k < std::min(m.ItemCount(), count - m.ItemCount()); ++k)
            all.push_back(k);
        ASSERT_TRUE(m.copyItems(all));
        ASSERT_TRUE(m.pasteItems(key));
    }
}

TEST(OrganiserLimits, ItemsStopAtTheLimit) {
    OrganiserModel m;
    // A bare model without a mirror; key is that of the one folder added under the notebook root.
    const std::string key = m.nodeKey(m.addFolder(1));
    growItems(m, key, MaxItems2 - 1);
    ASSERT_EQ(m.ItemCount(), MaxItems2 - 1);
    ASSERT_TRUE(m.copyItems({0, 1}));
    EXPECT_FALSE(m.pasteItems(key)); // two would pass the limit: none is pasted
    EXPECT_EQ(m.ItemCount(), MaxItems2 - 1);
    // One item still fits and reaches the limit exactly; the next addItem returns -1.
    EXPECT_GE(m.addItem(key), 0);
    EXPECT_EQ(m.addItem(key), -1);
    // A copy of the folder would double the items: refused whole.
    std::string d = "Jotterix\\copy";
    EXPECT_FALSE(m.TransferFolder(key, d, TransferCopy));
    EXPECT_EQ(m.FolderCount(), 3);
    // A move adds nothing in the end and still works.
    d = "Jotterix\\moved";
    EXPECT_TRUE(m.TransferFolder(key, d, TransferMove));
    // The items moved with the folder, so the count stays at the limit.
    EXPECT_EQ(m.ItemCount(), MaxItems2);
}

TEST(OrganiserLimits, FoldersStopAtTheLimit) {
    // A model with room for six folders, roots included, as the refused addFolder below shows.
    OrganiserModel m(6, MaxItems2);
    const int a = m.addFolder(1);
    m.addFolder(a);
    m.addFolder(1);
    // New Folder with one child under it, plus New Folder (2): five with the roots.
    ASSERT_EQ(m.FolderCount(), 5);
    std::string d = "Jotterix\\B";
    std::string small = "Jotterix\\New Folder (2)";
    // Two more would pass six: refused whole, nothing half copied.
    EXPECT_FALSE(m.TransferFolder("Jotterix\\New Folder", d, TransferCopy));
    EXPECT_EQ(m.FolderCount(), 5);
    // The childless New Folder (2) adds one node and reaches six.
    EXPECT_TRUE(m.TransferFolder(small, d, TransferCopy));
    EXPECT_EQ(m.addFolder(1), 0);
    EXPECT_EQ(m.FolderCount(), 6);
    d = "Jotterix\\New Folder\\moved";
    // Moving into another folder still works with no room left.
    EXPECT_TRUE(m.TransferFolder("Jotterix\\B", d, TransferMove)); // moves add nothing
}

} // namespace
} // namespace jx
