/*
 * Turns the main window's drag state into decisions with no side effects. dropModesAfterDragStart
 * updates which controls take drops when a drag begins. treeDrop and controlDrop map a drop to the
 * DropAction the window should carry out. dropSourceAllowed refuses "SEARCH" and "JOTTERIX" as
 * sources in treeDrop and in the preview and notes cases of controlDrop.
 */
#include "classic/core/dragdrop.h"

#include "classic/core/document_model.h"

namespace jx {

namespace {

bool dropSourceAllowed(std::string_view key) {
    return key != "SEARCH" && key != "JOTTERIX";
}

} // namespace

bool DropModes::accepts(DropControl c) const {
    switch (c) {
    case DropControl::Tree:
        return tree;
    case DropControl::List:
        return list;
    case DropControl::Preview:
        return preview;
    case DropControl::Notes:
        return notes;
    }
    return false;
}

// Each case sets only the flags it names, so a notes drag leaves list and preview as the last drag
// left them; DragNone and unknown kinds change nothing.
DropModes dropModesAfterDragStart(DropModes m, int kind) {
    switch (kind) {
    case DragFolder:
        m.tree = true, m.list = false, m.preview = true, m.notes = true;
        break;
    case DragItems:
        m.tree = true, m.list = false, m.preview = false;
        break;
    case DragPreview:
        m.tree = false, m.list = true, m.preview = false;
        break;
    case DragNotes:
        m.tree = false, m.notes = false;
        break;
    default:
        break;
    }
    return m;
}

DropAction treeDrop(int kind, std::string_view sourceKey, std::string_view targetKey,
                    DropModifiers modifiers) {
    DropAction a;
    // Only folder or item drags from an allowed source onto a node under the pointer can land on
    // the tree.
    if (targetKey.empty() || !dropSourceAllowed(sourceKey)) return a;
    if (kind != DragFolder && kind != DragItems) return a;
    a.source = sourceKey;
    a.target = targetKey;
    // Example: Shift alone gives move false, a copy; Shift with Ctrl still moves.
    a.move = !modifiers.copies();
    // Returning {} rather than `a` clears source and target too, so any other target gives an
    // action equal to the default.
    if (inRootBranch(targetKey))
        a.kind = kind == DragFolder ? DropAction::Kind::CopyNodes : DropAction::Kind::CopyNotes;
    else if (targetKey == "JOTTERIX")
        a.kind =
            kind == DragFolder ? DropAction::Kind::FolderToNotes : DropAction::Kind::ItemsToNotes;
    else
        return {};
    return a;
}

DropAction controlDrop(DropControl control, int kind, std::string_view sourceKey,
                       std::string_view currentFolderKey) {
    DropAction a;
    switch (control) {
    case DropControl::List:
        if (kind == DragPreview && inRootBranch(currentFolderKey))
            a.kind = DropAction::Kind::AddFromPreview;
        break;
    case DropControl::Preview:
        if (kind == DragFolder && dropSourceAllowed(sourceKey))
            a.kind = DropAction::Kind::FolderToPreview;
        break;
    case DropControl::Notes:
        if (kind == DragFolder && dropSourceAllowed(sourceKey))
            a.kind = DropAction::Kind::FolderToNotes;
        break;
    case DropControl::Tree:
        break;
    }
    // The target always stays empty here, and a refused drop compares equal to DropAction{}.
    if (a.kind != DropAction::Kind::None) a.source = sourceKey;
    return a;
}

} // namespace jx
