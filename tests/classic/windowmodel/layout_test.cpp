#include "classic/windowmodel/layout.h"

#include <gtest/gtest.h>

namespace jx {
namespace {

int right(const Placement& p) {
    return *p.left + *p.width;
}
int bottom(const Placement& p) {
    return *p.top + *p.height;
}

LayoutInput window(int w, int h) {
    LayoutInput in;
    in.outerWidth = w;
    in.outerHeight = h;
    return in;
}

TEST(Ress, NewDocumentSplitterGivesTheTreeWidth) {
    const LayoutResult r = ress(window(11520, 8640));
    ASSERT_TRUE(r.laidOut);
    EXPECT_EQ(*r.TRE.width, 3200);
    EXPECT_EQ(*r.RSIZE1.left, 3320);
    EXPECT_EQ(*r.RSIZE3.left, 3320);
    EXPECT_EQ(*r.CDIR.left, 3440);
    EXPECT_EQ(*r.SHW.left, 3440);
    EXPECT_EQ(*r.RSIZE1.height, 8640);
}

TEST(Ress, SplitterBytesAtTheEndsGiveATenthFromEitherSide) {
    struct Case {
        std::uint8_t byte;
        int treeRight;
    } cases[] = {{0, 1200}, {255, 10800}};
    for (const auto& c : cases) {
        LayoutInput in = window(12000, 9000);
        in.splitter1 = c.byte;
        const LayoutResult r = ress(in);
        EXPECT_EQ(right(r.TRE), c.treeRight) << int(c.byte);
    }
}

TEST(Ress, PaneHeightCountsMenuStatusAndCalculatorBars) {
    struct Case {
        bool menus, status, calc;
        int calcHeight, area;
    } cases[] = {
        {true, true, true, 375, 9000 - 480 - 510 - 375},
        {false, true, true, 615, 9000 - 480 - 255 - 615},
        {true, false, false, 375, 9000 - 480 - 255},
        {false, false, false, 375, 9000 - 480},
    };
    for (const auto& c : cases) {
        LayoutInput in = window(12000, 9000);
        in.showMenus = c.menus;
        in.showStatusBar = c.status;
        in.showCalculatorBar = c.calc;
        in.metrics.calcBarHeight = c.calcHeight;
        EXPECT_EQ(*ress(in).splitterAreaHeight, c.area);
    }
}

TEST(Ress, LeftColumnStacksTreeSearchBoxAndButtonRows) {
    LayoutInput in = window(12000, 9000);
    const LayoutResult r = ress(in);
    const int area = *r.splitterAreaHeight;
    EXPECT_EQ(*r.TRE.height, area - 240 - 375 - 615 - 120 - 750);
    EXPECT_EQ(*r.SX.top, bottom(r.TRE) + 120);
    EXPECT_EQ(*r.MADD.top, *r.SX.top + 615 + 120);
    EXPECT_EQ(*r.CPM.top, bottom(r.MADD));
    EXPECT_EQ(*r.OPTT.top, bottom(r.CPM));
    EXPECT_EQ(*r.QIT.left, right(r.OPTT));
    EXPECT_EQ(*r.QIT.width, *r.TRE.width / 2);
    // Inside the search box: the button closes its right edge, the text box fills up to it.
    EXPECT_EQ(right(r.SXF), *r.SX.width);
    EXPECT_EQ(right(r.SXT), *r.SXF.left);

    in.showAllButtons = false;
    in.searchBoxVisible = false;
    const LayoutResult r2 = ress(in);
    EXPECT_FALSE(r2.MADD.placed());
    EXPECT_FALSE(r2.SADD.placed());
    EXPECT_FALSE(r2.SX.placed());
    EXPECT_EQ(*r2.QIT.left, 120);
    EXPECT_EQ(*r2.QIT.width, *r2.TRE.width);
    EXPECT_EQ(*r2.QIT.top, bottom(r2.TRE) + 120);
}

TEST(Ress, ItemButtonsSplitTheRightColumnInFive) {
    const LayoutResult r = ress(window(12000, 9000));
    const int u = *r.SADD.width;
    EXPECT_EQ(*r.CDIR.width, 5 * u);
    EXPECT_EQ(*r.SADD.top, bottom(r.SHW) + 120);
    EXPECT_EQ(*r.chg.left, right(r.SADD));
    EXPECT_EQ(*r.SREM.left, *r.SADD.left + 4 * u);
    EXPECT_EQ(*r.RSIZE2.top, bottom(r.SADD));
    EXPECT_EQ(*r.PRETITLE.top, *r.RSIZE2.top + 120);
    EXPECT_EQ(*r.PREV.top, *r.PRETITLE.top + 240);
    EXPECT_EQ(bottom(r.PREV), *r.splitterAreaHeight);
    EXPECT_EQ(bottom(r.JTT), *r.splitterAreaHeight);
}

TEST(Ress, WithoutPreviewAndButtonsTheListEndsAtThePaneBottom) {
    LayoutInput in = window(12000, 9000);
    in.showPreview = false;
    in.showAllButtons = false;
    const LayoutResult r = ress(in);
    EXPECT_EQ(bottom(r.SHW), *r.splitterAreaHeight);
    EXPECT_FALSE(r.PREV.placed());
    EXPECT_FALSE(r.PRETITLE.placed());
}

TEST(Ress, TinyWindowKeepsTwoButtonHeightsAndNoNegativeSizes) {
    const LayoutResult r = ress(window(500, 1200));
    EXPECT_EQ(*r.TRE.height, 750);
    EXPECT_GE(*r.SHW.height, 750);
    EXPECT_EQ(*r.SHW.width, 0);
    EXPECT_GE(*r.PREV.height, 0);
    EXPECT_GE(*r.JTT.height, 0);
    EXPECT_GE(*r.SXA.width, 0);
    EXPECT_GE(*r.SXT.width, 0);
    EXPECT_GE(*r.CALCTEXT.width, 0);
}

TEST(Ress, MinimisedChangesNothingAndMiniPlacesTreeAndQuitOnly) {
    LayoutInput in = window(3072, 8640);
    in.minimised = true;
    EXPECT_FALSE(ress(in).laidOut);

    in.minimised = false;
    in.mini = true;
    const LayoutResult r = ress(in);
    EXPECT_FALSE(r.splitterAreaHeight.has_value());
    EXPECT_EQ(*r.TRE.width, 2712);
    EXPECT_EQ(*r.TRE.height, 8640 - 360 - 360 - 375);
    EXPECT_EQ(*r.QIT.top, 240 + *r.TRE.height);
    EXPECT_EQ(*r.QIT.width, 2712);
    EXPECT_FALSE(r.SHW.placed());
    EXPECT_FALSE(r.RSIZE1.placed());
}

TEST(Ress, CalculatorBarPartsFollowTheWindowWidth) {
    const LayoutResult r = ress(window(12000, 9000));
    EXPECT_EQ(*r.CALCTEXT.width, 12000 - 2520 - 360);
    EXPECT_EQ(*r.CALCSUME.left, 240 + *r.CALCTEXT.width);
    EXPECT_EQ(*r.A1.width, 12000);
    // The help line starts where the term box does, not on the window frame.
    EXPECT_EQ(*r.A1.left, *r.CALCTEXT.left);
    LayoutInput in = window(12000, 9000);
    in.showCalculatorBar = false;
    EXPECT_FALSE(ress(in).CALCTEXT.placed());
}

// Every control usable: nothing below the pane area, no button or input narrower than
// `buttonWidth`, a tree of two button heights (true when its row fits) and a preview too.
bool usable(const LayoutInput& in, int buttonWidth) {
    const LayoutResult r = ress(in);
    const int bh = in.metrics.buttonHeight;
    if (in.mini) return bottom(r.QIT) <= in.outerHeight - 120 - 360 && *r.QIT.width >= buttonWidth;
    const int area = *r.splitterAreaHeight;
    bool ok = bottom(r.QIT) <= area && *r.QIT.width >= buttonWidth && *r.TRE.height >= 2 * bh;
    if (in.showAllButtons)
        ok = ok && bottom(r.SREM) <= area && *r.MADD.width >= buttonWidth &&
             *r.SADD.width >= buttonWidth && bottom(r.MREM) <= *r.OPTT.top;
    else
        ok = ok && *r.CDIR.width >= 5 * buttonWidth;
    if (in.showPreview) ok = ok && *r.PREV.height >= 2 * bh && *r.PRETITLE.top >= bottom(r.SHW);
    if (in.showCalculatorBar) ok = ok && *r.CALCTEXT.width >= buttonWidth;
    return ok;
}

TEST(MinimumSize, IsTheSmallestWindowThatKeepsEveryControlUsable) {
    struct Case {
        const char* name;
        bool buttons, search, preview, menus, status, calc, mini;
    } cases[] = {
        {"new notebook", true, true, true, true, true, true, false},
        {"no buttons", false, true, true, true, true, true, false},
        {"no search box", true, false, true, true, true, true, false},
        {"no preview", true, true, false, true, true, true, false},
        {"no bars", true, true, true, false, false, false, false},
        {"reduced mode", false, false, false, false, false, false, true},
    };
    const int buttonWidth = 1125; // "Advanced" at 96 dpi
    for (const Case& c : cases) {
        LayoutInput in;
        in.showAllButtons = c.buttons;
        in.searchBoxVisible = c.search;
        in.showPreview = c.preview;
        in.showMenus = c.menus;
        in.showStatusBar = c.status;
        in.showCalculatorBar = c.calc;
        in.mini = c.mini;
        const OuterSize min = minimumOuterSize(in, buttonWidth);
        // At the minimum every control is usable with the bars of a new notebook...
        in.outerWidth = min.width;
        in.outerHeight = min.height;
        EXPECT_TRUE(usable(in, buttonWidth)) << c.name;
        // ...and wherever the bars are dragged, no button row leaves the pane area (a
        // column or the preview may get narrow or low: the user moved the bar there).
        for (const std::uint8_t bar : {0, 255}) {
            LayoutInput dragged = in;
            dragged.splitter1 = dragged.splitter2 = bar;
            const LayoutResult r = ress(dragged);
            const int area = c.mini ? min.height - 480 : *r.splitterAreaHeight;
            EXPECT_LE(bottom(r.QIT), area) << c.name << int(bar);
            if (c.buttons) {
                EXPECT_LE(bottom(r.SREM), area) << c.name << int(bar);
            }
        }
        // ...and a twip less in either direction loses something.
        in.outerWidth = min.width - 1;
        EXPECT_FALSE(usable(in, buttonWidth)) << c.name;
        in.outerWidth = min.width;
        in.outerHeight = min.height - 1;
        EXPECT_FALSE(usable(in, buttonWidth)) << c.name;
    }
    // The window of the report, 300 x 220 pixels, is below the minimum.
    const OuterSize min = minimumOuterSize(LayoutInput{}, buttonWidth);
    EXPECT_GT(min.width, 300 * 15);
    EXPECT_GT(min.height, 220 * 15);
}

TEST(Splitter, MovesStayInsideATenthOfEitherSide) {
    struct Case {
        int edge, pointer;
        std::optional<int> moved;
    } cases[] = {
        {3320, -2287, 1033}, {3320, -2288, std::nullopt}, // right edge just right of 1152
        {3320, 7047, 10367}, {3320, 7048, std::nullopt},  // left edge below 0.9 * 11520
        {3320, 60, 3380},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitterMove(c.edge, c.pointer, 120, 11520), c.moved) << c.pointer;
}

TEST(Splitter, ReleaseStoresTheByte) {
    struct Case {
        int edge, reference;
        std::optional<std::uint8_t> byte;
    } cases[] = {
        {1033, 11520, 0},                            // far left
        {10367, 11520, 254},                         // far right: a drag never stores 255
        {3320, 11520, 59},                           // a click without a move steps one to the left
        {11520, 11520, 255},                         // clamped
        {0, 11520, 0},       {500, 0, std::nullopt}, // no reference yet: the byte stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitterByte(c.edge, c.reference), c.byte) << c.edge;
}

TEST(Placement, ScreenWidthDecidesSizeOrMaximise) {
    struct Case {
        int sw, sh;
        bool mini;
        bool maximise, keepDesign;
        int left, top, width, height;
    } cases[] = {
        {15360, 11520, false, false, false, 1920, 1440, 11520, 8640}, // 1024 x 768
        {9000, 7200, false, false, true, 1500, 1200, 6000, 4800},     // exactly 600 pixels
        {7500, 6000, false, true, false, 750, 600, 6000, 4800},       // narrower: maximised
        {15360, 11520, true, false, false, 1920, 1440, 3072, 8640},   // "/MINI"
    };
    for (const auto& c : cases) {
        const WindowPlacement p = placeMainWindow({c.sw, c.sh, 15.0}, c.mini, true, 6000, 4800);
        EXPECT_EQ(p.maximise, c.maximise) << c.sw;
        EXPECT_EQ(p.keepDesignSize, c.keepDesign) << c.sw;
        EXPECT_EQ(p.left, c.left) << c.sw;
        EXPECT_EQ(p.top, c.top) << c.sw;
        EXPECT_EQ(p.width, c.width) << c.sw;
        EXPECT_EQ(p.height, c.height) << c.sw;
    }
}

TEST(Splash, WaitsUntilTwoSecondsAfterTheStart) {
    struct Case {
        double start, now;
        bool done;
    } cases[] = {
        {10.0, 11.5, false},  {10.0, 12.0, true}, {10.0, 13.0, true},
        {0.5, 2.49, false},   {0.5, 2.5, true}, // just after midnight: negative mark
        {86399.0, 0.1, true},                   // a load across midnight ends the wait
    };
    for (const auto& c : cases)
        EXPECT_EQ(splashMinimumReached(c.now, splashStartMark(c.start)), c.done) << c.now;
}

TEST(Splash, SleepsUpToTheMinimumInShortSteps) {
    struct Case {
        double start, now;
        int ms;
    } cases[] = {
        {10.0, 11.96875, 32},    // the last hundredths: up to the minimum
        {10.0, 11.998046875, 2}, // a part of a millisecond rounds up: never an early look
        {10.0, 10.0, 50},        // far from it: a short step
        {10.0, 12.0, 1},         // reached (no sleep follows then): the step is never zero
        {0.5, 2.46875, 32},      // after midnight too
        {86399.0, 0.1, 1},       // across midnight: done
    };
    for (const auto& c : cases)
        EXPECT_EQ(splashWaitMs(c.now, splashStartMark(c.start)), c.ms) << c.now;
}

TEST(Version, MinorHasTwoDigitsAndBetaOnlyWithARevision) {
    EXPECT_EQ(statusVersionText(1, 0, 0), "Jotterix 1.00");
    EXPECT_EQ(statusVersionText(1, 5, 2), "Jotterix 1.05 [beta 2]");
    EXPECT_EQ(statusVersionText(2, 12, 0), "Jotterix 2.12");
}

} // namespace
} // namespace jx
