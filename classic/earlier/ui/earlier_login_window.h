#pragma once

// The login window of the earlier classic builds: shown only when the notebook holds a
// password, it stays until the typed text is accepted (a wrong one simply leaves it there,
// the text as typed) or the user cancels, which ends the program without saving.

#include <QDialog>
#include <functional>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace jx {

class EarlierLoginWindow : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool(std::string_view typed)> accepts;
        std::function<void()> loggedIn;  // after the window has hidden itself
        std::function<void()> cancelled; // ends the program
    };
    explicit EarlierLoginWindow(Hooks hooks, QWidget* parent = nullptr);

    // Centred on the screen, the box empty and focused.
    void showForPassword();
    void OKK_Click();
    void CCC_Click();

    QLabel* B1;
    QLabel* A1;
    QLineEdit* PWAB;
    QPushButton* OKK;
    QPushButton* CCC;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    Hooks hooks_;
    bool done_ = false;
};

} // namespace jx
