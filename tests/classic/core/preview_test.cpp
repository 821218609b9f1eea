/*
 * Tests the text and font runs made when items from a store of lines are shown, laid out for print
 * or added to notes. Each line is a folder key, then a title, with '|' breaking the rest into
 * lines. buildItemPreview takes chosen 1-based rows, buildFolderPreview takes every item under a
 * folder key, and folderPreviewHasItems tells whether that text would be empty. previewHead cuts a
 * finished text back to whole items. Runs count rich-text positions, in which each "\r\n" is one
 * position.
 */
#include "classic/core/preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using jx::TextRun;
using Positions = std::vector<std::size_t>;

// Rows 5 to 7 put nothing into the folder text, and row 4's key starts like ROOT\A but names
// another folder.
const std::vector<std::string> kStore = {
    "ROOT\\A A|B",        // 1
    "ROOT\\A C",          // 2
    "ROOT\\A\\SUB D|E|F", // 3
    "ROOT\\AB sibling",   // 4
    "ROOT\\A #hidden",    // 5
    "ROOT\\A $T1|T2",     // 6
    "root\\a\\sub *star", // 7
};

TEST(ItemPreview, TwoItemsInPreviewSizes) {
    const Positions rows = {1, 2};
    // Each item gets a 12-point bold run for its one-position title and an 8-point run from the
    // break after the title to the break after its last line; the two breaks between items get no
    // run.
    const auto p = jx::buildItemPreview(kStore, rows, jx::PreviewShow, false);
    EXPECT_EQ(p.text, "A\r\nB\r\n\r\n\r\nC\r\n");
    // Rich-text positions: A=0, B=2, the two separators at 4 and 5, C=6.
    const std::vector<TextRun> runs = {
        {0, 1, 12, true}, {1, 3, 8, false}, {6, 1, 12, true}, {7, 1, 8, false}};
    EXPECT_EQ(p.runs, runs);
}

TEST(ItemPreview, PrintLayoutSizesAndGapsAtBaseFont) {
    const Positions rows = {1, 2};
    const auto p = jx::buildItemPreview(kStore, rows, jx::PreviewPrintLayout, false);
    // Print layout uses 16 and 12 points over the same positions.
    const std::vector<TextRun> runs = {
        {0, 1, 16, true}, {1, 3, 12, false}, {6, 1, 16, true}, {7, 1, 12, false}};
    EXPECT_EQ(p.runs, runs);
}

TEST(ItemPreview, BodyWithoutBarIsTitleAndOneBreak) {
    const Positions rows = {2};
    const auto p = jx::buildItemPreview(kStore, rows, jx::PreviewShow, false);
    EXPECT_EQ(p.text, "C\r\n");
    EXPECT_EQ(p.runs, (std::vector<TextRun>{{0, 1, 12, true}, {1, 1, 8, false}}));
}

TEST(ItemPreview, RowsNoLongerInTheStoreAreSkipped) {
    // Rows 0 and 99 lie outside the 1-based store and are dropped without error.
    const Positions rows = {0, 2, 99};
    const auto p = jx::buildItemPreview(kStore, rows, jx::PreviewShow, false);
    EXPECT_EQ(p.text, "C\r\n");
    EXPECT_TRUE(jx::buildItemPreview(kStore, Positions{}, jx::PreviewShow, false).text.empty());
}

TEST(ItemPreview, AppendToNotesBuildsWhatFollowsThePadAndSelectsIt) {
    const Positions rows = {1, 2};
    // With a pad of length 0 the text starts at once; the selection covers its 8 positions and no
    // runs are made.
    const auto empty = jx::buildItemPreview(kStore, rows, jx::PreviewToNotes, false, 0);
    EXPECT_EQ(empty.text, "A\r\nB\r\n\r\n\r\nC\r\n");
    EXPECT_TRUE(empty.runs.empty());
    EXPECT_EQ(empty.selectStart, 0u);
    EXPECT_EQ(empty.selectLength, 8u);

    // After a pad of three positions ("x", a break, "y"): two breaks first, all selected.
    const auto filled = jx::buildItemPreview(kStore, Positions{2}, jx::PreviewToNotes, false, 3);
    EXPECT_EQ(filled.text, "\r\n\r\nC\r\n");
    EXPECT_EQ(filled.selectStart, 3u);
    EXPECT_EQ(filled.selectLength, 4u);

    // With no rows nothing is added, and the empty selection sits at the end of the pad.
    const auto nothing = jx::buildItemPreview(kStore, Positions{}, jx::PreviewToNotes, false, 4);
    EXPECT_EQ(nothing.text, "");
    EXPECT_EQ(nothing.selectStart, 4u);
    EXPECT_EQ(nothing.selectLength, 0u);
}

TEST(ItemPreview, SchedulerLinesPaddedAndCut) {
    const std::vector<std::string> store = {
        "SCHEDULER 2026-12-14|09:30|Dentist|bring card",
        "SCHEDULER 2026-12-15-extra-long|09:30:00:000:00|Cut",
        "SCHEDULER broken",
    };
    // The key is dropped, the first field is padded or cut to 15 characters and the second to 10,
    // and the rest is kept with its bars. For the first line that gives 15 + 10 + 18 = 43
    // characters; a line without a bar still gets both blank widths, making 25.
    const auto p = jx::buildItemPreview(store, Positions{1, 2, 3}, jx::PreviewShow, true);
    EXPECT_EQ(p.text, "2026-12-14     09:30     Dentist|bring card\r\n"
                      "2026-12-15-extr09:30:00:0Cut\r\n"
                      "broken                   ");
    // Lines are joined by breaks with none after the last, so the single 8-point run covers 43 +
    // 28 + 25 characters plus the two breaks.
    EXPECT_EQ(p.runs, (std::vector<TextRun>{{0, 43 + 1 + 28 + 1 + 25, 8, false}}));

    // In notes mode one break, not two, comes before the scheduler text after a pad.
    const auto notes = jx::buildItemPreview(store, Positions{1}, jx::PreviewToNotes, true, 1);
    EXPECT_EQ(notes.text, "\r\n2026-12-14     09:30     Dentist|bring card");
    EXPECT_TRUE(notes.runs.empty());
}

TEST(FolderPreview, SubtreeInStoreOrderWithoutHiddenItems) {
    // The key matches regardless of case and takes in subfolder ROOT\A\SUB in store order. D's
    // title sits at 10: items of 4 and 2 positions, each followed by two breaks.
    const auto p = jx::buildFolderPreview(kStore, "root\\a", jx::PreviewShow);
    EXPECT_EQ(p.text, "A\r\nB\r\n\r\n\r\nC\r\n\r\n\r\nD\r\nE\r\nF\r\n");
    ASSERT_EQ(p.runs.size(), 6u);
    EXPECT_EQ(p.runs[4], (TextRun{10, 1, 12, true}));
    // The body run is break, E, break, F, break: 5 positions.
    EXPECT_EQ(p.runs[5], (TextRun{11, 5, 8, false}));
}

TEST(FolderPreview, EmptyFolderGivesNothing) {
    EXPECT_TRUE(jx::buildFolderPreview(kStore, "ROOT\\NONE", jx::PreviewShow).text.empty());
    // An empty folder adds no leading breaks, even after a pad.
    const auto notes = jx::buildFolderPreview(kStore, "ROOT\\NONE", jx::PreviewToNotes, 3);
    EXPECT_EQ(notes.text, "");
    EXPECT_EQ(notes.selectLength, 0u);
}

// Whether a folder's text holds anything, known without making it: the print asks its printer
// dialog on that alone.
TEST(FolderPreview, HasItemsWhereItsTextHasAny) {
    std::vector<std::string> store = kStore;
    // A folder holding only '#' and '$' rows counts as empty.
    store.push_back("ROOT\\H #hidden");
    store.push_back("ROOT\\H $column titles");
    // ROOT\A\SU is only the start of a segment, not a folder, so it has nothing.
    const std::pair<const char*, bool> cases[] = {{"root\\a", true},  {"ROOT\\A\\SUB", true},
                                                  {"ROOT\\AB", true}, {"ROOT\\NONE", false},
                                                  {"ROOT\\H", false}, {"ROOT\\A\\SU", false}};
    for (const auto& [key, has] : cases) {
        EXPECT_EQ(jx::folderPreviewHasItems(store, key), has) << key;
        EXPECT_EQ(jx::buildFolderPreview(store, key, jx::PreviewPrintLayout).text.empty(), !has)
            << key;
    }
}

// The start of a text ends with a whole item: its title and its text, the runs with it.
TEST(FolderPreview, HeadEndsWithAWholeItem) {
    const auto whole = jx::buildFolderPreview(kStore, "root\\a", jx::PreviewPrintLayout);
    ASSERT_EQ(whole.text, "A\r\nB\r\n\r\n\r\nC\r\n\r\n\r\nD\r\nE\r\nF\r\n");
    // A limit of 4 covers the first item's 4 positions exactly. A limit of 5 reaches a break after
    // it, so the head runs on to the end of the next whole item, C, and takes C's two runs as
    // well.
    const auto head = jx::previewHead(whole, 5); // into the gap after the first item
    EXPECT_EQ(head.text, "A\r\nB\r\n\r\n\r\nC\r\n");
    EXPECT_EQ(head.runs, (std::vector<TextRun>(whole.runs.begin(), whole.runs.begin() + 4)));
    EXPECT_EQ(jx::previewHead(whole, 4).text, "A\r\nB\r\n");
    // A limit past the end returns the whole text and all its runs.
    EXPECT_EQ(jx::previewHead(whole, 100).text, whole.text);
    EXPECT_EQ(jx::previewHead(whole, 100).runs, whole.runs);
}

} // namespace
