/*
 * Puts box one at the right edge at its design top, and box two flush in the bottom right corner.
 */
#include "second/organiser/model/splash_corners.h"

namespace jx {

SplashBoxPlaces splashCorners(int width, int height, const SplashBoxSizes& boxes) {
    SplashBoxPlaces p;
    p.p1Left = width - boxes.p1Width;
    p.p1Top = boxes.p1Top;
    p.p2Left = width - boxes.p2Width;
    p.p2Top = height - boxes.p2Height;
    return p;
}

} // namespace jx
