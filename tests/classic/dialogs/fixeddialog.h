#pragma once

// A dialog with a fixed border, as the window manager is told: a title and a close box, no
// minimise or maximise button, and a size the user cannot change (which also takes maximise
// from a window manager that draws its buttons regardless of the hints).

#include <QString>
#include <QWidget>

namespace jx::test {

// Empty when the window is such a dialog, else what is wrong with it.
inline QString fixedDialogFault(const QWidget& window) {
    const Qt::WindowFlags flags = window.windowFlags();
    if (window.windowType() != Qt::Dialog) return "not a dialog window";
    if (!flags.testFlag(Qt::CustomizeWindowHint)) return "frame buttons left to the manager";
    if (!flags.testFlag(Qt::WindowTitleHint)) return "no title";
    if (!flags.testFlag(Qt::WindowCloseButtonHint)) return "no close box";
    if (flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
        return "minimise or maximise button";
    if (window.minimumSize() != window.maximumSize()) return "sizable";
    if (window.size() != window.minimumSize()) return "not at its fixed size";
    return {};
}

} // namespace jx::test
