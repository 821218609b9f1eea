/*
 * Presents the document's FolderTree to Qt through a snapshot taken by rebuild. shown_ holds each
 * node's key, caption, images, parent and row, and children_ lists node numbers under each parent,
 * with slot 0 for the top level. Each index carries its 1-based node number as internal id, so
 * index, parent and data answer from the snapshot by number. stale compares the snapshot with the
 * tree so callers know when to rebuild. Only the selection is read live, so a selection change
 * needs pictureChanged to repaint the icon.
 */
#include "classic/mainwindow/foldertreemodel.h"

#include "platform/codec.h"

namespace jx {

FolderTreeModel::FolderTreeModel(const FolderTree& tree, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree) {
    // Until the first rebuild only the top-level slot exists, so the model shows nothing.
    children_.resize(1);
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    // An invalid parent is the hidden root, number 0; any other parent's id is its node number.
    const int p = parent.isValid() ? static_cast<int>(parent.internalId()) : 0;
    if (p < 0 || p >= static_cast<int>(children_.size())) return {};
    const auto& kids = children_[static_cast<std::size_t>(p)];
    if (row >= static_cast<int>(kids.size())) return {};
    return createIndex(row, 0, static_cast<quintptr>(kids[static_cast<std::size_t>(row)]));
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    const int node = static_cast<int>(child.internalId());
    // The child's number locates its entry, and the parent's entry supplies the parent's row.
    const int p = shown_[static_cast<std::size_t>(node - 1)].parent;
    if (p == 0) return {};
    return createIndex(shown_[static_cast<std::size_t>(p - 1)].row, 0, static_cast<quintptr>(p));
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const {
    const int p = parent.isValid() ? static_cast<int>(parent.internalId()) : 0;
    if (p < 0 || p >= static_cast<int>(children_.size())) return 0;
    return static_cast<int>(children_[static_cast<std::size_t>(p)].size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int node = static_cast<int>(index.internalId());
    const Shown& s = shown_[static_cast<std::size_t>(node - 1)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return toQt(s.caption);
    case Qt::DecorationRole:
        if (!icons_) return {};
        // The open-folder picture while selected, else the node's own.
        if (tree_.selected() == node && s.selectedImage > 0) return icons_(s.selectedImage);
        return icons_(s.image);
    case KeyRole:
        return QString::fromStdString(s.key);
    case NodeRole:
        return node;
    default:
        return {};
    }
}

bool FolderTreeModel::stale() const {
    if (static_cast<int>(shown_.size()) != tree_.count()) return true;
    for (int i = 1; i <= tree_.count(); ++i) {
        const FolderNode& n = tree_.node(i);
        const Shown& s = shown_[static_cast<std::size_t>(i - 1)];
        if (n.key != s.key || n.caption != s.caption || n.image != s.image ||
            n.selectedImage != s.selectedImage || tree_.parentOf(i) != s.parent)
            return true;
    }
    return false;
}

void FolderTreeModel::rebuild() {
    beginResetModel();
    shown_.clear();
    children_.assign(static_cast<std::size_t>(tree_.count()) + 1, {});
    // Nodes are visited in number order, so siblings keep that order and a node's row is the count
    // of siblings placed before it. For nodes 1 and 3 at the top level and node 2 under 1,
    // children_[0] is {1,3} and children_[1] is {2}, so node 3 gets row 1.
    for (int i = 1; i <= tree_.count(); ++i) {
        const FolderNode& n = tree_.node(i);
        Shown s{n.key, n.caption, n.image, n.selectedImage, tree_.parentOf(i), 0};
        auto& siblings = children_[static_cast<std::size_t>(s.parent)];
        s.row = static_cast<int>(siblings.size());
        siblings.push_back(i);
        shown_.push_back(std::move(s));
    }
    endResetModel();
}

QModelIndex FolderTreeModel::indexOfNode(int node) const {
    // The bound is the snapshot, not the tree, so a node added since the last rebuild has no index
    // yet.
    if (node < 1 || node > static_cast<int>(shown_.size())) return {};
    return createIndex(shown_[static_cast<std::size_t>(node - 1)].row, 0,
                       static_cast<quintptr>(node));
}

void FolderTreeModel::pictureChanged(int node) {
    const QModelIndex i = indexOfNode(node);
    if (i.isValid()) emit dataChanged(i, i, {Qt::DecorationRole});
}

// An invalid index maps to 0, a number no node has.
int FolderTreeModel::nodeAt(const QModelIndex& index) const {
    return index.isValid() ? static_cast<int>(index.internalId()) : 0;
}

} // namespace jx
