#include "classic/earlier/layout_rules.h"

#include <gtest/gtest.h>
#include <vector>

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

TEST(EarlierLayout, RawListAndItsButtons) {
    // The search panel's build: the height of its own step, the buttons in the last row.
    EarlierLayout l = earlierLayout({10000, 8000, true, true, false});
    EXPECT_EQ(l.ALST, (TwipsRect{l.SHW.left, l.SHW.top, l.SHW.width, 8000 - bh - 3 * m + bh}));
    EXPECT_EQ(l.DELL.top + l.DELL.height, 8000 - 3 * m);
    EXPECT_EQ(l.DELL.left + l.DELL.width, l.ALST.left + l.ALST.width);
    // The other build: the list ends a margin above its buttons, both inside the window.
    l = earlierLayout({10000, 8000, true, false, false});
    EXPECT_EQ(l.ALST.top + l.ALST.height + m, l.RESHW.top);
    EXPECT_EQ(l.RESHW.top + bh, 8000 - 3 * m);
    EXPECT_EQ(l.RESHW.left + 3 * l.RESHW.width, l.ALST.left + l.ALST.width);
}

// The controls a user sees for these options, each whole: inside the client area, none over
// another, every button at least as wide as its caption needs, the tree and the list at least
// two button heights and, where it follows the window, the preview too. In debug mode the raw
// list and its buttons stand over the right column.
bool wholeAt(const EarlierLayoutInput& in, int folderButton, int itemButton, bool debug) {
    const EarlierLayout l = earlierLayout(in);
    std::vector<TwipsRect> folderButtons{l.OPTT, l.QIT}, itemButtons, others{l.TRE, l.CDIR};
    if (in.searchPanel && in.searchVisible) others.push_back(l.SX);
    if (in.showButtons)
        for (const TwipsRect& r : in.searchPanel ? std::vector{l.madd, l.SRX, l.mrem, l.CALC}
                                                 : std::vector{l.madd, l.RENM, l.mrem})
            folderButtons.push_back(r);
    if (debug) {
        others.push_back(l.ALST);
        itemButtons = {l.RESHW, l.REFR, l.DELL};
    } else {
        others.insert(others.end(), {l.SHW, l.TITLE, l.PREV});
        itemButtons = {l.JTX};
        if (in.showButtons)
            itemButtons.insert(itemButtons.end(), {l.sadd, l.chg, l.CPY, l.RESV1, l.srem});
    }
    for (const TwipsRect& r : folderButtons)
        if (r.width < folderButton) return false;
    for (const TwipsRect& r : itemButtons)
        if (r.width < itemButton) return false;

    std::vector<TwipsRect> shown = others;
    shown.insert(shown.end(), folderButtons.begin(), folderButtons.end());
    shown.insert(shown.end(), itemButtons.begin(), itemButtons.end());
    const auto overlap = [](const TwipsRect& a, const TwipsRect& b) {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
               b.top < a.top + a.height;
    };
    const int clientWidth = in.width - kEarlierFrame, client = in.height - kEarlierFrame;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const TwipsRect& r = shown[i];
        if (r.left < 0 || r.top < 0 || r.left + r.width > clientWidth || r.top + r.height > client)
            return false;
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (overlap(r, shown[j])) return false;
    }
    return l.TRE.height >= 2 * bh && l.SHW.height >= 2 * bh &&
           (!in.searchPanel || l.PREV.height >= 2 * bh);
}

TEST(EarlierLayout, MinimumSizeKeepsEveryControlWhole) {
    struct Case {
        const char* name;
        bool buttons, searchPanel, searchVisible;
        int folderButton, itemButton; // widths the captions need
    } cases[] = {
        {"b2 with buttons", true, false, false, 1050, 1350}, // "Rename", "[Reserved]"
        {"b2 without buttons", false, false, false, 1050, 1110},
        {"b9 with buttons", true, true, false, 1155, 1110}, // "Sheduler", "Jotterix"
        {"b9 with buttons and search", true, true, true, 1155, 1110},
        {"b9 without buttons, search", false, true, true, 900, 1110},
        {"b9 bare", false, true, false, 900, 1110},
        {"item buttons the wider", true, true, false, 600, 2000},
    };
    for (const Case& c : cases) {
        EarlierLayoutInput in{0, 0, c.buttons, c.searchPanel, c.searchVisible};
        const OuterSize min = earlierMinimumSize(in, c.folderButton, c.itemButton);
        const bool debug = !c.searchPanel; // only the build without the panel offers it
        in.width = min.width;
        in.height = min.height;
        EXPECT_TRUE(wholeAt(in, c.folderButton, c.itemButton, false)) << c.name;
        if (debug) {
            EXPECT_TRUE(wholeAt(in, c.folderButton, c.itemButton, true)) << c.name;
        }
        // A twip less in either direction loses something.
        in.width = min.width - 1;
        EXPECT_FALSE(wholeAt(in, c.folderButton, c.itemButton, false)) << c.name;
        in.width = min.width;
        in.height = min.height - 1;
        EXPECT_FALSE(wholeAt(in, c.folderButton, c.itemButton, false)) << c.name;
        // Larger windows stay whole.
        for (const int more : {1, 7, 500}) {
            in.width = min.width + more;
            in.height = min.height + more;
            EXPECT_TRUE(wholeAt(in, c.folderButton, c.itemButton, false)) << c.name << more;
        }
        // The window of the report, 300 x 220 pixels, lies below it.
        EXPECT_GT(min.width, 300 * 15 + kEarlierFrame) << c.name;
    }
}

} // namespace
} // namespace jx
