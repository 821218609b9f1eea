/*
 * Builds the small dialogs of the earlier builds' main window on one base class. The base opens
 * each dialog over its disabled opener at a fixed, centred size and deletes it when it closes.
 * Each derived dialog lays out its widgets in its constructor and registers its OK and Cancel
 * buttons with the base, so Enter and Escape reach them. On OK it passes its field values to the
 * caller's Accept function. Only a true answer closes the dialog; a false one, or no function at
 * all, keeps it open as it is. The caller must call open() after construction to show it.
 */
#include "classic/earlier/ui/earlier_dialogs.h"

#include "classic/core/earlier_format.h"
#include "platform/boxtext.h"
#include "platform/codec.h"
#include "platform/textbox.h"
#include "platform/windowing.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <unordered_map>

namespace jx {

// ---- EarlierDialog ------------------------------------------------------------------------

EarlierDialog::EarlierDialog(QWidget* opener, const QString& title) : opener_(opener) {
    // Closing deletes the dialog, so its pointer must not be used once it is closed. The opener is
    // held in a QPointer, which turns null if the opener is deleted first.
    setAttribute(Qt::WA_DeleteOnClose);
    makeFixedDialog(this);
    setWindowTitle(title);
}

void EarlierDialog::open() {
    openOverDisabledOpener(this, opener_);
    // The size is taken from the finished layout and then fixed, so it must come after the
    // constructor has filled the layout.
    adjustSize();
    setFixedSize(size());
    keepTitleWhole(this);
    // Centred on the primary screen's free area; without a primary screen the dialog keeps the
    // position the window system gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    activateWindow();
}

// Enter in a focused text box is passed on rather than answered as OK, so it never confirms the
// dialog.
void EarlierDialog::keyPressEvent(QKeyEvent* event) {
    // The notes box takes Enter for its own line breaks.
    if (qobject_cast<QTextEdit*>(focusWidget()) &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Keys that answerDialogKey does not take go on to the base class.
    if (!answerDialogKey(this, event, acceptButton, cancelButton)) QWidget::keyPressEvent(event);
}

namespace {

// Without auto-default, a focused button does not click itself on Enter; Enter reaches
// keyPressEvent and is answered there.
QPushButton* button(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

QHBoxLayout* EarlierDialog::addOkCancel(QBoxLayout* layout, const QString& okCaption,
                                        QPushButton*& ok, QPushButton*& cancel) {
    // The stretch comes first, so OK and Cancel sit at the right end. OK is only registered here;
    // each dialog connects its own click handler. Cancel's close also deletes the dialog.
    auto* row = new QHBoxLayout;
    ok = button(okCaption, this);
    cancel = button(QStringLiteral("Cancel"), this);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    acceptButton = ok;
    cancelButton = cancel;
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    return row;
}

// ---- Folder name ----------------------------------------------------------------------------

EarlierFolderNameDialog::EarlierFolderNameDialog(QWidget* opener, Accept accept, bool placeChoice,
                                                 bool mainOnly, const std::string& name)
    : EarlierDialog(opener, QStringLiteral("Enter Name")), accept_(std::move(accept)) {
    auto* layout = new QVBoxLayout(this);
    NNAM = new QLineEdit(toQt(name), this);
    // Names stop at 256 characters, and typing is held to the Ascii letters of
    // keepNotebookLetters.
    NNAM->setMaxLength(256);
    keepNotebookLetters(NNAM, KeptLetters::Ascii);
    layout->addWidget(NNAM);
    auto* place = new QHBoxLayout;
    OPT[0] = new QRadioButton(QStringLiteral("Standart"), this);
    OPT[1] = new QRadioButton(QStringLiteral("Main"), this);
    for (QRadioButton* r : OPT) {
        place->addWidget(r);
        // Without the place choice both options are hidden, yet their checked state is still set
        // and read by OK.
        r->setVisible(placeChoice);
    }
    // For an empty tree, Main is checked and Standart cannot be picked, so OK reports a top-level
    // folder.
    OPT[mainOnly ? 1 : 0]->setChecked(true);
    OPT[0]->setEnabled(!mainOnly);
    layout->addLayout(place);
    addOkCancel(layout, QStringLiteral("Ok"), OKK, CCC);
    connect(OKK, &QPushButton::clicked, this, &EarlierFolderNameDialog::OKK_Click);
    NNAM->setFocus();
}

void EarlierFolderNameDialog::OKK_Click() {
    // The name goes out as typed, with the state of the Main option as `main`.
    if (accept_ && accept_(fromQt(NNAM->text()), OPT[1]->isChecked())) close();
}

// ---- Item editor ----------------------------------------------------------------------------

EarlierItemDialog::EarlierItemDialog(QWidget* opener, Accept accept, std::function<void()> toggle,
                                     const Looks& looks, const std::string& title,
                                     const std::string& body)
    : EarlierDialog(opener, QStringLiteral("Enter Name")), accept_(std::move(accept)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Title"), this));
    NCAP = new QLineEdit(toQt(title), this);
    keepNotebookLetters(NCAP, KeptLetters::Ascii);
    layout->addWidget(NCAP);
    auto* bodyBox = new NotebookTextBox(this);
    // The body follows the title in the item's record, its line breaks marked with "|": a
    // "|" typed there comes back as a line break.
    bodyBox->keepLetters(KeptLetters::AsciiNotes);
    NCOLS = bodyBox;
    NCOLS->setAcceptRichText(false);
    // A tab in the body would only be refused by OK: Tab moves on instead.
    NCOLS->setTabChangesFocus(true);
    NCOLS->setPlainText(toQtLines(body));
    NCOLS->setMinimumSize(360, 160);
    layout->addWidget(NCOLS);
    if (looks.columnHint) {
        HINT = new QLabel(QStringLiteral("Use &$Xxxxxxx (e.g. \"$Title\") to label columns"), this);
        HINT->setTextFormat(Qt::PlainText);
        // The caption's "&" marks its mnemonic, as in every label caption of the design; a
        // label shows it so only when it has a buddy, here the title the hint speaks of.
        HINT->setBuddy(NCAP);
        layout->addWidget(HINT);
    }
    QHBoxLayout* row = addOkCancel(layout, looks.okCaption, OKK, CCC);
    // TGL joins the row that addOkCancel returned. At index 0 it stands before the stretch, at the
    // far left; otherwise it lands between OK and Cancel.
    TGL = button(QStringLiteral("Jotterix"), this);
    if (looks.toggleAtLeft)
        row->insertWidget(0, TGL);
    else
        row->insertWidget(row->indexOf(CCC), TGL);
    // Title, body, then the buttons from left to right.
    setTabOrder(NCAP, NCOLS);
    QWidget* previous = NCOLS;
    // The stretch holds no widget and is skipped. The tab chain therefore runs NCAP, NCOLS, then
    // each button in row order: OK, Jotterix, Cancel when the toggle is not at the left.
    for (int i = 0; i < row->count(); ++i) {
        if (QWidget* next = row->itemAt(i)->widget()) {
            setTabOrder(previous, next);
            previous = next;
        }
    }
    connect(OKK, &QPushButton::clicked, this, &EarlierItemDialog::OKK_Click);
    // The toggle neither closes nor changes the dialog; an empty function leaves the button doing
    // nothing.
    connect(TGL, &QPushButton::clicked, this, [toggle = std::move(toggle)] {
        if (toggle) toggle();
    });
    NCAP->setFocus();
}

void EarlierItemDialog::OKK_Click() {
    // A refusal leaves title and body as typed for another try.
    if (accept_ && accept_(fromQt(NCAP->text()), boxText(*NCOLS))) close();
}

// ---- Copy destination -----------------------------------------------------------------------

EarlierCopyDialog::EarlierCopyDialog(QWidget* opener, const FolderTree& tree, Accept accept)
    : EarlierDialog(opener, QStringLiteral("Select destination")), accept_(std::move(accept)) {
    auto* layout = new QVBoxLayout(this);
    TRE = new QTreeWidget(this);
    TRE->setHeaderHidden(true);
    TRE->setMinimumSize(280, 240);
    // Maps each folder key to its tree row so that later nodes find their parent's row. A node
    // whose parent key has no row yet becomes a top-level row, so a folder appears under its
    // parent only when the parent comes first in store order.
    std::unordered_map<std::string, QTreeWidgetItem*> byKey;
    for (int i = 1; i <= tree.count(); ++i) {
        const FolderNode& n = tree.node(i);
        const auto parent = byKey.find(std::string(parentKey(n.key)));
        auto* item =
            parent == byKey.end() ? new QTreeWidgetItem(TRE) : new QTreeWidgetItem(parent->second);
        item->setText(0, toQt(earlierFolderCaption(n.caption)));
        // The row keeps the folder's full path, which transfer hands to accept_ as the
        // destination.
        item->setData(0, Qt::UserRole, toQt(tree.fullPath(i)));
        byKey[n.key] = item;
    }
    TRE->expandAll();
    layout->addWidget(TRE);
    auto* row = new QHBoxLayout;
    COP = button(QStringLiteral("Copy"), this);
    OKK = button(QStringLiteral("Move"), this);
    CCC = button(QStringLiteral("Cancel"), this);
    row->addWidget(COP);
    row->addWidget(OKK);
    row->addStretch();
    row->addWidget(CCC);
    layout->addLayout(row);
    // Move, not Copy, answers Enter.
    acceptButton = OKK;
    cancelButton = CCC;
    connect(COP, &QPushButton::clicked, this, [this] { transfer(true); });
    connect(OKK, &QPushButton::clicked, this, [this] { transfer(false); });
    connect(CCC, &QPushButton::clicked, this, &QWidget::close);
}

void EarlierCopyDialog::transfer(bool copy) {
    const QTreeWidgetItem* item = TRE->currentItem();
    // With no folder selected, Copy and Move do nothing and the dialog stays open.
    if (!item || !accept_) return;
    if (accept_(fromQt(item->data(0, Qt::UserRole).toString()), copy)) close();
}

// ---- Reminder -------------------------------------------------------------------------------

EarlierReminderDialog::EarlierReminderDialog(QWidget* opener, Accept accept,
                                             const QString& okCaption, int year, int month, int day,
                                             const std::string& time, const std::string& text)
    : EarlierDialog(opener, QStringLiteral("Enter Date")), accept_(std::move(accept)) {
    auto* layout = new QVBoxLayout(this);
    BRWS = new QCalendarWidget(this);
    BRWS->setSelectedDate(QDate(year, month, day));
    layout->addWidget(BRWS);
    auto* fields = new QHBoxLayout;
    DTD = new QLineEdit(toQt(time), this);
    DTD->setMaximumWidth(80);
    DTD->setPlaceholderText(QStringLiteral("Time"));
    REMT = new QLineEdit(toQt(text), this);
    REMT->setPlaceholderText(QStringLiteral("Text"));
    keepNotebookLetters(DTD, KeptLetters::Ascii);
    keepNotebookLetters(REMT, KeptLetters::Ascii);
    fields->addWidget(DTD);
    fields->addWidget(REMT, 1);
    layout->addLayout(fields);
    addOkCancel(layout, okCaption, OKK, CCC);
    // Only a click moves the focus to OK; choosing a day by keyboard leaves the focus in the
    // calendar.
    connect(BRWS, &QCalendarWidget::clicked, this, &EarlierReminderDialog::BRWS_Click);
    connect(OKK, &QPushButton::clicked, this, &EarlierReminderDialog::OKK_Click);
}

void EarlierReminderDialog::BRWS_Click() {
    OKK->setFocus();
}

void EarlierReminderDialog::OKK_Click() {
    // The date comes from the calendar's selection, and time and text go out as typed; the accept
    // function decides whether they are taken.
    const QDate d = BRWS->selectedDate();
    if (accept_ && accept_(d.year(), d.month(), d.day(), fromQt(DTD->text()), fromQt(REMT->text())))
        close();
}

// ---- About ----------------------------------------------------------------------------------

EarlierAboutBox::EarlierAboutBox(QWidget* opener)
    : EarlierDialog(opener, QStringLiteral("Jotterix Info")) {
    auto* layout = new QVBoxLayout(this);
    for (const char* line : {"Jotterix", "Your personal notes organiser",
                             "Folders, items and a notes pad in one document"}) {
        // The lines are plain ASCII, so reading them as Latin-1 keeps them unchanged.
        auto* label = new QLabel(QString::fromLatin1(line), this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    OKK = button(QStringLiteral("OK"), this);
    layout->addWidget(OKK, 0, Qt::AlignHCenter);
    // OK is both the accept and the cancel button, so Enter and Escape each close the box.
    acceptButton = OKK;
    cancelButton = OKK;
    connect(OKK, &QPushButton::clicked, this, &QWidget::close);
}

} // namespace jx
