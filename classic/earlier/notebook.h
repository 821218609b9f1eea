#pragma once

// The notebook an earlier classic build holds while it runs: what its file stores, where it
// came from, and whether it was really loaded. The start-up fills it, the main window edits
// it, the closing writes it back.

#include "classic/core/document_model.h"
#include "classic/core/earlier_format.h"

#include <string>

namespace jx {

struct EarlierNotebook {
    std::string path;     // the document file, the file system's bytes
    FolderTree tree;      // `TRE`
    ItemStore items;      // `ASHW`
    std::string notes;    // `JTT`, line breaks as CR LF
    EarlierHeader header; // the stored password field and the option flags
    // Only a notebook that was loaded or newly created is ever written back: a refused or
    // cancelled load ends without touching the file.
    bool loaded = false;
};

} // namespace jx
