#pragma once

// Geometry of the earlier classic builds' main window, in twips: where it goes on the
// screen, and where every pane and button sits for its size. Toolkit-free.

#include "classic/windowmodel/layout.h"
#include "variants/profile.h"

namespace jx {

struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipsRect&) const = default;
};

// The window's client size in its design, in twips.
inline constexpr int kEarlierDesignWidth = 9600;
inline constexpr int kEarlierDesignHeight = 6900;

struct EarlierPlacement {
    bool maximise = false;
    TwipsRect rect;
};
// ScreenShare: three quarters of a screen wider than 600 pixels, maximised on a narrower
// one, the design size on one of exactly 600, centred. CentredDesignSize: the design size,
// centred.
EarlierPlacement placeEarlierMainWindow(ClassicFeatures::WindowPlacement rule, int screenWidth,
                                        int screenHeight, double twipsPerPixel);

struct EarlierLayoutInput {
    int width = 0;  // Wf: the client width plus the frame the formulas were made for
    int height = 0; // Hf: likewise
    bool showButtons = true;
    bool searchPanel = false;   // the build has the search panel (and its own button rows)
    bool searchVisible = false; // the panel is shown
};

// Every control the layout places. Rows of buttons that "Show Buttons" hides keep the
// positions they would have.
struct EarlierLayout {
    TwipsRect TRE, SX, OPTT, QIT;
    TwipsRect madd, RENM, SRX, mrem, CALC; // RENM without the search panel, SRX/CALC with it
    TwipsRect CDIR, SHW, ALST;
    TwipsRect sadd, chg, CPY, RESV1, srem; // RESV1 is the fourth item button, `SHALL` too
    TwipsRect TITLE, JTX, PREV;            // the notes pad `JTT` stands on PREV
    TwipsRect RESHW, REFR, DELL;
};

// The fixed sizes of the design.
inline constexpr int kEarlierMargin = 120;
inline constexpr int kEarlierLabelTop = 120;
inline constexpr int kEarlierLabelHeight = 255;
inline constexpr int kEarlierButtonHeight = 375;
inline constexpr int kEarlierSearchHeight = 615;
inline constexpr int kEarlierPreviewHeight = 1800; // the preview keeps it without the panel
// The frame that Wf and Hf count beyond the client area.
inline constexpr int kEarlierFrame = 120;

// `ress`: every position from the size and the options.
EarlierLayout earlierLayout(const EarlierLayoutInput& in);

// The smallest Wf x Hf at which every control that `ress` places for these options is whole:
// no button row over another or below the client area, the preview at least two button heights
// high where it follows the window, each button of the left column at least `folderButtonWidth`
// wide and each of the right column (`JTX` and the debug buttons among them) `itemButtonWidth`.
OuterSize earlierMinimumSize(const EarlierLayoutInput& in, int folderButtonWidth,
                             int itemButtonWidth);

} // namespace jx
