/*
 * Draws folder-list pictures with QPainter on demand and caches each one. One image number covers
 * three ranges, in order: the per-scheme images (a page or a closed folder, some with a letter
 * mark), the coloured symbols, and one open folder per scheme. pixmap is the only way in: it
 * checks the 1-based number, draws through draw on first use, and returns the cached copy after
 * that. Every shape is laid out on a 16-unit grid and scaled to the list's pixel size.
 */
#include "classic/folderimages/folderimagelist.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace jx {
namespace {

const QColor SchemeColours[FolderSchemes] = {QColor(0xF0, 0xC8, 0x40), QColor(0x50, 0x90, 0xE0),
                                             QColor(0x60, 0xB8, 0x60), QColor(0xA0, 0xA0, 0xA8)};

// u is one sixteenth of the size; at s = 16, u = 1, so the tab is at (1,3) and is 6 by 2, and the
// body is at (1,4) and is 14 by 10. The front face is then filled in the full colour, over the
// darker back.
void drawFolder(QPainter& p, int s, const QColor& c, bool open) {
    const qreal u = s / 16.0;
    p.setPen(QPen(c.darker(170), u));
    p.setBrush(c.darker(115));
    p.drawRect(QRectF(1 * u, 3 * u, 6 * u, 2 * u));
    p.drawRect(QRectF(1 * u, 4 * u, 14 * u, 10 * u));
    p.setBrush(c);
    // An open folder gets a flap slanted from x 3..15.5 at the top to 1..13 at the bottom, so the
    // back and the tab show above it.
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
    // At s = 16 the letter is 9 pixels high; at s = 8, 8*9/16 = 4, which is raised to the 6-pixel
    // floor.
    f.setPixelSize(std::max(6, s * 9 / 16));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    // The text box starts at 5/16 of the height and spans 10/16, which centres the mark on the
    // folder's front rather than on the whole square.
    p.drawText(QRect(0, s * 5 / 16, s, s * 10 / 16), Qt::AlignCenter, QString(letter));
}

QPixmap image(int size, int scheme, int within) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = SchemeColours[scheme];
    // Image 1 of a scheme is a page, not a folder: a white sheet with four lines at y 4, 7, 10 and
    // 13 units, outlined in the scheme colour darkened.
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
    static const char marks[] = "ASN?CT";
    // within 3..8 picks marks[within - 3], for example within 5 gives 'N'; within 10 gives '*';
    // any other value leaves the folder plain.
    if (within >= 3 && within <= 8)
        drawMark(p, size, QLatin1Char(marks[within - 3]));
    else if (within == 10)
        drawMark(p, size, QLatin1Char('*'));
    return pm;
}

// The pictures after the four schemes: nineteen plain symbols in three colours, each one
// a single bold shape so that it still reads at 16 pixels.
constexpr int SymbolKinds = 19;
const QColor SymbolColours[3] = {QColor(0xC8, 0x30, 0x30), QColor(0x20, 0x60, 0xC0),
                                 QColor(0x20, 0x90, 0x40)};
// The compile-time check fixes the symbol range at 19 × 3 = 57 images, so n / SymbolKinds in
// symbolImage always indexes one of the three colours.
static_assert(SymbolKinds * 3 == FurtherFolderImages);

// Coordinates are in 16-unit space, and symbolImage scales the painter to the pixel size. Any kind
// outside 0..17 falls to the default shape.
QPainterPath symbolPath(int kind) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill); // overlapping parts make one solid shape
    switch (kind) {
    case 0: // disc
        path.addEllipse(QRectF(2, 2, 12, 12));
        break;
    case 1: // square
        path.addRect(QRectF(2.5, 2.5, 11, 11));
        break;
    case 2: // triangle
        path.moveTo(8, 1.5);
        path.lineTo(15, 14);
        path.lineTo(1, 14);
        path.closeSubpath();
        break;
    case 3: // diamond
        path.moveTo(8, 1);
        path.lineTo(15, 8);
        path.lineTo(8, 15);
        path.lineTo(1, 8);
        path.closeSubpath();
        break;
    case 4: // star
        // The ten points alternate radius 7 (tips) and 3 (notches), start at the top (angle -π/2)
        // and step 36° around a centre at (8, 8.5).
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 ? 3.0 : 7.0;
            const double a = -M_PI / 2 + i * M_PI / 5;
            const QPointF pt(8 + r * std::cos(a), 8.5 + r * std::sin(a));
            i == 0 ? path.moveTo(pt) : path.lineTo(pt);
        }
        path.closeSubpath();
        break;
    case 5: // heart
        path.moveTo(8, 14.5);
        path.cubicTo(1, 10, 0.5, 4.5, 4.5, 3);
        path.cubicTo(6.5, 2.5, 7.5, 3.5, 8, 5);
        path.cubicTo(8.5, 3.5, 9.5, 2.5, 11.5, 3);
        path.cubicTo(15.5, 4.5, 15, 10, 8, 14.5);
        break;
    case 6: // plus
        path.addRect(QRectF(6, 1.5, 4, 13));
        path.addRect(QRectF(1.5, 6, 13, 4));
        // simplified() merges the overlapping rectangles into one outline, so the pen does not
        // stroke the edges inside the shape; the key, note and cloud do the same.
        path = path.simplified();
        break;
    case 7: // check mark
        path.moveTo(1.5, 8.5);
        path.lineTo(4, 6);
        path.lineTo(6.5, 8.5);
        path.lineTo(12.5, 2.5);
        path.lineTo(15, 5);
        path.lineTo(6.5, 13.5);
        path.closeSubpath();
        break;
    case 8: // page with a folded corner
        path.moveTo(3, 1.5);
        path.lineTo(10, 1.5);
        path.lineTo(13.5, 5);
        path.lineTo(13.5, 14.5);
        path.lineTo(3, 14.5);
        path.closeSubpath();
        break;
    case 9: // envelope
        path.addRect(QRectF(1.5, 3.5, 13, 9));
        path.moveTo(1.5, 3.5);
        path.lineTo(8, 9);
        path.lineTo(14.5, 3.5);
        break;
    case 10: // clock
        path.addEllipse(QRectF(1.5, 1.5, 13, 13));
        path.moveTo(8, 3.5);
        path.lineTo(8, 8);
        path.lineTo(11.5, 10);
        break;
    case 11: // bell
        path.moveTo(8, 1.5);
        path.cubicTo(12, 1.5, 12, 6, 12.5, 10);
        path.lineTo(14.5, 12.5);
        path.lineTo(1.5, 12.5);
        path.lineTo(3.5, 10);
        path.cubicTo(4, 6, 4, 1.5, 8, 1.5);
        path.addEllipse(QRectF(6.5, 12.5, 3, 3));
        break;
    case 12: // house
        path.moveTo(8, 1.5);
        path.lineTo(15, 8);
        path.lineTo(13, 8);
        path.lineTo(13, 14.5);
        path.lineTo(3, 14.5);
        path.lineTo(3, 8);
        path.lineTo(1, 8);
        path.closeSubpath();
        break;
    case 13: // flag
        path.addRect(QRectF(2.5, 1.5, 1.5, 13.5));
        path.moveTo(4, 2);
        path.lineTo(14.5, 2);
        path.lineTo(11.5, 5.5);
        path.lineTo(14.5, 9);
        path.lineTo(4, 9);
        path.closeSubpath();
        break;
    case 14: // key
        path.addEllipse(QRectF(1, 4.5, 7, 7));
        path.addRect(QRectF(7, 7, 8, 2));
        path.addRect(QRectF(12, 9, 2, 3));
        path = path.simplified();
        break;
    case 15: // note
        path.addEllipse(QRectF(2, 10, 5.5, 4.5));
        path.addRect(QRectF(6, 2, 1.8, 10));
        path.moveTo(6, 2);
        path.lineTo(13, 4);
        path.lineTo(13, 7);
        path.lineTo(7.8, 5.5);
        path.closeSubpath();
        path = path.simplified();
        break;
    case 16: // cloud
        path.addEllipse(QRectF(1, 7, 6, 6));
        path.addEllipse(QRectF(4, 3, 8, 8));
        path.addEllipse(QRectF(9, 6, 6, 7));
        path.addRect(QRectF(4, 9, 8, 4));
        path = path.simplified();
        break;
    case 17: // book
        path.moveTo(1.5, 3);
        path.lineTo(7.5, 4.5);
        path.lineTo(7.5, 14);
        path.lineTo(1.5, 12.5);
        path.closeSubpath();
        path.moveTo(14.5, 3);
        path.lineTo(8.5, 4.5);
        path.lineTo(8.5, 14);
        path.lineTo(14.5, 12.5);
        path.closeSubpath();
        break;
    default: // lightning
        path.moveTo(10, 1);
        path.lineTo(3, 9);
        path.lineTo(7.5, 9);
        path.lineTo(5.5, 15);
        path.lineTo(13, 6.5);
        path.lineTo(8.5, 6.5);
        path.closeSubpath();
        break;
    }
    return path;
}

QPixmap symbolImage(int size, int n) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling the painter once lets symbolPath stay in 16 units, and the 1.0 pen width scales
    // along with it.
    p.scale(size / 16.0, size / 16.0);
    const QColor c = SymbolColours[n / SymbolKinds];
    p.setPen(QPen(c.darker(160), 1.0));
    p.setBrush(c);
    // For example, n = 19 gives colour 19 / 19 = 1 and kind 19 % 19 = 0: a disc in the second
    // colour.
    p.drawPath(symbolPath(n % SymbolKinds));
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

// The vector holds one null pixmap per image, indexed from image - 1; nothing is drawn until
// pixmap asks for it.
FolderImageList::FolderImageList(int size)
    : size_(size), pixmaps_(static_cast<std::size_t>(FolderSchemes * ImagesPerScheme +
                                                     FurtherFolderImages + FolderSchemes)) {}

QPixmap FolderImageList::pixmap(int image) const {
    // Numbers outside 1..count() return a null pixmap instead of indexing the cache.
    if (image < 1 || image > count()) return {};
    QPixmap& drawn = pixmaps_[static_cast<std::size_t>(image - 1)];
    // A null entry means it has not been drawn yet. The first call draws it and stores it, even
    // though this method is const.
    if (drawn.isNull()) drawn = draw(image);
    return drawn;
}

QPixmap FolderImageList::draw(int image) const {
    const int schemeImages = FolderSchemes * ImagesPerScheme;
    // With S = FolderSchemes * ImagesPerScheme, image 1 gives scheme 0 and within 1, which is the
    // page picture.
    if (image <= schemeImages)
        return jx::image(size_, (image - 1) / ImagesPerScheme, (image - 1) % ImagesPerScheme + 1);
    if (image <= schemeImages + FurtherFolderImages)
        return symbolImage(size_, image - schemeImages - 1);
    return openImage(size_, image - schemeImages - FurtherFolderImages - 1);
}

} // namespace jx
