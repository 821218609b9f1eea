/*
 * Checks how folder listings are built, sorted and kept. A listing is filled either from a plain
 * vector of texts or from an ItemStore, and the vector-built listing is the reference the
 * store-built one must match. Each text is a folder key, a space and a body whose '|'-separated
 * lines become up to eight columns. Sorting compares upper-cased keys stably and reports whether
 * rows moved. Refills reuse memory, a folder shown again or prepared ahead returns already sorted,
 * and a store watch keeps shown rows unchanged while the store is edited. Further tests cover the
 * largest-folder lookup, scheduler dates and colours, command enable states and archive totals.
 */
#include "classic/windowmodel/folderview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "classic/core/globaltexts.h"
#include "tests/classic/windowmodel/listingrows.h"

namespace jx {
namespace {

using Store = std::vector<std::string>;

// Reads column 0 of each row in the listing's current row order, so comparing its result after
// sortListing checks the order as well as the texts.
std::vector<std::string> firstColumns(const FolderListing& l) {
    std::vector<std::string> out;
    for (const auto& row : l.rows)
        out.emplace_back(l.column(row, 0));
    return out;
}

// Collects each row's key; the expectations show a key as "R" plus the text's 1-based place in the
// store, so "R2" is the second text.
std::vector<std::string> keys(const FolderListing& l) {
    std::vector<std::string> out;
    for (const auto& row : l.rows)
        out.push_back(l.rowKey(row));
    return out;
}

// The folder is matched without regard to letter case ("Root\\a" finds "ROOT\\A"), and only texts
// whose key is exactly that folder followed by a space count: "ROOT\\AB" and "ROOT\\A\\B" are
// other folders, and the bare "ROOT\\A" with no space after the key is not listed.
TEST(FolderListingTest, OnlyTheFolderItselfNotSiblingsOrSubfolders) {
    const Store store{"ROOT\\A one", "ROOT\\AB sibling", "ROOT\\A\\B child", "ROOT\\A two",
                      "ROOT\\A"};
    FolderListing l;
    buildFolderListingFrom(l, store, "Root\\a", {});
    EXPECT_EQ(keys(l), (std::vector<std::string>{"R1", "R4"}));
    EXPECT_EQ(firstColumns(l), (std::vector<std::string>{"one", "two"}));
}

// In the ROOT tree, bodies starting with "#" or "!" are hidden unless details mode is on, while a
// lone trailing space still makes a listed empty row; in TRASH, SCHEDULER and COLLECT such
// prefixed bodies are listed as ordinary rows.
TEST(FolderListingTest, HiddenItemsOnlyInTheArchiveAndShownInDetailsMode) {
    const Store store{"ROOT\\A #secret",
                      "ROOT\\A plain",
                      "ROOT\\A !link",
                      "ROOT\\A ",
                      "TRASH #kept",
                      "SCHEDULER *also",
                      "COLLECT $not|a|definition"};
    FolderListing l;
    buildFolderListingFrom(l, store, "ROOT\\A", {});
    EXPECT_EQ(keys(l), (std::vector<std::string>{"R2", "R4"})); // an empty body is listed
    // Details mode lists every text of the folder, still in store order.
    buildFolderListingFrom(l, store, "ROOT\\A", {.detailsMode = true});
    EXPECT_EQ(keys(l), (std::vector<std::string>{"R1", "R2", "R3", "R4"}));
    buildFolderListingFrom(l, store, "TRASH", {});
    EXPECT_EQ(keys(l), (std::vector<std::string>{"R5"}));
    buildFolderListingFrom(l, store, "SCHEDULER", {});
    EXPECT_EQ(keys(l), (std::vector<std::string>{"R6"}));
    buildFolderListingFrom(l, store, "COLLECT", {});
    EXPECT_EQ(keys(l), (std::vector<std::string>{"R7"}));
    EXPECT_EQ(l.titles[0], ""); // a "$" body outside the archive defines nothing
}

// A "$" body in the listed folder sets the column titles from its '|'-separated lines and is not
// itself a row, so only "R2" remains; the definition in ROOT\\B does not reach ROOT\\A, and the
// six titles not defined stay empty.
TEST(FolderListingTest, ColumnDefinitionGivesTitlesInStoreOrder) {
    const Store store{"ROOT\\A $Name|Phone", "ROOT\\A Ann|123", "ROOT\\B $Other"};
    FolderListing l;
    buildFolderListingFrom(l, store, "ROOT\\A", {});
    EXPECT_EQ(l.titles[0], "Name");
    EXPECT_EQ(l.titles[1], "Phone");
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(l.titles[i], "") << i;
    EXPECT_EQ(keys(l), (std::vector<std::string>{"R2"}));
    EXPECT_EQ(l.column(l.rows[0], 1), "123");

    // A later definition overrides only the titles it reaches.
    const Store two{"ROOT\\A $a|b|c", "ROOT\\A $X"};
    // Definitions apply in store order, each writing only its own positions: "$a|b|c" sets three
    // titles, then "$X" replaces just the first, leaving "X", "b", "c".
    buildFolderListingFrom(l, two, "ROOT\\A", {});
    EXPECT_EQ(l.titles[0], "X");
    EXPECT_EQ(l.titles[1], "b");
    EXPECT_EQ(l.titles[2], "c");

    // Ten defined titles are cut to the eight slots, so the last one kept is the eighth, "8".
    const Store many{"ROOT $1|2|3|4|5|6|7|8|9|10"};
    buildFolderListingFrom(l, many, "ROOT", {});
    EXPECT_EQ(l.titles[7], "8");
}

// Body lines split at '|' fill columns 0 to 7 in order; "l9" and "l10" are dropped.
TEST(FolderListingTest, BodyLinesBecomeColumnsUpToEight) {
    const Store store{"ROOT l1|l2|l3|l4|l5|l6|l7|l8|l9|l10"};
    FolderListing l;
    buildFolderListingFrom(l, store, "ROOT", {});
    ASSERT_EQ(l.rows.size(), 1u);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(l.column(l.rows[0], c), "l" + std::to_string(c + 1));
    EXPECT_EQ(l.column(l.rows[0], 8), ""); // never shown
}

// With default settings no progress is reported for 512 items; 513 items give one call per 64
// items, eight in all, the first reporting about one eighth done as "12%".
TEST(FolderListingTest, ProgressOnlyAboveTheMinimumAndEverySixtyFourth) {
    struct Case {
        std::size_t items;
        std::vector<std::string> expectedFirst;
        std::size_t calls;
    } cases[] = {
        {512, {}, 0}, {513, {"12%"}, 8}, // items 63, 127, ..., 511
    };
    for (const auto& c : cases) {
        // Every text is "ROOT x", so all items belong to the listed folder and each counts toward
        // the threshold.
        Store store(c.items, "ROOT x");
        FolderListing l;
        std::vector<std::string> seen;
        buildFolderListingFrom(l, store, "ROOT", {},
                               [&](const std::string& t) { seen.push_back(t); });
        EXPECT_EQ(seen.size(), c.calls) << c.items;
        if (!c.expectedFirst.empty()) {
            EXPECT_EQ(seen.front(), c.expectedFirst.front());
        }
    }
    EXPECT_EQ(progressText(1, 8), "12%"); // 12.5: halves go to the even number
    EXPECT_EQ(progressText(3, 8), "38%"); // 37.5
    // A zero total yields "100%" instead of a division by zero.
    EXPECT_EQ(progressText(0, 0), "100%");
}

// Sorting compares the first column upper-cased, so "ABCDEFGHa" comes before "abcdefghZ": both
// read "ABCDEFGH" for eight letters, and the ninth compares 'A' with 'Z'. The two texts with bytes
// above 0x7F come after all the ASCII keys in the expected order.
TEST(SortListingTest, OnceByAColumnIgnoringLetterCase) {
    const Store store{"ROOT pear|3",      "ROOT Apple|1",     "ROOT banana|2", "ROOT abcdefghZ|9",
                      "ROOT ABCDEFGHa|8", "ROOT \xE9t\xE9|5", "ROOT \xC9TA|4"};
    FolderListing l;
    buildFolderListingFrom(l, store, "ROOT", {});
    sortListing(l, 0);
    EXPECT_EQ(firstColumns(l), (std::vector<std::string>{"ABCDEFGHa", "abcdefghZ", "Apple",
                                                         "banana", "pear", "\xC9TA", "\xE9t\xE9"}));
    FolderListing byOne;
    // A separate listing sorted by 1 must give the order that column 0 gave.
    buildFolderListingFrom(byOne, store, "ROOT", {});
    sortListing(byOne, 1);
    EXPECT_EQ(firstColumns(byOne), firstColumns(l));
    // Column 2 is the second body line, whose values run "1" to "9", so the smallest lands first
    // and the largest last.
    sortListing(l, 2);
    EXPECT_EQ(l.column(l.rows.front(), 1), "1");
    EXPECT_EQ(l.column(l.rows.back(), 1), "9");
}

// A sort by the column the rows are in already moves nothing; a row added, a refill or
// another column is sorted again.
TEST(SortListingTest, AgainOnlyWhenTheRowsMayBeOutOfOrder) {
    const Store store{"ROOT pear|3", "ROOT Apple|1", "ROOT banana|2"};
    FolderListing l;
    buildFolderListingFrom(l, store, "ROOT", {});
    // sortListing returns true when it sorted and false when the rows were already in order for
    // that column and nothing moved.
    EXPECT_TRUE(sortListing(l, 1));
    EXPECT_FALSE(sortListing(l, 0)); // 0 and 1 are both the first column
    EXPECT_EQ(firstColumns(l), (std::vector<std::string>{"Apple", "banana", "pear"}));
    // Adding a row makes the order unknown, so the next sort by the same column runs again and
    // places "aardvark" first.
    l.add(9, "aardvark|0");
    EXPECT_TRUE(sortListing(l, 1));
    EXPECT_EQ(firstColumns(l).front(), "aardvark");
    EXPECT_FALSE(sortListing(l, 2)); // the second column happens to be in order too
    // A sort that returns false leaves sortedColumn as it was, here 1, even though column 2 was
    // asked for.
    EXPECT_EQ(l.sortedColumn, 1);
    buildFolderListingFrom(l, store, "ROOT", {});
    // A refill also forgets the order, so the first sort after it reports a move.
    EXPECT_TRUE(sortListing(l, 0));
}

// Equal keys keep the order the rows had (the sort is stable), also keys that agree in their
// first eight letters or differ only in letter case, a key that is a prefix of another, and
// keys that all begin alike (as the folder keys of search results do).
TEST(SortListingTest, SameOrderAsAStableSortOfTheUpperCaseKeys) {
    // Hand-picked keys: equal keys, keys differing only in case, keys that are prefixes of others,
    // empty keys and keys with high bytes after the eighth letter; the second set models folder
    // paths sharing a long beginning.
    const Store stores[] = {
        {"ROOT abcdefghij|1", "ROOT ABCDEFGHIJ|2", "ROOT abcdefgh|3", "ROOT abcdefghi|4", "ROOT |5",
         "ROOT abcdefghIJ|6", "ROOT b|7", "ROOT abcdefgh|8", "ROOT abcdefghij\xFF|9",
         "ROOT abcdefghij\x9F|10", "ROOT |11", "ROOT a|12"},
        {"ROOT Root\\Folder_12|1", "ROOT ROOT\\FOLDER_1|2", "ROOT root\\folder_123456789b|3",
         "ROOT ROOT\\FOLDER_123456789A|4", "ROOT ROOT\\FOLDER_|5", "ROOT ROOT\\FOLDER_12|6",
         "ROOT ROOT\\FOLDER_2|7", "ROOT ROOT\\FOLDER_123456789a|8"},
    };
    // Enough rows for several merges, with many ties among them.
    Store many;
    // 150 rows whose keys take eleven values, each with an "a" or "A" suffix that compares equal
    // after upper-casing: i=1 gives "Title 4a|1" since 37 mod 11 is 4, and i=0 gives "Title 0A|0".
    for (int i = 0; i < 150; ++i)
        many.push_back("ROOT Title " + std::to_string((i * 37) % 11) + (i % 3 ? "a" : "A") + "|" +
                       std::to_string(i));
    // Keys behind a shared prefix that agree in their first eight letters and part behind
    // them, with zero bytes (as key end or letter), the letters that upper-case outside a-z,
    // and lengths around eight.
    Store mixed;
    std::mt19937 rng(11);
    // The length argument keeps the embedded zero byte; without it the literal would end there and
    // only four letters would remain.
    const std::string letters("aAbB\0\xFF\x9F\xE9\xC9z", 10);
    for (int i = 0; i < 600; ++i) {
        std::string key = "Prefix ";
        // Key lengths run from 0 to 12, so keys fall on both sides of eight letters.
        const std::size_t length = rng() % 13;
        for (std::size_t k = 0; k < length; ++k)
            key += k < 6 && i % 2 ? 'a' : letters[rng() % letters.size()];
        mixed.push_back("ROOT " + key + "|" + std::to_string(i));
    }
    for (const Store& store : {stores[0], stores[1], many, mixed}) {
        FolderListing l;
        buildFolderListingFrom(l, store, "ROOT", {});
        // Builds the expected order independently: each row's upper-cased first column paired with
        // its second column, whose number is unique to the row.
        std::vector<std::pair<std::string, std::string>> expected;
        for (const auto& row : l.rows) {
            std::string key(l.column(row, 0));
            for (char& c : key)
                c = upperChar(c);
            expected.emplace_back(key, std::string(l.column(row, 1)));
        }
        // std::stable_sort keeps store order among equal keys, which is the order the listing must
        // produce.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> wanted;
        for (const auto& e : expected)
            wanted.push_back(e.second);
        const auto order = [&l] {
            std::vector<std::string> out;
            for (const auto& row : l.rows)
                out.emplace_back(l.column(row, 1));
            return out;
        };
        // Sorting by column 0 must reproduce the stable reference order exactly.
        sortListing(l, 0);
        EXPECT_EQ(order(), wanted) << store.front();
        // Sorting by a column no row has (every key empty) keeps the last sort's order.
        sortListing(l, 3);
        EXPECT_EQ(order(), wanted) << store.front();
    }
}

// A listing filled again keeps its memory: a refresh of a large folder after a small one
// takes no fresh memory.
TEST(FolderListingTest, FilledAgainInTheMemoryItHad) {
    // 500 BIG items with two lines each and one SMALL item give a large fill, a small one and a
    // large one again.
    Store store;
    for (int i = 0; i < 500; ++i)
        store.push_back("ROOT\\BIG item " + std::to_string(i) + "|second line");
    store.push_back("ROOT\\SMALL one");
    FolderListing l;
    buildFolderListingFrom(l, store, "ROOT\\BIG", {});
    sortListing(l, 0);
    // The buffer addresses after the first large fill; the small refill must not release them, so
    // the second large fill fits and the addresses stay equal.
    const char* arena = l.arena.data();
    const ListRow* rows = l.rows.data();
    buildFolderListingFrom(l, store, "ROOT\\SMALL", {});
    EXPECT_EQ(l.rows.size(), 1u);
    buildFolderListingFrom(l, store, "ROOT\\BIG", {});
    sortListing(l, 0);
    EXPECT_EQ(l.rows.size(), 500u);
    EXPECT_EQ(l.arena.data(), arena);
    EXPECT_EQ(l.rows.data(), rows);
    EXPECT_EQ(l.column(l.rows.front(), 0), "item 0");
    // The first column sorts as text, so "item 99" is last: after "ITEM " its '9' beats the '4' of
    // "item 499".
    EXPECT_EQ(l.column(l.rows.back(), 0), "item 99");
}

// Appends the texts in order, so the text at vector index k has store index k+1 under the 1-based
// indexing that set, remove and at use below.
ItemStore storeOf(const Store& texts) {
    ItemStore store;
    for (const std::string& t : texts)
        store.append(t);
    return store;
}

// The titles, then every row's key and eight columns: all a view can ask of a listing.
std::vector<std::string> shown(const FolderListing& l) {
    // The eight title slots come first, so a listing with n rows yields 8 + n entries further on.
    std::vector<std::string> out(l.titles.begin(), l.titles.end());
    const std::vector<std::string> rows = test::listedRows(l);
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

// A listing that reads its rows where the store keeps them shows what a listing of copies
// shows, and sorts the same: hidden items, column definitions, details mode, the reminder
// folder, and a sort by each column with the rows' places before it.
TEST(FolderListingInStoreTest, SameRowsAndOrderAsAListingOfCopies) {
    // The texts mix a title definition, a hidden item, a sibling folder, a subfolder, a special
    // folder and a bare key, so every filtering rule of the copied listing is met by the
    // store-backed one.
    Store texts{"ROOT\\A $Name|Phone|City",
                "ROOT\\A #hidden|1",
                "ROOT\\A Carla|3|Leeds",
                "ROOT\\AB sibling",
                "ROOT\\A ann|2",
                "ROOT\\A\\B child",
                "TRASH #kept",
                "ROOT\\A Bob",
                "SCHEDULER 2026-12-14|10:00|x",
                "ROOT\\A"};
    // 300 extra rows with keys drawn from 40 values and second columns from 7 give many ties, so
    // stability is exercised in every column sorted.
    std::mt19937 rng(5);
    for (int i = 0; i < 300; ++i)
        texts.push_back("ROOT\\A Title " + std::to_string(rng() % 40) + "|" +
                        std::to_string(rng() % 7) + "|line " + std::to_string(i));
    const ItemStore store = storeOf(texts);
    const struct {
        const char* folder;
        ListingSettings settings;
    } cases[] = {{"ROOT\\A", {}},
                 {"root\\a", {.detailsMode = true}},
                 {"TRASH", {}},
                 {"SCHEDULER", {}},
                 {"ROOT\\NONE", {}}};
    for (const auto& c : cases) {
        FolderListing copies, inStore;
        buildFolderListingFrom(copies, texts, c.folder, c.settings);
        buildFolderListing(inStore, store, c.folder, c.settings);
        EXPECT_EQ(shown(inStore), shown(copies)) << c.folder;
        // Each column is sorted in turn from the previous order, so ties resolve by the order the
        // earlier sort left, in both listings alike.
        for (int column : {0, 3, 2, 1}) {
            // A copy of the rows before the sort, needed to check the sort scratch afterwards.
            const std::vector<ListRow> before = inStore.rows;
            const bool moved = sortListing(inStore, column);
            EXPECT_EQ(moved, sortListing(copies, column)) << c.folder << column;
            EXPECT_EQ(shown(inStore), shown(copies)) << c.folder << column;
            // When nothing moved, the scratch entries are not compared.
            if (!moved) continue;
            // sortScratch.entries[i].position gives, for each row's new place i, the place it held
            // before; following it back must find the same store item.
            for (std::size_t i = 0; i < before.size(); ++i)
                EXPECT_EQ(inStore.rows[i].storeIndex,
                          before[inStore.sortScratch.entries[i].position].storeIndex)
                    << c.folder << column << " row " << i;
        }
    }
}

// The rows go on showing what they showed until the refresh, whatever happens to the texts
// in between: the texts that change are copied just before. Short texts live inside the
// store's own array and move when it grows.
TEST(FolderListingInStoreTest, ShowsWhatItShowedWhenTheStoreChanges) {
    // Store indices are 1-based: 1, 3 and 4 are the ROOT\\A items, 2 belongs to ROOT\\B and 5 to
    // TRASH, which matches the case names below.
    const Store texts{"ROOT\\A first item, long enough to live outside the string|2",
                      "ROOT\\B another folder's item", "ROOT\\A x|y",
                      "ROOT\\A third item of the folder, also a long one|line two", "TRASH gone"};
    const struct {
        const char* change;
        std::function<void(std::optional<ItemStore>&)> apply;
        // Says whether, after the change, the listing has stopped watching the store; this is
        // checked from both sides.
        bool watchEnds;
    } cases[] = {
        {"a shown text set", [](auto& s) { s->set(3, "ROOT\\A changed"); }, false},
        {"a text of another folder set", [](auto& s) { s->set(2, "ROOT\\B changed"); }, false},
        {"the first removed", [](auto& s) { s->remove(1); }, true},
        {"one before a shown one removed", [](auto& s) { s->remove(2); }, false},
        {"the last removed", [](auto& s) { s->remove(5); }, false},
        {"some removed", [](auto& s) { s->removeIf([](auto& t) { return t.size() < 10; }); }, true},
        {"cleared", [](auto& s) { s->clear(); }, true},
        {"assigned", [](auto& s) { *s = storeOf({"ROOT\\A new"}); }, true},
        {"destroyed", [](auto& s) { s.reset(); }, true},
        {"many appended",
         [](auto& s) {
             for (int i = 0; i < 1000; ++i)
                 s->append("ROOT\\A " + std::to_string(i));
         },
         false},
    };
    for (const auto& c : cases) {
        std::optional<ItemStore> store(storeOf(texts));
        FolderListing l;
        buildFolderListing(l, *store, "ROOT\\A", {});
        sortListing(l, 1);
        const std::vector<std::string> before = shown(l);
        // Eight title slots plus the three ROOT\\A rows.
        ASSERT_EQ(before.size(), 8u + 3u);
        c.apply(store);
        EXPECT_EQ(shown(l), before) << c.change;
        EXPECT_EQ(l.watchedStore() == nullptr, c.watchEnds) << c.change;
        // A refill shows the store as it is now.
        if (!store) continue;
        EXPECT_EQ(store->watcher() == nullptr, c.watchEnds) << c.change;
        FolderListing again;
        // Refilling the same listing from the changed store must match a listing built from copies
        // of the store's current texts.
        buildFolderListing(l, *store, "ROOT\\A", {});
        buildFolderListingFrom(again, store->texts(), "ROOT\\A", {});
        EXPECT_EQ(shown(l), shown(again)) << c.change;
    }
}

// A folder shown again while the store's texts stand comes back as it was shown (order,
// titles, the column it is sorted by, the status bar's percentages), so no sort runs again;
// a change of the texts, another details mode, folder or store lists it anew.
TEST(FolderListingInStoreTest, FolderShownAgainComesBackWhileTheStoreStands) {
    Store texts{"ROOT\\A $Name|Phone"};
    for (int i = 0; i < 600; ++i)
        texts.push_back("ROOT\\A Title " + std::to_string((i * 37) % 101) + "|" +
                        std::to_string(i));
    texts.push_back("ROOT\\A #hidden");
    texts.push_back("ROOT\\B other");
    ItemStore store = storeOf(texts);
    // Progress is reported from 100 items, every 64 items, and sortedBy 0 asks for the first
    // column.
    const ListingSettings settings{.progressMinItems = 100, .progressInterval = 64, .sortedBy = 0};
    FolderListing l;
    std::vector<std::string> progress;
    // Each show clears the progress record, builds with the given details mode and sorts by column
    // 0; its result is sortListing's, true only when rows had to move.
    const auto show = [&](ItemStore& from, const char* folder, bool details = false) {
        ListingSettings s = settings;
        s.detailsMode = details;
        progress.clear();
        buildFolderListing(l, from, folder, s,
                           [&progress](const std::string& p) { progress.push_back(p); });
        return sortListing(l, 0);
    };
    EXPECT_TRUE(show(store, "ROOT\\A"));
    const std::vector<std::string> sortedA = shown(l), progressA = progress;
    // Nine progress texts are reported for folder A at an interval of 64.
    EXPECT_EQ(progressA.size(), 9u);
    FolderListing b;
    buildFolderListingFrom(b, texts, "ROOT\\B", {});
    // Showing B replaces A with a listing equal to a fresh one of B.
    EXPECT_FALSE(show(store, "ROOT\\B"));
    EXPECT_EQ(shown(l), shown(b));
    // Back to A: as it was, already in order, the same percentages.
    EXPECT_FALSE(show(store, "ROOT\\A"));
    EXPECT_EQ(shown(l), sortedA);
    EXPECT_EQ(progress, progressA);
    EXPECT_EQ(l.sortedColumn, 0);
    // The watch stays on the same store through the switches.
    EXPECT_EQ(l.watchedStore(), &store);
    // And B in turn.
    EXPECT_FALSE(show(store, "ROOT\\B"));
    EXPECT_EQ(shown(l).size(), 8u + 1u);

    // Builds a fresh reference for A, then shows B and then A from the given store and mode. Any
    // cached A would be offered there, and the result must still equal the fresh listing.
    const auto listedAnew = [&](const char* what, ItemStore& from, bool details) {
        FolderListing fresh;
        ListingSettings s = settings;
        s.detailsMode = details;
        buildFolderListing(fresh, from, "ROOT\\A", s);
        sortListing(fresh, 0);
        show(store, "ROOT\\B");
        show(from, "ROOT\\A", details);
        EXPECT_EQ(shown(l), shown(fresh)) << what;
    };
    // Wanted in store order, a folder shown sorted is listed anew.
    show(store, "ROOT\\B");
    // Settings without sortedBy ask for store order, so the cached sorted A must not come back;
    // the rows equal an unsorted listing of copies.
    buildFolderListing(l, store, "ROOT\\A", {});
    FolderListing unsorted;
    buildFolderListingFrom(unsorted, texts, "ROOT\\A", {});
    EXPECT_EQ(shown(l), shown(unsorted));
    listedAnew("in details mode", store, true);
    // Index 2 is the first title row after the "$" definition; its new body sorts first.
    store.set(2, "ROOT\\A AAA first now|0");
    listedAnew("after a text changed", store, false);
    EXPECT_EQ(l.column(l.rows.front(), 0), "AAA first now");
    // An appended text belongs to A and, starting with "000", sorts before every other row.
    store.append("ROOT\\A 000 before all");
    listedAnew("after an item was added", store, false);
    EXPECT_EQ(l.column(l.rows.front(), 0), "000 before all");
    // The copy holds equal texts but is a different store, so the cached A is not reused and the
    // watch moves to the copy.
    ItemStore other = store; // the same texts, another store
    listedAnew("from another store", other, false);
    EXPECT_EQ(l.watchedStore(), &other);
    // Clearing drops the rows and the watch on other.
    l.clear();
}

// A folder listed ahead leaves the rows shown, and the store's watch, as they were; shown
// later it comes already in order, as a fresh listing would show it, also after another
// folder was shown in between. Changed texts or other settings list it anew.
TEST(FolderListingInStoreTest, PreparedFolderShowsAsAFreshListingWould) {
    Store texts{"ROOT\\A $Name|Phone"};
    for (int i = 0; i < 300; ++i)
        texts.push_back("ROOT\\A Title " + std::to_string((i * 37) % 101) + "|" +
                        std::to_string(i));
    texts.push_back("ROOT\\A #hidden");
    texts.push_back("ROOT\\B other");
    texts.push_back("ROOT\\C third");
    ItemStore store = storeOf(texts);
    const ListingSettings settings{.sortedBy = 0};
    const auto fresh = [&store](const char* folder, ListingSettings s) {
        FolderListing l;
        buildFolderListing(l, store, folder, s);
        // settings.sortedBy counts columns from 0, while sortListing takes 1 for the first column,
        // hence the +1.
        if (s.sortedBy >= 0) sortListing(l, s.sortedBy + 1);
        return shown(l);
    };
    const std::vector<std::string> sortedA = fresh("ROOT\\A", settings);

    FolderListing l;
    buildFolderListing(l, store, "ROOT\\B", settings);
    const std::vector<std::string> b = shown(l);
    // Preparing A must leave B's rows on show and the watch where it was.
    prepareFolderListing(l, store, "ROOT\\A", settings);
    EXPECT_EQ(shown(l), b);
    EXPECT_EQ(l.watchedStore(), &store);
    EXPECT_NE(store.watcher(), nullptr) << "the listing shown still keeps what it shows";
    // Showing C in between must not lose the prepared A.
    buildFolderListing(l, store, "ROOT\\C", settings);
    buildFolderListing(l, store, "ROOT\\A", settings);
    EXPECT_EQ(shown(l), sortedA);
    // The listing records the first column as sorted, so another sort by 0 moves nothing.
    EXPECT_EQ(l.sortedColumn, 0);
    EXPECT_FALSE(sortListing(l, 0)) << "already in order";

    struct Case {
        const char* what;
        std::function<void(ListingSettings&)> between;
    };
    // Each case alters the texts or the settings after A was prepared; the A then shown must equal
    // a fresh listing built with those settings.
    const Case cases[] = {
        {"a text changed", [&store](ListingSettings&) { store.set(5, "ROOT\\A 0 first|x"); }},
        {"an item was added", [&store](ListingSettings&) { store.append("ROOT\\A 00|y"); }},
        {"details mode", [](ListingSettings& s) { s.detailsMode = true; }},
        {"store order wanted", [](ListingSettings& s) { s.sortedBy = -1; }},
    };
    for (const Case& c : cases) {
        buildFolderListing(l, store, "ROOT\\B", settings);
        prepareFolderListing(l, store, "ROOT\\A", settings);
        ListingSettings shownWith = settings;
        c.between(shownWith);
        buildFolderListing(l, store, "ROOT\\A", shownWith);
        if (shownWith.sortedBy >= 0) sortListing(l, 0);
        EXPECT_EQ(shown(l), fresh("ROOT\\A", shownWith)) << c.what;
    }
    l.clear();
}

// The folder with the most items, counted by the key their texts begin with; none below
// the least asked for, none that the tree does not hold, the first key of folders alike.
TEST(FolderListingInStoreTest, LargestFolderIsTheOneWithTheMostItems) {
    // largestFolderKey only considers folders held in this tree.
    FolderTree tree;
    tree.add("", "ROOT", "Root", 0);
    for (const char* key : {"ROOT\\A", "ROOT\\B", "ROOT\\MY NOTES"})
        tree.add("ROOT", key, key, 2);
    struct Case {
        Store texts;
        std::size_t atLeast;
        std::string largest;
    } const cases[] = {
        {{}, 1, ""},
        {{"ROOT\\A a", "ROOT\\B b", "ROOT\\B c"}, 1, "ROOT\\B"},
        {{"ROOT\\A a", "ROOT\\B b", "ROOT\\B c"}, 3, ""},
        {{"ROOT\\B b", "ROOT\\A a"}, 1, "ROOT\\A"},
        {{"ROOT\\GONE a", "ROOT\\GONE b", "ROOT\\A a"}, 1, "ROOT\\A"},
        {{"ROOT\\MY NOTES a", "ROOT\\MY NOTES b", "ROOT\\A a"}, 1, "ROOT\\A"},
        {{"ROOT x", "ROOT y", "ROOT\\A a"}, 1, "ROOT"},
    };
    // An empty store gives "". A minimum of 3, above the largest count of 2, gives "". Equal
    // counts in ROOT\\B and ROOT\\A give ROOT\\A. Texts of ROOT\\GONE, absent from the tree, do
    // not count. Two texts beginning "ROOT\\MY NOTES" lose to one ROOT\\A text, so they are not
    // counted for that folder. ROOT's own items count for ROOT.
    for (const Case& c : cases) {
        const ItemStore store = storeOf(c.texts);
        EXPECT_EQ(largestFolderKey(store, tree, c.atLeast), c.largest)
            << ::testing::PrintToString(c.texts);
    }
}

// A second listing over the same store takes the watch; the first keeps its rows whole.
// A listing that is cleared or goes away leaves the store unwatched.
TEST(FolderListingInStoreTest, AnotherListingTakesOverTheWatch) {
    // Two texts in ROOT, so both listings show the same two rows.
    ItemStore store = storeOf({"ROOT one item of the archive", "ROOT another"});
    std::vector<std::string> first;
    {
        FolderListing older;
        buildFolderListing(older, store, "ROOT", {});
        first = shown(older);
        FolderListing newer;
        // A second listing over the same store moves the watch: the newer one watches and the
        // older one no longer does.
        buildFolderListing(newer, store, "ROOT", {});
        EXPECT_EQ(newer.watchedStore(), &store);
        EXPECT_EQ(older.watchedStore(), nullptr);
        // Index 1 is the first text; both listings still show it unchanged, the older without the
        // watch and the newer through it.
        store.set(1, "ROOT changed");
        EXPECT_EQ(shown(older), first);
        EXPECT_EQ(shown(newer), first);
        // Clearing a listing ends its watch.
        newer.clear();
        EXPECT_EQ(store.watcher(), nullptr);
        buildFolderListing(newer, store, "ROOT", {});
        EXPECT_NE(store.watcher(), nullptr);
    }
    // Leaving the scope destroyed both listings, so the store is no longer watched and a later set
    // simply changes the text.
    EXPECT_EQ(store.watcher(), nullptr);
    store.set(2, "ROOT after the listings");
    EXPECT_EQ(store.at(2), "ROOT after the listings");
}

// With reverse date on, the text is year, month, day as given. With it off, day and month swap
// places whenever the day is 12 or less, so month 3 day 5 shows 05 then 03. A day of 13 cannot be
// a month and is left in order.
TEST(Scheduler, TodayIsTheTrueDateWithReverseDateOn) {
    struct Case {
        int year, month, day;
        bool reverse;
        const char* expected;
    } cases[] = {
        {2026, 12, 14, true, "2026-12-14"}, {2026, 12, 14, false, "2026-12-14"},
        {2026, 3, 5, true, "2026-03-05"},   {2026, 3, 5, false, "2026-05-03"},
        {2026, 1, 12, true, "2026-01-12"},  {2026, 1, 12, false, "2026-12-01"},
        {2026, 1, 13, false, "2026-01-13"},
    };
    for (const auto& c : cases) {
        LocalTime t;
        t.year = c.year;
        t.month = c.month;
        t.day = c.day;
        EXPECT_EQ(schedulerToday(t, c.reverse), c.expected) << c.month << "/" << c.day;
    }
}

// Reminders are compared by the date text in their first column against today's text: earlier ones
// become Past, equal ones stay Normal, later ones Future.
TEST(Scheduler, RemindersBeforeAndAfterTodayAreColoured) {
    const Store store{"SCHEDULER 2026-12-13|10:00|yesterday", "SCHEDULER 2026-12-14|09:00|today",
                      "SCHEDULER 2026-12-15|08:00|tomorrow"};
    FolderListing l;
    buildFolderListingFrom(l, store, "SCHEDULER", {});
    colourReminders(l, "2026-12-14");
    ASSERT_EQ(l.rows.size(), 3u);
    EXPECT_EQ(l.rows[0].colour, RowColour::Past);
    EXPECT_EQ(l.rows[1].colour, RowColour::Normal);
    EXPECT_EQ(l.rows[2].colour, RowColour::Future);
}

// Passes the arguments to commandStates in the field order shown, with 1024 as the folder limit
// and 65535 as the item limit, as the limit tests bear out.
CommandStates states(std::string_view key, std::size_t nodes, std::size_t items,
                     bool settings = false, int mode = 0, bool preview = true) {
    return commandStates({key, nodes, 1024, items, 65535, settings, preview, mode});
}

// 1023 folders still allow adding; reaching 1024 disables both MFLADD and MADD in every folder
// tried, TRASH included.
TEST(CommandStatesTest, FolderLimit) {
    const CommandStates below = states("ROOT", 1023, 0);
    EXPECT_TRUE(below.MFLADD);
    EXPECT_TRUE(below.MADD);
    for (const char* key : {"ROOT", "ROOT\\X", "TRASH"}) {
        const CommandStates at = states(key, 1024, 0);
        EXPECT_FALSE(at.MFLADD) << key;
        EXPECT_FALSE(at.MADD) << key;
    }
}

// At 65535 items adding is off in ROOT and SCHEDULER, and one fewer allows SADD again. In the
// archive MCFPASTE and MFMIMPORT turn off while MCNPASTE and MNDIMPORT stay on; COLLECT keeps
// MCFPASTE and MFMIMPORT even at the limit.
TEST(CommandStatesTest, ItemLimit) {
    for (const char* key : {"ROOT", "SCHEDULER"}) {
        const CommandStates s = states(key, 10, 65535);
        EXPECT_FALSE(s.MNTADD) << key;
        EXPECT_FALSE(s.SADD) << key;
        EXPECT_TRUE(states(key, 10, 65534).SADD) << key;
    }
    const CommandStates archive = states("ROOT", 10, 65535);
    EXPECT_FALSE(archive.MCFPASTE);
    EXPECT_FALSE(archive.MFMIMPORT);
    EXPECT_TRUE(archive.MCNPASTE);
    EXPECT_TRUE(archive.MNDIMPORT);
    const CommandStates collect = states("COLLECT", 10, 65535);
    EXPECT_TRUE(collect.MCFPASTE);
    EXPECT_TRUE(collect.MFMIMPORT);
}

// COLLECT disables its own collect commands and SADD. With settings on, the notes key turns off
// the menu, text, preview, CPM and sort entries but keeps import. SEARCH enables MNDGOTO and MND1
// and disables browsing.
TEST(CommandStatesTest, SpecialFolders) {
    const CommandStates collect = states("COLLECT", 10, 0);
    EXPECT_FALSE(collect.MCFCOLLECT);
    EXPECT_FALSE(collect.MCNCOLLECT);
    EXPECT_TRUE(collect.MCNPASTE);
    EXPECT_TRUE(collect.MNDIMPORT);
    EXPECT_FALSE(collect.SADD);

    const CommandStates notes = states("JOTTERIX", 10, 0, true);
    EXPECT_TRUE(notes.MFMIMPORT);
    EXPECT_FALSE(notes.MCFMENU);
    EXPECT_FALSE(notes.MFMTXT);
    EXPECT_FALSE(notes.MFMPREVIEW);
    EXPECT_FALSE(notes.CPM);
    EXPECT_FALSE(notes.MMXSORTED);

    const CommandStates search = states("SEARCH", 10, 0);
    EXPECT_TRUE(search.MNDGOTO);
    EXPECT_TRUE(search.MND1);
    EXPECT_FALSE(search.MFMBROWSE);
    EXPECT_FALSE(states("ROOT", 10, 0).MNDGOTO);

    // Of the two keys tried, grid lines are on only for SCHEDULER.
    EXPECT_TRUE(states("SCHEDULER", 10, 0).gridLines);
    EXPECT_FALSE(states("ROOT", 10, 0).gridLines);
    EXPECT_FALSE(states("root", 10, 0).MFMBROWSE); // archive keys are upper case
}

TEST(CommandStatesTest, OptionEntriesOnlyInTheirFolderAndWithSettingsInMenus) {
    // With settings off, no option entry shows in any of these folders.
    for (const char* key : {"ROOT", "SCHEDULER", "JOTTERIX", "SEARCH", "COLLECT", "TRASH"}) {
        const CommandStates off = states(key, 10, 0, false);
        EXPECT_FALSE(off.MMXSORTED || off.MFL2 || off.MMXREVERSEDATE || off.MMXPERMANENTSEARCH ||
                     off.MMXAUTOSEARCH || off.MMXSTORECUTITEMS || off.MMXEMPTYTRASH)
            << key;
    }
    // With settings on, TRASH shows its three options and none of the others; SCHEDULER shows
    // reverse date, and SEARCH shows its two search options.
    const CommandStates trash = states("TRASH", 10, 0, true);
    EXPECT_TRUE(trash.MMXSORTED && trash.MMXSTORECUTITEMS && trash.MMXEMPTYTRASH);
    EXPECT_FALSE(trash.MMXREVERSEDATE || trash.MMXPERMANENTSEARCH || trash.MMXAUTOSEARCH);
    EXPECT_TRUE(states("SCHEDULER", 10, 0, true).MMXREVERSEDATE);
    const CommandStates search = states("SEARCH", 10, 0, true);
    EXPECT_TRUE(search.MMXPERMANENTSEARCH && search.MMXAUTOSEARCH);
    // Preview off turns MFMPREVIEW off even with settings on.
    EXPECT_FALSE(states("ROOT", 10, 0, true, 0, false).MFMPREVIEW);
}

TEST(CommandStatesTest, BrowseModeHidesWhatWouldAddToTheFolder) {
    // Mode 1 in an archive folder hides adding, details, pasting and importing but keeps
    // MFMBROWSE; SCHEDULER keeps SADD in that mode.
    const CommandStates s = states("ROOT\\A", 10, 0, false, 1);
    EXPECT_FALSE(s.MNTADD || s.SADD || s.MNDDETAILS || s.MND1 || s.MCNPASTE || s.MNDIMPORT);
    EXPECT_TRUE(s.MFMBROWSE);
    EXPECT_TRUE(states("SCHEDULER", 10, 0, false, 1).SADD);
}

} // namespace
} // namespace jx

namespace jx {
namespace {

// archiveTotals is checked against isFolderBelow and isItemCounted applied one entry at a time.
// The totals must agree with those predicates over keys differing in case, a key that only shares
// a prefix with ROOT, a text with no body and bytes above 0x7F.
TEST(ArchiveTotalsTest, CountsAsTheFolderSummaryDoes) {
    const std::vector<std::string> keys{"ROOT", "SCHEDULER", "ROOT\\A", "ROOT\\A\\B", "ROOTS"};
    const std::vector<std::string> items{
        "ROOT x", "ROOT\\A y",      "ROOT\\A\\B z",  "ROOTS no",       "root lower",
        "ROOT",   "SCHEDULER 2026", "rOoT\\a mixed", "\xD2OOT accent", "\xF2oot accent"};
    const ArchiveTotals t = archiveTotals(keys, items);
    // Two of the five keys count as folders below ROOT, and five of the ten texts as its items.
    EXPECT_EQ(t.folders, 2u);
    EXPECT_EQ(t.items, 5u);
    EXPECT_EQ(t.folders, static_cast<std::size_t>(
                             std::count_if(keys.begin(), keys.end(), [](const std::string& k) {
                                 return isFolderBelow(k, "ROOT");
                             })));
    EXPECT_EQ(t.items, static_cast<std::size_t>(
                           std::count_if(items.begin(), items.end(), [](const std::string& i) {
                               return isItemCounted(i, "ROOT", 0);
                           })));
}

} // namespace
} // namespace jx
