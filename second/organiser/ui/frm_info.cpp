/*
 * Shows the splash as a frameless widget that deletes itself on close and emits clicked on a
 * left-button release. The constructor builds one of two layouts. The picture design is a
 * fixed-size window with white labels over the painted gradient. The corner-boxes design has two
 * white boxes of black labels that resizeEvent keeps in the right-hand corners through
 * splashCorners. Positions are written in twips and turned into pixels by px at the dpi passed in,
 * and every label ignores the mouse so that clicks reach the window.
 */
#include "second/organiser/ui/frm_info.h"

#include <algorithm>
#include <initializer_list>

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "platform/codec.h"
#include "platform/windowing.h"
#include "second/organiser/model/splash_corners.h"
#include "variants/maker.h"

namespace jx {

namespace {

// Bold text in the given point size, with a transparent background so the painted picture or the
// white box shows through.
QLabel* makeLabel(QWidget* parent, const QString& text, double points, bool italic,
                  Qt::Alignment align, const char* colour = "white") {
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(true);
    font.setItalic(italic);
    label->setFont(font);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(colour)));
    // Clicks on a label are clicks on the window.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

const char* const kBetaNotice = "inofficial beta version";
const char* const kBetaWarning = "for beta testers only; do not distribute";
const char* const kBetaBuilt = "built 2002.11.16";

// The boxes of the maximised splash, in twips.
constexpr int kP1Top = 120, kP1Width = 2895, kP1Height = 975;
constexpr int kP2Width = 3735, kP2Height = 1215;

} // namespace

frmInfo::frmInfo(int dpi, SecondFeatures::SplashLabels labels, Design design)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), dpi_(dpi), design_(design) {
    setObjectName(QStringLiteral("frmInfo"));
    setAttribute(Qt::WA_DeleteOnClose);
    if (design == Design::CornerBoxes)
        buildCornerBoxes();
    else
        buildPicture(labels);
    // Only filled slots get a name of the form lLabel_i; slots left null, such as 5 and 6 without
    // the beta labels, are skipped.
    for (std::size_t i = 0; i < lLabel.size(); ++i)
        if (lLabel[i]) lLabel[i]->setObjectName(QStringLiteral("lLabel_%1").arg(i));
}

int frmInfo::px(int twips) const {
    return twipsToPixels(twips, dpi_);
}

void frmInfo::buildPicture(SecondFeatures::SplashLabels labels) {
    // The window is fixed in size, and the labels take its width minus 240 twips on each side.
    setFixedSize(px(5610), px(4455));
    const int right = px(5610) - px(240);
    const int wide = right - px(240);
    lLabel[0] = makeLabel(this, QStringLiteral("Jotterix ]["), 24, true, Qt::AlignRight);
    lLabel[0]->setGeometry(px(240), px(1200), wide, px(600));
    lLabel[1] =
        makeLabel(this, QStringLiteral("Powered by experience"), 13.5, true, Qt::AlignRight);
    lLabel[1]->setGeometry(px(240), px(1800), wide, px(420));
    lLabel[2] = makeLabel(this, toQt(maker::kCopyrightLine), 8.25, true, Qt::AlignRight);
    lLabel[2]->setGeometry(px(240), px(3720), wide, px(255));
    const bool beta = labels == SecondFeatures::SplashLabels::Beta;
    lLabel[4] = makeLabel(this, QLatin1String(beta ? kBetaBuilt : "built 2002.11.19"), 8.25, false,
                          Qt::AlignLeft);
    lLabel[4]->setGeometry(px(240), px(4020), px(2400), px(255));
    if (beta) {
        lLabel[5] = makeLabel(this, QLatin1String(kBetaNotice), 8.25, true, Qt::AlignRight);
        lLabel[5]->setGeometry(px(240), px(240), wide, px(255));
        lLabel[6] = makeLabel(this, QLatin1String(kBetaWarning), 8.25, true, Qt::AlignRight);
        lLabel[6]->setGeometry(px(240), px(495), wide, px(255));
    }
}

void frmInfo::buildCornerBoxes() {
    // resize rather than a fixed size, so the window can grow (e.g. when maximised); this first
    // size is the picture that paintEvent draws.
    resize(px(3915), px(2370));
    const auto box = [this](const char* name) {
        auto* b = new QWidget(this);
        b->setObjectName(QLatin1String(name));
        b->setAutoFillBackground(true);
        QPalette white = b->palette();
        white.setColor(QPalette::Window, Qt::white);
        b->setPalette(white);
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
        return b;
    };
    // Qt's fonts may run wider than the design's: a box grows to the left for its lines.
    const auto fitWidth = [this](int design, std::initializer_list<QLabel*> lines) {
        int w = px(design);
        for (QLabel* l : lines)
            w = std::max(w, l->sizeHint().width() + px(240));
        return w;
    };
    p1 = box("p1");
    lLabel[5] = makeLabel(p1, QLatin1String(kBetaNotice), 8.25, true, Qt::AlignRight, "black");
    lLabel[6] = makeLabel(p1, QLatin1String(kBetaWarning), 8.25, true, Qt::AlignRight, "black");
    lLabel[4] = makeLabel(p1, QLatin1String(kBetaBuilt), 8.25, false, Qt::AlignRight, "black");
    // The width is fitted only after the labels exist, because their size hints decide it. For
    // example, a line whose hint is 300 px makes p1 at least 300 px plus px(240) wide.
    p1->setGeometry(px(120), px(kP1Top), fitWidth(kP1Width, {lLabel[4], lLabel[5], lLabel[6]}),
                    px(kP1Height));
    const int notice = px(255);
    // Rows from the top: notice, warning and build line, each one notice high, starting px(120)
    // down and leaving px(120) at the right.
    for (int row = 0; row < 3; ++row)
        lLabel[row == 0   ? 5
               : row == 1 ? 6
                          : 4]
            ->setGeometry(0, px(120) + row * notice, p1->width() - px(120), notice);
    p2 = box("p2");
    lLabel[0] = makeLabel(p2, QStringLiteral("Jotterix ]["), 24, true, Qt::AlignRight, "black");
    lLabel[1] =
        makeLabel(p2, QStringLiteral("Powered by experience"), 13.5, true, Qt::AlignRight, "black");
    lLabel[2] = makeLabel(p2, toQt(maker::kCopyrightLine), 8.25, true, Qt::AlignRight, "black");
    p2->setGeometry(px(120), px(1080), fitWidth(kP2Width, {lLabel[0], lLabel[1], lLabel[2]}),
                    px(kP2Height));
    // Leaves px(120) free on each side of the p2 labels.
    const int inner = p2->width() - px(240);
    lLabel[0]->setGeometry(px(120), px(60), inner, px(600));
    lLabel[1]->setGeometry(px(120), px(600), inner, px(360));
    lLabel[2]->setGeometry(px(120), px(945), inner, px(225));
}

void frmInfo::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (design_ != Design::CornerBoxes) return;
    // Frameless, so the outer size is the widget's own.
    const SplashBoxPlaces at =
        splashCorners(width(), height(), {p1->width(), px(kP1Top), p2->width(), p2->height()});
    p1->move(at.p1Left, at.p1Top);
    p2->move(at.p2Left, at.p2Top);
}

void frmInfo::mouseReleaseEvent(QMouseEvent* event) {
    // Only the release of the left button counts; presses are ignored.
    if (event->button() == Qt::LeftButton) emit clicked();
}

void frmInfo::paintEvent(QPaintEvent*) {
    // The background picture: a deep blue fading to teal, with a thin frame; the maximised
    // splash draws it at the top left only, in its design size.
    QPainter p(this);
    // The corner design draws the picture at its design size on a flat fill of the whole window,
    // while the picture design fills the entire widget.
    const QRect picture = design_ == Design::CornerBoxes ? QRect(0, 0, px(3915), px(2370)) : rect();
    if (design_ == Design::CornerBoxes) p.fillRect(rect(), QColor(0, 64, 96));
    QLinearGradient g(picture.topLeft(), picture.bottomRight());
    g.setColorAt(0.0, QColor(16, 32, 96));
    g.setColorAt(1.0, QColor(0, 112, 128));
    p.fillRect(picture, g);
    p.setPen(QColor(0, 0, 0));
    // The -1 adjustment keeps the right and bottom edges of the frame inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QColor(255, 255, 255, 60));
    // Six translucent rings around a point at a quarter of the picture's width and a third of its
    // height, with radii from 30 to 140 px in steps of 22.
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPoint(picture.width() / 4, picture.height() / 3), 30 + i * 22, 30 + i * 22);
}

} // namespace jx
