/*
 * Draws the folder image list at one size. For each of the four schemes it makes ten images
 * numbered from 1: image 1 is a lined page, the rest closed folders, and 3 to 8 and 10 carry a
 * mark. The open folder of each scheme follows, in scheme order. The constructor fills pixmaps_ in
 * that order, so image n sits at index n-1.
 */
#include "platform/folderimagelist.h"

#include <QPainter>
#include <QPainterPath>

namespace jx {
namespace {

const QColor SchemeColours[FolderSchemes] = {QColor(0xF0, 0xC8, 0x40), QColor(0x50, 0x90, 0xE0),
                                             QColor(0x60, 0xB8, 0x60), QColor(0xA0, 0xA0, 0xA8)};

void drawFolder(QPainter& p, int s, const QColor& c, bool open) {
    // Everything is laid out on a 16-unit grid scaled to the size: at 32 pixels u is 2, so the
    // body spans 2 to 30 across.
    const qreal u = s / 16.0;
    p.setPen(QPen(c.darker(170), u));
    p.setBrush(c.darker(115));
    p.drawRect(QRectF(1 * u, 3 * u, 6 * u, 2 * u));
    p.drawRect(QRectF(1 * u, 4 * u, 14 * u, 10 * u));
    p.setBrush(c);
    // The open flap is slanted: its top edge reaches 15.5 units, past the body's right edge at 15,
    // and its foot starts at 1.
    if (open) {
        QPainterPath flap;
        flap.moveTo(3 * u, 7 * u);
        flap.lineTo(15.5 * u, 7 * u);
        flap.lineTo(13 * u, 14 * u);
        flap.lineTo(1 * u, 14 * u);
        flap.closeSubpath();
        p.drawPath(flap);
    } else {
        p.drawRect(QRectF(1 * u, 6 * u, 14 * u, 8 * u));
    }
}

void drawMark(QPainter& p, int s, QChar letter) {
    QFont f = p.font();
    // The mark is 9/16 of the size but at least 6 pixels; at 16 pixels that is 9, in a box
    // starting 5/16 down over the body.
    f.setPixelSize(std::max(6, s * 9 / 16));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(0, s * 5 / 16, s, s * 10 / 16), Qt::AlignCenter, QString(letter));
}

QPixmap image(int size, int scheme, int within) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = SchemeColours[scheme];
    // Image 1 of each scheme is a page in the scheme's darker pen rather than a folder.
    if (within == 1) {
        const qreal u = size / 16.0;
        p.setPen(QPen(c.darker(200), u));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3 * u, 1 * u, 10 * u, 14 * u));
        for (int line = 0; line < 4; ++line)
            p.drawLine(QPointF(5 * u, (4 + 3 * line) * u), QPointF(11 * u, (4 + 3 * line) * u));
        return pm;
    }
    drawFolder(p, size, c, false);
    // Marks are picked by offset: within 3 gives 'A' and within 8 gives 'T'; images 2 and 9 stay
    // plain.
    static const char marks[] = "ASN?CT";
    if (within >= 3 && within <= 8)
        drawMark(p, size, QLatin1Char(marks[within - 3]));
    else if (within == 10)
        drawMark(p, size, QLatin1Char('*'));
    return pm;
}

QPixmap openImage(int size, int scheme) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawFolder(p, size, SchemeColours[scheme], true);
    return pm;
}

} // namespace

FolderImageList::FolderImageList(int size) {
    for (int k = 0; k < FolderSchemes; ++k)
        for (int i = 1; i <= ImagesPerScheme; ++i)
            pixmaps_.push_back(image(size, k, i));
    // The open folders come after every closed image, so with four schemes of ten they are images
    // 41 to 44.
    for (int k = 0; k < FolderSchemes; ++k)
        pixmaps_.push_back(openImage(size, k));
}

QPixmap FolderImageList::pixmap(int image) const {
    // Numbers count from 1; 0 or one past the count gives an empty pixmap.
    if (image < 1 || image > count()) return {};
    return pixmaps_[static_cast<std::size_t>(image - 1)];
}

} // namespace jx
