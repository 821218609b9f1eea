#pragma once

// A splitter bar of the main window (RSIZE1, RSIZE2, RSIZE3): it only reports the pointer;
// the window decides where the bar may go and what a release stores.

#include <QWidget>

namespace jx {

class SplitterBar : public QWidget {
    Q_OBJECT
public:
    explicit SplitterBar(Qt::CursorShape cursor, QWidget* parent = nullptr);
    // Black while dragged, the button face when idle; a bar moves only while black.
    void setDragging(bool on);
    bool dragging() const { return dragging_; }

signals:
    void pressed();
    // Pointer position inside the bar in pixels; leftOnly: the left button alone is down.
    void moved(QPoint position, bool leftOnly);
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool dragging_ = false;
};

} // namespace jx
