#pragma once

// The keyboard of a window that a dialog holds disabled. The window manager still activates
// the disabled window when it is clicked, and the keys typed next would go nowhere: they
// belong to the dialog kept above it (keepAboveOpener), which takes them back at once.

#include <QWidget>
#include <functional>

namespace jx {

// The visible dialog kept above `window`, if any.
QWidget* dialogKeptAbove(const QWidget* window);

// Raises and activates `dialog`; false when there is none.
bool giveKeysTo(QWidget* dialog);

// From now on, whenever `window` is activated while disabled, the keys go to the dialog
// `dialogAbove` names (by default the one kept above it). Lives as long as the window.
void keepKeysWithDialogAbove(QWidget* window, std::function<QWidget*()> dialogAbove = {});

} // namespace jx
