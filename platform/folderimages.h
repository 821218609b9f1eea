#pragma once

// The main image list holds four schemes of ten folder images (scheme k: the ordinary closed
// folder is image k*10+2, the special folders k*10+3 to k*10+8; images count from 1) and, as
// its last four images, the open folder of each scheme in scheme order.

#include <optional>

namespace jx {

constexpr int FolderSchemes = 4;
constexpr int ImagesPerScheme = 10;

// The open-folder image for an ordinary closed-folder image; empty for any other image.
std::optional<int> SelectedImageFor(float image, int imageCount);

} // namespace jx
