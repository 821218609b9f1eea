#pragma once

// The main window's drag-and-drop protocol: drags start in the folder tree, the item list,
// the preview or the notes pad, and a drop on one of the four runs what the pair stands for
// (move or copy folders and items, preview or note down a folder's text, a new item from
// the preview's selection). The decisions are the toolkit-free ones of classic/core; the
// work is the folder commands'.

#include <QObject>
#include <QPoint>
#include <optional>
#include <string>

#include "classic/core/dragdrop.h"

class QDragMoveEvent;
class QDropEvent;
class QEvent;
class QFrame;
class QMimeData;

namespace jx {

class FolderCommands;
class MAIN;

class MainDragDrop : public QObject {
    Q_OBJECT
public:
    // Watches the four controls; goes with `commands`, its parent.
    MainDragDrop(MAIN& main, FolderCommands& commands);

    // The format our own drags carry; a drop without it came from another program.
    static const char* const kMimeType;

    // A drag starts in one of the four controls: `DragSourceKind` and the drop modes.
    void OLEStartDrag(DropControl from);
    // A drag that started in `from` has ended.
    void OLECompleteDrag(DropControl from);
    void TRE_OLEDragOver(QPoint viewportPos);
    void TRE_OLEDragDrop(QPoint viewportPos, Qt::KeyboardModifiers modifiers);
    void SHW_OLEDragDrop();
    void PREV_OLEDragDrop();
    void JTT_OLEDragDrop();
    DropModes dropModes() const { return modes_; }
    int highlightedNode() const { return highlight_; }
    // An internal drag is running (set by the drag starts, cleared when it ends).
    bool dragActive() const { return dragActive_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int nodeAt(QPoint viewportPos) const;
    std::string keyAt(QPoint viewportPos) const;
    void setHighlight(int node);
    void runDrag(DropControl from, QMimeData* data);
    bool isOwnDrag(DropControl control, const QDropEvent& event) const;
    void dragOver(DropControl control, QDragMoveEvent* event);
    void dropped(DropControl control, QDropEvent* event);
    // Enter, move, leave and drop on a control; false for every other event.
    bool handleDragEvent(DropControl control, QEvent* event);
    bool treeEvent(QEvent* event);
    bool listEvent(QEvent* event);
    bool textBoxEvent(DropControl control, QEvent* event);

    MAIN& main_;
    FolderCommands& commands_;
    DropModes modes_;
    bool dragActive_ = false;
    int highlight_ = 0;
    QFrame* highlightFrame_ = nullptr;
    // Where the left button went down, per control; a drag starts past the drag distance.
    std::optional<QPoint> treePress_, listPress_, previewPress_, notesPress_;
};

} // namespace jx
