// The folder tree's commands and events.

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QTreeWidget>

#include "platform/codec.h"
#include "second/organiser/ui/frm_main.h"
#include "second/organiser/ui/widgets.h"

namespace jx {

void frmMain::mFolderAddClick() {
    StoreEditedText();
    const int index = model_.addFolder(currentFolder_);
    if (index == 0) return; // the limit, or a folder that takes no subfolders
    currentFolder_ = index;
    selectNode(index);
    SelectFolder(false);
    // The user names the new folder at once.
    mFolderRenameClick();
}

void frmMain::mFolderRenameClick() {
    StoreEditedText();
    if (currentFolder_ <= 2 || currentFolder_ >= static_cast<int>(nodes_.size())) return;
    QTreeWidgetItem* node = nodes_[currentFolder_];
    lTre->showNode(node);
    lTre->editItem(node);
}

void frmMain::treeLabelEdited(QTreeWidgetItem* node, const QString& text) {
    const int index = nodeIndex(node);
    if (index <= 2) return;
    StoreEditedText();
    // The model refuses a name the parent holds, an empty one and one with "\"; the node
    // shows the new name through the node the move adds, last among its siblings.
    const std::string renamed = model_.FolderParent(index) + '\\' + fromQt(text);
    if (!model_.renameFolder(index, fromQt(text))) return;
    // The renamed folder stays the current one, so that the next Add lands in it.
    selectNode(model_.findFolder(renamed));
    SelectFolder(false);
}

void frmMain::mFolderDeleteClick() {
    StoreEditedText();
    if (model_.deleteFolder(currentFolder_)) SelectFolder(false);
}

void frmMain::mFolderTrashEmptyClick() {
    StoreEditedText();
    model_.emptyTrash();
    SelectFolder(true);
}

void frmMain::lTreMouseDown(int nodeIndex) {
    if (nodeIndex > 0) dragSource_ = nodeIndex;
}

void frmMain::lTreOLEStartDrag() {
    StoreEditedText();
    dragState_ = 1;
}

void frmMain::lTreOLEDragDrop(int targetIndex, Qt::KeyboardModifiers modifiers) {
    StoreEditedText();
    const bool anyModifier =
        (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
    DropDecision d = decideDrop(model_, dragSource_, targetIndex, dragState_ == 1, anyModifier);
    if (d.mode == 0) return;
    if (model_.TransferFolder(d.source, d.destination, d.mode)) SelectFolder(false);
}

void frmMain::lTreOLECompleteDrag() {
    lTre->setDropHighlight(nullptr);
    dragState_ = 0;
}

void frmMain::lTreButtonClick() {
    if (!lTreMain) return;
    lTreMain->setVisible(lTreMain->isHidden());
    mFolder->menuAction()->setVisible(!lTreMain->isHidden());
    fitItemListToTreePanel();
}

void frmMain::lTreDblClick() {
    if (!lTreMain) return;
    lTreMain->hide();
    mFolder->menuAction()->setVisible(false);
    fitItemListToTreePanel();
}

} // namespace jx
