#pragma once

// The program's icon from the desktop's icon theme. Reading the theme's index of folders
// takes longer than showing a window does, so the program starts with its own picture and
// asks the theme once its first window is up.

#include <QString>

namespace jx {

// After delayMs of the event loop, the application's window icon becomes the theme's icon
// `name`, where the theme has one; otherwise it stays as it is.
void takeThemeIconLater(const QString& name, int delayMs);

} // namespace jx
