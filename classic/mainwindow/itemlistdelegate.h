#pragma once

// Draws the cells of the item list with one plain text run each: the list is repainted at
// the end of every refresh, and the style's general text layout costs most of that frame.

#include <QStyledItemDelegate>

class QFontMetrics;

namespace jx {

// The text of a cell as it is drawn: cut with "…" where it passes `width`, exactly as
// QFontMetrics::elidedText cuts it, in a time that does not grow with a long line.
QString elidedCell(const QFontMetrics& metrics, const QString& text, int width);

class ItemListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // Light grey lines right of and below every cell (the reminder list). Drawn here, not
    // by a style sheet: a sheet re-polishes the list and its scroll bars whenever it comes
    // or goes, and draws every cell through the slower sheet style.
    bool gridLines() const { return gridLines_; }
    void setGridLines(bool on) { gridLines_ = on; }

private:
    bool gridLines_ = false;
};

} // namespace jx
