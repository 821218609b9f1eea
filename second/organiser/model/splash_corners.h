#pragma once

// The maximised splash keeps its two boxes in the right-hand corners whatever size the
// window takes: the notices at the top right, the product lines at the bottom right.

namespace jx {

struct SplashBoxSizes {
    int p1Width = 0;
    int p1Top = 0; // the notices keep their design top
    int p2Width = 0;
    int p2Height = 0;
};

struct SplashBoxPlaces {
    int p1Left = 0;
    int p1Top = 0;
    int p2Left = 0;
    int p2Top = 0;

    bool operator==(const SplashBoxPlaces&) const = default;
};

// Any one unit for all values (twips or pixels); width and height are the window's outer size.
SplashBoxPlaces splashCorners(int width, int height, const SplashBoxSizes& boxes);

} // namespace jx
