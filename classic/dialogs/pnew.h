#pragma once

// PNEW: sets or changes the password of the open notebook and the e-mail kept with it.
// Opened from the password menu entry (with Cancel) and for every new notebook (without:
// the dialog can then only be left through OK). The main window is disabled while it is
// open; unloading it enables and shows the main window again.

#include <QWidget>
#include <functional>

#include "base/services.h"
#include "classic/core/document_host.h"
#include "classic/core/document_model.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace jx {

struct PasswordSetupContext {
    RunState* run = nullptr;
    // `MUSEPDWD`, `MOFRELOAD`, and enabling and showing `MAIN` when the dialog unloads.
    DocumentHost* host = nullptr;
    // Cancel works only while the main window is visible.
    std::function<bool()> mainVisible;
    // The digest and e-mail scrambling.
    const Clock& clock;
    RandomSource& random;
    // Says why a password is refused; without it the refusal is silent.
    Prompter* prompter = nullptr;
    // After OK took the entries, before the dialog unloads.
    std::function<void()> accepted = {};
};

class PNEW : public QWidget {
    Q_OBJECT
public:
    // Top level and deleted on close, so it stays usable while MAIN is disabled.
    PNEW(PasswordSetupContext context, bool cancelAllowed);

    QLineEdit* PW1 = nullptr;
    QLineEdit* PW2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* A1 = nullptr;
    QLineEdit* EMA = nullptr;
    QPushButton* OKK = nullptr;
    QPushButton* CCC = nullptr;
    QLabel* B1 = nullptr;

    void OKK_Click();
    void CCC_Click();
    void PW1_Change() { passwordsChanged(); }
    void PW2_Change() { passwordsChanged(); }
    // An unload made by the program: never refused.
    void unload();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void passwordsChanged();

    PasswordSetupContext context_;
    bool unloading_ = false;
};

} // namespace jx
