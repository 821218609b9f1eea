#pragma once

// The controls every login window of the classic family has, laid out alike: a picture, the
// prompt, the password box and the OK and Cancel buttons under them at the right.

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "classic/core/builtintexts.h"
#include "platform/boxtext.h"
#include "platform/codec.h"

namespace jx {

// Every typed character shows as "*", whatever the style would draw.
inline void showTypedAsStars(QLineEdit* box) {
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
}

// True when the notebook keeps every letter of a new password. A letter it cannot keep would be
// stored as "?", and any other such letter would then open the notebook. Control characters
// are not counted here: the set-up refuses them by its own rule.
inline bool passwordLettersKept(QString typed, KeptLetters kept) {
    typed.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    return keepsAllLetters(typed, kept);
}

struct LoginControls {
    QLabel* B1;
    QLabel* A1;
    QLineEdit* PWAB;
    QPushButton* OKK;
    QPushButton* CCC;
};

// Creates the controls in `window` with their built-in captions and lays them out.
inline LoginControls buildLoginControls(QWidget* window) {
    LoginControls c;
    c.B1 = new QLabel(window);
    c.B1->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    c.A1 = new QLabel(toQt(builtin::Login[1]), window);
    c.PWAB = new QLineEdit(window);
    showTypedAsStars(c.PWAB);
    c.OKK = new QPushButton(toQt(builtin::Common[0]), window);
    c.CCC = new QPushButton(toQt(builtin::Common[1]), window);
    c.OKK->setDefault(true);
    c.OKK->setAutoDefault(true);
    c.CCC->setAutoDefault(false);

    auto* text = new QVBoxLayout;
    text->addWidget(c.A1);
    text->addWidget(c.PWAB);
    auto* top = new QHBoxLayout;
    top->addWidget(c.B1, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(c.OKK);
    buttons->addWidget(c.CCC);
    auto* all = new QVBoxLayout(window);
    all->addLayout(top);
    all->addLayout(buttons);
    window->setWindowTitle(toQt(builtin::Login[0]));
    return c;
}

} // namespace jx
