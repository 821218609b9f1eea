/*
 * Turns the bar's mouse events into its pressed, moved and released signals, accepting each so the
 * parent gets none; setDragging only recolours the bar.
 */
#include "classic/mainwindow/splitterbar.h"

#include <QMouseEvent>

namespace jx {

SplitterBar::SplitterBar(Qt::CursorShape cursor, QWidget* parent) : QWidget(parent) {
    setCursor(cursor);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

void SplitterBar::setDragging(bool on) {
    dragging_ = on;
    // A default palette brings back the button face; the bar is black only while on.
    QPalette p;
    if (on) p.setColor(QPalette::Button, Qt::black);
    setPalette(p);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    emit pressed();
    event->accept();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position().toPoint(), event->buttons() == Qt::LeftButton);
    event->accept();
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    emit released();
    event->accept();
}

} // namespace jx
