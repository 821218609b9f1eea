#include "classic/mainwindow/itemlistdelegate.h"

#include <QApplication>
#include <QPainter>

namespace jx {

void ItemListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const QString text = o.text;
    o.text.clear();
    const QWidget* widget = o.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Background, selection and focus as the style draws them; the text ourselves.
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
    if (text.isEmpty()) return;
    const QRect r =
        style->subElementRect(QStyle::SE_ItemViewItemText, &o, widget).adjusted(3, 0, -3, 0);
    if (r.width() <= 0) return;
    const bool selected = o.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(o.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (o.state & QStyle::State_Active) ? QPalette::Normal
                                                                          : QPalette::Inactive;
    QColor colour = o.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (!selected && foreground.canConvert<QBrush>()) colour = foreground.value<QBrush>().color();
    painter->save();
    painter->setPen(colour);
    painter->setFont(o.font);
    // A text that fits comes back whole: one measure of it, not two.
    const QString shown = o.fontMetrics.elidedText(text, Qt::ElideRight, r.width());
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter->restore();
}

} // namespace jx
