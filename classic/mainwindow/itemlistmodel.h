#pragma once

// The item list SHW as a view of a FolderListing: rows are built once per refresh by the
// toolkit-free listing; the model only answers what the visible rows ask.

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <vector>

#include "classic/windowmodel/folderview.h"

namespace jx {

class ItemListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 8;
    static constexpr int KeyRole = Qt::UserRole + 1;        // the ListRowKey text
    static constexpr int StoreIndexRole = Qt::UserRole + 2; // 1-based store position

    explicit ItemListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The view asks index and flags of every row when it lays out a refilled list: answered
    // here without the base class's further calls back into the model.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const FolderListing& listing() const { return listing_; }
    // The 1-based store position of a list row.
    int storeIndexAt(int row) const {
        return static_cast<int>(listing_.rows[static_cast<std::size_t>(row)].storeIndex);
    }
    // The store positions of the selected rows, in list order.
    std::vector<int> selectedStoreIndexes(const QItemSelectionModel& selection) const;
    // A refill in the list's own memory: beginRefill() empties the listing (keeping what it
    // took) and returns it to build the rows in, endRefill() shows them. A large list is built
    // again where it was, with no fresh pages and in memory the cache may still hold; nothing
    // may read the list between the two.
    FolderListing& beginRefill();
    void endRefill();
    // Lists a folder ahead of its first showing; the rows shown stay as they are.
    void prepareFolder(const ItemStore& store, std::string_view folderKey,
                       const ListingSettings& settings) {
        prepareFolderListing(listing_, store, folderKey, settings);
    }
    void clear();
    // One ascending sort by a column position (0 and 1 both the first column); the
    // selection and the current row stay with their items.
    void sortOnce(int columnPosition);
    void setTitles(const std::array<std::string, 8>& titles);
    void colour(std::string_view todayText);

private:
    FolderListing listing_;
    std::vector<int> newRow_; // by a row's place before a sort, its place after it
};

} // namespace jx
