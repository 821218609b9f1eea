/*
 * Checks the notebook item operations against small fixture notebooks. It covers turning an item's
 * text into trash text, clearing items by mode with or without a yes/no question, and copying,
 * moving and collecting items. It also covers converting bodies to and from the editor's
 * line-per-line form. Items are texts whose first blank-separated word is the folder key, and row
 * numbers given to the operations are 1-based, so row 1 is items(doc)[0]. The clear cases come
 * from a table whose rows name themselves, and a separate watcher test checks that each whole
 * command notifies the item store exactly once.
 */
#include "classic/core/itemops.h"

#include "classic/core/message.h"
#include "notebook_fixture.h"
#include "tests/support/casenames.h"
#include "tests/support/services.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace jx {
namespace {

using test::items;
using test::notebook;
using ::testing::ElementsAre;

// Everything up to the first blank is replaced by TRASH. A text without a blank keeps all of it as
// the body, and even the empty text gets the separating blank.
TEST(Trash, TextKeepsTheBodyAndTakesAWholeTextWithoutABlank) {
    EXPECT_EQ(trashText("ROOT\\A some body"), "TRASH some body");
    EXPECT_EQ(trashText("COLLECT "), "TRASH ");
    EXPECT_EQ(trashText("NOBLANK"), "TRASH NOBLANK");
    EXPECT_EQ(trashText(""), "TRASH ");
}

// Five items in three folders with one folder node, so row 4 is "SCHEDULER four" and rows 2 and 5
// are already in the trash.
Document mixed() {
    return notebook({"ROOT\\A"},
                    {"ROOT\\A one", "TRASH two", "ROOT\\A three", "SCHEDULER four", "TRASH five"});
}

// One row of the clear table: the mode and current folder given to ClearItems, the storeCut
// option, the rows shown and the selected ones, the item texts expected afterwards, and whether a
// question must appear.
struct ClearCase {
    ClearMode mode;
    const char* current;
    bool storeCut;
    std::vector<int> all, selected;
    std::vector<std::string> after;
    bool asked;
};

class ClearItemsTable : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearItemsTable, FollowsModeFolderAndOption) {
    const ClearCase& c = GetParam();
    Document doc = mixed();
    ScriptedPrompter prompter;
    ClearItems(doc, c.current, c.mode, c.all, c.selected, c.storeCut, prompter);
    EXPECT_EQ(items(doc), c.after);
    // Asserted rather than expected, so that a missing question stops the test before shown[0] is
    // read.
    ASSERT_EQ(prompter.shown.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        EXPECT_EQ(prompter.shown[0].title, "Warning");
        EXPECT_EQ(prompter.shown[0].text, "Really remove?");
        EXPECT_EQ(prompter.shown[0].style, StyleYesNoStop);
    }
}

// The texts of mixed() unchanged, expected whenever a case or an answer leaves ClearItems with
// nothing to do.
const std::vector<std::string> kUnchanged{"ROOT\\A one", "TRASH two", "ROOT\\A three",
                                          "SCHEDULER four", "TRASH five"};

// In Selected mode only the selected rows count, so row 1 stays although it is listed. In TRASH,
// SelectedUnasked deletes row 2 for good unless storeCut is set, in which case nothing changes.
// Under SEARCH, rows already in the trash stay and row 4 from SCHEDULER is trashed.
INSTANTIATE_TEST_SUITE_P(
    Table, ClearItemsTable,
    ::testing::Values(
        // Remove in a folder: the selected items go to the trash, in place.
        ClearCase{ClearMode::Selected,
                  "ROOT\\A",
                  false,
                  {1, 3},
                  {3},
                  {"ROOT\\A one", "TRASH two", "TRASH three", "SCHEDULER four", "TRASH five"},
                  true},
        // Clear: every row, selected or not.
        ClearCase{ClearMode::All,
                  "ROOT\\A",
                  false,
                  {1, 3},
                  {},
                  {"TRASH one", "TRASH two", "TRASH three", "SCHEDULER four", "TRASH five"},
                  true},
        // No selection, or no rows: nothing, no question.
        ClearCase{ClearMode::Selected, "ROOT\\A", false, {1, 3}, {}, kUnchanged, false},
        ClearCase{ClearMode::All, "ROOT\\A", false, {}, {}, kUnchanged, false},
        // Cut: no question.
        ClearCase{ClearMode::SelectedUnasked,
                  "SCHEDULER",
                  false,
                  {4},
                  {4},
                  {"ROOT\\A one", "TRASH two", "ROOT\\A three", "TRASH four", "TRASH five"},
                  false},
        // Inside the trash: for good, or kept when cut items stay in the trash.
        ClearCase{ClearMode::SelectedForGood,
                  "TRASH",
                  true,
                  {2, 5},
                  {5},
                  {"ROOT\\A one", "TRASH two", "ROOT\\A three", "SCHEDULER four"},
                  true},
        ClearCase{ClearMode::AllForGood,
                  "TRASH",
                  true,
                  {2, 5},
                  {},
                  {"ROOT\\A one", "ROOT\\A three", "SCHEDULER four"},
                  true},
        ClearCase{ClearMode::SelectedUnasked,
                  "TRASH",
                  false,
                  {2, 5},
                  {2},
                  {"ROOT\\A one", "ROOT\\A three", "SCHEDULER four", "TRASH five"},
                  false},
        ClearCase{ClearMode::SelectedUnasked, "TRASH", true, {2, 5}, {2}, kUnchanged, false},
        // Search results: each item into the trash whatever its folder; trash items stay.
        ClearCase{ClearMode::All,
                  "SEARCH",
                  false,
                  {1, 2, 4},
                  {},
                  {"TRASH one", "TRASH two", "ROOT\\A three", "TRASH four", "TRASH five"},
                  true}),
    test::caseNames([](const ClearCase& c) {
        // Indexed by the enum's integer value, so this order has to match ClearMode's enumerators.
        static const char* const modes[] = {"Selected", "All", "SelectedUnasked", "SelectedForGood",
                                            "AllForGood"};
        // For example, the first row is named "Selected 1 of 2 in ROOT\A". The suffix keeps the
        // two TRASH SelectedUnasked rows apart, since they differ only in storeCut.
        return modes[static_cast<int>(c.mode)] + (" " + std::to_string(c.selected.size())) +
               " of " + std::to_string(c.all.size()) + " in " + c.current +
               (c.storeCut ? " keeping cuts" : "");
    }));

// A scripted No makes ClearItems return false and leave every item as it was.
TEST(ClearItems, ANoAnswerChangesNothing) {
    Document doc = mixed();
    ScriptedPrompter prompter;
    prompter.answers = {AnswerNo};
    const std::vector<int> rows{1, 3};
    EXPECT_FALSE(ClearItems(doc, "ROOT\\A", ClearMode::Selected, rows, rows, false, prompter));
    EXPECT_EQ(items(doc), kUnchanged);
}

// 60000 items alternate between TRASH on odd rows and ROOT on even rows. Deleting the 30000 trash
// rows for good must leave the even ones in order, so row 1 becomes "ROOT 2" and row 30000 becomes
// "ROOT 60000".
TEST(ClearItems, RemovesThousandsInOnePass) {
    Document doc;
    std::vector<int> rows;
    for (int i = 1; i <= 60000; ++i) {
        doc.items.append((i % 2 ? "TRASH " : "ROOT ") + std::to_string(i));
        if (i % 2) rows.push_back(i);
    }
    // clearItemsAt works on the item store directly and takes no prompter, so no question is
    // involved.
    clearItemsAt(doc.items, rows, ClearMode::AllForGood, "TRASH", false);
    ASSERT_EQ(doc.items.count(), 30000);
    EXPECT_EQ(doc.items.at(1), "ROOT 2");
    EXPECT_EQ(doc.items.at(30000), "ROOT 60000");
}

// ---- A change of many items is one change of the store ------------------------------------

// The item list watches the texts it shows and looks through all its rows each time it is
// told of a change: a command over thousands of items must tell it once, not once per item.
class CountingWatcher : public ItemStoreWatcher {
public:
    // Counts every notification whatever its range or flag, so a command that notifies once per
    // item shows up as a count above one.
    void itemsChanging(const ItemStore&, int, int, bool) override { ++told; }
    int told = 0;
};

// Each command runs on a fresh notebook in which 2000 items of one folder sit between "ROOT first"
// and "ROOT last". Each must notify once and keep those two neighbours in place.
TEST(ManyItems, EachCommandTellsTheWatcherOnceAndKeepsTheOrder) {
    constexpr int kItems = 2000;
    // The folder's items between one item before and one after, as a shown folder's are.
    const auto fill = [](std::string_view key) {
        Document doc = notebook({"ROOT\\A", "ROOT\\B"}, {"ROOT first"});
        for (int i = 1; i <= kItems; ++i)
            doc.items.append(std::string(key) + " item " + std::to_string(i));
        doc.items.append("ROOT last");
        return doc;
    };
    std::vector<int> rows;
    // Rows 2 to kItems+1 are exactly the folder's items, skipping "ROOT first" at row 1 and "ROOT
    // last" at row kItems+2.
    for (int i = 2; i <= kItems + 1; ++i)
        rows.push_back(i);
    // nowFirst is the text expected at row 2 afterwards. Deleting from the trash removes all 2000
    // items, so "ROOT last" moves up to row 2. Moving the folder turns the key into ROOT\B\A.
    const struct {
        const char* command;
        const char* folder; // of the items
        std::function<void(Document&)> apply;
        const char* nowFirst; // the first of the items afterwards
    } cases[] = {
        {"remove into the trash", "ROOT\\A",
         [&rows](Document& d) {
             clearItemsAt(d.items, rows, ClearMode::Selected, "ROOT\\A", false);
         },
         "TRASH item 1"},
        {"remove from the trash", "TRASH",
         [&rows](Document& d) {
             clearItemsAt(d.items, rows, ClearMode::SelectedForGood, "TRASH", false);
         },
         "ROOT last"},
        {"move to another folder", "ROOT\\A",
         [&rows](Document& d) { copyNotes(d, "ROOT\\A", "ROOT\\B", true, rows, kMaxItems); },
         "ROOT\\B item 1"},
        {"delete the folder", "ROOT\\A",
         [](Document& d) { removeFolder(d, "ROOT\\A", "ROOT\\A", false); }, "TRASH item 1"},
        {"move the folder", "ROOT\\A",
         [](Document& d) {
             // copyNodes receives the folder, item and image limits together; moving ROOT\A under
             // ROOT\B rekeys its items as ROOT\B\A.
             copyNodes(d, "ROOT\\A", "ROOT\\B", true, {kMaxFolders, kMaxItems, test::kImages});
         },
         "ROOT\\B\\A item 1"},
        {"refile lost data", "ROOT\\GONE", [](Document& d) { refileLostData(d); },
         "ROOT LostData: ROOT\\GONE item 1"},
    };
    for (const auto& c : cases) {
        Document doc = fill(c.folder);
        CountingWatcher watcher;
        // The watcher is local to the loop body, so it is unwatched after the command and before
        // it goes out of scope.
        doc.items.watch(&watcher);
        c.apply(doc);
        EXPECT_EQ(watcher.told, 1) << c.command;
        doc.items.unwatch(&watcher);
        // At least two items must remain so that row 2 can be read.
        ASSERT_GE(doc.items.count(), 2) << c.command;
        EXPECT_EQ(doc.items.at(1), "ROOT first") << c.command;
        EXPECT_EQ(doc.items.at(2), c.nowFirst) << c.command;
        // When a command deletes every folder item, only two rows remain and the last one is "ROOT
        // last", which is then also nowFirst. Otherwise "ROOT last" must still end the list.
        EXPECT_EQ(doc.items.texts().back(), doc.items.count() == 2 ? c.nowFirst : "ROOT last")
            << c.command;
    }
}

// ---- CopyNotes and Collect -----------------------------------------------------------------

TEST(CopyNotes, MoveRefilesInPlaceCopyAppends) {
    Document doc = mixed();
    const std::vector<int> rows{1, 4};
    // From a search view, a move refiles rows 1 and 4 in place under the upper-cased key ROOT\A.
    // Row 1 was already in that folder and reads the same.
    ASSERT_EQ(copyNotes(doc, "SEARCH", "root\\a", true, rows, kMaxItems), CopyResult::Done);
    EXPECT_THAT(items(doc), ElementsAre("ROOT\\A one", "TRASH two", "ROOT\\A three", "ROOT\\A four",
                                        "TRASH five"));
    Document copy = mixed();
    // A copy leaves the sources alone and appends new items in row order, giving 7 items.
    ASSERT_EQ(copyNotes(copy, "ROOT\\A", "COLLECT", false, rows, kMaxItems), CopyResult::Done);
    EXPECT_EQ(copy.items.count(), 7);
    EXPECT_EQ(items(copy)[5], "COLLECT one");
    EXPECT_EQ(items(copy)[6], "COLLECT four");
}

TEST(CopyNotes, Refusals) {
    Document doc = mixed();
    const std::vector<int> rows{1, 3};
    // A move into the folder the items already live in is refused.
    EXPECT_EQ(copyNotes(doc, "ROOT\\A", "ROOT\\A", true, rows, kMaxItems), CopyResult::Refused);
    // With a limit of 6, copying two items onto five would make 7, so MaxReached is returned. A
    // move keeps the count at 5, so a limit of 5 still allows it.
    EXPECT_EQ(copyNotes(doc, "ROOT\\A", "TRASH", false, rows, 6), CopyResult::MaxReached);
    EXPECT_EQ(copyNotes(doc, "ROOT\\A", "TRASH", true, rows, 5), CopyResult::Done);
    EXPECT_EQ(items(doc)[0], "TRASH one");

    // "ROOT " plus kMaxItemLength-5 bytes is exactly the longest item. Under the longer key
    // COLLECT it would no longer fit, so the whole move is refused and "ROOT y", listed first,
    // stays too.
    Document big = notebook({}, {"ROOT " + std::string(kMaxItemLength - 5, 'x'), "ROOT y"});
    const std::vector<int> both{2, 1};
    EXPECT_EQ(copyNotes(big, "ROOT", "COLLECT", true, both, kMaxItems), CopyResult::Refused);
    EXPECT_EQ(items(big)[1], "ROOT y");
}

TEST(Collect, CopiesAsAWholeOrNotAtAll) {
    Document doc = mixed();
    const std::vector<int> rows{3, 1};
    // Collecting into COLLECT itself yields Nothing; into another folder, two new items would make
    // 7, above the limit of 6.
    EXPECT_EQ(collectItems(doc, "COLLECT", rows, kMaxItems), CollectItemsResult::Nothing);
    EXPECT_EQ(collectItems(doc, "ROOT\\A", rows, 6), CollectItemsResult::MaxReached);
    ASSERT_EQ(collectItems(doc, "ROOT\\A", rows, kMaxItems), CollectItemsResult::Done);
    // Collected copies are appended under COLLECT in the order the rows were given: 3, then 1.
    EXPECT_THAT(items(doc),
                ElementsAre("ROOT\\A one", "TRASH two", "ROOT\\A three", "SCHEDULER four",
                            "TRASH five", "COLLECT three", "COLLECT one"));
    // With this long body the result is TooLong and no item is added, not even "ROOT y", which
    // comes first in the rows.
    Document big = notebook({}, {"ROOT " + std::string(65530, 'x'), "ROOT y"});
    const std::vector<int> both{2, 1};
    EXPECT_EQ(collectItems(big, "ROOT", both, kMaxItems), CollectItemsResult::TooLong);
    EXPECT_EQ(big.items.count(), 2);
}

// ---- The item editor -----------------------------------------------------------------------

struct BodyCase {
    // The text as edited, the column-header flag, and the expected body, or nullopt when the text
    // holds a character a body cannot.
    std::string edited;
    bool header;
    std::optional<std::string> body;
};

class EditorBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(EditorBody, FromTheEditedText) {
    EXPECT_EQ(editorBody(GetParam().edited, GetParam().header), GetParam().body);
}

// CR LF and LF each become "|", and trailing line breaks are dropped, so "a\r\n\r\nb\r\n\r\n"
// gives "a||b". The header flag prefixes "$". A bar, a tab, 0x7F or 0xFF make the text unusable,
// while other high bytes such as 0xE9 and 0x80 pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, EditorBody,
    ::testing::Values(BodyCase{"", false, ""}, BodyCase{"\r\n\r\n", false, ""},
                      BodyCase{"", true, "$"}, BodyCase{"a\r\n\r\nb\r\n\r\n", false, "a||b"},
                      BodyCase{"a\n\nb\n", false, "a||b"},
                      BodyCase{"Title\r\nDate\r\n", true, "$Title|Date"},
                      BodyCase{"a|b", false, std::nullopt}, BodyCase{"a\tb", false, std::nullopt},
                      BodyCase{"a\x7F", false, std::nullopt},
                      BodyCase{"a\xFF", false, std::nullopt},
                      BodyCase{"caf\xE9 \x80 lower", false, "caf\xE9 \x80 lower"}),
    test::caseNames([](const BodyCase& c) { return c.edited + (c.header ? " as header" : ""); }));

// Reverses editorBody: each "|" becomes a line break, every line ends in CR LF, and a leading "$"
// turns into columnHeader. An empty body still gives one line break.
TEST(EditorText, ShowsTheBodyLineByLineWithTheHeaderMarkMoved) {
    const EditorText plain = editorTextForBody("a||b");
    EXPECT_EQ(plain.text, "a\r\n\r\nb\r\n");
    EXPECT_FALSE(plain.columnHeader);
    const EditorText header = editorTextForBody("$Title|Date");
    EXPECT_EQ(header.text, "Title\r\nDate\r\n");
    EXPECT_TRUE(header.columnHeader);
    EXPECT_EQ(editorTextForBody("").text, "\r\n");
    // Back through the editor unchanged.
    EXPECT_EQ(editorBody(header.text, header.columnHeader), "$Title|Date");
}

// The key is upper-cased and the body keeps its case. updatedItemText keeps the old item's key,
// and falls back to ROOT when the old text has no blank. "ROOT " takes 5 bytes, so a body of
// kMaxItemLength-5 fits exactly and one byte more gives nullopt.
TEST(EditorText, OnlyTheFolderKeyIsUpperCased) {
    EXPECT_EQ(newItemText("root\\mixed", "Body stays"), "ROOT\\MIXED Body stays");
    EXPECT_EQ(updatedItemText("root\\a old", "New \xE9"), "ROOT\\A New \xE9");
    EXPECT_EQ(updatedItemText("NOBLANK", "x"), "ROOT x");
    const std::string fits(kMaxItemLength - 5, 'b');
    EXPECT_TRUE(newItemText("ROOT", fits).has_value());
    EXPECT_FALSE(newItemText("ROOT", fits + "b").has_value());
    EXPECT_FALSE(updatedItemText("ROOT x", fits + "b").has_value());
}

} // namespace
} // namespace jx
