#include "second/organiser/ui/widgets.h"

#include <QAbstractItemView>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace jx {

namespace {
const char* const kNodeDragMime = "application/x-jotterix2-node";
}

FolderTree::FolderTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void FolderTree::showNode(QTreeWidgetItem* node) {
    if (!node)
        return;
    scrollToItem(node);
    // The node's own start comes into view, with its branch mark when the width allows.
    const QRect r = visualItemRect(node);
    const int room = iconSize().width() + 2 * fontMetrics().averageCharWidth();
    if (r.left() < 0 || r.left() + room > viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + r.left() -
                                        indentation());
}

void FolderTree::setDropHighlight(QTreeWidgetItem* node) {
    if (node == highlight_)
        return;
    if (highlight_)
        highlight_->setData(0, Qt::BackgroundRole, QVariant());
    highlight_ = node;
    if (highlight_)
        highlight_->setData(0, Qt::BackgroundRole, palette().brush(QPalette::Highlight));
}

void FolderTree::mousePressEvent(QMouseEvent* event) {
    emit nodePressed(itemAt(event->position().toPoint()));
    // A right click pops the menu up for the current folder: it must not select a node.
    if (event->button() == Qt::RightButton)
        return;
    QTreeWidget::mousePressEvent(event);
}

void FolderTree::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        emit rightButtonReleased();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void FolderTree::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat())
        emit keyReleased(event->key());
    QTreeWidget::keyReleaseEvent(event);
}

void FolderTree::startDrag(Qt::DropActions) {
    emit dragStarted();
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData(kNodeDragMime, QByteArray());
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    setDropHighlight(nullptr);
    emit dragCompleted();
}

void FolderTree::dragEnterEvent(QDragEnterEvent* event) {
    event->acceptProposedAction();
}

void FolderTree::dragMoveEvent(QDragMoveEvent* event) {
    setDropHighlight(itemAt(event->position().toPoint()));
    event->acceptProposedAction();
}

void FolderTree::dragLeaveEvent(QDragLeaveEvent* event) {
    setDropHighlight(nullptr);
    event->accept();
}

void FolderTree::dropEvent(QDropEvent* event) {
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // The window moves or copies the folder itself; the drag source must not remove a row.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit dropped(target, event->modifiers());
}

ItemList::ItemList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setDragEnabled(false);
}

void ItemList::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonReleased();
}

void ItemList::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat())
        emit keyReleased(event->key());
    QListWidget::keyReleaseEvent(event);
}

void LabelEditDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                     const QModelIndex& index) const {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        emit labelEdited(index, line->text());
}

void OneLineRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    QString& text = option->text;
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char(' '));
    text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option->widget)) {
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = view->iconSize();
    }
}

QString fitToWidth(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    return metrics.elidedText(text, Qt::ElideMiddle, width);
}

} // namespace jx
