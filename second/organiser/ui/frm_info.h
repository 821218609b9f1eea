#pragma once

// The small picture window: the splash while the organiser starts, the about box later.
// Any click on it, labels included, is one click on the window.

#include <QWidget>
#include <array>

class QLabel;

namespace jx {

class frmInfo : public QWidget {
    Q_OBJECT

public:
    explicit frmInfo(double dpi);
    std::array<QLabel*, 5> lLabel{};  // 3 is not used

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace jx
