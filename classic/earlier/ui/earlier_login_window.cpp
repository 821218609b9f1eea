/*
 * Asks for the notebook's password in a fixed-size dialog and reports the result only through the
 * three hooks. OK hands the typed text to accepts. A refusal leaves the dialog open with focus
 * back in the box. An acceptance clears the box, hides the dialog and calls loggedIn. Cancel,
 * Escape and the close box all run CCC_Click, which calls cancelled. done_ keeps a close that
 * arrives after either outcome from reporting a cancel.
 */
#include "classic/earlier/ui/earlier_login_window.h"

#include "classic/dialogs/login_controls.h"
#include "platform/codec.h"
#include "platform/windowing.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QScreen>

namespace jx {

EarlierLoginWindow::EarlierLoginWindow(Hooks hooks, QWidget* parent)
    : QDialog(parent), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("PDWD"));
    makeFixedDialog(this);
    const LoginControls c = buildLoginControls(this);
    B1 = c.B1;
    A1 = c.A1;
    PWAB = c.PWAB;
    OKK = c.OKK;
    CCC = c.CCC;
    A1->setBuddy(PWAB);
    connect(OKK, &QPushButton::clicked, this, &EarlierLoginWindow::OKK_Click);
    connect(CCC, &QPushButton::clicked, this, &EarlierLoginWindow::CCC_Click);
    // At least 320 pixels wide, then fixed at that size.
    resize(sizeHint().expandedTo(QSize(320, 0)));
    setFixedSize(size());
    keepTitleWhole(this);
}

void EarlierLoginWindow::showForPassword() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    PWAB->clear();
    show();
    raise();
    activateWindow();
    PWAB->setFocus();
}

void EarlierLoginWindow::OKK_Click() {
    // Without an accepts hook, no text is ever accepted.
    if (!hooks_.accepts || !hooks_.accepts(fromQt(PWAB->text()))) {
        PWAB->setFocus();
        return;
    }
    done_ = true;
    PWAB->clear(); // the typed password goes with the window
    hide();
    if (hooks_.loggedIn) hooks_.loggedIn();
}

void EarlierLoginWindow::CCC_Click() {
    done_ = true;
    hide();
    if (hooks_.cancelled) hooks_.cancelled();
}

void EarlierLoginWindow::reject() {
    CCC_Click();
}

void EarlierLoginWindow::closeEvent(QCloseEvent* event) {
    // The frame's close box is Cancel while the window waits: nothing else would be left.
    if (!done_) CCC_Click();
    event->accept();
}

} // namespace jx
