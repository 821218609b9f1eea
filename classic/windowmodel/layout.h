#pragma once

// Pane arithmetic of the classic main window, in twips (1/1440 inch), as pure functions of
// the window size, the two splitter bytes and the layout options. The window converts the
// results to pixels; nothing here knows a widget.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace jx {

// What a layout run sets on one control: unset fields keep the control's current value.
struct Placement {
    std::optional<int> left, top, width, height;
    bool placed() const { return left || top || width || height; }
};

// Design sizes that the layout reads back from the controls.
struct LayoutMetrics {
    int margin = 120;            // TRE.Left and TRE.Top
    int labelTop = 120;          // CDIR.Top
    int labelHeight = 255;       // CDIR.Height
    int buttonHeight = 375;      // every command button
    int searchBoxHeight = 615;   // SX.Height
    int searchLabelLeft = 120;   // SXA.Left inside SX
    int searchButtonWidth = 375; // SXF.Width inside SX
    int calcInputLeft = 120;     // CALCTEXT.Left inside CALCBACK
    int calcResultWidth = 2520;  // CALCSUME.Width
    int statusHeight = 255;      // STAT.Height
    int calcBarHeight = 375;     // CALCBACK.Height: 375, or 615 with the help line
    int folderButtonLeft = 120;  // MADD, CPM, OPTT never move sideways
};

struct LayoutInput {
    int outerWidth = 0;  // Wf: the window's outer width
    int outerHeight = 0; // Hf
    bool minimised = false;
    bool mini = false;            // the reduced "/MINI" mode
    std::uint8_t splitter1 = 60;  // SplitterPosition: vertical bar
    std::uint8_t splitter2 = 160; // horizontal bar
    bool showMenus = true, showAllButtons = true, showPreview = true;
    bool showCalculatorBar = true, showStatusBar = true;
    bool searchBoxVisible = true; // SX as it is shown now
    LayoutMetrics metrics;
};

struct LayoutResult {
    bool laidOut = false;                  // false while minimised
    std::optional<int> splitterAreaHeight; // set in normal mode only
    Placement TRE, SX, SXA, SXT, SXF;
    Placement MADD, MED, CPM, MREM, OPTT, QIT;
    Placement RSIZE1, RSIZE2, RSIZE3;
    Placement CALCTEXT, A1, CALCSUME;
    Placement CDIR, SHW, JTT;
    Placement SADD, chg, CPY, NTMORE, SREM;
    Placement PRETITLE, PREV;
};

// Byte b of SplitterPosition stands for 0.1 + 0.8 * b / 255.
double splitterFraction(int byte);

// ress: places every pane from scratch. The caller keeps SplitterAreaHeight from the result.
// The current geometry of the controls the algorithm reads back is what it set itself, so
// the function needs no more than the input.
LayoutResult ress(const LayoutInput& in);

// The smallest outer size (twips) at which every control laid out by `ress` stays usable:
// the tree keeps two button heights and the last button row, the item list, its button row
// and the preview fit above the bars at the bottom; each command button and the calculator
// input are at least `buttonWidth` wide while the vertical bar stands where a new notebook
// puts it (a user may still drag it towards either side, within the bar's own limits).
struct OuterSize {
    int width = 0, height = 0;
};
OuterSize minimumOuterSize(const LayoutInput& in, int buttonWidth);
// The search behind a minimum: from a lower bound `from`, the smallest width for which
// `wideEnough` holds while the height is ample, and the smallest height for which
// `highEnough` holds while the width is. A layout only gains room as the window grows, so the
// first size that fits is the least.
using FitsAt = std::function<bool(OuterSize)>;
OuterSize smallestFittingSize(OuterSize from, const FitsAt& wideEnough, const FitsAt& highEnough);

// Splitter drags. A move returns the bar's new edge, or nothing when the position lies
// outside the limits (a tenth of the reference from either side).
std::optional<int> splitterMove(int edge, int pointer, int barSize, int reference);
// The byte a bar's edge stands for on release; nothing when the reference is not known yet
// (the byte then stays as it was).
std::optional<std::uint8_t> splitterByte(int edge, int reference);

// Where the main window goes when it loads.
struct ScreenInfo {
    int widthTwips = 0, heightTwips = 0;
    double twipsPerPixelX = 15.0;
};
struct WindowPlacement {
    bool maximise = false;
    bool keepDesignSize = false;
    int left = 0, top = 0, width = 0, height = 0;
};
WindowPlacement placeMainWindow(const ScreenInfo& screen, bool mini, bool normalState,
                                int designWidth, int designHeight);

// Splash minimum: the start mark is the time two seconds before loading began, in
// hundredths; the splash may close once 400 hundredths lie between it and now.
int splashStartMark(double secondsSinceMidnight);
bool splashMinimumReached(double secondsSinceMidnight, int startMark);
// How long to sleep, in milliseconds, before looking at the clock again: up to the minimum,
// but never long, so that a clock set back or forward is seen soon.
int splashWaitMs(double secondsSinceMidnight, int startMark);

// "Jotterix 1.00", with " [beta N]" for a revision of 1 or more.
std::string statusVersionText(int major, int minor, int revision);

} // namespace jx
