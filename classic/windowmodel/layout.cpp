/*
 * Places the main window's controls from its outer size, metrics and visibility flags, and answers
 * the sizing questions around that layout. ress builds either the mini form (tree and quit button)
 * or the full form, whose left column width follows splitter1 and whose list-to-preview split
 * follows splitter2. minimumOuterSize lays the window out again and again at trial sizes through
 * smallestFittingSize until every button fits. The remaining functions convert splitter positions
 * to and from their stored byte, place the window on the screen, time the splash and build the
 * status version text.
 */
#include "classic/windowmodel/layout.h"

#include <algorithm>
#include <cmath>

namespace jx {

namespace {

// Floors rather than truncates, so a negative value goes down: -0.5 gives -1, not 0.
int intPart(double x) {
    return static_cast<int>(std::floor(x));
}
int atLeastZero(int x) {
    return std::max(0, x);
}

Placement rect(int left, int top, int width, int height) {
    return Placement{left, top, width, height};
}

// Inner design of the search box and the calculator bar (their heights and tops).
constexpr int kSearchLabelTop = 0, kSearchLabelHeight = 240;
constexpr int kSearchRowTop = 240, kSearchRowHeight = 345;
constexpr int kCalcRowTop = 30, kCalcRowHeight = 315;
constexpr int kCalcHelpTop = 375, kCalcHelpHeight = 240;
constexpr int kBarSize = 120; // RSIZE1 width, RSIZE2 height, RSIZE3 both
constexpr int kPreviewTitleHeight = 255;
constexpr int kMiniTitleAllowance = 360;

} // namespace

// Maps the stored byte onto 0.1..0.9: 0 gives 0.1, 255 gives 0.9, 128 gives about 0.502.
double splitterFraction(int byte) {
    return 0.1 + 0.8 * static_cast<double>(byte) / 255.0;
}

// A minimised window gets a result with laidOut false and no placements. Throughout, a is half the
// left column's width: the tree and a full-width button span 2a.
LayoutResult ress(const LayoutInput& in) {
    LayoutResult out;
    if (in.minimised) return out;
    out.laidOut = true;
    const LayoutMetrics& k = in.metrics;
    const int m = k.margin, t = k.labelTop, bh = k.buttonHeight;
    const int wf = in.outerWidth, hf = in.outerHeight;

    if (in.mini) {
        // Example: wf 3000 and m 60 give a = 1410, so the tree is 2820 wide.
        const int a = intPart((wf - 3.0 * m) / 2.0);
        // The tree's height is never below two button heights, so in a short window the quit
        // button is pushed down rather than the tree shrinking further.
        int b = hf - 3 * m - kMiniTitleAllowance - bh;
        if (b < 2 * bh) b = 2 * bh;
        out.TRE = rect(m, m, 2 * a, b);
        out.QIT = rect(m, 2 * m + b, 2 * a, bh);
        return out;
    }

    // Example: splitter1 128, wf 10000, m 100 gives (0.502 * 10000 - 100) / 2, about 2459.
    const int a = intPart((splitterFraction(in.splitter1) * wf - m) / 2.0);
    // The height shared by both columns: the outer height less four label tops, one status height
    // each for the menu and status bars, and the calculator bar when shown.
    const int area = static_cast<int>(
        std::lround(static_cast<double>(hf) - 4.0 * t -
                    k.statusHeight * ((in.showMenus ? 1 : 0) + (in.showStatusBar ? 1 : 0)) -
                    (in.showCalculatorBar ? k.calcBarHeight : 0)));
    out.splitterAreaHeight = area;

    // Left column: tree, search box, folder buttons.
    int b = area - 2 * m - bh;
    if (in.searchBoxVisible) b -= k.searchBoxHeight + m;
    if (in.showAllButtons) b -= 2 * bh;
    if (b < 2 * bh) b = 2 * bh;
    out.TRE = rect(m, m, 2 * a, b);
    // y is the top of the next row down the left column.
    int y = b + 2 * m;
    if (in.searchBoxVisible) {
        const int sxWidth = 2 * a;
        out.SX = rect(m, y, sxWidth, k.searchBoxHeight);
        y += m + k.searchBoxHeight;
        // The search box's inner controls are placed relative to the box itself, and widths that
        // would go negative become zero.
        const int sxaWidth = atLeastZero(sxWidth - 2 * k.searchLabelLeft);
        const int sxfLeft = atLeastZero(sxWidth - k.searchButtonWidth);
        const int sxtWidth = atLeastZero(sxfLeft - k.searchLabelLeft);
        out.SXA = rect(k.searchLabelLeft, kSearchLabelTop, sxaWidth, kSearchLabelHeight);
        out.SXF = rect(sxfLeft, kSearchRowTop, k.searchButtonWidth, kSearchRowHeight);
        out.SXT = rect(k.searchLabelLeft, kSearchRowTop, sxtWidth, kSearchRowHeight);
    }
    const int bl = k.folderButtonLeft;
    if (in.showAllButtons) {
        out.MADD = rect(bl, y, a, bh);
        out.MED = rect(bl + a, y, a, bh);
        y += bh;
        out.CPM = rect(bl, y, a, bh);
        out.MREM = rect(bl + a, y, a, bh);
        y += bh;
        out.OPTT = rect(bl, y, a, bh);
        out.QIT = rect(bl + a, y, a, bh);
    } else {
        out.QIT = rect(bl, y, 2 * a, bh);
    }
    // The top of the last left button row is the height that splitter2's fraction is taken of.
    const int lastRowTop = y;

    // Vertical bar and corner handle sit right of the tree.
    const int treeRight = m + 2 * a;
    out.RSIZE1 = rect(treeRight, 0, kBarSize, hf);

    if (in.showCalculatorBar) {
        const int calcWidth = atLeastZero(wf - k.calcResultWidth - 3 * k.calcInputLeft);
        out.CALCTEXT = rect(k.calcInputLeft, kCalcRowTop, calcWidth, kCalcRowHeight);
        out.A1 = rect(k.calcInputLeft, kCalcHelpTop, wf, kCalcHelpHeight);
        out.CALCSUME =
            rect(2 * k.calcInputLeft + calcWidth, kCalcRowTop, k.calcResultWidth, kCalcRowHeight);
    }

    // With a preview, the list takes splitter2's share of lastRowTop; without one it fills the
    // area under the path label. Either way it keeps at least two button heights.
    int listHeight = in.showPreview ? intPart(lastRowTop * splitterFraction(in.splitter2) - t)
                                    : area - t - k.labelHeight;
    if (in.showAllButtons) listHeight -= t + bh;
    if (listHeight < 2 * bh) listHeight = 2 * bh;

    // Right column.
    const int x0 = 2 * a + 2 * m;
    // u is one fifth of the right column (outer width less the left column and four margins). The
    // path label, list and preview span 5u, and each of the five buttons below the list is u wide.
    const int u = atLeastZero(intPart((wf - 2.0 * a - 4.0 * m) / 5.0));
    out.CDIR = rect(x0, t, 5 * u, k.labelHeight);
    const int listTop = t + k.labelHeight;
    out.SHW = rect(x0, listTop, 5 * u, listHeight);
    // JTT starts where the list does but reaches the bottom of the area, so it covers the list and
    // the rows below it.
    out.JTT = rect(x0, listTop, 5 * u, atLeastZero(area - listTop));
    int y2 = listHeight + listTop + t;
    if (in.showAllButtons) {
        Placement* row[] = {&out.SADD, &out.chg, &out.CPY, &out.NTMORE, &out.SREM};
        for (int i = 0; i < 5; ++i)
            *row[i] = rect(x0 + i * u, y2, u, bh);
        y2 += bh + t;
    }
    // The horizontal bar fills the gap of one label top above y2, and the corner handle sits where
    // it meets the vertical bar.
    out.RSIZE2 = rect(x0, y2 - t, 5 * u + m, kBarSize);
    out.RSIZE3 = rect(treeRight, y2 - t, kBarSize, kBarSize);
    if (in.showPreview) {
        out.PRETITLE = rect(x0, y2, 5 * u, kPreviewTitleHeight);
        out.PREV = rect(x0, y2 + 2 * t, 5 * u, atLeastZero(area - y2 - 2 * t));
    }
    return out;
}

// In mini mode only the width is searched, because the quit button spans the tree; the starting
// height is accepted as it is.
OuterSize minimumOuterSize(const LayoutInput& in, int buttonWidth) {
    const LayoutMetrics& k = in.metrics;
    const int m = k.margin, t = k.labelTop, bh = k.buttonHeight;
    if (in.mini) {
        // The tree at two button heights with the quit button below it, which spans it.
        LayoutInput probe = in;
        return smallestFittingSize(
            {buttonWidth + 3 * m, 3 * m + kMiniTitleAllowance + 3 * bh},
            [&](OuterSize size) {
                probe.outerWidth = size.width;
                probe.outerHeight = size.height;
                return *ress(probe).QIT.width >= buttonWidth;
            },
            [](OuterSize) { return true; });
    }

    // The bars stand where a new notebook puts them, so the minimum does not follow a drag.
    LayoutInput probe = in;
    // Splitters reset to LayoutInput's defaults, so a dragged bar does not change the minimum.
    probe.splitter1 = LayoutInput{}.splitter1;
    probe.splitter2 = LayoutInput{}.splitter2;
    auto layout = [&](OuterSize size) {
        probe.outerWidth = size.width;
        probe.outerHeight = size.height;
        return ress(probe);
    };
    auto wideEnough = [&](const LayoutResult& r) {
        // With all buttons shown, QIT is one of two buttons a wide; otherwise it spans 2a, hence
        // the halving.
        const int a = *r.QIT.width / (in.showAllButtons ? 1 : 2);
        return a >= buttonWidth && *r.CDIR.width / 5 >= buttonWidth &&
               (!in.showCalculatorBar || *r.CALCTEXT.width >= buttonWidth);
    };
    auto highEnough = [&](const LayoutResult& r) {
        const int area = *r.splitterAreaHeight;
        return *r.QIT.top + bh <= area && (!in.showAllButtons || *r.SADD.top + bh <= area) &&
               (!in.showPreview || *r.PREV.height >= 2 * bh);
    };

    // Lower bounds that the searches start from: the two columns' widths and heights.
    const double r1 = splitterFraction(probe.splitter1);
    // Starting widths: 2 * buttonWidth + m must fit in the left share r1, and five buttons plus
    // margins must fit in the right share 1 - r1.
    double width =
        std::max((2.0 * buttonWidth + m) / r1, (5.0 * buttonWidth + 3 * m - 1) / (1 - r1));
    if (in.showCalculatorBar)
        width = std::max(width, 1.0 * buttonWidth + k.calcResultWidth + 3 * k.calcInputLeft);
    int left = 2 * m + 3 * bh; // the tree at two button heights and the last button row
    if (in.searchBoxVisible) left += k.searchBoxHeight + m;
    if (in.showAllButtons) left += 2 * bh;
    int right = 2 * t + k.labelHeight + 2 * bh; // path label, list at two button heights
    if (in.showAllButtons) right += t + bh;
    if (in.showPreview) right += 2 * t + 2 * bh;
    const int bars = 4 * t +
                     k.statusHeight * ((in.showMenus ? 1 : 0) + (in.showStatusBar ? 1 : 0)) +
                     (in.showCalculatorBar ? k.calcBarHeight : 0);

    return smallestFittingSize(
        {static_cast<int>(std::floor(width)), std::max(left, right) + bars},
        [&](OuterSize size) { return wideEnough(layout(size)); },
        [&](OuterSize size) { return highEnough(layout(size)); });
}

// Width grows one unit at a time against a very tall window, then height against a very wide one.
// A start that already fits comes back unchanged.
OuterSize smallestFittingSize(OuterSize from, const FitsAt& wideEnough, const FitsAt& highEnough) {
    constexpr int kRoomy = 1 << 20; // the other direction, large enough to fit anything
    OuterSize size = from;
    while (!wideEnough({size.width, kRoomy}))
        ++size.width;
    while (!highEnough({kRoomy, size.height}))
        ++size.height;
    return size;
}

std::optional<int> splitterMove(int edge, int pointer, int barSize, int reference) {
    const int x = edge + pointer;
    // Example: reference 10000 and bar 120: x 900 is accepted (1020 > 1000), while x 9000 is not.
    if (x + barSize > reference / 10.0 && x < reference * 0.9) return x;
    return std::nullopt;
}

// The inverse of splitterFraction, floored: an edge at 5000 of 10000 gives 127.5, stored as 127.
// Edges outside the tenth-to-nine-tenths range clamp to 0 or 255.
std::optional<std::uint8_t> splitterByte(int edge, int reference) {
    if (reference <= 0) return std::nullopt;
    const double f = static_cast<double>(edge) / reference;
    double b = std::floor((f - 0.1) / 0.8 * 255.0);
    b = std::clamp(b, 0.0, 255.0);
    return static_cast<std::uint8_t>(b);
}

// The mini window in its normal state is 20% wide and 75% high. The full window is 75% by 75% when
// normal on a screen wider than 600 pixels, and is maximised below 600. Exactly 600 pixels, or a
// state other than normal, keeps the design size.
WindowPlacement placeMainWindow(const ScreenInfo& screen, bool mini, bool normalState,
                                int designWidth, int designHeight) {
    WindowPlacement p;
    p.width = designWidth;
    p.height = designHeight;
    const double sw = screen.widthTwips, sh = screen.heightTwips;
    if (mini) {
        if (normalState) {
            p.height = static_cast<int>(std::lround(0.75 * sh));
            p.width = static_cast<int>(std::lround(0.2 * sw));
        }
        // Where a window of three quarters would start: not centred on purpose.
        p.left = static_cast<int>(std::lround((sw - 0.75 * sw) / 2.0));
    } else {
        const double pixels = sw / screen.twipsPerPixelX;
        if (normalState && pixels > 600.0) {
            p.height = static_cast<int>(std::lround(0.75 * sh));
            p.width = static_cast<int>(std::lround(0.75 * sw));
        } else if (pixels < 600.0) {
            p.maximise = true;
        } else {
            p.keepDesignSize = true;
        }
        p.left = static_cast<int>(std::lround((sw - p.width) / 2.0));
    }
    p.top = static_cast<int>(std::lround((sh - p.height) / 2.0));
    return p;
}

// The mark is in hundredths of a second, set 200 before now. Example: 10.00 s gives 800, and the
// 400 minimum is then reached at 12.00 s.
int splashStartMark(double secondsSinceMidnight) {
    return static_cast<int>(std::nearbyint(secondsSinceMidnight * 100.0)) - 200;
}

// The distance is absolute, so a time before the mark also counts by how far it is from it.
bool splashMinimumReached(double secondsSinceMidnight, int startMark) {
    return std::fabs(secondsSinceMidnight * 100.0 - startMark) >= 400.0;
}

// The remaining hundredths times ten give milliseconds, rounded up and clamped to 1..50. Example:
// 12.3 left gives 123, which is cut to 50.
int splashWaitMs(double secondsSinceMidnight, int startMark) {
    const double left = 400.0 - std::fabs(secondsSinceMidnight * 100.0 - startMark);
    return static_cast<int>(std::clamp(std::ceil(left * 10.0), 1.0, 50.0));
}

// Minor is padded to two digits and a revision of 1 or more adds a beta tag: (3, 5, 0) ends in
// "3.05", and (3, 12, 2) ends in "3.12 [beta 2]".
std::string statusVersionText(int major, int minor, int revision) {
    std::string text = "Jotterix " + std::to_string(major) + ".";
    if (minor < 10) text += '0';
    text += std::to_string(minor);
    if (revision >= 1) text += " [beta " + std::to_string(revision) + "]";
    return text;
}

} // namespace jx
