/*
 * Lists each item of the store as one display text, read from the store at every request.
 */
#include "classic/mainwindow/storelistmodel.h"

#include "classic/core/document_model.h"
#include "platform/codec.h"

namespace jx {

StoreListModel::StoreListModel(const ItemStore& store, QObject* parent)
    : QAbstractListModel(parent), store_(store) {}

int StoreListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : store_.count();
}

QVariant StoreListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= store_.count()) return {};
    // Store positions start at 1 and rows at 0, so row 0 shows item 1.
    return toQt(store_.at(index.row() + 1));
}

void StoreListModel::reload() {
    beginResetModel();
    endResetModel();
}

} // namespace jx
