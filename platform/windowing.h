#pragma once

// Small window helpers of the desktop layer: the twips the window layouts are given in, and
// the topmost window that does not take the focus (the reminder pop-up).

#include <QWidget>

namespace jx {

// twips x logical DPI / 1440: 15 twips a pixel at 96 dpi.
constexpr int twipsToPixels(int twips, int dpi) {
    return twips * dpi / 1440;
}
inline int twipsToPixels(const QWidget* widget, int twips) {
    return twipsToPixels(twips, widget->logicalDpiX());
}

// Stays above other windows and, when shown, leaves the focus where it was.
inline void makeTopmostWithoutActivation(QWidget* window) {
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
}

} // namespace jx
