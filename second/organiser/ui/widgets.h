#pragma once

// The controls of the organiser window that need more than Qt gives: the folder tree with
// its own drag and drop, the item list with its key and mouse events, label editing that
// hands the new name to the window instead of writing it, and clickable strips.

#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace jx {

// Tree view whose drag ends in the window's own decision: Qt never moves a node by itself.
class FolderTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit FolderTree(QWidget* parent = nullptr);
    // The node marked as the drop target while a drag passes over it; nullptr none.
    void setDropHighlight(QTreeWidgetItem* node);
    QTreeWidgetItem* dropHighlight() const { return highlight_; }

signals:
    void nodePressed(QTreeWidgetItem* nodeOrNull);
    void rightButtonReleased();
    void keyReleased(int key);
    void dragStarted();
    void dragCompleted();
    void dropped(QTreeWidgetItem* targetOrNull, Qt::KeyboardModifiers modifiers);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QTreeWidgetItem* highlight_ = nullptr;
};

class ItemList : public QListWidget {
    Q_OBJECT

public:
    explicit ItemList(QWidget* parent = nullptr);

signals:
    void rightButtonReleased();
    void keyReleased(int key);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

// Label editing: the typed name goes to labelEdited; the row itself keeps its text until
// the window decides. Esc closes the editor without a signal.
class LabelEditDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

signals:
    void labelEdited(const QModelIndex& index, const QString& text) const;
};

} // namespace jx
