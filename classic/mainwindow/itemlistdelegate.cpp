#include "classic/mainwindow/itemlistdelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace jx {

QString elidedCell(const QFontMetrics& metrics, const QString& text, int width) {
    // A cell shows the beginning of a line only: a line lays out glyph by glyph, and the cut
    // comes at the same place in its first characters alone, as long as they do not fit.
    // Twice as many as fit at half the average width do not, unless characters of no width
    // are among them: then the whole line is cut after all.
    const qsizetype most = 2 * width / std::max(1, metrics.averageCharWidth()) + 8;
    if (text.size() <= most) return metrics.elidedText(text, Qt::ElideRight, width);
    const QString head = text.left(most);
    const QString shown = metrics.elidedText(head, Qt::ElideRight, width);
    return shown == head ? metrics.elidedText(text, Qt::ElideRight, width) : shown;
}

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
    if (gridLines_) {
        const QRect cell = o.rect;
        painter->save();
        painter->setPen(QColor(0xc0, 0xc0, 0xc0));
        painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        painter->restore();
    }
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
    const QString shown = elidedCell(o.fontMetrics, text, r.width());
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter->restore();
}

} // namespace jx
