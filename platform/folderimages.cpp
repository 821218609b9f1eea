#include "platform/folderimages.h"

namespace jx {

std::optional<int> SelectedImageFor(float image, int imageCount) {
    // Exact comparison: only the ordinary closed folder of a scheme has an open image.
    for (int k = 0; k < FolderSchemes; ++k)
        if (image == static_cast<float>(k * ImagesPerScheme + 2))
            return imageCount - (FolderSchemes - 1) + k;
    return std::nullopt;
}

} // namespace jx
