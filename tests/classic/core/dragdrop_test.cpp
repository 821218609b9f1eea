/*
 * Tests the drag-and-drop decisions. treeDrop chooses the action for a drag onto a folder,
 * controlDrop does so for a drag onto the list, preview or notes, and dropModesAfterDragStart
 * switches which controls accept a drop. The two table suites run one test body per row and name
 * each case through dragName and keysName, so a failing row reads as drag kind, source, target and
 * keys. The mode test chains its calls, feeding each result into the next drag start.
 */
#include "classic/core/dragdrop.h"

#include "tests/support/casenames.h"

#include <gtest/gtest.h>

#include <string>

namespace jx {
namespace {

using Kind = DropAction::Kind;

// Maps a drag kind 0 to 4 to the word used in case names; any other number gives "Unknown" instead
// of reading past the array.
std::string dragName(int kind) {
    static const char* const names[] = {"None", "Folder", "Items", "Preview", "Notes"};
    return kind >= 0 && kind < 5 ? names[kind] : "Unknown";
}

// Each held key adds a word with a leading space, so no keys give an empty string and Shift with
// Ctrl gives " Shift Ctrl", which appends straight onto the target in a case name.
std::string keysName(const DropModifiers& m) {
    std::string keys = m.shift ? " Shift" : "";
    if (m.control) keys += " Ctrl";
    if (m.alt) keys += " Alt";
    return keys;
}

// One row of the tree table: the drag kind, source and target folder keys and held keys passed to
// treeDrop, plus the action kind and move flag it must answer.
struct TreeCase {
    int dragKind;
    const char* source;
    const char* target;
    DropModifiers modifiers;
    Kind kind;
    bool move;
};

class TreeDropTable : public ::testing::TestWithParam<TreeCase> {};

TEST_P(TreeDropTable, Decides) {
    const TreeCase& c = GetParam();
    const DropAction a = treeDrop(c.dragKind, c.source, c.target, c.modifiers);
    EXPECT_EQ(a.kind, c.kind);
    // A refused drop carries nothing to check, so source, target and move are compared only when
    // an action is expected; the move value in None rows is unused.
    if (c.kind != Kind::None) {
        EXPECT_EQ(a.source, c.source);
        EXPECT_EQ(a.target, c.target);
        EXPECT_EQ(a.move, c.move);
    }
}

// Besides no keys, single keys and Shift with Ctrl; in the rows below, Shift alone is the only set
// that gives move false.
const DropModifiers kNone{}, kShift{true, false, false}, kCtrl{false, true, false};
const DropModifiers kAlt{false, false, true}, kShiftCtrl{true, true, false};

// Folder drags copy nodes between ordinary folders, TRASH included as a source, and become notes
// on JOTTERIX. TRASH, COLLECT, SCHEDULER, SEARCH and an empty key refuse them as targets, as do
// SEARCH and JOTTERIX as sources. Item drags follow the same shape with CopyNotes and
// ItemsToNotes. Preview, notes and no drag are refused by the tree here.
INSTANTIATE_TEST_SUITE_P(
    Table, TreeDropTable,
    ::testing::Values(TreeCase{DragFolder, "ROOT\\A", "ROOT\\B", kNone, Kind::CopyNodes, true},
                      TreeCase{DragFolder, "ROOT\\A", "ROOT\\B", kShift, Kind::CopyNodes, false},
                      TreeCase{DragFolder, "ROOT\\A", "ROOT\\B", kCtrl, Kind::CopyNodes, true},
                      TreeCase{DragFolder, "ROOT\\A", "ROOT\\B", kAlt, Kind::CopyNodes, true},
                      TreeCase{DragFolder, "ROOT\\A", "ROOT\\B", kShiftCtrl, Kind::CopyNodes, true},
                      TreeCase{DragFolder, "TRASH", "ROOT", kNone, Kind::CopyNodes, true},
                      TreeCase{DragFolder, "ROOT\\A", "JOTTERIX", kNone, Kind::FolderToNotes, true},
                      TreeCase{DragFolder, "ROOT\\A", "TRASH", kNone, Kind::None, true},
                      TreeCase{DragFolder, "ROOT\\A", "COLLECT", kShift, Kind::None, true},
                      TreeCase{DragFolder, "ROOT\\A", "SCHEDULER", kNone, Kind::None, true},
                      TreeCase{DragFolder, "ROOT\\A", "SEARCH", kNone, Kind::None, true},
                      TreeCase{DragFolder, "ROOT\\A", "", kNone, Kind::None, true},
                      TreeCase{DragFolder, "SEARCH", "ROOT\\B", kNone, Kind::None, true},
                      TreeCase{DragFolder, "JOTTERIX", "ROOT", kNone, Kind::None, true},
                      TreeCase{DragFolder, "JOTTERIX", "JOTTERIX", kNone, Kind::None, true},
                      TreeCase{DragItems, "ROOT\\A", "ROOT\\B", kNone, Kind::CopyNotes, true},
                      TreeCase{DragItems, "COLLECT", "ROOT\\B", kShift, Kind::CopyNotes, false},
                      TreeCase{DragItems, "ROOT\\A", "JOTTERIX", kNone, Kind::ItemsToNotes, true},
                      TreeCase{DragItems, "SEARCH", "ROOT\\B", kNone, Kind::None, true},
                      TreeCase{DragItems, "JOTTERIX", "ROOT\\B", kNone, Kind::None, true},
                      TreeCase{DragItems, "ROOT\\A", "TRASH", kNone, Kind::None, true},
                      TreeCase{DragPreview, "ROOT\\A", "ROOT\\B", kNone, Kind::None, true},
                      TreeCase{DragNotes, "ROOT\\A", "ROOT\\B", kNone, Kind::None, true},
                      TreeCase{DragNone, "ROOT\\A", "ROOT\\B", kNone, Kind::None, true}),
    test::caseNames([](const TreeCase& c) {
        return dragName(c.dragKind) + " " + c.source + " to " + c.target + keysName(c.modifiers);
    }));

// One row for controlDrop: the receiving control, the drag kind, its source key and the folder
// currently shown; only the resulting kind is checked.
struct ControlCase {
    DropControl control;
    int dragKind;
    const char* source;
    const char* current;
    Kind kind;
};

class ControlDropTable : public ::testing::TestWithParam<ControlCase> {};

TEST_P(ControlDropTable, Decides) {
    const ControlCase& c = GetParam();
    EXPECT_EQ(controlDrop(c.control, c.dragKind, c.source, c.current).kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControlDropTable,
    ::testing::Values(
        ControlCase{DropControl::List, DragPreview, "", "ROOT\\A", Kind::AddFromPreview},
        ControlCase{DropControl::List, DragPreview, "", "ROOT", Kind::AddFromPreview},
        ControlCase{DropControl::List, DragPreview, "", "SCHEDULER", Kind::None},
        ControlCase{DropControl::List, DragPreview, "", "COLLECT", Kind::None},
        ControlCase{DropControl::List, DragFolder, "JOTTERIX", "ROOT", Kind::None},
        ControlCase{DropControl::List, DragNotes, "", "ROOT", Kind::None},
        ControlCase{DropControl::Preview, DragFolder, "ROOT\\A", "ROOT", Kind::FolderToPreview},
        ControlCase{DropControl::Preview, DragFolder, "SEARCH", "ROOT", Kind::None},
        ControlCase{DropControl::Preview, DragFolder, "JOTTERIX", "ROOT", Kind::None},
        ControlCase{DropControl::Preview, DragItems, "ROOT\\A", "ROOT", Kind::None},
        ControlCase{DropControl::Notes, DragFolder, "TRASH", "ROOT", Kind::FolderToNotes},
        ControlCase{DropControl::Notes, DragFolder, "SEARCH", "ROOT", Kind::None},
        ControlCase{DropControl::Notes, DragItems, "ROOT\\A", "ROOT", Kind::None},
        ControlCase{DropControl::Notes, DragPreview, "ROOT\\A", "ROOT", Kind::None}),
    test::caseNames([](const ControlCase& c) {
        // Indexed by the control's enum value, so these names must follow the enum's order.
        static const char* const controls[] = {"Tree", "List", "Preview", "Notes"};
        return dragName(c.dragKind) + " from " + c.source + " onto " +
               controls[static_cast<int>(c.control)] + " in " + c.current;
    }));

// Each call gets the previous modes, so whatever a drag start leaves alone shows up in the next
// check; the default value accepts nothing.
TEST(DropModes, EachDragStartSetsItsControlsAndLeavesTheOthers) {
    const DropModes start;
    EXPECT_FALSE(start.tree || start.list || start.preview || start.notes);
    const DropModes folder = dropModesAfterDragStart(start, DragFolder);
    EXPECT_TRUE(folder.tree && folder.preview && folder.notes);
    EXPECT_FALSE(folder.list);
    const DropModes items = dropModesAfterDragStart(folder, DragItems);
    EXPECT_TRUE(items.tree && items.notes); // the pad keeps what the folder drag left
    EXPECT_FALSE(items.list || items.preview);
    const DropModes preview = dropModesAfterDragStart(items, DragPreview);
    EXPECT_TRUE(preview.list && preview.notes);
    EXPECT_FALSE(preview.tree || preview.preview);
    // After a notes drag only the list still accepts, and accepts() must agree with the fields for
    // both an accepting and a refusing control.
    const DropModes notes = dropModesAfterDragStart(preview, DragNotes);
    EXPECT_TRUE(notes.list);
    EXPECT_FALSE(notes.tree || notes.notes || notes.preview);
    EXPECT_TRUE(notes.accepts(DropControl::List));
    EXPECT_FALSE(notes.accepts(DropControl::Tree));
}

} // namespace
} // namespace jx
