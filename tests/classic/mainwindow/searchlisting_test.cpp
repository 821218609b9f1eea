// The rows of search results: the folder column as the tree shows it, the body lines behind
// it, the keys, and a listing filled again in its own memory.

#include "classic/mainwindow/searchlisting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace jx {
namespace {

// Every column of every row, joined by "|", with its key in front.
std::vector<std::string> shown(const FolderListing& l) {
    std::vector<std::string> out;
    for (const ListRow& row : l.rows) {
        std::string text = l.rowKey(row);
        for (int c = 0; c < 8; ++c)
            text += "|" + std::string(l.column(row, c));
        out.push_back(text);
    }
    return out;
}

class SearchListingTest : public ::testing::Test {
protected:
    FolderTree tree;
    ItemStore store;

    void SetUp() override {
        // Captions longer than their keys, so a row is longer than its item text.
        tree.add("", "ROOT", "Archive of everything", 0);
        tree.add("ROOT", "ROOT\\A", "Alpha folder", 2);
        tree.add("", "TRASH", "Trash", 0);
        for (const char* t : {"ROOT\\A one|two", "TRASH gone", "ROOT\\GONE lost|x",
                              "ROOT\\A 1|2|3|4|5|6|7|8|9", "root\\a lower", "TRASH |"})
            store.append(t);
    }
};

TEST_F(SearchListingTest, RowsInResultOrderWithTheFolderAsTheTreeShowsIt) {
    FolderListing l;
    searchListing(l, store, {1, 2, 3, 4, 5, 6}, "Source", &tree);
    EXPECT_EQ(l.keyLetter, 'K');
    EXPECT_EQ(l.titles[0], "Source");
    EXPECT_EQ(shown(l),
              (std::vector<std::string>{
                  "K1|Archive of everything\\Alpha folder|one|two|||||",
                  "K2|Trash|gone||||||",
                  // A folder the tree does not hold shows its key.
                  "K3|ROOT\\GONE|lost|x|||||",
                  // Seven body lines fit behind the folder; the eighth and ninth are not shown.
                  "K4|Archive of everything\\Alpha folder|1|2|3|4|5|6|7",
                  "K5|Archive of everything\\Alpha folder|lower||||||",
                  "K6|Trash|||||||",
              }));
    // Without a tree every row shows its folder key.
    searchListing(l, store, {5, 1}, "Source");
    EXPECT_EQ(shown(l),
              (std::vector<std::string>{"K5|root\\a|lower||||||", "K1|ROOT\\A|one|two|||||"}));
}

TEST_F(SearchListingTest, PositionsOutsideTheStoreAreSkipped) {
    FolderListing l;
    searchListing(l, store, {0, 2, 7, 99}, "Found in", &tree);
    EXPECT_EQ(shown(l), std::vector<std::string>{"K2|Trash|gone||||||"});
    EXPECT_EQ(l.titles[0], "Found in");
    searchListing(l, store, {}, "Source", &tree);
    EXPECT_TRUE(l.rows.empty());
}

// A listing that showed other rows, sorted or not, holds only the new ones, in the memory it
// had: a search after a search takes no fresh pages.
TEST_F(SearchListingTest, FilledAgainInItsOwnMemoryWithOnlyTheNewRows) {
    FolderListing l;
    searchListing(l, store, {1, 2, 3, 4, 5, 6}, "Source", &tree);
    sortListing(l, 2);
    l.titles[3] = "from before";
    const char* arena = l.arena.data();
    const ListRow* rows = l.rows.data();
    searchListing(l, store, {6, 2}, "Source", &tree);
    EXPECT_EQ(shown(l), (std::vector<std::string>{"K6|Trash|||||||", "K2|Trash|gone||||||"}));
    EXPECT_EQ(l.titles[3], "");
    EXPECT_EQ(l.arena.data(), arena);
    EXPECT_EQ(l.rows.data(), rows);
}

} // namespace
} // namespace jx
