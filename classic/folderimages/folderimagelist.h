#pragma once

// The main image list of folder icons: four colour schemes of ten images, 57 further
// pictures a folder may be given, then the open folder of each scheme (101 in all). Images
// count from 1, as the tree's image numbers do.

#include "classic/core/document_model.h"

#include <QIcon>
#include <QPixmap>
#include <vector>

namespace jx {

// Within a scheme: 1 item, 2 folder, 3 to 8 the special folders (archive, scheduler, notes
// pad, search, collection, trash), 9 and 10 a closed and a marked folder.
constexpr int FurtherFolderImages = 57;

// Each picture is drawn when it is first asked for: a start that shows a few folders does
// not pay for all of them.
class FolderImageList {
public:
    explicit FolderImageList(int size = 16);
    int count() const { return static_cast<int>(pixmaps_.size()); }
    // Empty for a number outside 1..count().
    QPixmap pixmap(int image) const;
    QIcon icon(int image) const { return QIcon(pixmap(image)); }
    // 0 (none) for anything but an ordinary folder image.
    int selectedImageFor(int image) const { return SelectedImageFor(image, count()); }

private:
    QPixmap draw(int image) const;

    int size_;
    mutable std::vector<QPixmap> pixmaps_; // null until drawn
};

} // namespace jx
