#pragma once

// The folder tree TRE as a view of the document's FolderTree. The tree is small (1,024
// nodes at most), so the model is rebuilt whenever the folders differ from what it shows.

#include <QAbstractItemModel>
#include <functional>
#include <vector>

#include "classic/core/document_model.h"

namespace jx {

class FolderTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int KeyRole = Qt::UserRole + 1;
    static constexpr int NodeRole = Qt::UserRole + 2; // 1-based node number

    explicit FolderTreeModel(const FolderTree& tree, QObject* parent = nullptr);

    // Picture of a node: image number to icon (the folder image list).
    void setIconProvider(std::function<QVariant(int image)> provider) {
        icons_ = std::move(provider);
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // True when the shown structure no longer matches the tree (keys, captions, images).
    bool stale() const;
    // Rebuilds from the tree.
    void rebuild();
    QModelIndex indexOfNode(int node) const;
    // The node's picture depends on whether it is selected: repaint it.
    void pictureChanged(int node);
    int nodeAt(const QModelIndex& index) const;

private:
    struct Shown {
        std::string key, caption;
        int image = 0, selectedImage = 0;
        int parent = 0; // node number, 0 for a top-level node
        int row = 0;    // among its parent's children
    };
    const FolderTree& tree_;
    std::vector<Shown> shown_;               // by node number - 1
    std::vector<std::vector<int>> children_; // [0] top level, [n] children of node n
    std::function<QVariant(int)> icons_;
};

} // namespace jx
