/*
 * Supplies the window's icons, mostly taken from the current style's standard icons. The folder
 * icon adds the open-folder pixmaps for the selected state, and the day mark is painted by hand.
 */
#include "second/organiser/ui/icons.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace jx {

QIcon notebookIcon(const QStyle* style) {
    return style->standardIcon(QStyle::SP_DirHomeIcon);
}

QIcon trashIcon(const QStyle* style) {
    return style->standardIcon(QStyle::SP_TrashIcon);
}

QIcon folderIcon(const QStyle* style) {
    QIcon icon = style->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon open = style->standardIcon(QStyle::SP_DirOpenIcon);
    for (const QSize& size : open.availableSizes())
        icon.addPixmap(open.pixmap(size), QIcon::Selected);
    // When the open icon reports no sizes, a 16×16 pixmap is requested, so the selected state
    // still gets a picture.
    if (open.availableSizes().isEmpty()) icon.addPixmap(open.pixmap(16, 16), QIcon::Selected);
    return icon;
}

QIcon itemIcon(const QStyle* style) {
    return style->standardIcon(QStyle::SP_FileIcon);
}

// Ignores the style, so the mark looks the same in every style.
QIcon dayIcon(const QStyle*) {
    // A small note sheet with a folded corner.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(128, 96, 0));
    p.setBrush(QColor(255, 232, 128));
    // Half-pixel coordinates put the antialiased one-pixel outline on whole pixels; the corner is
    // cut from (10.5, 1.5) to (13.5, 4.5).
    const QPointF sheet[] = {{2.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {2.5, 14.5}};
    p.drawPolygon(sheet, 5);
    p.drawLine(QPointF(5, 7), QPointF(11, 7));
    p.drawLine(QPointF(5, 10), QPointF(11, 10));
    return QIcon(pm);
}

} // namespace jx
