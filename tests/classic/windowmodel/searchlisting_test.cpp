// The rows of search results: the folder column as the tree shows it, the body lines behind
// it, the keys, and a listing filled again in its own memory.

#include "classic/windowmodel/searchlisting.h"
#include "tests/classic/windowmodel/listingrows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace jx {
namespace {

// Every column of every row, joined by "|", with its key in front.
std::vector<std::string> shown(const FolderListing& l) {
    return test::listedRows(l);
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

// Rows built in folder order are the rows a sort of the first column gives the rows built in
// store order: equal folders (also in another letter case) keep the store order, a caption
// with a "|" is ordered by its part before it; the first result's new row is returned, and a
// sort by the first column afterwards moves nothing.
TEST_F(SearchListingTest, ByFolderAsTheFirstColumnsSortOrdersThem) {
    tree.add("ROOT", "ROOT\\B", "alpha FOLDER", 2); // equal to "Alpha folder" but for case
    tree.add("ROOT", "ROOT\\C", "Alpha|bar", 2);
    for (const char* t : {"ROOT\\C c1", "ROOT\\B b1", "TRASH t", "ROOT\\B b2", "NOFOLDER n",
                          "ROOT\\C c2", "ROOT x", "NOBLANK"})
        store.append(t);
    const struct {
        std::vector<std::size_t> positions;
        bool withTree;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, true},
        {{9, 0, 7, 1, 99, 12, 8, 4}, true}, // the first result is not the first row
        {{14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, false},
        {{3}, true},
        {{0, 15}, true},
        {{}, true},
    };
    for (const auto& c : cases) {
        const FolderTree* t = c.withTree ? &tree : nullptr;
        FolderListing inStoreOrder, byFolder;
        searchListing(inStoreOrder, store, c.positions, "Source", t);
        const bool moved = sortListing(inStoreOrder, 0);
        std::size_t first = 0;
        if (moved)
            while (inStoreOrder.sortScratch.entries[first].position != 0)
                ++first;
        EXPECT_EQ(searchListing(byFolder, store, c.positions, "Source", t, true), first);
        EXPECT_EQ(shown(byFolder), shown(inStoreOrder));
        EXPECT_EQ(byFolder.sortedColumn, 0);
        EXPECT_FALSE(sortListing(byFolder, 1));
        EXPECT_EQ(byFolder.arena.size(), inStoreOrder.arena.size());
    }
}

// A large result: rows in result order, each with its own folder and body, the positions
// outside the store left out wherever they fall.
TEST_F(SearchListingTest, LargeResultsInResultOrder) {
    const char* folders[] = {"ROOT\\A", "TRASH", "ROOT\\GONE", "ROOT"};
    const char* sources[] = {"Archive of everything\\Alpha folder", "Trash", "ROOT\\GONE",
                             "Archive of everything"};
    ItemStore big;
    std::vector<std::size_t> positions;
    std::vector<std::string> expected;
    for (std::size_t i = 1; i <= 60000; ++i) {
        const std::size_t f = (i * 7) % 4;
        const std::string body = "item " + std::to_string(i) + std::string(i % 13, 'x') + "|b";
        big.append(std::string(folders[f]) + " " + body);
        // Two items in three are results; out-of-range positions fall among them.
        if (i % 3 == 0) continue;
        positions.push_back(i);
        expected.push_back("K" + std::to_string(i) + " " + sources[f] + "|" + body);
        if (i % 1000 == 1) positions.insert(positions.end(), {0, 60001});
    }
    FolderListing l;
    searchListing(l, big, positions, "Source", &tree);
    std::vector<std::string> rows;
    for (const ListRow& row : l.rows)
        rows.push_back(l.rowKey(row) + " " + std::string(l.body(row)));
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(l.arena.size(), l.rows.back().bodyStart + l.rows.back().bodyLength);
}

} // namespace
} // namespace jx
