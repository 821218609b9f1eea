#include "classic/earlier/layout_rules.h"

#include "classic/windowmodel/layout.h"

#include <algorithm>

namespace jx {

EarlierPlacement placeEarlierMainWindow(ClassicFeatures::WindowPlacement rule, int screenWidth,
                                        int screenHeight, double twipsPerPixel) {
    EarlierPlacement out;
    if (rule == ClassicFeatures::WindowPlacement::ScreenShare) {
        const ScreenInfo screen{screenWidth, screenHeight, twipsPerPixel};
        const WindowPlacement p =
            placeMainWindow(screen, false, true, kEarlierDesignWidth, kEarlierDesignHeight);
        out.maximise = p.maximise;
        out.rect = {p.left, p.top, p.width, p.height};
        return out;
    }
    out.rect = {(screenWidth - kEarlierDesignWidth) / 2, (screenHeight - kEarlierDesignHeight) / 2,
                kEarlierDesignWidth, kEarlierDesignHeight};
    return out;
}

namespace {

void buttonRow(std::initializer_list<TwipsRect*> row, int left, int top, int width) {
    for (TwipsRect* r : row) {
        *r = {left, top, width, kEarlierButtonHeight};
        left += width;
    }
}

} // namespace

EarlierLayout earlierLayout(const EarlierLayoutInput& in) {
    const int m = kEarlierMargin, t = kEarlierLabelTop, bh = kEarlierButtonHeight;
    const int Wf = in.width, Hf = in.height;
    const int A = std::max(0, (Wf - 4 * m) / 7);
    EarlierLayout l;

    // Left column.
    int B = 0;
    if (in.searchPanel) {
        B = Hf - bh - 3 * m - 360;
        if (in.searchVisible) B -= kEarlierSearchHeight + m;
        if (in.showButtons) B -= 2 * bh;
    } else {
        B = in.showButtons ? Hf - 3 * bh - 3 * m - 360 : Hf - bh - 3 * m - 360;
    }
    B = std::max(B, 2 * bh);
    l.TRE = {m, m, 2 * A, B};
    int y = B + 2 * m;
    if (in.searchPanel) {
        l.SX = {m, y, 2 * A, kEarlierSearchHeight};
        if (in.searchVisible) y += m + kEarlierSearchHeight;
        buttonRow({&l.madd, &l.SRX}, m, y, A);
        buttonRow({&l.mrem, &l.CALC}, m, y + bh, A);
        buttonRow({&l.OPTT, &l.QIT}, m, Hf - bh - 3 * m, A);
    } else {
        buttonRow({&l.madd, &l.RENM}, m, y, A);
        buttonRow({&l.mrem}, m, y + bh, A);
        buttonRow({&l.OPTT, &l.QIT}, m, in.showButtons ? y + 2 * bh : y, A);
    }

    // Right column.
    const int x0 = 2 * A + 2 * m;
    const int listTop = t + kEarlierLabelHeight;
    const int unit = in.searchPanel ? std::max(0, (Wf - 2 * A - 4 * m) / 5) : A;
    int L = 0;
    if (in.searchPanel)
        L = 2 * (Hf - 8 * t) / 3 - (in.showButtons ? t + bh : 0);
    else
        L = in.showButtons ? Hf - 9 * t - bh - kEarlierPreviewHeight
                           : Hf - 8 * t - kEarlierPreviewHeight;
    L = std::max(L, 2 * bh);
    l.CDIR = {x0, t, 5 * unit, kEarlierLabelHeight};
    l.SHW = {x0, listTop, 5 * unit, L};
    int y2 = listTop + L + t;
    buttonRow({&l.sadd, &l.chg, &l.CPY, &l.RESV1, &l.srem}, x0, y2, unit);
    if (in.showButtons) y2 += bh + t;
    // The title and its button fill the gap above the preview; a label's design height would
    // reach a pixel into it.
    l.TITLE = {x0, y2, 4 * unit, 2 * t};
    l.JTX = {x0 + 4 * unit, y2, unit, 2 * t};
    const int previewTop = y2 + 2 * t;
    const int previewHeight =
        in.searchPanel ? std::max(0, Hf - previewTop - 3 * t) : kEarlierPreviewHeight;
    l.PREV = {x0, previewTop, 5 * unit, previewHeight};

    // The raw list stands where the list and the preview are, its buttons at its lower right
    // corner in the window's last row. The search panel's build gives the list the height of
    // its own layout step, which runs past the window's foot; that build never shows the list
    // (it offers no debug mode).
    const int debugTop = std::max(listTop + 2 * bh + m, Hf - 3 * m - bh);
    const int alstHeight = in.searchPanel ? Hf - 3 * m : debugTop - m - listTop;
    l.ALST = {x0, listTop, 5 * unit, alstHeight};
    buttonRow({&l.RESHW, &l.REFR, &l.DELL}, x0 + 5 * unit - 3 * unit, debugTop, unit);
    return l;
}

namespace {

int bottom(const TwipsRect& r) {
    return r.top + r.height;
}

} // namespace

OuterSize earlierMinimumSize(const EarlierLayoutInput& in, int folderButtonWidth,
                             int itemButtonWidth) {
    const int m = kEarlierMargin, t = kEarlierLabelTop, bh = kEarlierButtonHeight;
    EarlierLayoutInput probe = in;
    auto layout = [&](OuterSize size) {
        probe.width = size.width;
        probe.height = size.height;
        return earlierLayout(probe);
    };
    auto wideEnough = [&](const EarlierLayout& l) {
        return l.OPTT.width >= folderButtonWidth && l.JTX.width >= itemButtonWidth;
    };
    auto highEnough = [&](const EarlierLayout& l) {
        const int client = probe.height - kEarlierFrame;
        // Left column: the tree, the search panel and the button rows in this order.
        int left = bottom(l.TRE);
        if (in.searchPanel && in.searchVisible) left = bottom(l.SX);
        if (in.showButtons) left = bottom(l.mrem);
        const bool leftFits = left <= l.OPTT.top && bottom(l.OPTT) <= client;
        // Right column: the preview comes last; where it follows the window it keeps two
        // button heights, as the list does.
        const bool previewFits =
            bottom(l.PREV) <= client && (!in.searchPanel || l.PREV.height >= 2 * bh);
        const bool debugFits = in.searchPanel || bottom(l.DELL) <= client;
        return leftFits && previewFits && debugFits;
    };

    // Lower bounds: the units of both columns (a fifth of what the tree leaves reaches a width
    // only from seven widths less two twips between the margins), and the right column with
    // the list and the preview at their least.
    const int width = 4 * m + std::max(7 * folderButtonWidth, 7 * itemButtonWidth - 3);
    int height = kEarlierFrame + t + kEarlierLabelHeight + 2 * bh + 3 * t;
    if (in.showButtons) height += bh + t;
    height += in.searchPanel ? 2 * bh : kEarlierPreviewHeight;
    return smallestFittingSize(
        {width, height}, [&](OuterSize size) { return wideEnough(layout(size)); },
        [&](OuterSize size) { return highEnough(layout(size)); });
}

} // namespace jx
