#pragma once

// The small dialogs of the earlier classic builds' main window. Each is a top-level window
// opened over the disabled main window and deleted when it closes; every way out enables the
// main window again. OK hands the input to the main window, which answers whether it was
// taken: a refused input leaves the dialog open with its contents, without a message.

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "classic/core/document_model.h"

class QBoxLayout;
class QCalendarWidget;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTreeWidget;

namespace jx {

// The base of them all: holds the opener disabled while open, answers Enter and Escape.
class EarlierDialog : public QWidget {
    Q_OBJECT
public:
    EarlierDialog(QWidget* opener, const QString& title);
    // Disables the opener, centres the dialog on the screen and shows it.
    void open();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Adds the row of OK and Cancel at the right end to `layout`: Cancel closes, Enter and
    // Escape press them. Returns the row for further buttons.
    QHBoxLayout* addOkCancel(QBoxLayout* layout, const QString& okCaption, QPushButton*& ok,
                             QPushButton*& cancel);
    QPushButton* acceptButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPointer<QWidget> opener_;
};

// `MNEW` "Enter Name": a folder name and where it goes, "Standart" (below the selected
// folder) or "Main" (top level).
class EarlierFolderNameDialog : public EarlierDialog {
    Q_OBJECT
public:
    // main: true for a top-level folder. Returns whether the name was taken.
    using Accept = std::function<bool(const std::string& name, bool main)>;
    // `placeChoice`: the option pair is offered (new folder); `mainOnly`: "Main" chosen and
    // "Standart" disabled (an empty tree).
    EarlierFolderNameDialog(QWidget* opener, Accept accept, bool placeChoice, bool mainOnly,
                            const std::string& name = {});
    void OKK_Click();

    QLineEdit* NNAM;
    std::array<QRadioButton*, 2> OPT{}; // [0] "Standart", [1] "Main"
    QPushButton* OKK;
    QPushButton* CCC;

private:
    Accept accept_;
};

// `SNEW` "Enter Name": title and body of an item, with the notes-pad toggle `TGL`.
class EarlierItemDialog : public EarlierDialog {
    Q_OBJECT
public:
    using Accept = std::function<bool(const std::string& title, const std::string& body)>;
    struct Looks {
        QString okCaption; // "Ok", "New" or, when editing, "Update"
        bool columnHint = false;
        bool toggleAtLeft = false;
    };
    EarlierItemDialog(QWidget* opener, Accept accept, std::function<void()> toggle,
                      const Looks& looks, const std::string& title = {},
                      const std::string& body = {});
    void OKK_Click();

    QLineEdit* NCAP;
    QTextEdit* NCOLS;
    QLabel* HINT = nullptr;
    QPushButton* OKK;
    QPushButton* TGL;
    QPushButton* CCC;

private:
    Accept accept_;
};

// `CPP` "Select destination": the folders of the main tree; "Copy" and "Move".
class EarlierCopyDialog : public EarlierDialog {
    Q_OBJECT
public:
    using Accept = std::function<bool(const std::string& destinationPath, bool copy)>;
    EarlierCopyDialog(QWidget* opener, const FolderTree& tree, Accept accept);
    void transfer(bool copy); // `COP` 1, `OKK` 0

    QTreeWidget* TRE;
    QPushButton* COP;
    QPushButton* OKK;
    QPushButton* CCC;

private:
    Accept accept_;
};

// `DNEW` "Enter Date": a reminder's day in the month view `BRWS`, its time and text.
class EarlierReminderDialog : public EarlierDialog {
    Q_OBJECT
public:
    using Accept = std::function<bool(int year, int month, int day, const std::string& time,
                                      const std::string& text)>;
    EarlierReminderDialog(QWidget* opener, Accept accept, const QString& okCaption, int year,
                          int month, int day, const std::string& time = {},
                          const std::string& text = {});
    void OKK_Click();
    void BRWS_Click(); // a day clicked: the focus goes to OK, so Enter confirms

    QCalendarWidget* BRWS;
    QLineEdit* DTD;
    QLineEdit* REMT;
    QPushButton* OKK;
    QPushButton* CCC;

private:
    Accept accept_;
};

// "Jotterix Info": fixed texts and OK.
class EarlierAboutBox : public EarlierDialog {
    Q_OBJECT
public:
    explicit EarlierAboutBox(QWidget* opener);
    QPushButton* OKK;
};

} // namespace jx
