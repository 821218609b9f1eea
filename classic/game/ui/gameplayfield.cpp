/*
 * Paints the game from snapshots of the model. Each refresh takes a new picture, asks Qt to
 * repaint only the areas that differ from the shown one, then swaps, so `paintEvent` always draws
 * from the last picture taken. Pointer moves and button releases go to the session, followed by a
 * refresh and the `inputHandled` signal. The intro's texts are laid out in cached static texts
 * that are rebuilt only when their text or width changes.
 */
#include "classic/game/ui/gameplayfield.h"

#include "classic/game/model/gameintro.h"
#include "classic/game/model/gamesession.h"
#include "platform/codec.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace jx {

namespace {

using namespace jx::game;

QColor rgb(std::uint32_t colour) {
    // The colour is packed as 0xRRGGBB: 0x808080 gives red, green and blue of 128 each.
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
    // A 1-pixel pen is centred on the shape's edge; moving the edge half a pixel inwards keeps the
    // whole outline inside the box, e.g. a box from 0 to 10 is drawn from 0.5 to 9.5.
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
    // `paintEvent` fills its exposed area black itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // `shown_` is filled at once so the first paint has something to draw; `next_` is only used by
    // `refresh`.
    takePicture(session_.controls, intro_, shown_);
}

void GamePlayfield::refresh() {
    takePicture(session_.controls, intro_, next_);
    for (const PixelRect& r : changedAreas(shown_, next_))
        update(rectOf(r));
    // After the swap `next_` holds the older picture, which the next `takePicture` overwrites.
    std::swap(shown_, next_);
}

const QStaticText& GamePlayfield::introText(QStaticText& cache, const std::string& text,
                                            int width) {
    QString wanted = toQt(text);
    // A laid-out text breaks lines only at the line separator, not at "\n".
    wanted.replace(QLatin1Char('\n'), QChar::LineSeparator);
    // The layout is rebuilt only when the text or the width changed; a fade only changes the pen
    // colour.
    if (cache.text() != wanted || cache.textWidth() != width) {
        cache.setText(wanted);
        cache.setTextFormat(Qt::PlainText);
        cache.setTextWidth(width);
        cache.setTextOption(QTextOption(Qt::AlignHCenter));
    }
    return cache;
}

void GamePlayfield::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything is painted as the last refresh saw it, so that a part repainted later
    // matches the parts around it.
    const PlayfieldPicture& c = shown_;
    const auto& design = blockDesign();
    for (int i = 0; i < BlockCount; ++i) {
        // A hidden block is skipped and shows as the black fill.
        if (!c.blocks[i].visible) continue;
        const RowColours& colours = BlockRowColours[design[i].row];
        drawShape(p, rectOf(c.blocks[i]), rgb(colours.fill), rgb(colours.outline), false);
    }
    const QColor ballOutline = rgb(0x808080);
    for (int i = 0; i < MaxSpareBalls; ++i)
        if (c.spareBalls[i])
            drawShape(p, QRectF(spareBallLeft(i), SpareBallTop, BallSize, BallSize), Qt::white,
                      ballOutline, true);
    if (c.paddle.visible) p.fillRect(rectOf(c.paddle), Qt::white);
    if (c.ball.visible) drawShape(p, rectOf(c.ball), Qt::white, ballOutline, true);

    p.setPen(Qt::white);
    p.drawText(rectOf(ScoreStrip), Qt::AlignRight | Qt::AlignTop, toQt(c.score));
    p.drawText(rectOf(ScoreStrip), Qt::AlignHCenter | Qt::AlignTop, toQt(c.bonus));

    // With both intro texts empty, the font and pen changes below are skipped.
    if (shown_.intro1.empty() && shown_.intro2.empty()) return;
    p.setPen(rgb(shown_.introGrey));
    QFont title = font();
    title.setPointSize(12);
    title.setBold(true);
    p.setFont(title);
    p.drawStaticText(rectOf(IntroLine1).topLeft(), introText(intro1_, shown_.intro1, IntroLine1.w));
    // The second line goes back to the widget's own font after the bold title.
    p.setFont(font());
    p.drawStaticText(rectOf(IntroLine2).topLeft(), introText(intro2_, shown_.intro2, IntroLine2.w));
}

void GamePlayfield::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    session_.pointerMoved(float(at.x()), float(at.y()));
    refresh();
    // The window listens to this signal to start or stop its play timer after the input.
    emit inputHandled();
}

void GamePlayfield::mouseReleaseEvent(QMouseEvent* event) {
    // Other buttons reach the session not at all, but the field is still refreshed and the signal
    // still sent.
    if (event->button() == Qt::LeftButton)
        session_.buttonReleased(LeftButton);
    else if (event->button() == Qt::RightButton)
        session_.buttonReleased(RightButton);
    refresh();
    emit inputHandled();
}

} // namespace jx
