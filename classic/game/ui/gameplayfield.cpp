#include "classic/game/ui/gameplayfield.h"

#include "classic/game/model/gameintro.h"
#include "classic/game/model/gamesession.h"
#include "platform/codec.h"

#include <QMouseEvent>
#include <QPainter>

namespace jx {

namespace {

using namespace jx::game;

QColor rgb(std::uint32_t colour) {
    return QColor(int(colour >> 16 & 0xFF), int(colour >> 8 & 0xFF), int(colour & 0xFF));
}

QRectF rectOf(const Box& box) {
    return QRectF(box.left, box.top, box.width, box.height);
}

QRect rectOf(const PixelRect& r) {
    return QRect(r.x, r.y, r.w, r.h);
}

// A shape's outline lies inside its box, as the pen of a filled shape does.
void drawShape(QPainter& p, const QRectF& box, const QColor& fill, const QColor& outline,
               bool round) {
    p.setPen(QPen(outline, 1));
    p.setBrush(fill);
    const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
    if (round)
        p.drawEllipse(inner);
    else
        p.drawRect(inner);
}

} // namespace

GamePlayfield::GamePlayfield(GameSession& session, const GameIntro& intro, QWidget* parent)
    : QWidget(parent), session_(session), intro_(intro) {
    setMouseTracking(true);
    setCursor(Qt::SizeHorCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GamePlayfield::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    const Controls& c = session_.controls;
    const auto& design = blockDesign();
    for (int i = 0; i < BlockCount; ++i) {
        if (!c.BLK[i].visible) continue;
        const RowColours& colours = BlockRowColours[design[i].row];
        drawShape(p, rectOf(c.BLK[i]), rgb(colours.fill), rgb(colours.outline), false);
    }
    const QColor ballOutline = rgb(0x808080);
    for (int i = 0; i < MaxSpareBalls; ++i)
        if (c.BLLS[i])
            drawShape(p, QRectF(spareBallLeft(i), SpareBallTop, BallSize, BallSize), Qt::white,
                      ballOutline, true);
    if (c.PNL.visible) p.fillRect(rectOf(c.PNL), Qt::white);
    if (c.BLL.visible) drawShape(p, rectOf(c.BLL), Qt::white, ballOutline, true);

    p.setPen(Qt::white);
    p.drawText(rectOf(ScoreStrip), Qt::AlignRight | Qt::AlignTop, toQt(c.SCOR));
    p.drawText(rectOf(ScoreStrip), Qt::AlignHCenter | Qt::AlignTop, toQt(c.BNUS));

    p.setPen(rgb(intro_.grey));
    QFont title = font();
    title.setPointSize(12);
    title.setBold(true);
    p.setFont(title);
    p.drawText(rectOf(IntroLine1), Qt::AlignHCenter | Qt::AlignTop, toQt(intro_.I1));
    p.setFont(font());
    p.drawText(rectOf(IntroLine2), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               toQt(intro_.I2));
}

void GamePlayfield::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    session_.pointerMoved(float(at.x()), float(at.y()));
    update();
}

void GamePlayfield::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        session_.buttonReleased(LeftButton);
    else if (event->button() == Qt::RightButton)
        session_.buttonReleased(RightButton);
    update();
}

} // namespace jx
