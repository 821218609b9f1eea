/*
 * Keeps keystrokes with the dialog above a window that the dialog holds disabled.
 * keepKeysWithDialogAbove installs an event filter parented to the window, so the filter goes when
 * the window does. On each activation of the disabled window, the filter raises and activates the
 * dialog that the given function names. Without a function, it picks the first visible dialog
 * whose transient parent is the window's own handle.
 */
#include "platform/dialogabove.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

namespace jx {

namespace {

class KeysWithDialogAbove : public QObject {
public:
    KeysWithDialogAbove(QWidget* window, std::function<QWidget*()> dialogAbove)
        : QObject(window), window_(window), dialogAbove_(std::move(dialogAbove)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the watched window counts, and only while it is disabled and just became active; an
        // enabled window keeps its keys.
        if (watched == window_ && event->type() == QEvent::ActivationChange &&
            !window_->isEnabled() && window_->isActiveWindow())
            giveKeysTo(dialogAbove_ ? dialogAbove_() : dialogKeptAbove(window_));
        // Returns false so the activation still reaches the window itself.
        return false;
    }

private:
    QWidget* window_;
    std::function<QWidget*()> dialogAbove_;
};

} // namespace

QWidget* dialogKeptAbove(const QWidget* window) {
    const QWindow* own = window ? window->windowHandle() : nullptr;
    if (!own) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && w->windowType() == Qt::Dialog && w->windowHandle() &&
            w->windowHandle()->transientParent() == own)
            return w;
    return nullptr;
}

bool giveKeysTo(QWidget* dialog) {
    if (!dialog) return false;
    dialog->raise();
    dialog->activateWindow();
    return true;
}

void keepKeysWithDialogAbove(QWidget* window, std::function<QWidget*()> dialogAbove) {
    if (window) new KeysWithDialogAbove(window, std::move(dialogAbove));
}

} // namespace jx
