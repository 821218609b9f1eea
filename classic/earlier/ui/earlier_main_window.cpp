/*
 * Builds and drives the earlier main window. The constructor creates the controls, then the menus,
 * which rely on the buttons already made, and then applies the notebook's options.
 * loadDocumentView does the rest once a notebook has been read: it places the window, fills the
 * notes pad and folder tree, and shows the first rows. All geometry is worked out in twips by
 * earlierLayout and turned into pixels by ress on every resize, which also sets the smallest size
 * the visible buttons allow. Dialogs go through showDialog, which keeps at most one in dialog_.
 * Leaving goes through the save, quit and tray hooks.
 */
#include "classic/earlier/ui/earlier_main_window.h"

#include "base/services.h"
#include "classic/core/earlier_format.h"
#include "classic/earlier/folder_rules.h"
#include "classic/earlier/layout_rules.h"
#include "classic/earlier/ui/earlier_dialogs.h"
#include "platform/boxtext.h"
#include "platform/codec.h"
#include "platform/dialogabove.h"
#include "platform/menutable.h"
#include "platform/textbox.h"
#include "platform/windowing.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTreeWidget>

namespace jx {

namespace {
constexpr const char* kDesignCaption = "Jotterix";
}

// buildMenus must follow buildControls, because menu entries press buttons that must already
// exist. applyOptions must follow buildMenus, because it reads the Show Buttons entry SHBT.
EarlierMainWindow::EarlierMainWindow(const Features& features, EarlierNotebook& notebook,
                                     Prompter& prompter, Hooks hooks, QWidget* parent)
    : QWidget(parent), features_(features), notebook_(notebook), prompter_(prompter),
      hooks_(std::move(hooks)) {
    setWindowTitle(QString::fromLatin1(kDesignCaption));
    buildControls();
    buildMenus();
    resize(twipsToPixels(this, kEarlierDesignWidth), twipsToPixels(this, kEarlierDesignHeight));
    applyOptions();
    keepKeysWithDialogAbove(this);
}

EarlierMainWindow::~EarlierMainWindow() {
    // A dialog still open when the window goes is deleted with it.
    if (dialog_) delete dialog_.data();
}

QPushButton* EarlierMainWindow::commandButton(const char* caption,
                                              void (EarlierMainWindow::*click)()) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
    return b;
}

// Controls for features the build lacks are never created, and the code that follows tests for
// them before use.
void EarlierMainWindow::buildControls() {
    const ClassicFeatures& c = features_.classic;
    TRE = new QTreeWidget(this);
    TRE->setHeaderHidden(true);
    TRE->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TRE, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { TRE_Click(node); });
    // The keys move the highlight without a click: the list follows it as it follows a click,
    // so that the highlighted folder is the one shown and the one the folder commands act on.
    connect(TRE, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        // fillTree and selectNode set settingTree_ while they move the highlight themselves. As a
        // result, only a highlight moved by the user reaches TRE_Click here, and no refresh loop
        // starts.
        if (node && !settingTree_) TRE_Click(node);
    });
    connect(TRE, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { treeContextMenu(pos); });

    CDIR = new QLabel(this);
    CDIR->setTextFormat(Qt::PlainText);
    SHW = new QTreeWidget(this);
    SHW->setRootIsDecorated(false);
    SHW->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SHW->setContextMenuPolicy(Qt::CustomContextMenu);
    SHW->setSortingEnabled(false);
    SHW->header()->setSectionsClickable(true);
    connect(SHW, &QTreeWidget::itemClicked, this, [this] { RESHW_Click(); });
    // Keys and code change the selection without a click: the preview follows them too.
    connect(SHW, &QTreeWidget::itemSelectionChanged, this, [this] { RESHW_Click(); });
    connect(SHW, &QTreeWidget::itemDoubleClicked, this, [this] { chg_Click(); });
    connect(SHW, &QWidget::customContextMenuRequested, this, [this] { listContextMenu(); });
    // A click on any column header sorts by the first column, and only when sortRows allows it.
    connect(SHW->header(), &QHeaderView::sectionClicked, this, [this] { sortRows(); });
    ALST = new QListWidget(this);
    ALST->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The raw list's visibility is the debug mode itself: debugOn reads it.
    ALST->hide();

    TITLE = new QLabel(this);
    TITLE->setTextFormat(Qt::PlainText);
    JTX = commandButton("Jotterix", &EarlierMainWindow::JTX_Click);
    PREV = new TextBox(this);
    PREV->setReadOnly(true);
    PREV->setAcceptRichText(false);
    auto* notes = new NotebookTextBox(this);
    // Scrambled notes keep printable ASCII alone; unscrambled ones keep every byte.
    notes->keepLetters(features_.classic.earlierScrambledNotes ? KeptLetters::AsciiNotes
                                                               : KeptLetters::Windows1252);
    JTT = notes;
    JTT->setAcceptRichText(false);
    JTT->hide();
    connect(JTT, &QTextEdit::textChanged, this, [this] { syncNotes(); });

    madd = commandButton("New", &EarlierMainWindow::madd_Click);
    if (c.hasFolderRename) RENM = commandButton("Rename", &EarlierMainWindow::RENM_Click);
    mrem = commandButton("Delete", &EarlierMainWindow::mrem_Click);
    if (c.exportPseudoFolder) SRX = commandButton("Export", &EarlierMainWindow::SRX_Click);
    if (c.schedulerPseudoFolder) CALC = commandButton("Sheduler", &EarlierMainWindow::CALC_Click);
    OPTT = commandButton("Options", &EarlierMainWindow::OPTT_Click);
    QIT = commandButton("Quit", &EarlierMainWindow::QIT_Click);

    sadd = commandButton("Add", &EarlierMainWindow::sadd_Click);
    chg = commandButton("Edit", &EarlierMainWindow::chg_Click);
    CPY = commandButton("Move", &EarlierMainWindow::CPY_Click);
    if (c.exportPseudoFolder)
        SHALL = commandButton("Details", &EarlierMainWindow::SHALL_Click);
    else
        RESV1 = new QPushButton(QStringLiteral("[Reserved]"), this);
    srem = commandButton("Remove", &EarlierMainWindow::srem_Click);

    RESHW = commandButton("Reshow", &EarlierMainWindow::RESHW_Click);
    REFR = commandButton("Refresh", &EarlierMainWindow::REFR_Click);
    DELL = commandButton("Delete", &EarlierMainWindow::DELL_Click);
    // These three buttons serve the raw list and are shown only in debug mode.
    for (QPushButton* b : {RESHW, REFR, DELL})
        b->hide();

    if (c.hasSearchPanel) {
        SX = new QWidget(this);
        SXA = new QLabel(QStringLiteral("Search"), SX);
        SXT = new QLineEdit(SX);
        SXF = new QPushButton(QStringLiteral("go"), SX);
        SXF->setAutoDefault(false);
        connect(SXF, &QPushButton::clicked, this, [this] { SXF_Click(); });
        connect(SXT, &QLineEdit::returnPressed, this, [this] { SXF_Click(); });
        // The search panel stays hidden until the Search option shows it.
        SX->hide();
    }
}

void EarlierMainWindow::buildMenus() {
    using W = EarlierMainWindow;
    const ClassicFeatures& c = features_.classic;
    const auto entry = [this](const char* name, const char* caption, QAction** action,
                              void (W::*click)()) {
        return menuEntry(name, caption, action, [this, click] { (this->*click)(); });
    };
    const auto toggle = [&entry](const char* name, const char* caption, QAction** action,
                                 void (W::*click)()) {
        return checkable(entry(name, caption, action, click));
    };
    // An entry presses its button, so that both behave the same; it shows the button's text
    // where it has no caption of its own.
    const auto press = [](const char* name, QString caption, QAction** action,
                          QPushButton* button) {
        if (!button) return only(false, menuEntry(name, caption, action));
        if (caption.isNull()) caption = button->text();
        return menuEntry(name, caption, action, [button] { button->click(); });
    };
    // The options of the build that offers the debug mode stand in a submenu of their own;
    // where it is hidden it is present but never offered (nothing shows or enables it).
    const bool optionsSubmenu = c.debugEntry == ClassicFeatures::DebugEntry::Offered;
    const bool hiddenDebug = c.debugEntry == ClassicFeatures::DebugEntry::HiddenDisabled;
    const bool flags = c.earlierOptionFlags;

    M4 = new QMenu(this);
    fillMenu(
        M4,
        {
            only(optionsSubmenu, submenu("M1", "Options", &M1,
                                         {toggle("SHBT", "Show Buttons", &SHBT, &W::SHBT_Click),
                                          toggle("DEBG", "Debug Mode", &DEBG, &W::DEBG_Click)})),
            only(!optionsSubmenu, toggle("SHBT", "Show Buttons", &SHBT, &W::SHBT_Click)),
            only(flags, toggle("SORTX", "Sorted", &SORTX, &W::Sorted_Click)),
            only(flags, toggle("REVX", "Reverse Date", &REVX, &W::ReverseDate_Click)),
            only(flags && c.hasSearchPanel, toggle("SRCX", "Search", &SRCX, &W::Search_Click)),
            only(hiddenDebug,
                 disabled(hidden(toggle("DEBG", "Debug Mode", &DEBG, &W::DEBG_Click)))),
            only(features_.hasTrayMode, toggle("TBX", "TaskBar", &TBX, &W::TBX_Click)),
            menuSeparator(),
            checkable(menuEntry("STPW", "Password", &STPW,
                                [this] {
                                    // The check mark is reset from the stored password field
                                    // before the hook runs, so a click alone never changes it.
                                    updatePasswordMark();
                                    if (hooks_.password) hooks_.password();
                                })),
            entry("ABTX", "About", &ABTX, &W::About_Click),
            menuSeparator(),
            entry("QITX", "Quit", &QITX, &W::QIT_Click),
            entry("ABRX", "Abort", &ABRX, &W::Abort_Click),
        });

    M2 = new QMenu(this);
    fillMenu(M2, {
                     press("ADX", "New", &ADX, madd),
                     press("RENX", "Rename", &RENX, RENM),
                     press("REMX", "Delete", &REMX, mrem),
                     only(CALC || SRX, menuSeparator()),
                     press("SHDX", "Sheduler", &SHDX, CALC),
                     press("EXPX", "Export", &EXPX, SRX),
                 });

    // The list menu's captions come from the buttons. listContextMenu copies them again before
    // each pop-up, since the pseudo-folders change them.
    M3 = new QMenu(this);
    fillMenu(M3,
             {
                 press("ITADD", {}, &ITADD, sadd),
                 press("ITEDT", {}, &ITEDT, chg),
                 press("ITCPY", {}, &ITCPY, CPY),
                 press("ITDET", {}, &ITDET, SHALL),
                 only(c.exportPseudoFolder, entry("ITCOL", "Collect", &ITCOL, &W::Collect_Click)),
                 menuSeparator(),
                 press("ITREM", {}, &ITREM, srem),
             });

    if (c.notesPadMenu) {
        M6 = new QMenu(this);
        // Load and Save are present but disabled.
        fillMenu(M6, {
                         disabled(menuEntry("JLOAD", "Load", &JLOAD)),
                         disabled(menuEntry("JSAVE", "Save", &JSAVE)),
                         menuSeparator(),
                         entry("JPRNT", "Print", &JPRNT, &W::JPRNT_Click),
                         menuSeparator(),
                         entry("JCLS", "Clear", &JCLS, &W::JCLS_Click),
                     });
    }
}

// Without a printer set here, print does nothing.
void EarlierMainWindow::setPrinter(PrintJobs* printer) {
    printer_ = printer;
}

bool EarlierMainWindow::debugOn() const {
    // Debug mode is on exactly while the raw list is visible within this window.
    return ALST->isVisibleTo(this);
}

bool EarlierMainWindow::tableSorted() const {
    // False in builds without the Sorted entry.
    return SORTX && SORTX->isChecked();
}

// ---- Options --------------------------------------------------------------------------------

void EarlierMainWindow::applyOptions() {
    // Copies the notebook's stored options onto the menu checks and onto the controls they govern.
    const EarlierOptions& o = notebook_.header.options;
    SHBT->setChecked(o.showButtons);
    if (features_.classic.earlierOptionFlags) {
        SORTX->setChecked(o.sorted);
        REVX->setChecked(o.reverseDate);
        if (SRCX) SRCX->setChecked(o.search);
        if (TBX) TBX->setChecked(o.taskBar);
        if (SX) SX->setVisible(o.search);
    }
    updatePasswordMark();
    applyButtonVisibility();
}

void EarlierMainWindow::updatePasswordMark() {
    STPW->setChecked(earlierFieldHasPassword(notebook_.header.passwordField));
}

void EarlierMainWindow::applyButtonVisibility() {
    const bool shown = SHBT->isChecked();
    for (QPushButton* b : {madd, RENM, mrem, SRX, CALC})
        if (b) b->setVisible(shown);
    // Builds that hide item buttons in debug mode hide them here even with Show Buttons on.
    const bool hideItems = debugOn() && features_.classic.debugHidesItemButtons;
    for (QPushButton* b : {sadd, chg, CPY, RESV1, SHALL, srem})
        if (b) b->setVisible(shown && !hideItems);
    relabelItemButtons();
    ress();
}

void EarlierMainWindow::SHBT_Click() {
    notebook_.header.options.showButtons = SHBT->isChecked();
    applyButtonVisibility();
}

void EarlierMainWindow::Sorted_Click() {
    notebook_.header.options.sorted = SORTX->isChecked();
    // Unchecking leaves the rows in their sorted order until the list is next filled.
    if (tableSorted()) sortRows();
}

void EarlierMainWindow::ReverseDate_Click() {
    // The change shows at the next fill of the list, when reminderPickerToday reads it.
    notebook_.header.options.reverseDate = REVX->isChecked();
}

void EarlierMainWindow::Search_Click() {
    notebook_.header.options.search = SRCX->isChecked();
    SX->setVisible(SRCX->isChecked());
    ress();
}

void EarlierMainWindow::TBX_Click() {
    notebook_.header.options.taskBar = TBX->isChecked();
    if (hooks_.trayMode) hooks_.trayMode(TBX->isChecked());
}

// Sets the TaskBar check and option from outside, without calling the tray hook back.
void EarlierMainWindow::setTrayMode(bool on) {
    if (!TBX) return;
    TBX->setChecked(on);
    notebook_.header.options.taskBar = on;
}

void EarlierMainWindow::DEBG_Click() {
    // A hidden or disabled Debug entry does nothing, so the hidden entry of some builds cannot
    // switch debug mode on.
    if (!DEBG || !DEBG->isEnabled()) return;
    const bool on = !debugOn();
    // The raw list is filled before it is shown, so it never shows stale records.
    if (on) fillRawList();
    ALST->setVisible(on);
    SHW->setVisible(!on);
    DEBG->setChecked(on);
    // The raw list stands over the list and the preview, its buttons below its corner.
    ALST->raise();
    for (QPushButton* b : {RESHW, REFR, DELL}) {
        b->setVisible(on);
        b->raise();
    }
    // Item buttons are disabled rather than only hidden, which also keeps relabelItemButtons from
    // counting them as shown.
    if (features_.classic.debugHidesItemButtons)
        for (QPushButton* b : {sadd, chg, CPY, RESV1, SHALL, srem})
            if (b) b->setEnabled(!on);
    applyButtonVisibility();
}

void EarlierMainWindow::popup(QMenu* menu) {
    // Menus open at the mouse pointer, wherever they were asked for.
    menu->popup(QCursor::pos());
}

void EarlierMainWindow::OPTT_Click() {
    // With the buttons shown the commands are at hand, so only the options are offered.
    popup(M1 && SHBT->isChecked() ? M1 : M4);
}

void EarlierMainWindow::contextMenuEvent(QContextMenuEvent* event) {
    // A right click on the window's own area offers the full options menu.
    M4->popup(event->globalPos());
}

void EarlierMainWindow::About_Click() {
    showDialog(new EarlierAboutBox(this));
}

// ---- Leaving --------------------------------------------------------------------------------

void EarlierMainWindow::leaveWindow(bool toTray) {
    // Going to the tray closes any dialog and hides the window. Otherwise leaving_ is set before
    // the quit hook, so that closeEvent accepts any close the hook causes. With neither hook,
    // nothing happens.
    if (toTray && hooks_.toTray) {
        if (dialog_) dialog_->close();
        hide();
        hooks_.toTray();
    } else if (hooks_.quit) {
        // Ending the program may close the window again: that close is part of this one.
        leaving_ = true;
        hooks_.quit();
    }
}

void EarlierMainWindow::QIT_Click() {
    // A notebook that was never loaded is never written: its file stays as it was.
    if (notebook_.loaded && hooks_.save && !hooks_.save()) return;
    // With TaskBar checked, Quit hides the window to the tray instead of ending the program.
    leaveWindow(TBX && TBX->isChecked());
}

void EarlierMainWindow::Abort_Click() {
    // Abort never saves. With Yes it leaves like Quit, going to the tray when TaskBar is checked.
    const int answer = prompter_.message("Warning", "Discard all changes?", StyleYesNo | StyleStop);
    if (answer != AnswerYes) return;
    leaveWindow(TBX && TBX->isChecked());
}

void EarlierMainWindow::closeEvent(QCloseEvent* event) {
    if (leaving_) {
        event->accept();
        return;
    }
    // The close is refused by default; only a leave started by leaveWindow gets through.
    event->ignore();
    // The desktop's close box still reaches a window a dialog has disabled; pressing Quit
    // from there would close the dialog and whatever was typed into it.
    if (!isEnabled()) {
        // The keys go to the dialog above instead, leaving it and its typed text as they are.
        giveKeysTo(dialogKeptAbove(this));
        return;
    }
    // Only builds whose close box presses Quit react further; in the others the close box does
    // nothing.
    if (features_.classic.closeBox == ClassicFeatures::CloseBox::PressesQuit) QIT_Click();
}

// ---- Loading and layout ---------------------------------------------------------------------

void EarlierMainWindow::loadDocumentView() {
    setWindowTitle(QString::fromLatin1(kDesignCaption) + QStringLiteral(" - ") +
                   qtPath(notebook_.path));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const int dpi = logicalDpiX();
        // The available area is measured in whole twips and passed, with the twips per pixel, to
        // placeEarlierMainWindow. The rectangle it returns is relative to that area's corner.
        const EarlierPlacement p = placeEarlierMainWindow(
            features_.classic.windowPlacement, pixelsToWholeTwips(area.width(), dpi),
            pixelsToWholeTwips(area.height(), dpi), twipsPerPixel(dpi));
        if (p.maximise) {
            setWindowState(windowState() | Qt::WindowMaximized);
        } else {
            resize(twipsToPixels(this, p.rect.width), twipsToPixels(this, p.rect.height));
            move(area.left() + twipsToPixels(this, p.rect.left),
                 area.top() + twipsToPixels(this, p.rect.top));
        }
    }
    // A notebook saved with Sorted on has its tree sorted before the tree widget is filled.
    if (features_.classic.earlierOptionFlags && notebook_.header.options.sorted)
        sortEarlierTree(notebook_.tree);
    applyOptions();
    fillingNotes_ = true;
    JTT->setPlainText(toQtLines(notebook_.notes));
    fillingNotes_ = false;
    fillTree();
    // A short tree has every node selected once in turn, a long one only its last node.
    const int count = notebook_.tree.count();
    // Either branch leaves the last node selected, except for a long tree in builds with the
    // scheduler button.
    if (count > 17) {
        // Where loading ends by showing the reminders, a long tree is left without selection.
        if (!CALC) selectNode(count);
    } else
        for (int i = 1; i <= count; ++i)
            selectNode(i);
    if (selectedNode() != 0 && features_.classic.treeClickSetsPath)
        CDIR->setText(toQt(notebook_.tree.fullPath(selectedNode())));
    // Builds with the scheduler button open on "#Sheduler"; the others open on the selected
    // folder.
    if (CALC)
        CALC_Click();
    else
        REFR_Click();
    ress();
}

void EarlierMainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ress();
}

EarlierLayoutInput EarlierMainWindow::layoutInput() const {
    const int dpi = logicalDpiX();
    EarlierLayoutInput in;
    // The layout works on the outer size in twips, which is the client size plus kEarlierFrame;
    // keepMinimumSize subtracts the frame again.
    in.width = pixelsToWholeTwips(width(), dpi) + kEarlierFrame;
    in.height = pixelsToWholeTwips(height(), dpi) + kEarlierFrame;
    in.showButtons = SHBT->isChecked();
    in.searchPanel = SX != nullptr;
    in.searchVisible = SX && SX->isVisibleTo(this);
    return in;
}

void EarlierMainWindow::keepMinimumSize() {
    // Smaller, buttons would be cut or lie over each other: the window refuses to shrink
    // further. Twips round up here, so that a button given them is never a pixel short.
    const int dpi = logicalDpiX();
    // Gives the widest visible button of a column, in twips rounded up. A column whose buttons are
    // all hidden or absent gives 0.
    const auto widest = [dpi](std::initializer_list<QPushButton*> buttons) {
        int px = 0;
        for (QPushButton* b : buttons)
            if (b && !b->isHidden()) px = std::max(px, b->sizeHint().width());
        return pixelsToTwipsRoundedUp(px, dpi);
    };
    const OuterSize min =
        earlierMinimumSize(layoutInput(), widest({madd, RENM, mrem, SRX, CALC, OPTT, QIT}),
                           widest({sadd, chg, CPY, RESV1, SHALL, srem, JTX, RESHW, REFR, DELL}));
    setMinimumSize(twipsToPixelsRoundedUp(min.width - kEarlierFrame, dpi),
                   twipsToPixelsRoundedUp(min.height - kEarlierFrame, dpi));
}

void EarlierMainWindow::ress() {
    const EarlierLayout l = earlierLayout(layoutInput());
    // The list's size is remembered so that, after placing, the code can tell whether it changed.
    const QSize listBefore = SHW->size();
    const auto place = [this](QWidget* w, const TwipsRect& r) {
        if (!w) return;
        // Edges, not sizes, are rounded, so that controls that meet in twips meet in pixels
        // rather than overlapping by one.
        const int left = twipsToPixels(this, r.left), top = twipsToPixels(this, r.top);
        w->setGeometry(left, top, twipsToPixels(this, r.left + r.width) - left,
                       twipsToPixels(this, r.top + r.height) - top);
    };
    place(TRE, l.TRE);
    place(madd, l.madd);
    place(RENM, l.RENM);
    place(SRX, l.SRX);
    place(mrem, l.mrem);
    place(CALC, l.CALC);
    place(OPTT, l.OPTT);
    place(QIT, l.QIT);
    place(CDIR, l.CDIR);
    place(SHW, l.SHW);
    place(ALST, l.ALST);
    place(sadd, l.sadd);
    place(chg, l.chg);
    place(CPY, l.CPY);
    place(RESV1, l.RESV1);
    // SHALL and RESV1 share one slot; buildControls makes exactly one of them.
    place(SHALL, l.RESV1);
    place(srem, l.srem);
    place(TITLE, l.TITLE);
    place(JTX, l.JTX);
    place(PREV, l.PREV);
    // The notes pad takes the preview's place, one control over the other.
    place(JTT, l.PREV);
    place(RESHW, l.RESHW);
    place(REFR, l.REFR);
    place(DELL, l.DELL);
    if (SX) {
        place(SX, l.SX);
        const int inner = SX->width();
        const int h = SX->height();
        const int gap = twipsToPixels(this, kEarlierMargin);
        const int go = twipsToPixels(this, kEarlierButtonHeight);
        // The search panel splits into halves. The label sits on top. Below it, the go button, as
        // wide as a button is high, sits at the right, and the field fills the rest less half a
        // margin. A panel 200 pixels wide with a 25-pixel button and an 8-pixel margin gives a
        // 171-pixel field.
        SXA->setGeometry(0, 0, inner, h / 2);
        SXF->setGeometry(std::max(0, inner - go), h / 2, go, h / 2);
        SXT->setGeometry(0, h / 2, std::max(0, inner - go - gap / 2), h / 2);
    }
    // The list never scrolls by itself when its size changes: the row the preview shows
    // would be left out of sight in a smaller one.
    if (SHW->size() != listBefore)
        if (QTreeWidgetItem* row = previewedRow()) SHW->scrollToItem(row);
    // Ending with keepMinimumSize lets the minimum follow whichever buttons and captions are now
    // showing.
    keepMinimumSize();
}

template <typename D> D* EarlierMainWindow::showDialog(D* dialog) {
    // Only one dialog is kept, so a new one closes the one before. open() shows it window-modal
    // and returns at once, so results arrive through the dialog's callbacks.
    if (dialog_) dialog_->close();
    dialog_ = dialog;
    dialog->open();
    return dialog;
}

// The template is defined in this file, so each dialog type used elsewhere is instantiated here.
template EarlierAboutBox* EarlierMainWindow::showDialog(EarlierAboutBox*);
template EarlierFolderNameDialog* EarlierMainWindow::showDialog(EarlierFolderNameDialog*);
template EarlierItemDialog* EarlierMainWindow::showDialog(EarlierItemDialog*);
template EarlierCopyDialog* EarlierMainWindow::showDialog(EarlierCopyDialog*);
template EarlierReminderDialog* EarlierMainWindow::showDialog(EarlierReminderDialog*);

} // namespace jx
