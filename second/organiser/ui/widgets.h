#pragma once

// The controls of the organiser window that need more than Qt gives: the folder tree with
// its own drag and drop, the item list with its key and mouse events, label editing that
// hands the new name to the window instead of writing it, and clickable strips.

#include <QLabel>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTreeWidget>

class QKeyEvent;

namespace jx {

// A view's key releases that are its own: a release counts only when the view took the
// press too, outside label editing. The Return that closes a name editor, or a Delete typed
// in it, is released after the editor has gone or bubbles up from it; acting on it would
// reopen the editor at once or delete what is being named.
class OwnKeyReleases {
public:
    void pressed(const QKeyEvent& event, bool editing);
    // True when the release ends a press this view took.
    bool released(const QKeyEvent& event);
    void forget() { keys_.clear(); }

private:
    QList<int> keys_;
};

// Tree view whose drag ends in the window's own decision: Qt never moves a node by itself.
// Its one column is as wide as its widest visible name, so deep and long names scroll
// sideways instead of vanishing.
class FolderTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit FolderTree(QWidget* parent = nullptr);
    // Scrolls until the node is in view with as much of its name as fits, its icon always.
    void showNode(QTreeWidgetItem* node);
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
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int nameWidth(const QTreeWidgetItem* node) const;

    QTreeWidgetItem* highlight_ = nullptr;
    OwnKeyReleases keys_;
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
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    OwnKeyReleases keys_;
};

// Label editing: the typed name goes to labelEdited; the row itself keeps its text until
// the window decides. Esc closes the editor without a signal. The editor starts after the
// row's icon and reaches the view's right edge, so that a long name has all the room there is.
class LabelEditDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

signals:
    void labelEdited(const QModelIndex& index, const QString& text) const;
};

// List rows of one line each, their texts lined up whether or not a row has an icon: a line
// break in a row's text shows as a blank, and every row keeps room for the icon.
class OneLineRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// A calculator result on one line that never reads as another number: wider than the box,
// a number loses its last digits to a visible "…" (sign, first digits, point and exponent
// stay), any other text its middle; the whole result stands in the tooltip. It fits itself
// again whenever its width changes.
class ResultStrip : public QLabel {
    Q_OBJECT

public:
    explicit ResultStrip(QWidget* parent = nullptr);
    void setResult(const QString& result);
    const QString& result() const { return result_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QString result_;
};

// The text with each line break (CR LF, CR, LF, or Qt's separators) as one blank.
QString oneLine(QString text);

// The text on one line as it fits in width pixels: whole; a number shortened by
// shortenedNumberTexts, the first form that fits; any other text with its middle left out
// and "…" in its place.
QString fitToWidth(const QString& text, const QFontMetrics& metrics, int width);

} // namespace jx
