/*
 * The item editor window: a text box for an item's body, a column-header switch, New and Update
 * buttons, and optional calculator and status bars along the bottom. Geometry is worked out in
 * twips from design constants and converted with px. LayoutItemEditor recomputes it on every
 * resize and whenever header mode changes. openForNew and openForEdit build the editor and show it
 * over the disabled main window. OKK_Click writes through context_.document, then enables and
 * refreshes the main window. closeEvent enables it only when nothing was stored, and stored_ keeps
 * that to a single call.
 */
#include "classic/dialogs/snew.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>

#include "classic/core/builtintexts.h"
#include "classic/core/calchelp.h"
#include "classic/core/itemops.h"
#include "classic/core/lang.h"
#include "platform/boxtext.h"
#include "platform/codec.h"
#include "platform/textbox.h"
#include "platform/windowing.h"
#include "second/calc/calc.h"

namespace jx {

namespace {

// The design size in twips, used for the starting window size; 3615 leaves a text area of 2520
// twips once the margins and button row are taken off.
constexpr int kDesignWidth = 5640, kDesignHeight = 3615;
constexpr int kMargin = 120; // left edge of CHEAD
constexpr int kButtonHeight = 375;
constexpr int kStatusHeight = 255;
// Left edge of the calculator input and width of the result box, in twips.
constexpr int kCalcTextLeft = 120, kCalcSumeWidth = 2520;

// The help line wraps only between its groups (the runs of blanks): a group such as
// "sin/cos/tan/atn/sgn/cur(...)" reads as one, so its characters are joined (a word joiner
// after each, a lone blank made non-breaking).
QString unbrokenGroups(std::string_view line) {
    QString out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const bool blank = c == ' ';
        const bool lone =
            blank && (i == 0 || line[i - 1] != ' ') && (i + 1 == line.size() || line[i + 1] != ' ');
        out += lone ? QChar(0x00A0) : QChar::fromLatin1(c);
        const bool nextBlank = i + 1 < line.size() && line[i + 1] == ' ';
        if (!blank && !nextBlank && i + 1 < line.size()) out += QChar(0x2060);
    }
    return out;
}

} // namespace

SNEW::SNEW(ItemEditorContext context) : QWidget(nullptr), context_(std::move(context)) {
    // Qt deletes the editor after it closes, so the pointers returned by openForNew and
    // openForEdit must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("SNEW");
    setWindowTitle("Enter text");

    CHEAD = new TextBox(this);
    CHEAD->setReadOnly(true);
    CHEAD->setFocusPolicy(Qt::NoFocus);
    CHEAD->setLineWrapMode(QTextEdit::NoWrap);
    NCOLS = new NotebookTextBox(this);
    NCOLS->setAcceptRichText(false);
    NCOLS->setLineWrapMode(QTextEdit::NoWrap);
    // A tab in the text would only be refused by New and Update: Tab moves on instead.
    NCOLS->setTabChangesFocus(true);
    MMX = new QCheckBox("Column header", this);
    OKK[1] = new QPushButton("New", this);
    OKK[0] = new QPushButton("Update", this);
    CCC = new QPushButton("Cancel", this);
    OKK[1]->setDefault(true);
    // openForEdit enables Update; for a new item it stays off.
    OKK[0]->setEnabled(false);
    // Escape clicks Cancel, which closes the window.
    CCC->setShortcut(QKeySequence(Qt::Key_Escape));

    CALCBACK = new QWidget(this);
    CALCTEXT = new QLineEdit(CALCBACK);
    CALCSUME = new QLineEdit(CALCBACK);
    CALCSUME->setReadOnly(true);
    A1 = new QLabel(unbrokenGroups(ClassicCalcHelpLine), CALCBACK);
    A1->setWordWrap(true);
    // The bar and status line stay hidden unless the context's flags show them below.
    CALCBACK->hide();
    STAT = new QLabel(this);
    STAT->hide();

    setTabOrder(NCOLS, MMX);
    setTabOrder(MMX, OKK[1]);
    setTabOrder(OKK[1], OKK[0]);
    setTabOrder(OKK[0], CCC);
    setTabOrder(CCC, CALCTEXT);
    setTabOrder(CALCTEXT, CALCSUME);

    connect(OKK[0], &QPushButton::clicked, this, [this] { OKK_Click(0); });
    connect(OKK[1], &QPushButton::clicked, this, [this] { OKK_Click(1); });
    connect(CCC, &QPushButton::clicked, this, &SNEW::CCC_Click);
    connect(NCOLS, &QTextEdit::textChanged, this, &SNEW::NCOLS_Change);
    connect(CALCTEXT, &QLineEdit::textChanged, this, &SNEW::CALCTEXT_Change);
    // clicked comes only from the user; the header mode switches and the layout is redone to hide
    // or show the titles column.
    connect(MMX, &QCheckBox::clicked, this, &SNEW::LayoutItemEditor);

    resize(px(kDesignWidth), px(kDesignHeight));
    if (context_.showStatusBar) STAT->show();
    // Base bar height: 615 twips with the help line, 375 without; LayoutItemEditor may grow it to
    // fit the wrapped help.
    calcBackTwips_ = context_.showCalculatorHelp ? 615 : 375;
    // Without the help the bar ends above the help line; a label left showing would draw its
    // top pixels along the bar's lower edge.
    A1->setVisible(context_.showCalculatorHelp);
    if (context_.showCalculatorBar) CALCBACK->show();
    // Centred on the primary screen; without one, the window stays where it was placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }

    setWindowTitle(toQt(LangLine("[Item]", 1, "Enter text")));
    keepTitleWhole(this);
    MMX->setText(toQt(LangLine("[Item]", 3, "Column header")));
    CCC->setText(toQt(LangLine("[Common]", 2, builtin::Common[1])));
    OKK[1]->setText(toQt(LangLine("[Common]", 3, builtin::Common[2])));
    OKK[0]->setText(toQt(LangLine("[Common]", 4, builtin::Common[3])));
    // The buttons take one fifth of the width after the margins each.
    keepButtonsWhole(this, {OKK[0], OKK[1], CCC}, 5, px(3 * kMargin));

    // The result box starts with the result of an empty term.
    CALCSUME->setText(toQt(CalcTerm("", 0)));
    LayoutItemEditor();
    NCOLS->setFocus();
}

SNEW* SNEW::openForNew(ItemEditorContext context) {
    auto* editor = new SNEW(std::move(context));
    // The opener handed over is context_.main.
    openOverDisabledOpener(editor, editor->context_.main);
    editor->show();
    return editor;
}

SNEW* SNEW::openForEdit(ItemEditorContext context, const std::string& itemText, bool newAllowed) {
    auto* editor = new SNEW(std::move(context));
    openOverDisabledOpener(editor, editor->context_.main);
    // No input reaches a half-filled editor.
    editor->setEnabled(false);
    editor->show();
    // Update becomes the default and takes Enter; New stays usable only when newAllowed is true.
    editor->OKK[0]->setEnabled(true);
    editor->OKK[1]->setDefault(false);
    editor->OKK[0]->setDefault(true);
    editor->OKK[1]->setEnabled(newAllowed);
    // A text with a blank has its body taken out by itemBody; a text without one is passed whole.
    const bool hasBlank = itemText.find(' ') != std::string::npos;
    const EditorText shown =
        editorTextForBody(hasBlank ? itemBody(itemText) : std::string_view(itemText));
    editor->MMX->setChecked(shown.columnHeader);
    editor->NCOLS->setPlainText(toQtLines(shown.text));
    // setChecked does not emit clicked, so the layout for the header mode is applied here.
    editor->LayoutItemEditor();
    editor->setEnabled(true);
    editor->NCOLS->setFocus();
    return editor;
}

int SNEW::px(int t) const {
    return twipsToPixels(this, t);
}

int SNEW::twips(int pixels) const {
    return pixelsToTwips(this, pixels);
}

// The button column width x is (width − 360) / 5; the design width 5640 gives x = 1056. Without
// header mode, the titles take x at the margin and the text takes 4x beside them; in header mode
// the text spans 5x. New, Update and Cancel sit at m + 2x, 3x and 4x.
void SNEW::LayoutItemEditor() {
    // While minimized nothing is moved.
    if (isMinimized()) return;
    const QRect frame = frameGeometry();
    const int width = twips(std::max(frame.width(), this->width()));
    const int height = twips(std::max(frame.height(), this->height()));
    const int m = kMargin;
    const int x = std::max(0, (width - 3 * m) / 5);
    // Qt's fonts run wider than the design's: the help line wraps within the window and the
    // bar grows to hold its lines, taking the height from the text boxes.
    const int helpWidth = std::max(0, this->width() - 2 * px(kCalcTextLeft));
    // The help height is at least 210 twips and grows to the wrapped label's height. The bar is
    // then the larger of its base and 360 + help + 45; a help height of 420 twips gives 825.
    int helpHeight = px(210);
    int barTwips = calcBackTwips_;
    if (context_.showCalculatorHelp) {
        helpHeight = std::max(helpHeight, A1->heightForWidth(helpWidth));
        barTwips = std::max(barTwips, 360 + twips(helpHeight) + 45);
    }
    // The text area gets what is left: at 3615 twips that is 3615 − 360 − 360 − 375 = 2520, less
    // 255 for the status line and the bar's height when shown.
    int h = height - 3 * m - 360 - kButtonHeight;
    if (context_.showStatusBar) h -= kStatusHeight;
    if (context_.showCalculatorBar) h -= barTwips;
    // Clamped so that a very small window gives zero height rather than a negative one.
    h = std::max(0, h);
    const int top = m;
    if (MMX->isChecked()) {
        CHEAD->hide();
        NCOLS->setGeometry(px(m), px(top), px(5 * x), px(h));
    } else {
        CHEAD->show();
        CHEAD->setGeometry(px(m), px(top), px(x), px(h));
        NCOLS->setGeometry(px(m + x), px(top), px(4 * x), px(h));
        // The titles are rebuilt on every layout, one per line and joined by CRLF, matching the
        // list's eight columns.
        std::string titles;
        for (const std::string& t : context_.columnTitles)
            titles.append(t).append("\r\n");
        CHEAD->setPlainText(toQtLines(titles));
    }
    // The button row sits one margin below the text area.
    const int y = top + h + top;
    MMX->setGeometry(px(m), px(y), px(5 * x), px(kButtonHeight));
    OKK[1]->setGeometry(px(m + 2 * x), px(y), px(x), px(kButtonHeight));
    OKK[0]->setGeometry(px(m + 3 * x), px(y), px(x), px(kButtonHeight));
    CCC->setGeometry(px(m + 4 * x), px(y), px(x), px(kButtonHeight));

    // The calculator bar and the status bar sit along the bottom edge.
    int bottom = this->height();
    if (context_.showStatusBar) {
        STAT->setGeometry(0, bottom - px(kStatusHeight), this->width(), px(kStatusHeight));
        bottom -= px(kStatusHeight);
    }
    // The bar is placed even while hidden, so showing it later needs no other layout step.
    CALCBACK->setGeometry(0, bottom - px(barTwips), this->width(), px(barTwips));
    if (context_.showCalculatorBar) {
        // The input width in twips is width − 2520 − 360; at 5640 that gives 2760, and the result
        // box follows one more margin to the right.
        const int textWidth = std::max(0, width - kCalcSumeWidth - 3 * kCalcTextLeft);
        CALCTEXT->setGeometry(px(kCalcTextLeft), px(60), px(textWidth), px(285));
        CALCSUME->setGeometry(px(2 * kCalcTextLeft + textWidth), px(60), px(kCalcSumeWidth),
                              px(285));
        // helpWidth and helpHeight are already in pixels, so they are not converted.
        A1->setGeometry(px(kCalcTextLeft), px(360), helpWidth, helpHeight);
    }
}

void SNEW::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutItemEditor();
}

// deleteChar emits textChanged again, and inChange_ stops that re-entry. The loop strips every
// leading "$", so "$$x" leaves "x" with the header switch on.
void SNEW::NCOLS_Change() {
    if (inChange_) return;
    inChange_ = true;
    // A "$" typed or pasted at the start moves into the check box.
    bool moved = false;
    while (NCOLS->toPlainText().startsWith(QLatin1Char('$'))) {
        QTextCursor c(NCOLS->document());
        c.movePosition(QTextCursor::Start);
        c.deleteChar();
        moved = true;
    }
    inChange_ = false;
    if (moved) {
        MMX->setChecked(true);
        // setChecked does not emit clicked, so the layout is redone here.
        LayoutItemEditor();
    }
}

// Recomputes the result on every change of the input.
void SNEW::CALCTEXT_Change() {
    CALCSUME->setText(toQt(CalcTerm(fromQt(CALCTEXT->text()), 0)));
}

// On any refusal the window stays open and nothing is stored: no document or run state, a body
// editorBody rejects, a full list, no selected row, or item text that is refused.
void SNEW::OKK_Click(int index) {
    if (context_.document == nullptr || context_.run == nullptr) return;
    Document& doc = *context_.document;
    const std::optional<std::string> body = editorBody(boxText(*NCOLS), MMX->isChecked());
    if (!body) return;
    if (index == 1) {
        // A MaxItems of zero or less falls back to kMaxItems.
        const int maxItems = context_.run->MaxItems > 0 ? context_.run->MaxItems : kMaxItems;
        if (doc.items.count() >= maxItems) return;
        std::optional<std::string> text = newItemText(context_.run->CurrentFolderKey, *body);
        if (!text) return;
        doc.items.append(std::move(*text));
    } else {
        // Without a row callback the row is 0, which the range check turns away; rows are 1-based
        // store positions.
        const int row = context_.lastSelectedRow ? context_.lastSelectedRow() : 0;
        if (row < 1 || row > doc.items.count()) return;
        std::optional<std::string> text = updatedItemText(doc.items.at(row), *body);
        if (!text) return;
        doc.items.set(row, std::move(*text));
    }
    // Set before close so that closeEvent does not enable the main window a second time.
    stored_ = true;
    if (context_.enableMain) context_.enableMain();
    if (context_.refresh) context_.refresh();
    // The window is deleted after closing, so nothing may follow this call.
    close();
}

void SNEW::CCC_Click() {
    close();
}

void SNEW::closeEvent(QCloseEvent* event) {
    if (!stored_ && context_.enableMain) context_.enableMain();
    stored_ = true; // enable once, whatever closes the window
    QWidget::closeEvent(event);
}

} // namespace jx
