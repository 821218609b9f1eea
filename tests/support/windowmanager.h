#pragma once

// The window manager's close of a top-level window (its close box, a window list's or a
// pager's close), as Qt delivers it. The X11 platform turns WM_DELETE_WINDOW into a close
// event for the window's QWindow; the widget's QWindow answers it with the widget's close
// handling in its spontaneous form: the widget gets a spontaneous close event, is hidden when
// it accepts, and goes later when it deletes itself on close. QWidget::close() and
// QWindow::close() take the program's own path instead (a close event that is not
// spontaneous), which a window may treat differently. So the close event goes to the QWindow,
// as the platform sends it, after the platform's one check: a window that a modal one blocks
// is not closed.

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <QWindow>

namespace jx::test {

// True when the window took the close (it is hidden then); false when it refused it or the
// window manager could not have offered it (hidden, or blocked by a modal window).
inline bool closeAsWindowManagerDoes(QWidget* window) {
    if (!window || !window->isWindow() || !window->isVisible()) return false;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window) return false;
    window->winId(); // the platform window a window manager talks to
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
    return close.isAccepted();
}

// Runs the deletions that closed windows asked for, as the event loop does next.
inline void deleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace jx::test
