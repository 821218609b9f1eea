#pragma once

// The folder-icon rules: icon schemes applied to the whole tree, the reset of ordinary
// folders to the default picture, the icon numbers the dialog lists, and the dialog's
// layout for a window size. Toolkit-free.

#include <array>
#include <string>

#include "classic/core/document_model.h"

namespace jx {

// Schemes whose buttons can be pressed: the later two have no pictures of their own yet.
constexpr int UsableIconSchemes = 2;

// Picture p is listed as p - 1 in three digits: "000" is picture 1.
std::string iconNumberText(int picture);

// The row the dialog opens on: the folder's picture when it is one of the rows, else 1.
int iconDialogStartRow(int picture, int rows);

// Scheme k (0..3): the special folders by key get 10k + 3 .. 10k + 8 (open pictures kept),
// ordinary folders 10k + 2 with its open picture; DefaultFolderIcon becomes 10k + 1.
void applyIconScheme(FolderTree& tree, int& defaultFolderIcon, int scheme, int imageCount);

// Every ordinary folder gets the default picture and its open picture; special folders stay.
void resetFolderIcons(FolderTree& tree, int defaultFolderIcon, int imageCount);

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
};

struct FolderIconLayout {
    Box list;
    std::array<Box, 4> schemes;
    Box close, setDefault, reset;
};

// The dialog's design measures, in one unit (twips as designed, or pixels).
struct FolderIconDesign {
    int listLeft = 120, listTop = 120;
    int buttonHeight = 375;
    int closeLeft = 120;
    int captionAllowance = 360; // the outer height's title bar
};

// `MNEW.ress` for an outer window size; no measure becomes negative.
FolderIconLayout folderIconLayout(int windowWidth, int windowHeight,
                                  const FolderIconDesign& design = {});

} // namespace jx
