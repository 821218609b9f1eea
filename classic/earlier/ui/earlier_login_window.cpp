#include "classic/earlier/ui/earlier_login_window.h"

#include "platform/codec.h"
#include "platform/windowing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace jx {

EarlierLoginWindow::EarlierLoginWindow(Hooks hooks, QWidget* parent)
    : QDialog(parent), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("PDWD"));
    makeFixedDialog(this);
    B1 = new QLabel(this);
    B1->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    A1 = new QLabel(QStringLiteral("Enter password"), this);
    PWAB = new QLineEdit(this);
    PWAB->setEchoMode(QLineEdit::Password);
    PWAB->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    A1->setBuddy(PWAB);
    OKK = new QPushButton(QStringLiteral("Ok"), this);
    CCC = new QPushButton(QStringLiteral("Cancel"), this);
    OKK->setDefault(true);
    CCC->setAutoDefault(false);

    auto* text = new QVBoxLayout;
    text->addWidget(A1);
    text->addWidget(PWAB);
    auto* top = new QHBoxLayout;
    top->addWidget(B1, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKK);
    buttons->addWidget(CCC);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);

    setWindowTitle(QStringLiteral("Welcome"));
    connect(OKK, &QPushButton::clicked, this, &EarlierLoginWindow::OKK_Click);
    connect(CCC, &QPushButton::clicked, this, &EarlierLoginWindow::CCC_Click);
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
