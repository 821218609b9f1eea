/*
 * Turns the name, drawn as text rows of X, into the design places of the 76 blocks, and gives each
 * row its colours. Each X becomes a block at its grid column and row top. It takes the next index
 * from that row's fixed list, so each block index stays tied to one letter cell. blockDesign
 * builds the table on its first call and returns that same table afterwards.
 */
#include "classic/game/model/gamelayout.h"

#include <string_view>
#include <vector>

namespace jx::game {

const std::array<RowColours, 5> BlockRowColours = {{
    {0xFF0000, 0xFF8080}, // red
    {0xFFFF00, 0xFFFF80}, // yellow
    {0x00FF00, 0x80FF80}, // green
    {0x0000FF, 0x8080FF}, // blue
    {0xC000C0, 0xFF80FF}, // purple
}};

namespace {

// The name in blocks, one text per row; "X" is a block on the 8-pixel grid.
constexpr std::string_view NameRows[5] = {
    "  X  X  XXX XXX XXX XX  X X  X", "  X X X  XX  XX X   XXX X X  X",
    "  X X X  XX  XX XXX XXX X  XX ", "X X X X  XX  XX X   XX  X X  X",
    "XXX  X   XX  XX XXX X X X X  X",
};
constexpr int FirstColumn = 2; // of the 33 grid columns from 120 to 3960 twips
// 120 twips give 8 pixels, so the row tops run 32, 40, 48, 56 and 64.
constexpr int GridPx = 120 / TwipsPerPixel;
constexpr int RowTopsPx[5] = {480 / TwipsPerPixel, 600 / TwipsPerPixel, 720 / TwipsPerPixel,
                              840 / TwipsPerPixel, 960 / TwipsPerPixel};

// The block indexes of each row, left to right.
std::array<std::vector<int>, 5> rowIndexes() {
    std::array<std::vector<int>, 5> rows;
    for (int i = 0; i <= 8; ++i)
        rows[0].push_back(i);
    for (int i = 10; i <= 15; ++i)
        rows[0].push_back(i);
    // Being pushed last, index 75 gets the top row's last X.
    rows[0].push_back(75);
    rows[1].push_back(9);
    for (int i = 16; i <= 28; ++i)
        rows[1].push_back(i);
    for (int i = 29; i <= 44; ++i)
        rows[2].push_back(i);
    for (int i = 45; i <= 58; ++i)
        rows[3].push_back(i);
    for (int i = 59; i <= 74; ++i)
        rows[4].push_back(i);
    return rows;
}

std::array<BlockDesign, BlockCount> buildDesign() {
    std::array<BlockDesign, BlockCount> design{};
    const auto rows = rowIndexes();
    for (int row = 0; row < 5; ++row) {
        std::size_t next = 0;
        for (std::size_t column = 0; column < NameRows[row].size(); ++column) {
            if (NameRows[row][column] != 'X') continue;
            // Column 0 lands at (2 + 0) × 8 = 16 px; block 75, in column 29, lands at 248.
            const float left = float((FirstColumn + int(column)) * GridPx);
            // at() throws std::out_of_range when a row holds more X than its index list.
            design[rows[row].at(next++)] = {left, float(RowTopsPx[row]), row};
        }
    }
    return design;
}

} // namespace

const std::array<BlockDesign, BlockCount>& blockDesign() {
    // A function-local static, so the table is built once, on the first call.
    static const std::array<BlockDesign, BlockCount> design = buildDesign();
    return design;
}

} // namespace jx::game
