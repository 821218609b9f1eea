#include "classic/earlier/layout_rules.h"

#include <gtest/gtest.h>

namespace jx {
namespace {

constexpr int m = kEarlierMargin, bh = kEarlierButtonHeight, t = kEarlierLabelTop;

TEST(EarlierPlacement, ScreenShareAndCentredDesignSize) {
    using W = ClassicFeatures::WindowPlacement;
    // 1024 x 768 pixels at 15 twips a pixel.
    EarlierPlacement p = placeEarlierMainWindow(W::ScreenShare, 15360, 11520, 15.0);
    EXPECT_FALSE(p.maximise);
    EXPECT_EQ(p.rect, (TwipsRect{1920, 1440, 11520, 8640}));
    p = placeEarlierMainWindow(W::ScreenShare, 8000, 6000, 15.0); // 533 pixels
    EXPECT_TRUE(p.maximise);
    p = placeEarlierMainWindow(W::CentredDesignSize, 15360, 11520, 15.0);
    EXPECT_FALSE(p.maximise);
    EXPECT_EQ(p.rect,
              (TwipsRect{(15360 - kEarlierDesignWidth) / 2, (11520 - kEarlierDesignHeight) / 2,
                         kEarlierDesignWidth, kEarlierDesignHeight}));
}

TEST(EarlierLayout, SearchPanelColumns) {
    EarlierLayoutInput in{10000, 8000, true, true, true};
    const int A = (10000 - 4 * m) / 7;
    EarlierLayout l = earlierLayout(in);
    EXPECT_EQ(l.TRE, (TwipsRect{m, m, 2 * A, 8000 - bh - 3 * m - 360 - 615 - m - 2 * bh}));
    EXPECT_EQ(l.SX.top, l.TRE.height + 2 * m);
    EXPECT_EQ(l.madd.top, l.SX.top + 615 + m);
    EXPECT_EQ(l.CALC, (TwipsRect{m + A, l.madd.top + bh, A, bh}));
    EXPECT_EQ(l.QIT, (TwipsRect{m + A, 8000 - bh - 3 * m, A, bh}));
    const int U = (10000 - 2 * A - 4 * m) / 5;
    EXPECT_EQ(l.SHW, (TwipsRect{2 * A + 2 * m, t + 255, 5 * U, 2 * (8000 - 8 * t) / 3 - t - bh}));
    EXPECT_EQ(l.srem.left, l.SHW.left + 4 * U);
    EXPECT_EQ(l.TITLE.top, l.SHW.top + l.SHW.height + t + bh + t);
    EXPECT_EQ(l.PREV.height, 8000 - l.PREV.top - 3 * t);

    in.showButtons = false;
    in.searchVisible = false;
    l = earlierLayout(in);
    EXPECT_EQ(l.TRE.height, 8000 - bh - 3 * m - 360);
    EXPECT_EQ(l.TITLE.top, l.SHW.top + l.SHW.height + t); // no item row in between
    EXPECT_EQ(l.QIT.top, 8000 - bh - 3 * m);              // the bottom row stays
}

TEST(EarlierLayout, RenameRowsWithoutSearchPanel) {
    EarlierLayoutInput in{10000, 8000, true, false, false};
    const int A = (10000 - 4 * m) / 7;
    EarlierLayout l = earlierLayout(in);
    EXPECT_EQ(l.TRE.height, 8000 - 3 * bh - 3 * m - 360);
    EXPECT_EQ(l.RENM, (TwipsRect{m + A, l.TRE.height + 2 * m, A, bh}));
    EXPECT_EQ(l.mrem.top, l.RENM.top + bh);
    EXPECT_EQ(l.OPTT.top, l.mrem.top + bh);
    EXPECT_EQ(l.SHW.width, 5 * A);
    EXPECT_EQ(l.SHW.height, 8000 - 9 * t - bh - kEarlierPreviewHeight);
    EXPECT_EQ(l.PREV.height, kEarlierPreviewHeight);
    in.showButtons = false;
    l = earlierLayout(in);
    EXPECT_EQ(l.OPTT.top, l.TRE.height + 2 * m);
    EXPECT_EQ(l.SHW.height, 8000 - 8 * t - kEarlierPreviewHeight);
}

TEST(EarlierLayout, TinyWindowKeepsTwoButtonHeightsAndNoNegativeSizes) {
    for (const bool search : {false, true}) {
        const EarlierLayout l = earlierLayout({300, 300, true, search, search});
        EXPECT_EQ(l.TRE.height, 2 * bh);
        EXPECT_EQ(l.SHW.height, 2 * bh);
        EXPECT_GE(l.PREV.height, 0);
        EXPECT_EQ(l.TRE.width, 0);
        EXPECT_GE(l.SHW.width, 0);
    }
}

} // namespace
} // namespace jx
