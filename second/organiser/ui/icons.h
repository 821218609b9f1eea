#pragma once

// The pictures of the window's image list, by role.

#include <QIcon>

class QStyle;

namespace jx {

QIcon notebookIcon(const QStyle* style);
QIcon trashIcon(const QStyle* style);
// A closed folder, and an open one while its node is selected.
QIcon folderIcon(const QStyle* style);
QIcon itemIcon(const QStyle* style);
// The scheduler's mark for a day with a text.
QIcon dayIcon(const QStyle* style);

} // namespace jx
