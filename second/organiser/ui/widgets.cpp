/*
 * Provides the main window's custom views, delegates and result label. FolderTree and ItemList use
 * OwnKeyReleases so that they report only the releases of keys pressed inside them, and they turn
 * right clicks, drags and drops into signals; the window does the actual moving, copying and menu
 * work. The delegates turn a finished rename into a signal instead of a model write and flatten
 * row text to one line. ResultStrip fits its result to its width through fitToWidth, which
 * shortens numbers at their end rather than in the middle.
 */
#include "second/organiser/ui/widgets.h"

#include "second/calc/number_text.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

#include "platform/boxtext.h"

namespace jx {

namespace {
// The drag carries this format with an empty payload.
const char* const kNodeDragMime = "application/x-jotterix2-node";
}

// Records each key once, and skips auto-repeats and keys that are already recorded.
void OwnKeyReleases::pressed(const QKeyEvent& event, bool editing) {
    // While a name editor is open its keys reach the view only by bubbling up from it.
    if (editing || event.isAutoRepeat() || keys_.contains(event.key())) return;
    keys_.append(event.key());
}

// True only for a non-repeat release of a key recorded by pressed, which it also removes; a key
// pressed in another widget and released here gives false.
bool OwnKeyReleases::released(const QKeyEvent& event) {
    return !event.isAutoRepeat() && keys_.removeOne(event.key());
}

// The column grows to fit its contents and does not stretch, so a long name widens the column and
// brings up the horizontal scroll bar instead of being cut.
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
    if (!node) return;
    scrollToItem(node);
    // Just far enough for the whole name, but never past the node's own branch mark.
    const QRect r = visualItemRect(node);
    const int start = r.left() - indentation();
    // For example, with left 40, indentation 20, name width 150 and viewport 160, start is 20 and
    // the overflow is 30, so the view scrolls by 20. With left -30, start is -50, so it scrolls
    // back left by 50.
    const int shift =
        r.left() < 0 ? start : std::min(start, r.left() + nameWidth(node) - viewport()->width());
    if (shift > 0 || r.left() < 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift);
}

// An estimate of the painted width: icon, three focus-frame margins plus 6 pixels, and the text's
// advance.
int FolderTree::nameWidth(const QTreeWidgetItem* node) const {
    // Icon, the gaps around the text, and the text.
    return iconSize().width() + 3 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 6 +
           fontMetrics().horizontalAdvance(node->text(0));
}

// Always returns true for tooltip events, so the base class never shows its own tooltip.
bool FolderTree::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTreeWidget::viewportEvent(event);
    // A name the view cuts at either edge shows whole in a tooltip.
    const auto* help = static_cast<QHelpEvent*>(event);
    const QTreeWidgetItem* node = itemAt(help->pos());
    const QRect r = node ? visualItemRect(node) : QRect();
    // Passing r keeps the tooltip only while the pointer stays over that node's row.
    if (node && (r.left() < 0 || r.left() + nameWidth(node) > viewport()->width()))
        QToolTip::showText(help->globalPos(), node->text(0), viewport(), r);
    else
        QToolTip::hideText();
    return true;
}

// At most one node is highlighted; setting the same node again does nothing, and null clears the
// highlight.
void FolderTree::setDropHighlight(QTreeWidgetItem* node) {
    if (node == highlight_) return;
    if (highlight_) highlight_->setData(0, Qt::BackgroundRole, QVariant());
    highlight_ = node;
    if (highlight_)
        highlight_->setData(0, Qt::BackgroundRole, palette().brush(QPalette::Highlight));
}

// Emitted for every button, and with null when the press falls on empty space.
void FolderTree::mousePressEvent(QMouseEvent* event) {
    emit nodePressed(itemAt(event->position().toPoint()));
    // A right click pops the menu up for the current folder: it must not select a node.
    if (event->button() == Qt::RightButton) return;
    QTreeWidget::mousePressEvent(event);
}

// A right release is not handed to the base class.
void FolderTree::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        emit rightButtonReleased();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void FolderTree::keyPressEvent(QKeyEvent* event) {
    keys_.pressed(*event, state() == EditingState);
    QTreeWidget::keyPressEvent(event);
}

void FolderTree::keyReleaseEvent(QKeyEvent* event) {
    if (keys_.released(*event)) emit keyReleased(event->key());
    QTreeWidget::keyReleaseEvent(event);
}

// Forgets the recorded keys, so a key released after focus has left cannot later count as pressed
// here.
void FolderTree::focusOutEvent(QFocusEvent* event) {
    keys_.forget();
    QTreeWidget::focusOutEvent(event);
}

// Ignores the offered actions and always offers copy and move, with move as the default. exec
// blocks until the drag ends, and only then are the highlight cleared and dragCompleted emitted.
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

// Accepts every drag that enters.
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

// The target is null when the drop falls on empty space; the window receives it along with the
// modifier keys to choose between moving and copying.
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

// Unlike FolderTree, the base class handles the release first and the signal follows.
void ItemList::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton) emit rightButtonReleased();
}

void ItemList::keyPressEvent(QKeyEvent* event) {
    keys_.pressed(*event, state() == EditingState);
    QListWidget::keyPressEvent(event);
}

void ItemList::keyReleaseEvent(QKeyEvent* event) {
    if (keys_.released(*event)) emit keyReleased(event->key());
    QListWidget::keyReleaseEvent(event);
}

void ItemList::focusOutEvent(QFocusEvent* event) {
    keys_.forget();
    QListWidget::focusOutEvent(event);
}

// Only line editors are restricted by keepNotebookLetters; any other editor is returned unchanged.
QWidget* LabelEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) keepNotebookLetters(line);
    return editor;
}

// Starts the editor just right of the item's icon and stretches it to the right edge of its
// parent, so a long name has room while being edited.
void LabelEditDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* view = option.widget;
    const QStyle* style = view ? view->style() : editor->style();
    QRect g = editor->geometry();
    const QRect icon = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, view);
    // For example, an icon ending at x 20 moves an editor that starts at x 4 to start at x 21.
    if (icon.isValid() && g.left() <= icon.right()) g.setLeft(icon.right() + 1);
    if (const QWidget* area = editor->parentWidget())
        g.setRight(std::max(g.right(), area->width() - 1));
    editor->setGeometry(g);
}

// Leaves the model untouched; the window gets the index and the new text and decides whether to
// apply the rename.
void LabelEditDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                     const QModelIndex& index) const {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) emit labelEdited(index, line->text());
}

// Flattens the row to one line and marks it as having a decoration at the view's icon size, so the
// space for the icon is reserved.
void OneLineRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = oneLine(option->text);
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option->widget)) {
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = view->iconSize();
    }
}

ResultStrip::ResultStrip(QWidget* parent) : QLabel(parent) {
    // The text is shown as plain text, so these characters appear as typed.
    setTextFormat(Qt::PlainText); // console answers hold "<" and "&"
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ResultStrip::setResult(const QString& result) {
    result_ = result;
    fit();
}

void ResultStrip::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // Refits only when the width changes; a change in height alone leaves the text as it is.
    if (event->size().width() != event->oldSize().width()) fit();
}

// The tooltip carries the full result only when the shown text differs from its one-line form.
void ResultStrip::fit() {
    const int width = contentsRect().width() - 2 * margin();
    const QString shown = fitToWidth(result_, fontMetrics(), width);
    setText(shown);
    setToolTip(shown == oneLine(result_) ? QString() : result_);
}

QString oneLine(QString text) {
    // Item views hand "\n" over as a line separator, so CR and that count as one break too.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r\u2028|[\r\n\u2028\u2029]"));
    return text.replace(lineBreak, QStringLiteral(" "));
}

// Returns the one-line text if it fits. Otherwise it tries the shortened number forms in order and
// returns the first that fits. If the text gives no such forms, it is elided in the middle.
QString fitToWidth(const QString& text, const QFontMetrics& metrics, int width) {
    const QString line = oneLine(text);
    if (metrics.horizontalAdvance(line) <= width) return line;
    // A number cut in its middle could lose its point and read as another number: it loses
    // digits at its end instead, in an exponent form where that is needed.
    const std::vector<ShortNumberText> shorter = shortenedNumberTexts(line.toStdString());
    for (const ShortNumberText& s : shorter) {
        // Each candidate is the leading digits, an ellipsis if digits were dropped, then the
        // exponent part.
        const QString shown = QString::fromLatin1(s.lead) +
                              (s.cut ? QString(QChar(0x2026)) : QString()) +
                              QString::fromLatin1(s.exponent);
        if (metrics.horizontalAdvance(shown) <= width) return shown;
    }
    if (!shorter.empty()) {
        // Too narrow for even the first digit and the exponent: any part would mislead.
        const QString mark(QChar(0x2026));
        // If even the ellipsis does not fit, the result is empty.
        return metrics.horizontalAdvance(mark) <= width ? mark : QString();
    }
    return metrics.elidedText(line, Qt::ElideMiddle, width);
}

} // namespace jx
