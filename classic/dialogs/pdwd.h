#pragma once

// The login window: its loading is the start-up of the program (command line, document
// checks, password block) and its OK button the login check.

#include "classic/core/startup.h"
#include "classic/dialogs/startup.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace jx {

class PDWD : public QDialog {
    Q_OBJECT
public:
    enum class Outcome {
        Loading,
        Waiting,         // on screen for the password
        MainWindowShown, // login succeeded or a new document is being made
        Ended,           // the program was asked to end
    };

    explicit PDWD(StartupContext& context, QWidget* parent = nullptr);

    // The window's loading: the start-up steps, ending with the automatic login.
    void load();
    void OKK_Click();
    void CCC_Click();

    Outcome outcome() const { return outcome_; }
    const CommandLine& commandLine() const { return ctx_.notebook->commandLine(); }

    QLabel* B1;
    QLabel* A1;
    QLineEdit* PWAB;
    QPushButton* OKK;
    QPushButton* CCC;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Check { Passed, Stopped };
    Check checkDocument();
    // `failure` gets the reason when nothing could be made.
    NewDocumentRoom createNew(bool replaceDamaged, std::string* failure = nullptr);
    void applyCaptions();
    void centreOnScreen();
    void showAndFocus();
    void showMainWindow();
    void closeAllFiles();
    void endProgram(int code);
    int ask(int message, std::string_view a = {}, std::string_view b = {});

    StartupContext& ctx_;
    Outcome outcome_ = Outcome::Loading;
};

} // namespace jx
