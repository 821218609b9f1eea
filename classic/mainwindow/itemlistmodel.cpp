#include "classic/mainwindow/itemlistmodel.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

#include "platform/codec.h"

namespace jx {

QModelIndex ItemListModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || column < 0 || column >= kColumns ||
        static_cast<std::size_t>(row) >= listing_.rows.size())
        return {};
    return createIndex(row, column);
}

Qt::ItemFlags ItemListModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

int ItemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(listing_.rows.size());
}

int ItemListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ListRow& row = listing_.rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return toQt(listing_.column(row, index.column()));
    case Qt::ForegroundRole:
        if (row.colour == RowColour::Past) return QBrush(QColor(128, 0, 0));
        if (row.colour == RowColour::Future) return QBrush(QColor(0, 128, 0));
        return {};
    case KeyRole:
        return QString::fromStdString(listing_.rowKey(row));
    case StoreIndexRole:
        return static_cast<int>(row.storeIndex);
    default:
        return {};
    }
}

QVariant ItemListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kColumns)
        return {};
    return toQt(listing_.titles[static_cast<std::size_t>(section)]);
}

std::vector<int> ItemListModel::selectedStoreIndexes(const QItemSelectionModel& selection) const {
    // The list selects whole rows, each a range over every column: the rows are read from the
    // ranges, where the selection model's own row list would look up every row in a hash
    // and ask its index and its data through the model.
    std::vector<int> rows;
    const QItemSelection ranges = selection.selection();
    for (const QItemSelectionRange& r : ranges) {
        if (r.parent().isValid() || r.model() != this) continue;
        if (r.left() != 0 || r.right() != kColumns - 1) {
            // A part of a row, from code that selected single cells: the model's own rule.
            rows.clear();
            for (const QModelIndex& i : selection.selectedRows())
                rows.push_back(i.row());
            break;
        }
        for (int row = r.top(); row <= r.bottom(); ++row)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<int> out;
    out.reserve(rows.size());
    for (int row : rows)
        if (row >= 0 && row < rowCount()) out.push_back(storeIndexAt(row));
    return out;
}

FolderListing& ItemListModel::beginRefill() {
    beginResetModel();
    listing_.clear();
    return listing_;
}

void ItemListModel::endRefill() {
    endResetModel();
}

void ItemListModel::clear() {
    beginResetModel();
    listing_.clear();
    endResetModel();
}

void ItemListModel::sortOnce(int columnPosition) {
    // The list control sorts its items with their state: the selected and the current row
    // move with their items. A sort that moves no row tells the view nothing, so that it
    // need not lay out a large list again.
    if (!sortListing(listing_, columnPosition)) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const auto& moved = listing_.sortScratch.entries;
    newRow_.resize(moved.size());
    for (std::size_t i = 0; i < moved.size(); ++i)
        newRow_[moved[i].position] = static_cast<int>(i);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from)
        to.append(index(newRow_[static_cast<std::size_t>(i.row())], i.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ItemListModel::setTitles(const std::array<std::string, 8>& titles) {
    listing_.titles = titles;
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

void ItemListModel::colour(std::string_view todayText) {
    colourReminders(listing_, todayText);
    if (!listing_.rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1), {Qt::ForegroundRole});
}

} // namespace jx
