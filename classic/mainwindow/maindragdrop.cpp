/*
 * Turns mouse and drag events on the viewports of the folder tree, item list, preview and notes
 * pad into one internal drag protocol. An event filter watches all four, remembers where a left
 * press landed on something draggable, and once the mouse passes the drag distance runs a QDrag
 * stamped with kMimeType. runDrag brackets the blocking exec between OLEStartDrag, which records
 * the source kind in the document and narrows the drop modes, and OLECompleteDrag, which clears
 * the active flag and the highlight. A drop counts only while a drag is active, the format is
 * present and the modes accept the control; the core's treeDrop or controlDrop then decides what
 * it means, and FolderCommands or MAIN does the work.
 */
#include "classic/mainwindow/maindragdrop.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFrame>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeView>

#include "classic/dialogs/snew.h"
#include "classic/mainwindow/foldercommands.h"
#include "classic/mainwindow/foldertreemodel.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/codec.h"

namespace jx {

const char* const MainDragDrop::kMimeType = "application/x-jotterix-drag";

// The QObject parent is `commands`, so Qt deletes this filter together with the folder commands;
// every viewport takes drops from the start.
MainDragDrop::MainDragDrop(MAIN& main, FolderCommands& commands)
    : QObject(&commands), main_(main), commands_(commands) {
    for (QWidget* w : {main_.TRE->viewport(), main_.SHW->viewport(), main_.PREV->viewport(),
                       main_.JTT->viewport()}) {
        w->installEventFilter(this);
        w->setAcceptDrops(true);
    }
    // Keeps a multiple selection when a selected row is pressed to drag it.
    main_.SHW->setDragEnabled(true);

    // A child of the tree viewport, so visualRect's viewport coordinates place it directly; being
    // transparent for mouse events, presses over it still reach the tree.
    highlightFrame_ = new QFrame(main_.TRE->viewport());
    highlightFrame_->setFrameShape(QFrame::Box);
    highlightFrame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    highlightFrame_->hide();
}

// The folder model maps the index under a viewport point to a tree node number.
int MainDragDrop::nodeAt(QPoint pos) const {
    return main_.folderTreeModel()->nodeAt(main_.TRE->indexAt(pos));
}

std::string MainDragDrop::keyAt(QPoint pos) const {
    const int node = nodeAt(pos);
    // keyAt treats node 0 as no folder and returns an empty key, which callers read as "nothing
    // here".
    return node == 0 ? std::string() : main_.document().tree.node(node).key;
}

void MainDragDrop::OLEStartDrag(DropControl from) {
    Document& doc = main_.document();
    switch (from) {
    case DropControl::Tree:
        doc.DragSourceKind = DragFolder;
        // Folder text may be dropped on the preview while the drag runs.
        main_.PREV->setReadOnly(false);
        break;
    case DropControl::List:
        doc.DragSourceKind = DragItems;
        break;
    case DropControl::Preview:
        doc.DragSourceKind = DragPreview;
        break;
    case DropControl::Notes:
        doc.DragSourceKind = DragNotes;
        break;
    }
    // The modes are narrowed from their current value by the source kind, and dragActive_ is set
    // only after that, so isOwnDrag accepts drops under the new modes from here on.
    modes_ = dropModesAfterDragStart(modes_, doc.DragSourceKind);
    dragActive_ = true;
    // A read-only text box stops taking drops; the modes decide here, not the boxes.
    for (QWidget* w : {main_.TRE->viewport(), main_.SHW->viewport(), main_.PREV->viewport(),
                       main_.JTT->viewport()})
        w->setAcceptDrops(true);
}

void MainDragDrop::OLECompleteDrag(DropControl from) {
    dragActive_ = false;
    setHighlight(0);
    // Puts back the read-only state that OLEStartDrag lifted only for tree drags.
    if (from == DropControl::Tree) main_.PREV->setReadOnly(true);
}

// Node 0 hides the frame; any other node moves it onto that node's row rectangle, and raise keeps
// it above the viewport's other children.
void MainDragDrop::setHighlight(int node) {
    highlight_ = node;
    if (node == 0) {
        highlightFrame_->hide();
        return;
    }
    highlightFrame_->setGeometry(main_.TRE->visualRect(main_.folderTreeModel()->indexOfNode(node)));
    highlightFrame_->show();
    highlightFrame_->raise();
}

void MainDragDrop::TRE_OLEDragOver(QPoint pos) {
    setHighlight(nodeAt(pos));
}

void MainDragDrop::TRE_OLEDragDrop(QPoint pos, Qt::KeyboardModifiers modifiers) {
    Document& doc = main_.document();
    const std::string target = keyAt(pos);
    // A drop on empty tree space does nothing and forgets the source key taken at the last tree
    // press.
    if (target.empty()) {
        doc.DragSourceKey.clear();
        return;
    }
    // Qt's modifiers are copied into the core's toolkit-free struct so treeDrop stays independent
    // of Qt.
    const DropModifiers mods{modifiers.testFlag(Qt::ShiftModifier),
                             modifiers.testFlag(Qt::ControlModifier),
                             modifiers.testFlag(Qt::AltModifier)};
    // treeDrop picks one action from the source kind, the source key, the target folder and the
    // modifiers; kinds not handled below are ignored.
    const DropAction a = treeDrop(doc.DragSourceKind, doc.DragSourceKey, target, mods);
    switch (a.kind) {
    case DropAction::Kind::CopyNodes:
        commands_.CopyNodes(a.source, a.target, a.move);
        break;
    case DropAction::Kind::CopyNotes:
        commands_.CopyNotes(a.target, a.move);
        break;
    case DropAction::Kind::FolderToNotes:
        commands_.preFolder(3, a.source);
        break;
    case DropAction::Kind::ItemsToNotes:
        // Items dropped on a folder go to the notes pad through MAIN's PrevList in mode 3.
        main_.PrevList(3, a.source);
        break;
    default:
        break;
    }
}

// The list accepts only AddFromPreview: the preview's selected text becomes the text of a new
// item.
void MainDragDrop::SHW_OLEDragDrop() {
    const Document& doc = main_.document();
    const DropAction a = controlDrop(DropControl::List, doc.DragSourceKind, doc.DragSourceKey,
                                     main_.run().CurrentFolderKey);
    if (a.kind != DropAction::Kind::AddFromPreview) return;
    const QString selected = main_.PREV->textCursor().selectedText();
    if (SNEW* editor = commands_.addItem())
        editor->NCOLS->setPlainText(toQtLines(fromQtLines(selected)));
}

void MainDragDrop::PREV_OLEDragDrop() {
    const Document& doc = main_.document();
    const DropAction a = controlDrop(DropControl::Preview, doc.DragSourceKind, doc.DragSourceKey,
                                     main_.run().CurrentFolderKey);
    if (a.kind == DropAction::Kind::FolderToPreview) commands_.preFolder(1, a.source);
}

void MainDragDrop::JTT_OLEDragDrop() {
    const Document& doc = main_.document();
    const DropAction a = controlDrop(DropControl::Notes, doc.DragSourceKind, doc.DragSourceKey,
                                     main_.run().CurrentFolderKey);
    if (a.kind == DropAction::Kind::FolderToNotes) commands_.preFolder(3, a.source);
}

void MainDragDrop::runDrag(DropControl from, QMimeData* data) {
    // The payload is the source control's number under kMimeType; isOwnDrag checks only that the
    // format is present, not the value.
    data->setData(kMimeType, QByteArray::number(static_cast<int>(from)));
    QWidget* source = from == DropControl::Tree      ? main_.TRE->viewport()
                      : from == DropControl::List    ? main_.SHW->viewport()
                      : from == DropControl::Preview ? main_.PREV->viewport()
                                                     : main_.JTT->viewport();
    // exec blocks until the drop or cancel, so every drop handler has already run before
    // OLECompleteDrag resets the state.
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    OLEStartDrag(from);
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    OLECompleteDrag(from);
}

bool MainDragDrop::isOwnDrag(DropControl control, const QDropEvent& event) const {
    // Only drags of our own window: data from another program never replays a drop.
    return dragActive_ && event.mimeData() && event.mimeData()->hasFormat(kMimeType) &&
           modes_.accepts(control);
}

void MainDragDrop::dragOver(DropControl control, QDragMoveEvent* e) {
    // A refused drag also clears the tree highlight, so no folder stays framed while the cursor
    // rests over a control that will not take the drop.
    if (!isOwnDrag(control, *e)) {
        e->ignore();
        if (control == DropControl::Tree) setHighlight(0);
        return;
    }
    if (control == DropControl::Tree) TRE_OLEDragOver(e->position().toPoint());
    // Shift shows a copy cursor, anything else a move cursor; the tree drop reads the modifiers
    // again when deciding.
    e->setDropAction(e->modifiers().testFlag(Qt::ShiftModifier) ? Qt::CopyAction : Qt::MoveAction);
    e->accept();
}

void MainDragDrop::dropped(DropControl control, QDropEvent* e) {
    if (!isOwnDrag(control, *e)) {
        e->ignore();
        return;
    }
    // Accepted before the handler runs, so Qt counts the drop as taken even when the core decides
    // on no action.
    e->accept();
    switch (control) {
    case DropControl::Tree:
        TRE_OLEDragDrop(e->position().toPoint(), e->modifiers());
        break;
    case DropControl::List:
        SHW_OLEDragDrop();
        break;
    case DropControl::Preview:
        PREV_OLEDragDrop();
        break;
    case DropControl::Notes:
        JTT_OLEDragDrop();
        break;
    }
}

bool MainDragDrop::handleDragEvent(DropControl control, QEvent* event) {
    // The type first: a drag that leaves a control sends a QDragLeaveEvent, which is no
    // QDropEvent and carries no data.
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        dragOver(control, static_cast<QDragMoveEvent*>(event));
        return true;
    case QEvent::DragLeave:
        if (control == DropControl::Tree) setHighlight(0);
        return true;
    case QEvent::Drop:
        dropped(control, static_cast<QDropEvent*>(event));
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Events

namespace {

// No recorded press means no drag. The test uses Manhattan distance: with a drag distance of 10, a
// press at (10,10) and the mouse at (16,14) give 6+4 = 10, so the drag starts.
bool pastDragDistance(const std::optional<QPoint>& press, QPoint now) {
    return press && (now - *press).manhattanLength() >= QApplication::startDragDistance();
}

} // namespace

bool MainDragDrop::treeEvent(QEvent* event) {
    Document& doc = main_.document();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        // Each press with any button sets DragSourceKey to the folder under it (empty off
        // folders), but only a left press on a folder arms a drag; returning false still lets the
        // tree handle the press.
        doc.DragSourceKey = keyAt(m->position().toPoint());
        treePress_.reset();
        if (m->button() == Qt::LeftButton && !doc.DragSourceKey.empty())
            treePress_ = m->position().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (!(m->buttons() & Qt::LeftButton) ||
            !pastDragDistance(treePress_, m->position().toPoint()))
            return false;
        // The press is cleared before the drag runs, so one press starts at most one drag; true
        // swallows this move.
        treePress_.reset();
        runDrag(DropControl::Tree, new QMimeData);
        return true;
    }
    case QEvent::MouseButtonRelease:
        treePress_.reset();
        return false;
    default:
        return handleDragEvent(DropControl::Tree, event);
    }
}

bool MainDragDrop::listEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        listPress_.reset();
        const QModelIndex at = main_.SHW->indexAt(m->position().toPoint());
        if (m->button() == Qt::LeftButton && at.isValid()) listPress_ = m->position().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (!(m->buttons() & Qt::LeftButton) ||
            !pastDragDistance(listPress_, m->position().toPoint()))
            return false;
        // The row under the original press, not under the current mouse, must be selected when the
        // distance is passed; otherwise the move falls through to the view.
        const QModelIndex at = main_.SHW->indexAt(*listPress_);
        listPress_.reset();
        if (!main_.SHW->selectionModel()->isSelected(at)) return false;
        runDrag(DropControl::List, new QMimeData);
        return true;
    }
    case QEvent::MouseButtonRelease:
        listPress_.reset();
        return false;
    default:
        return handleDragEvent(DropControl::List, event);
    }
}

bool MainDragDrop::textBoxEvent(DropControl control, QEvent* event) {
    const bool preview = control == DropControl::Preview;
    // Preview and notes pad share this code but keep separate press records, so a press in one
    // cannot arm a drag in the other.
    std::optional<QPoint>& press = preview ? previewPress_ : notesPress_;
    const auto selection = [this, preview] {
        return preview ? main_.PREV->textCursor() : main_.JTT->textCursor();
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        press.reset();
        const QPoint point = m->position().toPoint();
        const int at = preview ? main_.PREV->cursorForPosition(point).position()
                               : main_.JTT->cursorForPosition(point).position();
        const QTextCursor selected = selection();
        // Only a left press strictly inside the selection arms a drag: with a selection from 5 to
        // 9, a press at 9 is outside and arms nothing.
        if (m->button() == Qt::LeftButton && selected.hasSelection() &&
            at >= selected.selectionStart() && at < selected.selectionEnd())
            press = m->position().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (!(m->buttons() & Qt::LeftButton) || !pastDragDistance(press, m->position().toPoint()))
            return false;
        press.reset();
        auto* data = new QMimeData;
        // The selected text is read when the drag starts, which is after the press was allowed
        // through to the box.
        data->setText(selection().selectedText());
        runDrag(control, data);
        return true;
    }
    case QEvent::MouseButtonRelease:
        press.reset();
        return false;
    default:
        return handleDragEvent(control, event);
    }
}

// Each watched viewport goes to its own handler; any other object falls back to the QObject
// default.
bool MainDragDrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == main_.TRE->viewport()) return treeEvent(event);
    if (watched == main_.SHW->viewport()) return listEvent(event);
    if (watched == main_.PREV->viewport()) return textBoxEvent(DropControl::Preview, event);
    if (watched == main_.JTT->viewport()) return textBoxEvent(DropControl::Notes, event);
    return QObject::eventFilter(watched, event);
}

} // namespace jx
