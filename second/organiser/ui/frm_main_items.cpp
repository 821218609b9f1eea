// The item list, the item text and the item clipboard.

#include <algorithm>

#include <QItemSelectionModel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>

#include "platform/boxtext.h"
#include "platform/codec.h"
#include "second/organiser/ui/frm_main.h"
#include "second/organiser/ui/icons.h"
#include "second/organiser/ui/widgets.h"

namespace jx {

namespace {

int itemIndexOf(const QListWidgetItem* row) {
    return row ? row->data(Qt::UserRole).toInt() : -1;
}

// The item indices of the selected rows, in row order; the selection model's ranges keep
// this linear for a folder of thousands of rows.
std::vector<int> selectedItemIndices(const QListWidget* list) {
    std::vector<int> rows;
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    std::vector<int> out;
    out.reserve(rows.size());
    for (int r : rows)
        out.push_back(itemIndexOf(list->item(r)));
    return out;
}

} // namespace

void frmMain::StoreEditedText() {
    if (!textDirty_) return;
    if (currentItem_ >= 0 && currentItem_ < model_.ItemCount())
        model_.setItemText(currentItem_, boxText(*lText));
    textDirty_ = false;
}

void frmMain::ShowSelectedItem(bool keepIfSame) {
    StoreEditedText();
    const auto emptyText = [this] {
        syncing_ = true;
        lText->setEnabled(false);
        lText->clear();
        syncing_ = false;
        textDirty_ = false;
        lastItem_ = -1;
    };
    if (model_.ItemCount() == 0) {
        if (!keepIfSame) emptyText();
        return;
    }
    const QList<QListWidgetItem*> selected = lItem->selectedItems();
    if (selected.size() != 1) {
        emptyText();
        return;
    }
    currentItem_ = itemIndexOf(selected.front());
    if (keepIfSame && currentItem_ == lastItem_)
        return; // the box keeps its caret and any edit in progress
    lastItem_ = currentItem_;
    lText->setPlainText(toQtLines(model_.ItemText(currentItem_)));
    lText->setEnabled(true);
    textDirty_ = false;
}

void frmMain::listSelectionChanged() {
    if (!syncing_) ShowSelectedItem(true);
}

void frmMain::mItemAddClick() {
    StoreEditedText();
    const std::string folder = model_.nodeKey(currentFolder_);
    const int k = model_.addItem(folder);
    if (k < 0) return;
    syncing_ = true;
    auto* row = new QListWidgetItem(itemIcon(style()), toQt(model_.ItemName(k)));
    row->setData(Qt::UserRole, k);
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    lItem->addItem(row);
    ++listedCount_;
    lItem->clearSelection();
    lItem->setCurrentItem(row);
    row->setSelected(true);
    syncing_ = false;
    ShowSelectedItem(false);
    // The user types the name at once.
    lItem->scrollToItem(row);
    lItem->editItem(row);
}

void frmMain::mItemRenameClick() {
    QListWidgetItem* row = lItem->currentItem();
    if (!row || !row->isSelected()) {
        const auto selected = lItem->selectedItems();
        row = selected.isEmpty() ? nullptr : selected.front();
    }
    if (!row) return;
    StoreEditedText();
    lItem->editItem(row);
}

void frmMain::itemLabelEdited(QListWidgetItem* row, const QString& text) {
    const int k = itemIndexOf(row);
    if (k < 0 || k >= model_.ItemCount()) return;
    StoreEditedText();
    // A name the folder already holds, the item's own included, cancels the edit.
    if (!model_.renameItem(k, fromQt(text))) return;
    // The renamed row goes to the end of the list until the folder is listed again.
    syncing_ = true;
    delete lItem->takeItem(lItem->row(row));
    auto* again = new QListWidgetItem(itemIcon(style()), toQt(model_.ItemName(k)));
    again->setData(Qt::UserRole, k);
    again->setFlags(again->flags() | Qt::ItemIsEditable);
    lItem->addItem(again);
    lItem->clearSelection();
    lItem->setCurrentItem(again);
    again->setSelected(true);
    syncing_ = false;
    ShowSelectedItem(true);
}

void frmMain::mItemCopyClick(int index) {
    StoreEditedText();
    if (index == 0 || index == 1) {
        if (model_.copyItems(selectedItemIndices(lItem)) && index == 1) mItemDeleteClick();
    } else if (index == 2) {
        model_.pasteItems(model_.nodeKey(currentFolder_)); // refused whole at the limit
        SelectFolder(false);
    }
}

void frmMain::mItemDeleteClick() {
    StoreEditedText();
    model_.deleteItems(selectedItemIndices(lItem));
    SelectFolder(false);
}

} // namespace jx
