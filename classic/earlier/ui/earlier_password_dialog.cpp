#include "classic/earlier/ui/earlier_password_dialog.h"

#include "classic/dialogs/login_controls.h"
#include "classic/earlier/earlier_start.h"
#include "platform/codec.h"
#include "platform/windowing.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace jx {

EarlierPasswordDialog::EarlierPasswordDialog(Hooks hooks, bool cancelAllowed, QWidget* parent)
    : QWidget(parent), hooks_(std::move(hooks)) {
    makeFixedDialog(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("PNEW"));
    setWindowTitle(QStringLiteral("Enter New Password"));

    B1 = new QLabel(this);
    B1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    PW1 = new QLineEdit(this);
    PW2 = new QLineEdit(this);
    showTypedAsStars(PW1);
    showTypedAsStars(PW2);
    OKK = new QPushButton(QStringLiteral("Ok"), this);
    CCC = new QPushButton(QStringLiteral("Cancel"), this);
    OKK->setDefault(true);
    CCC->setEnabled(cancelAllowed);
    CCC->setVisible(cancelAllowed);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKK);
    buttons->addWidget(CCC);
    auto* grid = new QGridLayout(this);
    grid->addWidget(B1, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(PW1, 0, 1);
    grid->addWidget(PW2, 1, 1);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1); // the boxes take the width, not the picture

    connect(OKK, &QPushButton::clicked, this, &EarlierPasswordDialog::OKK_Click);
    connect(CCC, &QPushButton::clicked, this, &EarlierPasswordDialog::CCC_Click);
    adjustSize();
    resize(size().expandedTo(QSize(300, 0)));
    setFixedSize(size());
    keepTitleWhole(this);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void EarlierPasswordDialog::OKK_Click() {
    const QString typed = PW1->text();
    // Compared as typed: two passwords of other letters are not the same row of "?".
    if (typed != PW2->text()) return;
    if (!passwordLettersKept(typed, KeptLetters::Ascii)) {
        if (hooks_.lettersRefused) hooks_.lettersRefused();
        return; // the entries stay as typed
    }
    const auto field = earlierPasswordSetupField(fromQt(typed), fromQt(PW2->text()));
    if (!field) return; // refused silently, the entries stay as typed
    unloading_ = true;
    close();
    if (hooks_.accepted) hooks_.accepted(*field);
}

void EarlierPasswordDialog::CCC_Click() {
    if (!CCC->isEnabled()) return;
    unloading_ = true;
    close();
    if (hooks_.cancelled) hooks_.cancelled();
}

void EarlierPasswordDialog::keyPressEvent(QKeyEvent* event) {
    // Without Cancel (a new notebook) Escape does nothing.
    if (!answerDialogKey(this, event, OKK, CCC)) QWidget::keyPressEvent(event);
}

void EarlierPasswordDialog::closeEvent(QCloseEvent* event) {
    if (unloading_ || CCC->isEnabled()) {
        // The close box of a dialog with Cancel is Cancel.
        if (!unloading_) {
            unloading_ = true;
            if (hooks_.cancelled) hooks_.cancelled();
        }
        event->accept();
        return;
    }
    event->ignore(); // a new notebook needs its password
}

} // namespace jx
