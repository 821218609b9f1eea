#pragma once

// The rows of a listing as a view reads them: each row's key, then its eight columns, all
// joined by "|".

#include <string>
#include <vector>

#include "classic/windowmodel/folderview.h"

namespace jx::test {

inline std::vector<std::string> listedRows(const FolderListing& l) {
    std::vector<std::string> out;
    for (const ListRow& row : l.rows) {
        std::string text = l.rowKey(row);
        for (int c = 0; c < 8; ++c)
            text += "|" + std::string(l.column(row, c));
        out.push_back(text);
    }
    return out;
}

} // namespace jx::test
