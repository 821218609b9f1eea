/*
 * Sets folder pictures on a FolderTree and sizes the folder-icon dialog. A scheme's pictures start
 * at scheme times ImagesPerScheme: folders below "ROOT\" take offset 2, the six special keys
 * offsets 3 to 8, and the default icon is offset 1. Resetting uses the default icon plus one,
 * which is the same picture a scheme gives ordinary folders.
 */
#include "classic/core/foldericons.h"

#include <algorithm>
#include <string_view>

#include "base/text.h"

namespace jx {

namespace {

// The position in this list gives the picture offset: "ROOT" gets base + 3 and "TRASH" base + 8.
// Keys are matched exactly, case included.
constexpr std::array<std::string_view, 6> SpecialKeys = {"ROOT",   "SCHEDULER", "JOTTERIX",
                                                         "SEARCH", "COLLECT",   "TRASH"};

bool ordinary(const FolderNode& node) {
    return node.key.starts_with("ROOT\\");
}

} // namespace

std::string iconNumberText(int picture) {
    // Picture 12 gives "011". Pictures 0 and below give "000", and the result never goes past
    // "999".
    return decimalText(std::clamp(picture - 1, 0, 999), 3);
}

int iconDialogStartRow(int picture, int rows) {
    return picture < 1 || picture > rows ? 1 : picture;
}

void applyIconScheme(FolderTree& tree, int& defaultFolderIcon, int scheme, int imageCount) {
    const int base = scheme * ImagesPerScheme;
    for (int i = 1; i <= tree.count(); ++i) {
        const FolderNode& node = tree.node(i);
        if (ordinary(node)) {
            tree.setImage(i, base + 2, SelectedImageFor(base + 2, imageCount));
            continue;
        }
        // Nodes that are neither below ROOT nor one of these keys keep their pictures. Special
        // folders keep their open picture.
        const auto special = std::find(SpecialKeys.begin(), SpecialKeys.end(), node.key);
        if (special != SpecialKeys.end())
            tree.setImage(i, base + 3 + int(special - SpecialKeys.begin()), node.selectedImage);
    }
    defaultFolderIcon = base + 1;
}

void resetFolderIcons(FolderTree& tree, int defaultFolderIcon, int imageCount) {
    const int picture = defaultFolderIcon + 1;
    for (int i = 1; i <= tree.count(); ++i)
        if (ordinary(tree.node(i)))
            tree.setImage(i, picture, SelectedImageFor(picture, imageCount));
}

FolderIconLayout folderIconLayout(int windowWidth, int windowHeight, const FolderIconDesign& d) {
    FolderIconLayout out;
    // The width is split into four columns after three margins. With the default design and a
    // width of 4000, w = (4000 - 360) / 4 = 910, so the list is 3 × 910 - 120 = 2610 wide.
    const int w = std::max(0, (windowWidth - 3 * d.listLeft) / 4);
    const int h = std::max(0, windowHeight - d.buttonHeight - 3 * d.listTop - d.captionAllowance);
    out.list = {d.listLeft, d.listTop, std::max(0, 3 * w - d.listLeft), h};
    const int y = d.listTop + h + d.buttonHeight;
    for (int i = 0; i < 4; ++i)
        out.schemes[std::size_t(i)] = {d.listLeft + 3 * w, d.listTop + i * y / 4, w, y / 4};
    const int rowTop = 2 * d.listTop + h;
    out.close = {d.closeLeft, rowTop, w, d.buttonHeight};
    out.setDefault = {out.close.left + w, rowTop, w, d.buttonHeight};
    out.reset = {out.setDefault.left + w, rowTop, w, d.buttonHeight};
    return out;
}

} // namespace jx
