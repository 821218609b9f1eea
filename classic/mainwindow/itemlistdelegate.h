#pragma once

// Draws the cells of the item list with one plain text run each: the list is repainted at
// the end of every refresh, and the style's general text layout costs most of that frame.

#include <QStyledItemDelegate>

namespace jx {

class ItemListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace jx
