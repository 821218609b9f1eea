/*
 * Checks the earlier build's folder rules on a small FolderTree and ItemStore: which names are
 * accepted, the keys of new and renamed folders, when a folder may be deleted, and how rows and
 * nodes are sorted. A key is the upper-case path joined by backslashes, and an item belongs to a
 * folder only because its text starts with that key. The order of the adds fixes the node indices
 * the tests use: 1 Work, 2 Work\Letters, 3 Workshop, 4 Home.
 */
#include "classic/earlier/folder_rules.h"

#include <gtest/gtest.h>

namespace jx {
namespace {

// Work, Work\Letters, Workshop, Home; items in Work\Letters and Home.
struct FolderFixture : ::testing::Test {
    FolderTree tree;
    ItemStore items;
    void SetUp() override {
        tree.add("", "WORK", "Work", 0);
        tree.add("WORK", "WORK\\LETTERS", "Letters", 0);
        tree.add("", "WORKSHOP", "Workshop", 0);
        tree.add("", "HOME", "Home", 0);
        // Item text begins with the folder key and a space; this is item 1, and Home's is item 2.
        items.append("WORK\\LETTERS Dear Sir|body");
        items.append("HOME Shopping");
    }
};

// Accepted names start with a letter, followed by letters, digits, '_', '-' or '+'.
TEST(EarlierFolderName, AcceptsOnlyWhatTheNameDialogTakes) {
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"Letters", true}, {"a1_-+", true},   {"Z", true},           {"", false},
        {"1abc", false},   {"_abc", false},   {"my letters", false}, {"a\\b", false},
        {"ab\x7f", false}, {"ab\xe9", false}, {"ab\t", false},       {"[x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(earlierFolderNameAccepted(c.name), c.accepted) << c.name;
}

// The key is the parent's key, a backslash and the upper-cased name, at most 256 characters in
// all: "WORK\" takes 5, so 252 letters under it make 257.
TEST_F(FolderFixture, NewFolderKeyIsTheUpperCasePathAndRefusesDuplicatesAndLength) {
    EXPECT_EQ(earlierNewFolderKey(tree, 0, "Garden"), "GARDEN");
    EXPECT_EQ(earlierNewFolderKey(tree, 2, "Old"), "WORK\\LETTERS\\OLD");
    EXPECT_EQ(earlierNewFolderKey(tree, 0, "home"), std::nullopt); // exists, any case
    EXPECT_EQ(earlierNewFolderKey(tree, 1, "letters"), std::nullopt);
    EXPECT_TRUE(earlierNewFolderKey(tree, 0, std::string(256, 'a')).has_value());
    EXPECT_FALSE(earlierNewFolderKey(tree, 0, std::string(257, 'a')).has_value());
    EXPECT_FALSE(earlierNewFolderKey(tree, 1, std::string(252, 'a')).has_value()); // 5+252
}

TEST_F(FolderFixture, AddedFolderGetsItsCaptionAndIsSelected) {
    // Returns the new node index, or 0 when refused; the caption's first letter is upper-cased.
    const int node = addEarlierFolder(tree, 1, "my", 0);
    ASSERT_NE(node, 0);
    EXPECT_EQ(tree.node(node).key, "WORK\\MY");
    EXPECT_EQ(tree.node(node).caption, "My");
    EXPECT_EQ(tree.selected(), node);
    EXPECT_EQ(addEarlierFolder(tree, 1, "My", 0), 0);
    EXPECT_EQ(addEarlierFolder(tree, 0, "no way", 0), 0);
}

TEST_F(FolderFixture, DeleteOnlyWhenNothingBeginsWithTheKey) {
    // Work is kept both by Work\Letters and by Workshop, because the key is matched as plain text.
    EXPECT_FALSE(earlierFolderDeletable(tree, items, 1)); // WORK\LETTERS and WORKSHOP
    EXPECT_FALSE(earlierFolderDeletable(tree, items, 2)); // an item is filed there
    EXPECT_TRUE(earlierFolderDeletable(tree, items, 3));
    EXPECT_FALSE(earlierFolderDeletable(tree, items, 4));
    items.remove(2);
    EXPECT_TRUE(earlierFolderDeletable(tree, items, 4));
    EXPECT_FALSE(earlierFolderDeletable(tree, items, 0));
    EXPECT_FALSE(earlierFolderDeletable(tree, items, 9));
}

TEST_F(FolderFixture, RenameCarriesSubtreeAndItemsAlong) {
    tree.select(2);
    ASSERT_TRUE(renameEarlierFolder(tree, items, 1, "JOB", 1024));
    EXPECT_EQ(tree.node(1).caption, "Job");
    EXPECT_EQ(tree.node(1).key, "JOB");
    EXPECT_EQ(tree.node(2).key, "JOB\\LETTERS");
    EXPECT_EQ(tree.selected(), 2);
    EXPECT_EQ(tree.node(3).key, "WORKSHOP"); // only a prefix of the text, not of the path
    EXPECT_EQ(items.at(1), "JOB\\LETTERS Dear Sir|body");
    EXPECT_EQ(items.at(2), "HOME Shopping");
}

TEST_F(FolderFixture, RenameRefusalsChangeNothing) {
    const ItemStore before = items;
    EXPECT_FALSE(renameEarlierFolder(tree, items, 1, "Home", 1024)); // key exists
    EXPECT_FALSE(renameEarlierFolder(tree, items, 1, "bad name", 1024));
    // 250 letters fit as a key alone, but the child would become 250 + 8 = 258 characters.
    EXPECT_FALSE(renameEarlierFolder(tree, items, 1, std::string(250, 'x'), 1024)); // child key
    // Item 1 would grow from 26 to 28 characters, past the bound of 27.
    EXPECT_FALSE(renameEarlierFolder(tree, items, 1, "Longer", 27));                // item
    EXPECT_EQ(tree.node(1).key, "WORK");
    EXPECT_EQ(tree.node(2).key, "WORK\\LETTERS");
    EXPECT_EQ(items.texts(), before.texts());
    EXPECT_TRUE(renameEarlierFolder(tree, items, 1, "work", 1024)); // same key, new caption
    EXPECT_EQ(tree.node(1).caption, "Work");
}

TEST(EarlierSort, PlainTextOrderKeepsEqualRowsInPlace) {
    const std::vector<std::string> texts{"b", "B", "a", "b", "2024-01-02", "2023-12-31"};
    // The order is byte order, so digits come before upper case and upper case before lower case;
    // the two "b" rows keep their order, 0 before 3.
    EXPECT_EQ(earlierSortOrder(texts), (std::vector<std::size_t>{5, 4, 1, 2, 0, 3}));
}

TEST_F(FolderFixture, SortedTreePutsParentsFirstAndKeepsTheSelection) {
    tree.add("HOME", "HOME\\ATTIC", "Attic", 0);
    tree.select(2);
    // Byte order would put WORKSHOP before WORK\LETTERS, since 'S' sorts before '\'.
    sortEarlierTree(tree);
    std::vector<std::string> keys;
    for (const FolderNode& n : tree.nodes())
        keys.push_back(n.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"HOME", "HOME\\ATTIC", "WORK", "WORK\\LETTERS",
                                              "WORKSHOP"}));
    // Work\Letters moves from index 2 to 4, and the selection follows it.
    EXPECT_EQ(tree.node(tree.selected()).key, "WORK\\LETTERS");
}

} // namespace
} // namespace jx
