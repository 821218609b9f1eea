#pragma once

// The small picture window: the splash while the organiser starts, the about box later.
// Any click on it, labels included, is one click on the window. The beta builds' splash
// carries their notices; the maximised one keeps two white boxes in its right-hand corners.

#include <QWidget>
#include <array>

#include "variants/profile.h"

class QLabel;

namespace jx {

class frmInfo : public QWidget {
    Q_OBJECT

public:
    enum class Design { Picture, CornerBoxes };
    explicit frmInfo(int dpi, SecondFeatures::SplashLabels labels = {},
                     Design design = Design::Picture);
    // 0 product, 1 slogan, 2 maker's line, 4 build date (3 is not used); the beta notices
    // are 5 and 6 and the beta's build date stands in 4.
    std::array<QLabel*, 7> lLabel{};
    QWidget* p1 = nullptr; // CornerBoxes: the notices
    QWidget* p2 = nullptr; // CornerBoxes: the product lines

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildPicture(SecondFeatures::SplashLabels labels);
    void buildCornerBoxes();
    int px(int twips) const;

    int dpi_;
    Design design_;
};

} // namespace jx
