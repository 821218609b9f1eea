#pragma once

// The main window's drag-and-drop protocol as plain decisions: which controls take drops after
// a drag starts, and what a drop does, from the kind of the last drag that started in the
// window, the folder last pressed in the tree, the target and the modifier keys. The dragged
// data themselves are never read.

#include <string>
#include <string_view>

namespace jx {

// `DragSourceKind` values.
enum DragKind : int { DragNone = 0, DragFolder = 1, DragItems = 2, DragPreview = 3, DragNotes = 4 };

// The controls that take part: the tree, the item list, the preview and the notes pad.
enum class DropControl { Tree, List, Preview, Notes };

struct DropModes {
    // Before the first drag nothing takes drops.
    bool tree = false, list = false, preview = false, notes = false;
    bool accepts(DropControl c) const;
};
// The drop modes after a drag of `kind` starts; controls the kind does not name keep theirs.
DropModes dropModesAfterDragStart(DropModes before, int kind);

struct DropAction {
    enum class Kind {
        None,
        CopyNodes,       // CopyNodes(source, target, move)
        CopyNotes,       // CopyNotes(target, move)
        FolderToNotes,   // PreFolder(3, source)
        ItemsToNotes,    // PrevList(3, source)
        FolderToPreview, // PreFolder(1, source)
        AddFromPreview,  // Add, the editor filled with the preview's selected text
    };
    Kind kind = Kind::None;
    std::string source;
    std::string target;
    bool move = true;
    bool operator==(const DropAction&) const = default;
};

// Modifier keys held at the drop.
struct DropModifiers {
    bool shift = false, control = false, alt = false;
    // Only Shift held copies; no key, Ctrl or Alt moves.
    bool copies() const { return shift && !control && !alt; }
};

// A drop on the tree onto the node `targetKey` ("" when no node is under the pointer).
DropAction treeDrop(int dragSourceKind, std::string_view dragSourceKey, std::string_view targetKey,
                    DropModifiers modifiers);
// A drop on the list, the preview or the notes pad.
DropAction controlDrop(DropControl control, int dragSourceKind, std::string_view dragSourceKey,
                       std::string_view currentFolderKey);

} // namespace jx
