#pragma once

// The password set-up of the earlier classic builds: two password boxes and the buttons.
// OK keeps the password as the header field the file stores; differing entries, control
// characters or blanks alone are refused silently, letters outside plain ASCII (which the
// notebook cannot keep) with a word why, and the entries stay. For a new
// notebook it has no Cancel and its close box is refused: it is left through OK only.

#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace jx {

class EarlierPasswordDialog : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const std::string& field)> accepted;
        std::function<void()> cancelled;
        // A letter the notebook cannot keep was typed: says so.
        std::function<void()> lettersRefused;
    };
    // Top level and deleted on close, so it stays usable while the main window is disabled.
    EarlierPasswordDialog(Hooks hooks, bool cancelAllowed, QWidget* parent = nullptr);

    void OKK_Click();
    void CCC_Click();

    QLabel* B1;
    QLineEdit* PW1;
    QLineEdit* PW2;
    QPushButton* OKK;
    QPushButton* CCC;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Hooks hooks_;
    bool unloading_ = false;
};

} // namespace jx
