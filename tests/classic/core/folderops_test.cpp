/*
 * Checks the notebook's folder operations on a Document: the name rules, renaming, copying and
 * moving subtrees, adding a default folder, removing folders and refiling items whose folder is
 * gone. A fixture notebook starts with six special folders as nodes 1 to 6, so the first added
 * folder is node 7. Items are filed by a leading folder key followed by a blank, and the
 * operations change folder keys and item prefixes together. Refusals are proved by a Snapshot that
 * compares equal before and after.
 */
#include "classic/core/folderops.h"

#include "notebook_fixture.h"
#include "tests/support/casenames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace jx {
namespace {

using test::items;
using test::keys;
using test::kImages;
using test::nodeOf;
using test::notebook;
using test::Snapshot;
using ::testing::ElementsAre;

// Limits at the notebook maxima, so only tests that pass their own Limits reach a count limit.
const Limits kLimits{kMaxFolders, kMaxItems, kImages};

// ---- Names ---------------------------------------------------------------------------------

struct NameCase {
    std::string typed;
    // nullopt means the typed text is refused; otherwise this is the name kept after trimming.
    std::optional<std::string> name;
};

class FolderNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FolderNameTest, AppliesTheNameRules) {
    EXPECT_EQ(folderName(GetParam().typed), GetParam().name) << GetParam().typed;
}

// Trailing blanks are dropped. A first character that is a blank, digit, "_", "[" or "`" is
// refused, while "{", "~" and 0xC0 pass. 0x7F, 0xFF, a backslash or a tab anywhere refuses the
// name. "_", digits, blanks and 0xE9 are fine after the first character.
INSTANTIATE_TEST_SUITE_P(
    Table, FolderNameTest,
    ::testing::Values(NameCase{"", std::nullopt}, NameCase{"    ", std::nullopt},
                      NameCase{"Letters  ", "Letters"}, NameCase{"two words", "two words"},
                      NameCase{" lead", std::nullopt}, NameCase{"1st", std::nullopt},
                      NameCase{"_x", std::nullopt}, NameCase{"[x", std::nullopt},
                      NameCase{"`x", std::nullopt}, NameCase{"{x", "{x"}, NameCase{"~x", "~x"},
                      NameCase{"\xC0tre", "\xC0tre"}, NameCase{"\x7Fx", std::nullopt},
                      NameCase{"\xFFx", std::nullopt}, NameCase{"a\\b", std::nullopt},
                      NameCase{"a\tb", std::nullopt}, NameCase{"a\x7F", std::nullopt},
                      NameCase{"ab\xFF", std::nullopt}, NameCase{"a1_ \xE9", "a1_ \xE9"}),
    test::caseNames(&NameCase::typed));

// ---- Rename --------------------------------------------------------------------------------

Document deepNotebook() {
    Document doc =
        notebook({"ROOT\\A", "ROOT\\B", "ROOT\\A\\SUB", "ROOT\\A\\SUB\\LEAF", "ROOT\\AB"},
                 {"ROOT\\A one", "ROOT\\B two", "ROOT\\A\\SUB three", "ROOT\\AB four",
                  "ROOT\\A\\SUB\\LEAF five", "ROOT\\A six", "TRASH seven"});
    doc.tree.setExpanded(doc.tree.find("ROOT\\A"), true);
    doc.tree.setExpanded(doc.tree.find("ROOT\\A\\SUB\\LEAF"), true);
    doc.tree.select(doc.tree.find("ROOT\\A\\SUB"));
    return doc;
}

TEST(RenameFolder, RekeysTheWholeSubtreeAndItsItemsInPlace) {
    Document doc = deepNotebook();
    // "New name  " is trimmed for the caption. The key part is upper-cased with the blank turned
    // into "_", giving ROOT\NEW_NAME.
    ASSERT_EQ(renameFolder(doc, doc.tree.find("ROOT\\A"), "New name  ", kImages),
              RenameResult::Rekeyed);
    // The renamed subtree's nodes move to the end of the node list, parents first, while ROOT\B
    // and ROOT\AB keep their places.
    EXPECT_THAT(keys(doc), ElementsAre("ROOT", "SCHEDULER", "JOTTERIX", "SEARCH", "COLLECT",
                                       "TRASH", "ROOT\\B", "ROOT\\AB", "ROOT\\NEW_NAME",
                                       "ROOT\\NEW_NAME\\SUB", "ROOT\\NEW_NAME\\SUB\\LEAF"));
    // Items keep their positions and only the key prefix changes. "ROOT\AB four" shares the text
    // "ROOT\A" but is untouched, so matching goes by whole key.
    EXPECT_THAT(items(doc),
                ElementsAre("ROOT\\NEW_NAME one", "ROOT\\B two", "ROOT\\NEW_NAME\\SUB three",
                            "ROOT\\AB four", "ROOT\\NEW_NAME\\SUB\\LEAF five", "ROOT\\NEW_NAME six",
                            "TRASH seven"));
    const FolderNode& renamed = nodeOf(doc, "ROOT\\NEW_NAME");
    EXPECT_EQ(renamed.caption, "New name");
    // Expanded state and the selection follow the renamed nodes.
    EXPECT_TRUE(renamed.expanded);
    EXPECT_EQ(renamed.selectedImage, SelectedImageFor(2, kImages));
    EXPECT_EQ(nodeOf(doc, "ROOT\\NEW_NAME\\SUB").caption, "sub");
    EXPECT_FALSE(nodeOf(doc, "ROOT\\NEW_NAME\\SUB").expanded);
    EXPECT_TRUE(nodeOf(doc, "ROOT\\NEW_NAME\\SUB\\LEAF").expanded);
    EXPECT_EQ(doc.tree.selected(), doc.tree.find("ROOT\\NEW_NAME\\SUB"));
}

TEST(RenameFolder, OtherLetterCaseChangesTheCaptionOnly) {
    Document doc = deepNotebook();
    const std::vector<std::string> before = items(doc);
    ASSERT_EQ(renameFolder(doc, doc.tree.find("ROOT\\A"), "a", kImages), RenameResult::CaptionOnly);
    EXPECT_EQ(nodeOf(doc, "ROOT\\A").caption, "a");
    // A change of letter case keeps the key, so the node stays at 7 and no item changes.
    EXPECT_EQ(doc.tree.find("ROOT\\A"), 7);
    EXPECT_EQ(items(doc), before);
}

TEST(RenameFolder, SiblingNameRefusedNameFromElsewhereAccepted) {
    Document doc = deepNotebook();
    const Snapshot before(doc);
    // "b" upper-cases to the sibling key ROOT\B and is refused. "Leaf" matches only a key in
    // another branch, so it is accepted.
    EXPECT_EQ(renameFolder(doc, doc.tree.find("ROOT\\A"), "b", kImages), RenameResult::Refused);
    EXPECT_TRUE(Snapshot(doc) == before);
    EXPECT_EQ(renameFolder(doc, doc.tree.find("ROOT\\B"), "Leaf", kImages), RenameResult::Rekeyed);
    EXPECT_TRUE(doc.tree.contains("ROOT\\LEAF"));
    EXPECT_TRUE(doc.tree.contains("ROOT\\A\\SUB\\LEAF"));
}

TEST(RenameFolder, SpecialFolderGetsACaptionNeverAKey) {
    Document doc = deepNotebook();
    // A special folder keeps its key, so its items are not rekeyed.
    ASSERT_EQ(renameFolder(doc, doc.tree.find("TRASH"), "Bin", kImages), RenameResult::CaptionOnly);
    EXPECT_EQ(nodeOf(doc, "TRASH").caption, "Bin");
    EXPECT_EQ(items(doc).back(), "TRASH seven");
}

TEST(RenameFolder, RefusedNamesChangeNothing) {
    Document doc = deepNotebook();
    const Snapshot before(doc);
    // Empty, blank-only, digit-first and backslash names are each refused with nothing touched.
    for (const char* typed : {"", "   ", "9 lives", "a\\b"})
        EXPECT_EQ(renameFolder(doc, doc.tree.find("ROOT\\A"), typed, kImages),
                  RenameResult::Refused);
    EXPECT_TRUE(Snapshot(doc) == before);
}

TEST(RenameFolder, LengthLimitsRefuseTheWholeRename) {
    // A key of 250 characters below ROOT\A: a longer name for A makes it 257.
    const std::string deep = "ROOT\\A\\" + std::string(243, 'X');
    ASSERT_EQ(deep.size(), 250u);
    Document doc = notebook({"ROOT\\A"});
    doc.tree.add("ROOT\\A", deep, "x", 2);
    Snapshot before(doc);
    EXPECT_EQ(renameFolder(doc, 7, "abcdefgh", kImages), RenameResult::Refused);
    EXPECT_TRUE(Snapshot(doc) == before);
    EXPECT_EQ(renameFolder(doc, 7, "abcdefg", kImages), RenameResult::Rekeyed);
    EXPECT_TRUE(doc.tree.contains("ROOT\\ABCDEFG\\" + std::string(243, 'X')));

    // "ROOT\A " is 7 characters, so this item is exactly kMaxItemLength. A 2-letter name pushes it
    // one over and is refused; a 1-letter name keeps its length.
    Document big = notebook({"ROOT\\A"}, {"ROOT\\A " + std::string(kMaxItemLength - 7, 'y')});
    before = Snapshot(big);
    EXPECT_EQ(renameFolder(big, 7, "AB", kImages), RenameResult::Refused);
    EXPECT_TRUE(Snapshot(big) == before);
    EXPECT_EQ(renameFolder(big, 7, "C", kImages), RenameResult::Rekeyed);
}

// ---- Copy and move -------------------------------------------------------------------------

Document siblings() {
    Document doc = notebook({"ROOT\\A", "ROOT\\B", "ROOT\\A\\C"},
                            {"ROOT\\A one", "ROOT\\B two", "ROOT\\A\\C three", "ROOT\\AB four"});
    // ROOT\B starts expanded, so the move test can show the destination keeps that state.
    doc.tree.setExpanded(doc.tree.find("ROOT\\B"), true);
    return doc;
}

TEST(CopyNodes, MoveRekeysItemsInPlaceAndRecreatesNodesUnderTheDestination) {
    Document doc = siblings();
    doc.tree.select(doc.tree.find("ROOT\\A"));
    // A move removes A's nodes and adds them again at the end, under ROOT\B.
    ASSERT_EQ(copyNodes(doc, "ROOT\\A", "ROOT\\B", true, kLimits), CopyResult::Done);
    EXPECT_THAT(keys(doc), ElementsAre("ROOT", "SCHEDULER", "JOTTERIX", "SEARCH", "COLLECT",
                                       "TRASH", "ROOT\\B", "ROOT\\B\\A", "ROOT\\B\\A\\C"));
    // Items keep their positions, and only those under ROOT\A by whole key take the new prefix.
    EXPECT_THAT(items(doc), ElementsAre("ROOT\\B\\A one", "ROOT\\B two", "ROOT\\B\\A\\C three",
                                        "ROOT\\AB four"));
    // The selection follows the moved folder.
    EXPECT_EQ(doc.tree.selected(), doc.tree.find("ROOT\\B\\A"));
    EXPECT_TRUE(nodeOf(doc, "ROOT\\B").expanded);
}

TEST(CopyNodes, CopyAppendsCopiesAndLeavesTheSource) {
    Document doc = siblings();
    // A copy leaves everything in place and appends the new nodes and the copied items at the end,
    // in source order.
    ASSERT_EQ(copyNodes(doc, "ROOT\\A", "ROOT\\B", false, kLimits), CopyResult::Done);
    EXPECT_THAT(keys(doc),
                ElementsAre("ROOT", "SCHEDULER", "JOTTERIX", "SEARCH", "COLLECT", "TRASH",
                            "ROOT\\A", "ROOT\\B", "ROOT\\A\\C", "ROOT\\B\\A", "ROOT\\B\\A\\C"));
    EXPECT_THAT(items(doc), ElementsAre("ROOT\\A one", "ROOT\\B two", "ROOT\\A\\C three",
                                        "ROOT\\AB four", "ROOT\\B\\A one", "ROOT\\B\\A\\C three"));
}

TEST(CopyNodes, OwnSubtreeRefusesAMoveAndCopiesOnce) {
    Document doc = siblings();
    const Snapshot before(doc);
    // Moving a folder into its own subtree is refused outright.
    EXPECT_EQ(copyNodes(doc, "ROOT\\A", "ROOT\\A\\C", true, kLimits), CopyResult::Refused);
    EXPECT_TRUE(Snapshot(doc) == before);
    // Copying into it copies the subtree as it was before the copy, so ROOT\A\C receives A and A\C
    // once and no more.
    ASSERT_EQ(copyNodes(doc, "ROOT\\A", "ROOT\\A\\C", false, kLimits), CopyResult::Done);
    EXPECT_THAT(keys(doc), ElementsAre("ROOT", "SCHEDULER", "JOTTERIX", "SEARCH", "COLLECT",
                                       "TRASH", "ROOT\\A", "ROOT\\B", "ROOT\\A\\C", "ROOT\\A\\C\\A",
                                       "ROOT\\A\\C\\A\\C"));
    EXPECT_THAT(items(doc),
                ElementsAre("ROOT\\A one", "ROOT\\B two", "ROOT\\A\\C three", "ROOT\\AB four",
                            "ROOT\\A\\C\\A one", "ROOT\\A\\C\\A\\C three"));
}

struct RefusalCase {
    const char* source;
    const char* destination;
    bool move;
};

class CopyNodesRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CopyNodesRefusal, ChangesNothing) {
    Document doc = siblings();
    const Snapshot before(doc);
    const RefusalCase& c = GetParam();
    // Each case must return Refused and leave the Snapshot equal.
    EXPECT_EQ(copyNodes(doc, c.source, c.destination, c.move, kLimits), CopyResult::Refused);
    EXPECT_TRUE(Snapshot(doc) == before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CopyNodesRefusal,
    ::testing::Values(RefusalCase{"ROOT\\A\\C", "ROOT\\A", true}, // onto its parent
                      RefusalCase{"ROOT\\A\\C", "ROOT\\A", false},
                      RefusalCase{"ROOT\\A", "ROOT\\A", false}, // onto itself
                      RefusalCase{"", "ROOT\\B", true}, RefusalCase{"ROOT\\A", "", true},
                      RefusalCase{"ROOT\\A", "ROOT\\GONE", false}, // unknown destination
                      RefusalCase{"ROOT\\A", "ROOT\\A\\C", true}),
    test::caseNames([](const RefusalCase& c) {
        // Test names read like "move ROOT\A\C to ROOT\A".
        return std::string(c.move ? "move " : "copy ") + c.source + " to " + c.destination;
    }));

TEST(CopyNodes, MovingOntoAFolderOfTheSameNameMerges) {
    // ROOT\B already holds an A, so moving ROOT\A there merges into it.
    Document doc = notebook({"ROOT\\A", "ROOT\\B", "ROOT\\B\\A", "ROOT\\A\\X", "ROOT\\C"},
                            {"ROOT\\A one", "ROOT\\B\\A two", "ROOT\\A\\X three"});
    doc.tree.setCaption(doc.tree.find("ROOT\\B\\A"), "Kept caption");
    doc.tree.setExpanded(doc.tree.find("ROOT\\C"), true);
    doc.tree.select(doc.tree.find("ROOT\\C"));
    ASSERT_EQ(copyNodes(doc, "ROOT\\A", "ROOT\\B", true, kLimits), CopyResult::Done);
    // ROOT\B\A keeps its node, and only A's child X is added, at the end.
    EXPECT_THAT(keys(doc),
                ElementsAre("ROOT", "SCHEDULER", "JOTTERIX", "SEARCH", "COLLECT", "TRASH",
                            "ROOT\\B", "ROOT\\B\\A", "ROOT\\C", "ROOT\\B\\A\\X"));
    // The existing caption wins over the moved folder's caption.
    EXPECT_EQ(nodeOf(doc, "ROOT\\B\\A").caption, "Kept caption");
    // The items of both As end up under ROOT\B\A, in their old positions.
    EXPECT_THAT(items(doc), ElementsAre("ROOT\\B\\A one", "ROOT\\B\\A two", "ROOT\\B\\A\\X three"));
    // The selection, which is outside the moved subtree, stays on ROOT\C.
    EXPECT_EQ(doc.tree.selected(), doc.tree.find("ROOT\\C"));
    EXPECT_TRUE(nodeOf(doc, "ROOT\\C").expanded);
}

TEST(CopyNodes, CountLimitsStopACopyButNeverAMove) {
    Document doc = siblings(); // 9 nodes, 4 items; A's subtree: 2 nodes, 2 items
    const Snapshot before(doc);
    // The copy would make 9 + 2 = 11 nodes, over 10. In the next call it would make 4 + 2 = 6
    // items, over 5.
    EXPECT_EQ(copyNodes(doc, "ROOT\\A", "ROOT\\B", false, {10, 100, kImages}),
              CopyResult::MaxReached);
    EXPECT_EQ(copyNodes(doc, "ROOT\\A", "ROOT\\B", false, {100, 5, kImages}),
              CopyResult::MaxReached);
    EXPECT_TRUE(Snapshot(doc) == before);
    // Exactly 11 nodes and 6 items fit.
    EXPECT_EQ(copyNodes(doc, "ROOT\\A", "ROOT\\B", false, {11, 6, kImages}), CopyResult::Done);
    Document full = siblings();
    // A move adds no nodes or items, so limits equal to the current 9 and 4 still pass.
    EXPECT_EQ(copyNodes(full, "ROOT\\A", "ROOT\\B", true, {9, 4, kImages}), CopyResult::Done);
}

TEST(CopyNodes, TheCountLimitIsToldBeforeAKeyLengthRefusal) {
    Document doc = notebook({"ROOT\\A", "ROOT\\" + std::string(250, 'B')});
    // The notebook has 8 nodes and the copy would make 9, over the limit of 8. The new key would
    // also be 5 + 250 + 2 = 257 characters, yet MaxReached is the answer.
    EXPECT_EQ(copyNodes(doc, "ROOT\\A", "ROOT\\" + std::string(250, 'B'), false, {8, 100, kImages}),
              CopyResult::MaxReached);
}

TEST(CopyNodes, LengthLimitsRefuseAsAWhole) {
    const std::string longKey = "ROOT\\" + std::string(250, 'D');
    Document doc = notebook({"ROOT\\ABC", std::string_view(longKey)});
    const Snapshot before(doc);
    // ROOT\ABC moved under a 255-character key would have 255 + 4 = 259 characters, so the move is
    // refused.
    EXPECT_EQ(copyNodes(doc, "ROOT\\ABC", longKey, true, kLimits), CopyResult::Refused);
    EXPECT_TRUE(Snapshot(doc) == before);

    Document big = notebook({"ROOT\\A", "ROOT\\BB"},
                            {"ROOT\\A\\ ", "ROOT\\A " + std::string(kMaxItemLength - 7, 'y')});
    const Snapshot bigBefore(big);
    // The item at the length limit would grow by 3, from ROOT\A to ROOT\BB\A, so the whole move is
    // refused although the other item would fit.
    EXPECT_EQ(copyNodes(big, "ROOT\\A", "ROOT\\BB", true, kLimits), CopyResult::Refused);
    EXPECT_TRUE(Snapshot(big) == bigBefore);
}

TEST(CopyNodes, MovingASpecialFolderKeepsItsNode) {
    Document doc = notebook({"ROOT\\B"}, {"TRASH gone", "ROOT\\B stays"});
    // The items move under a new ordinary folder ROOT\B\TRASH, while TRASH itself stays as node 6.
    ASSERT_EQ(copyNodes(doc, "TRASH", "ROOT\\B", true, kLimits), CopyResult::Done);
    EXPECT_TRUE(doc.tree.contains("TRASH"));
    EXPECT_EQ(doc.tree.find("TRASH"), 6);
    EXPECT_EQ(nodeOf(doc, "ROOT\\B\\TRASH").caption, "Trash");
    EXPECT_THAT(items(doc), ElementsAre("ROOT\\B\\TRASH gone", "ROOT\\B stays"));
}

TEST(CopyNodes, ASpecialFolderIsNamedByItsCaption) {
    Document doc = notebook({"ROOT\\B"}, {"TRASH gone"});
    doc.tree.setCaption(6, "Paper bin");
    ASSERT_EQ(copyNodes(doc, "TRASH", "ROOT\\B", true, kLimits), CopyResult::Done);
    // The caption "Paper bin" gives the key part PAPER_BIN, its blank turned into "_".
    EXPECT_EQ(nodeOf(doc, "ROOT\\B\\PAPER_BIN").caption, "Paper bin");
    EXPECT_THAT(items(doc), ElementsAre("ROOT\\B\\PAPER_BIN gone"));
    ASSERT_EQ(copyNodes(doc, "ROOT", "ROOT\\B", false, kLimits), CopyResult::Done);
    // ROOT's copy is named by ROOT's caption, which gives ARCHIVE, and carries B\PAPER_BIN below
    // it.
    EXPECT_TRUE(doc.tree.contains("ROOT\\B\\ARCHIVE\\B\\PAPER_BIN"));
}

TEST(CopyNodes, CopyingASpecialFolderMakesAnOrdinaryOne) {
    Document doc = notebook({"ROOT\\B"}, {"COLLECT kept"});
    ASSERT_EQ(copyNodes(doc, "COLLECT", "ROOT\\B", false, kLimits), CopyResult::Done);
    // A copy leaves the special folder's items and adds copies under the new key.
    EXPECT_THAT(items(doc), ElementsAre("COLLECT kept", "ROOT\\B\\COLLECT kept"));
    EXPECT_EQ(nodeOf(doc, "ROOT\\B\\COLLECT").caption, "Collect");
    // Six special folders, ROOT\B, and the copy make 8 nodes.
    EXPECT_EQ(doc.tree.count(), 8);
}

// ---- New folder ----------------------------------------------------------------------------

RunState runWithName(std::string name) {
    RunState run;
    run.MaxFolders = kMaxFolders;
    // GlobalTexts[9] holds the default new-folder name, which newFolder reads and may rewrite.
    run.GlobalTexts[9] = std::move(name);
    run.DefaultFolderIcon = 1;
    return run;
}

TEST(NewFolder, AddsOneDefaultFolderBelowTheSelectedArchiveFolder) {
    Document doc = notebook({"ROOT\\A"});
    RunState run = runWithName("New folder");
    // Node 7 is ROOT\A.
    doc.tree.select(7);
    const NewFolderResult r = newFolder(doc, run, kImages);
    ASSERT_EQ(r.outcome, NewFolderResult::Outcome::Added);
    const FolderNode& n = doc.tree.node(r.node);
    EXPECT_EQ(n.key, "ROOT\\A\\NEW_FOLDER");
    EXPECT_EQ(n.caption, "New folder");
    EXPECT_EQ(n.image, 2);
    // The new folder gets image 2 and the open picture SelectedImageFor pairs with it.
    EXPECT_EQ(n.selectedImage, SelectedImageFor(2, kImages));
    EXPECT_EQ(doc.tree.selected(), r.node);
    // A second press under the same parent waits for the first one's name.
    doc.tree.select(7);
    EXPECT_EQ(newFolder(doc, run, kImages).outcome, NewFolderResult::Outcome::Nothing);
    EXPECT_EQ(doc.tree.count(), 8);
}

TEST(NewFolder, NothingOutsideTheArchive) {
    // Nodes 2 to 6 are the special folders outside ROOT.
    for (int special = 2; special <= 6; ++special) {
        Document doc = notebook({});
        RunState run = runWithName("New folder");
        doc.tree.select(special);
        EXPECT_EQ(newFolder(doc, run, kImages).outcome, NewFolderResult::Outcome::Nothing);
        EXPECT_EQ(doc.tree.count(), 6);
    }
}

TEST(NewFolder, TheFolderLimit) {
    Document doc = notebook({});
    RunState run = runWithName("New folder");
    // Fills up to one below kMaxFolders, so one newFolder reaches the limit exactly.
    for (int i = doc.tree.count(); i < kMaxFolders - 1; ++i)
        doc.tree.add("ROOT", "ROOT\\F" + std::to_string(i), "f", 2);
    doc.tree.select(1);
    EXPECT_EQ(newFolder(doc, run, kImages).outcome, NewFolderResult::Outcome::Added);
    EXPECT_EQ(doc.tree.count(), kMaxFolders);
    doc.tree.select(1);
    EXPECT_EQ(newFolder(doc, run, kImages).outcome, NewFolderResult::Outcome::MaxReached);
}

TEST(NewFolder, DefaultNameFromTheLanguageFile) {
    Document doc = notebook({});
    RunState run = runWithName("2nd folder");
    ASSERT_EQ(newFolder(doc, run, kImages).outcome, NewFolderResult::Outcome::Added);
    // "2nd folder" breaks the name rules with its leading digit, so "New folder" is used instead
    // and written back into GlobalTexts[9].
    EXPECT_EQ(doc.tree.node(7).key, "ROOT\\NEW_FOLDER");
    EXPECT_EQ(doc.tree.node(7).caption, "New folder");
    EXPECT_EQ(run.GlobalTexts[9], "New folder");

    Document two = notebook({});
    RunState words = runWithName("Neuer Ordner  ");
    ASSERT_EQ(newFolder(two, words, kImages).outcome, NewFolderResult::Outcome::Added);
    // Trailing blanks are trimmed before the key is made.
    EXPECT_EQ(two.tree.node(7).key, "ROOT\\NEUER_ORDNER");
    // The caption gives back the key when the file is read again: no trailing blanks, no "\".
    EXPECT_EQ(two.tree.node(7).caption, "Neuer Ordner");

    Document slash = notebook({});
    RunState mixed = runWithName("Mail\\Box");
    ASSERT_EQ(newFolder(slash, mixed, kImages).outcome, NewFolderResult::Outcome::Added);
    // A backslash becomes "_" in both the key and the caption instead of refusing the name.
    EXPECT_EQ(slash.tree.node(7).key, "ROOT\\MAIL_BOX");
    EXPECT_EQ(slash.tree.node(7).caption, "Mail_Box");
}

// ---- Delete folder -------------------------------------------------------------------------

const std::array<std::string, 10> kGlobal{"Source",   "Date",      "Time",   "Description",
                                          "1 folder", "% folders", "1 item", "% items",
                                          "%, #",     "New folder"};

TEST(DeleteFolder, CountsTheSubtreeButNotASiblingWithTheSameStart) {
    Document doc = notebook({"ROOT\\K", "ROOT\\K\\A", "ROOT\\K\\A\\B", "ROOT\\KX"},
                            {"ROOT\\K one", "ROOT\\K\\A\\B two", "ROOT\\KX three", "root\\k four"});
    // The lower-case key still matches, so matching ignores case. ROOT\K itself is not counted:
    // K\A and K\A\B make 2 folders. The items "ROOT\K one", "ROOT\K\A\B two" and "root\k four"
    // make 3, while ROOT\KX and its item are left out.
    const FolderContents c = folderContents(doc, "root\\k");
    EXPECT_EQ(c.folders, 2u);
    EXPECT_EQ(c.items, 3u);
}

struct QuestionCase {
    FolderContents contents;
    bool withSection;
    std::string text;
};

class DeleteQuestion : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(DeleteQuestion, Text) {
    // Templates for both parts, folders only, and items only. "%" takes the folder count and "#"
    // the item count.
    const std::array<std::optional<std::string>, 3> lines{
        std::string("Q|% and #"), std::string("Q|% only"), std::string("Q|# only")};
    const auto& c = GetParam();
    EXPECT_EQ(deleteFolderQuestion(kGlobal, c.contents,
                                   c.withSection ? std::optional(lines) : std::nullopt),
              c.text);
}

// The built-in wording picks singular or plural and leaves out a zero part. With templates the
// count words come from kGlobal, so 1 and 2 give "1 folder and 2 items".
INSTANTIATE_TEST_SUITE_P(
    Table, DeleteQuestion,
    ::testing::Values(
        QuestionCase{
            {3, 1}, false, "Warning|Really remove?|This folder contains 3 folders and 1 item."},
        QuestionCase{{2, 0}, false, "Warning|Really remove?|This folder contains 2 folders."},
        QuestionCase{{0, 12}, false, "Warning|Really remove?|This folder contains 12 items."},
        QuestionCase{{1, 2}, true, "Q|1 folder and 2 items"},
        QuestionCase{{4, 0}, true, "Q|4 folders only"},
        QuestionCase{{0, 1}, true, "Q|1 item only"}),
    test::caseNames([](const QuestionCase& c) {
        return std::to_string(c.contents.folders) + " folders " + std::to_string(c.contents.items) +
               " items" + (c.withSection ? " from the file" : " built in");
    }));

TEST(DeleteFolder, RootKeepsItsNodeAndItsItemsGoToTheTrash) {
    Document doc = notebook({"ROOT\\A", "ROOT\\A\\B"},
                            {"ROOT top", "TRASH old", "ROOT\\A\\B deep", "COLLECT c"});
    doc.tree.select(1);
    // Removing ROOT clears its subtree but keeps the node. Each item in it moves under TRASH with
    // the whole old key replaced, so "ROOT\A\B deep" becomes "TRASH deep".
    removeFolder(doc, "ROOT", "ROOT", false);
    EXPECT_THAT(keys(doc),
                ElementsAre("ROOT", "SCHEDULER", "JOTTERIX", "SEARCH", "COLLECT", "TRASH"));
    EXPECT_THAT(items(doc), ElementsAre("TRASH top", "TRASH old", "TRASH deep", "COLLECT c"));
    EXPECT_EQ(doc.tree.selected(), 1);
}

TEST(DeleteFolder, TrashLosesItsItemsForGood) {
    Document doc = notebook({}, {"TRASH a", "ROOT b", "TRASH c"});
    doc.tree.select(6);
    // Passing true drops TRASH's items for good, while the node stays.
    removeFolder(doc, "TRASH", "TRASH", true);
    EXPECT_THAT(items(doc), ElementsAre("ROOT b"));
    EXPECT_EQ(doc.tree.count(), 6);
}

TEST(DeleteFolder, AFolderGoesWithItsSubtreeAndTheLastNodeIsSelected) {
    Document doc = notebook({"ROOT\\K", "ROOT\\K\\A", "ROOT\\KX", "ROOT\\Z"},
                            {"ROOT\\K\\A x", "ROOT\\KX y", "ROOT\\Knoblank"});
    doc.tree.select(doc.tree.find("ROOT\\K"));
    // ROOT\KX and "ROOT\Knoblank" are not part of ROOT\K and stay; the item under K\A moves to
    // TRASH.
    removeFolder(doc, "ROOT\\K", "ROOT\\K", false);
    EXPECT_THAT(keys(doc), ElementsAre("ROOT", "SCHEDULER", "JOTTERIX", "SEARCH", "COLLECT",
                                       "TRASH", "ROOT\\KX", "ROOT\\Z"));
    EXPECT_THAT(items(doc), ElementsAre("TRASH x", "ROOT\\KX y", "ROOT\\Knoblank"));
    // After the removal the last node, ROOT\Z, is selected.
    EXPECT_EQ(doc.tree.selected(), doc.tree.find("ROOT\\Z"));
}

// ---- Lost data -----------------------------------------------------------------------------

TEST(LostData, RefilesItemsOfUnknownFoldersOnce) {
    Document doc = notebook({"ROOT\\A"}, {"ROOT\\A kept", "ROOT\\GONE old body", "scheduler s",
                                          "NOBLANK", "TRASH t", "root\\a lower"});
    // Two items have no existing folder: "ROOT\GONE old body" and "NOBLANK" get the prefix in
    // front. Lower-case keys and special folders still match and stay.
    EXPECT_EQ(refileLostData(doc), 2u);
    EXPECT_THAT(items(doc),
                ElementsAre("ROOT\\A kept", "ROOT LostData: ROOT\\GONE old body", "scheduler s",
                            "ROOT LostData: NOBLANK", "TRASH t", "root\\a lower"));
    // Refiled items now sit under ROOT, so a second pass finds nothing to refile.
    EXPECT_EQ(refileLostData(doc), 0u);
}

TEST(LostData, NeverGrowsAnItemPastTheLimit) {
    const std::string full = "GONE " + std::string(kMaxItemLength - 5, 'z');
    const std::string fits =
        "GONE " + std::string(kMaxItemLength - 5 - kLostDataPrefix.size(), 'z');
    Document doc = notebook({}, {full, fits});
    // The full item cannot take the prefix and is left as it is. The other grows by exactly
    // kLostDataPrefix.size(), to kMaxItemLength.
    EXPECT_EQ(refileLostData(doc), 1u);
    EXPECT_EQ(items(doc)[0], full);
    EXPECT_EQ(items(doc)[1].size(), kMaxItemLength);
}

} // namespace
} // namespace jx
