/*
 * Asks for a new password twice and for the e-mail kept with it, and hands them to
 * acceptPasswordSetup. Edits in either password box re-check whether they match, and the e-mail
 * box is editable only while they do. OK re-checks the match and the letters, updates the host's
 * menu state, runs accepted and unloads. The unloading_ flag lets closeEvent tell a program unload
 * from the close box, which is refused while Cancel is disabled. Every accepted close enables and
 * shows the main window.
 */
#include "classic/dialogs/pnew.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "classic/core/builtintexts.h"
#include "classic/core/lang.h"
#include "classic/core/message.h"
#include "classic/core/password_setup.h"
#include "classic/core/scramble.h"
#include "classic/dialogs/login_controls.h"
#include "platform/boxtext.h"
#include "platform/codec.h"
#include "platform/windowing.h"

namespace jx {

namespace {

constexpr std::string_view kLettersRefused =
    "Warning|The password holds letters the notebook cannot keep.|"
    "A password can hold the letters of Windows-1252 (Western European) only.";

} // namespace

PNEW::PNEW(PasswordSetupContext context, bool cancelAllowed)
    : QWidget(nullptr), context_(std::move(context)) {
    makeFixedDialog(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("PNEW");

    const auto texts = LangSection("[PWSetup]", {"Enter new password", "eMail:"});
    const auto common = LangSection("[Common]", {builtin::Common[0], builtin::Common[1]});
    setWindowTitle(toQt(texts[0]));

    B1 = new QLabel(this);
    B1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    PW1 = new QLineEdit(this);
    PW2 = new QLineEdit(this);
    for (QLineEdit* box : {PW1, PW2}) {
        // Both entries are capped at kPasswordLength characters, typed or pasted.
        showTypedAsStars(box);
        box->setMaxLength(static_cast<int>(kPasswordLength));
    }
    Frame1 = new QGroupBox(this);
    A1 = new QLabel(toQt(texts[1]), Frame1);
    EMA = new QLineEdit(Frame1);
    EMA->setMaxLength(static_cast<int>(kEmailLength));
    keepNotebookLetters(EMA);
    A1->setBuddy(EMA);
    OKK = new QPushButton(toQt(common[0]), this);
    CCC = new QPushButton(toQt(common[1]), this);
    OKK->setDefault(true);
    // Without Cancel the dialog can be left only through OK, since closeEvent then refuses the
    // close box.
    CCC->setEnabled(cancelAllowed);
    CCC->setVisible(cancelAllowed);

    auto* frameLayout = new QGridLayout(Frame1);
    frameLayout->addWidget(A1, 0, 0);
    frameLayout->addWidget(EMA, 0, 1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(B1, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(PW1, 0, 1, 1, 2);
    grid->addWidget(PW2, 1, 1, 1, 2);
    grid->addWidget(Frame1, 2, 0, 1, 3);
    grid->addWidget(OKK, 3, 1);
    grid->addWidget(CCC, 3, 2);

    connect(OKK, &QPushButton::clicked, this, &PNEW::OKK_Click);
    connect(CCC, &QPushButton::clicked, this, &PNEW::CCC_Click);
    connect(PW1, &QLineEdit::textChanged, this, &PNEW::PW1_Change);
    connect(PW2, &QLineEdit::textChanged, this, &PNEW::PW2_Change);

    EMA->setText(toQt(storedEmail(*context_.run)));
    keepTitleWhole(this);
    adjustSize();
    // The size is fixed at what the layout needs for the captions read above.
    setFixedSize(size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void PNEW::passwordsChanged() {
    const bool same = PW1->text() == PW2->text();
    // While the entries differ, any e-mail edit is dropped and the stored one shown again; two
    // empty entries count as matching.
    if (!same) EMA->setText(toQt(storedEmail(*context_.run)));
    EMA->setEnabled(same);
}

void PNEW::OKK_Click() {
    const QString typed = PW1->text();
    // Compared as typed: two passwords of other letters are not the same row of "?".
    if (typed != PW2->text()) return;
    if (!passwordLettersKept(typed, KeptLetters::Windows1252)) {
        if (context_.prompter) LangMsgBox(*context_.prompter, kLettersRefused, StyleOkWarning);
        return; // the entries stay as typed
    }
    const std::string pw1 = fromQt(typed);
    const PasswordSetupResult result =
        acceptPasswordSetup(pw1, fromQt(PW2->text()), fromQt(EMA->text()), *context_.run,
                            context_.clock, context_.random);
    if (result != PasswordSetupResult::Accepted)
        return; // refused silently, the entries stay as typed
    context_.host->setPasswordMenuChecked(!pw1.empty());
    context_.host->setReloadEnabled(false);
    // The host is updated and accepted runs before unloading, while the dialog still exists.
    if (context_.accepted) context_.accepted();
    unload();
}

void PNEW::CCC_Click() {
    // A missing mainVisible callback lets Cancel always unload; a callback that returns false
    // keeps the dialog open.
    if (context_.mainVisible && !context_.mainVisible()) return;
    unload();
}

void PNEW::unload() {
    // Set first so closeEvent accepts even while Cancel is disabled.
    unloading_ = true;
    close();
}

void PNEW::keyPressEvent(QKeyEvent* event) {
    // Cancel is disabled for a new notebook, so Escape then does nothing.
    if (!answerDialogKey(this, event, OKK, CCC)) QWidget::keyPressEvent(event);
}

void PNEW::closeEvent(QCloseEvent* event) {
    // The close box is refused while Cancel is disabled: a new notebook needs its password.
    if (!unloading_ && !CCC->isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    // Whether from OK, Cancel or the close box, every accepted close gives the main window back.
    context_.host->setMainWindowEnabled(true);
    context_.host->showMainWindow();
}

} // namespace jx
