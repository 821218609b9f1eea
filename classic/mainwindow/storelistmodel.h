#pragma once

// The raw item store for the main window's debug view: every Item text as it is.

#include <QAbstractListModel>

namespace jx {

class ItemStore;

class StoreListModel : public QAbstractListModel {
public:
    StoreListModel(const ItemStore& store, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The store changed under the view.
    void reload();

private:
    const ItemStore& store_;
};

} // namespace jx
