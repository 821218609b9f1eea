#pragma once

// The folder and item counts a document's header declares.

#include <cstdint>

namespace jx {

struct DocumentCounts {
    std::uint32_t folders = 0;
    std::uint32_t items = 0;
};

} // namespace jx
