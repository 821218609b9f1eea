#include "second/organiser/ui/frm_info.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "platform/codec.h"
#include "variants/maker.h"

namespace jx {

namespace {

QLabel* makeLabel(QWidget* parent, const QString& text, double points, bool italic,
                  Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(true);
    font.setItalic(italic);
    label->setFont(font);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // Clicks on a label are clicks on the window.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

frmInfo::frmInfo(double dpi)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmInfo"));
    setAttribute(Qt::WA_DeleteOnClose);
    const auto px = [dpi](int twips) { return static_cast<int>(twips * dpi / 1440.0 + 0.5); };
    setFixedSize(px(5610), px(4455));
    const int right = px(5610) - px(240);
    lLabel[0] = makeLabel(this, QStringLiteral("Jotterix ]["), 24, true, Qt::AlignRight);
    lLabel[0]->setGeometry(px(240), px(1200), right - px(240), px(600));
    lLabel[1] = makeLabel(this, QStringLiteral("Powered by experience"), 13.5, true,
                          Qt::AlignRight);
    lLabel[1]->setGeometry(px(240), px(1800), right - px(240), px(420));
    lLabel[2] = makeLabel(this, toQt(maker::kCopyrightLine), 8.25, true, Qt::AlignRight);
    lLabel[2]->setGeometry(px(240), px(3720), right - px(240), px(255));
    lLabel[4] = makeLabel(this, QStringLiteral("built 2002.11.19"), 8.25, false, Qt::AlignLeft);
    lLabel[4]->setGeometry(px(240), px(4020), px(2400), px(255));
    for (int i : {0, 1, 2, 4})
        lLabel[i]->setObjectName(QStringLiteral("lLabel_%1").arg(i));
}

void frmInfo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void frmInfo::paintEvent(QPaintEvent*) {
    // The background picture: a deep blue fading to teal, with a thin frame.
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0.0, QColor(16, 32, 96));
    g.setColorAt(1.0, QColor(0, 112, 128));
    p.fillRect(rect(), g);
    p.setPen(QColor(0, 0, 0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QColor(255, 255, 255, 60));
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPoint(width() / 4, height() / 3), 30 + i * 22, 30 + i * 22);
}

} // namespace jx
