#pragma once

// The rows of the search and browse results. Toolkit-free.

#include "classic/core/document_model.h"
#include "classic/windowmodel/folderview.h"

#include <cstddef>
#include <string>
#include <vector>

namespace jx {

// The results of a search as list rows: the first column the item's folder as `tree` shows
// it (the captions of its path; the folder key of an item whose folder is not in the tree,
// or without a tree), the next ones its body lines; keyed "K" and the 1-based store position.
// Positions outside the store are skipped. The rows are built in `listing`, which is emptied
// first and keeps its memory, so that a search after a search takes no fresh pages.
// In store order, or with `byFolder` in the order sortListing gives the first column (and
// marked so); returns the row of the first result.
std::size_t searchListing(FolderListing& listing, const ItemStore& store,
                          const std::vector<std::size_t>& positions, const std::string& sourceTitle,
                          const FolderTree* tree = nullptr, bool byFolder = false);

} // namespace jx
