#include "classic/mainwindow/mainwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QShortcut>
#include <QStatusBar>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>

#include "base/registry.h"
#include "base/shell.h"
#include "base/text.h"
#include "classic/core/calchelp.h"
#include "classic/core/globaltexts.h"
#include "classic/core/lang.h"
#include "classic/core/message.h"
#include "classic/dialogs/info.h"
#include "classic/folderimages/folderimagelist.h"
#include "classic/game/ui/gamelauncher.h"
#include "classic/mainwindow/foldercommands.h"
#include "classic/mainwindow/foldertreemodel.h"
#include "classic/mainwindow/itemlistdelegate.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainitemviews.h"
#include "classic/mainwindow/notespad.h"
#include "classic/mainwindow/splitterbar.h"
#include "platform/codec.h"
#include "platform/dialogabove.h"
#include "platform/qtservices.h"
#include "platform/textbox.h"
#include "platform/windowing.h"
#include "second/calc/calc.h"
#include "variants/maker.h"

namespace jx {

MAIN::MAIN(MainWindowServices services, MainWindowCallbacks hooksIn)
    : QMainWindow(nullptr), hooks(std::move(hooksIn)), services_(std::move(services)) {
    setObjectName("MAIN");
    setWindowTitle("Jotterix");
    if (services_.homepage.empty()) {
        services_.homepage =
            RegRead(services_.keys, HKEY_CURRENT_USER, "Software\\zantel\\Jotterix", "Homepage");
        if (services_.homepage.empty()) services_.homepage = maker::kHomepage;
    }
    images_ = std::make_unique<FolderImageList>();
    buildControls();
    buildMenus();
    buildShortcuts();
    wireSplitters();
    folderCommands_ = new FolderCommands(*this);
    keepKeysWithDialogAbove(this, [this] { return dialogAbove(); });
    if (!services_.chooser) ownChooser_ = std::make_unique<QtFileChooser>();
    itemViews_ = std::make_unique<MainItemViews>(
        *this, services_.chooser ? *services_.chooser : *ownChooser_, services_.prompter,
        services_.printer);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { sessionEnding(); });
}

MAIN::~MAIN() {
    // The game calls back into this window when it closes: it goes while the window is whole.
    if (services_.game) services_.game->close();
    leaveNotebook();
    // What filters or answers the widgets' events reads this window's members: it goes while
    // they still exist, and the widgets go before the members (not after, with the base).
    itemViews_.reset();
    delete folderCommands_;
    folderCommands_ = nullptr;
    TRE->viewport()->removeEventFilter(this);
    TRE->removeEventFilter(this);
    delete centralWidget();
    if (settings_) delete settings_.data();
    if (info_) delete info_.data();
    if (about_) delete about_.data();
}

// ---------------------------------------------------------------------------------------
// Controls

void MAIN::buildControls() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    panes_ = new QWidget(central);
    panes_->setObjectName("panes");
    column->addWidget(panes_, 1);
    CALCBACK = new QWidget(central);
    CALCBACK->setObjectName("CALCBACK");
    column->addWidget(CALCBACK);
    setCentralWidget(central);

    treeModel_ = new FolderTreeModel(services_.document.tree, this);
    treeModel_->setIconProvider([this](int image) -> QVariant {
        if (image < 1 || image > images_->count()) return {};
        return images_->icon(image);
    });
    TRE = new QTreeView(panes_);
    TRE->setObjectName("TRE");
    TRE->setHeaderHidden(true);
    TRE->setModel(treeModel_);
    TRE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TRE->viewport()->installEventFilter(this);
    TRE->installEventFilter(this);
    connect(TRE, &QTreeView::expanded, this, [this](const QModelIndex& i) {
        if (int n = treeModel_->nodeAt(i)) services_.document.tree.setExpanded(n, true);
    });
    connect(TRE, &QTreeView::collapsed, this, [this](const QModelIndex& i) {
        if (int n = treeModel_->nodeAt(i)) services_.document.tree.setExpanded(n, false);
    });

    SX = new QWidget(panes_);
    SX->setObjectName("SX");
    SXA = new QLabel("Search for ... (+/-)", SX);
    SXA->setObjectName("SXA");
    SXT = new QLineEdit(SX);
    SXT->setObjectName("SXT");
    SXF = new QPushButton("go", SX);
    SXF->setObjectName("SXF");
    connect(SXF, &QPushButton::clicked, this, [this] { SXF_Click(); });
    connect(SXT, &QLineEdit::textChanged, this, [this] {
        if (behaviourChecked(AutomaticSearch)) SXF_Click();
    });
    // Enter in the search box presses "go", as a default button would.
    connect(SXT, &QLineEdit::returnPressed, this, [this] { SXF_Click(); });

    auto button = [this](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(text, panes_);
        b->setObjectName(name);
    };
    button(MADD, "MADD", "New");
    button(MED, "MED", "Rename");
    button(CPM, "CPM", "Copy...");
    button(MREM, "MREM", "Delete");
    button(OPTT, "OPTT", "Advanced");
    button(QIT, "QIT", "Options");
    button(SADD, "SADD", "Add");
    button(chg, "chg", "Edit");
    button(CPY, "CPY", "Copy...");
    button(NTMORE, "NTMORE", "Advanced");
    button(SREM, "SREM", "Remove");
    button(UPX, "UPX", "");
    UPX->hide();
    connect(UPX, &QPushButton::clicked, this, [this] { UPX_Click(); });
    connect(QIT, &QPushButton::clicked, this, [this] { QIT_Click(); });
    connect(OPTT, &QPushButton::clicked, this, [this] { OPTT_Click(); });
    connect(NTMORE, &QPushButton::clicked, this, [this] { NTMORE_Click(); });

    CDIR = new QLabel(panes_);
    CDIR->setObjectName("CDIR");
    listModel_ = new ItemListModel(this);
    SHW = new QTreeView(panes_);
    SHW->setObjectName("SHW");
    SHW->setRootIsDecorated(false);
    SHW->setUniformRowHeights(true);
    SHW->setItemsExpandable(false);
    SHW->setAllColumnsShowFocus(true);
    SHW->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SHW->setSelectionBehavior(QAbstractItemView::SelectRows);
    SHW->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SHW->setModel(listModel_);
    listDelegate_ = new ItemListDelegate(SHW);
    SHW->setItemDelegate(listDelegate_);
    SHW->header()->setSectionsClickable(true);
    SHW->header()->setStretchLastSection(false);
    connect(SHW->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { Sortt(section + 1); });
    // The preview follows the selection however it changes (keys, go to folder, a click), so
    // that it never shows another item than the one an Edit would take.
    connect(SHW->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ReShw(); });
    // A click on the selection itself brings its preview back after a folder text or a print
    // layout took the box; one that changed the selection has shown it already.
    connect(SHW, &QTreeView::clicked, this, [this] {
        if (!previewShowsSelection_) ReShw();
    });
    // The notebook takes the pad's text whenever something reads its notes, so whatever saves
    // it (close box, menu, tray, session end) stores what the user sees.
    notesPad_ = new NotesPad(services_.document.notes, panes_, this);
    JTT = notesPad_->box();
    PRETITLE = new QLabel(panes_);
    PRETITLE->setObjectName("PRETITLE");
    PREV = new PreviewBox(panes_);
    PREV->setObjectName("PREV");
    PREV->setFont(QFont("Arial", 8));
    // The preview shows stored items and takes no input: what is typed there would be
    // exported and printed as if it were an item. Only a folder dragged from the tree
    // unlocks it, for the drop. Tab passes it by; the mouse still selects for printing.
    PREV->setReadOnly(true);
    PREV->setFocusPolicy(Qt::ClickFocus);
    PREV->setTabChangesFocus(true);
    connect(PREV, &QTextEdit::textChanged, this, [this] { previewShowsSelection_ = false; });

    RSIZE1 = new SplitterBar(Qt::SizeHorCursor, panes_);
    RSIZE1->setObjectName("RSIZE1");
    RSIZE2 = new SplitterBar(Qt::SizeVerCursor, panes_);
    RSIZE2->setObjectName("RSIZE2");
    RSIZE3 = new SplitterBar(Qt::SizeAllCursor, panes_);
    RSIZE3->setObjectName("RSIZE3");
    RSIZE3->raise();

    CALCTEXT = new QLineEdit(CALCBACK);
    CALCTEXT->setObjectName("CALCTEXT");
    CALCSUME = new QLineEdit(CALCBACK);
    CALCSUME->setObjectName("CALCSUME");
    CALCSUME->setReadOnly(true);
    A1 = new QLabel(QLatin1StringView(ClassicCalcHelpLine), CALCBACK);
    A1->setObjectName("A1");
    A1->setToolTip(A1->text()); // a narrow window cuts the line
    CALCBACK->setFixedHeight(toPixels(calcBarTwips_));

    for (int i = 0; i < 7; ++i) {
        STAT[static_cast<std::size_t>(i)] = new QLabel(this);
        STAT[static_cast<std::size_t>(i)]->setObjectName(QString("STAT%1").arg(i + 1));
        if (i == 0 || i == 5)
            statusBar()->addWidget(STAT[static_cast<std::size_t>(i)], i == 5 ? 1 : 0);
        else
            statusBar()->addPermanentWidget(STAT[static_cast<std::size_t>(i)]);
    }
    STAT[0]->setEnabled(false);
    // The last panel would end at the window's edge: it keeps the two blanks that panel 6's
    // totals carry at their end.
    STAT[6]->setContentsMargins(0, 0, STAT[6]->fontMetrics().horizontalAdvance("  "), 0);
    statusBar()->setObjectName("STAT");
    statusBar()->setSizeGripEnabled(false);
}

// ---------------------------------------------------------------------------------------
// Twips

int MAIN::toPixels(int twips) const {
    return twipsToPixels(this, twips);
}

int MAIN::toTwips(int pixels) const {
    return pixelsToTwips(this, pixels);
}

void MAIN::applyPlacement(QWidget* w, const Placement& p) {
    if (!p.placed()) return;
    // Each edge is rounded from its own twips: controls that meet in twips meet in pixels,
    // and a control never reaches a pixel into its neighbour (where a border would be lost).
    const QRect g = w->geometry();
    const int left = p.left ? toPixels(*p.left) : g.x();
    const int top = p.top ? toPixels(*p.top) : g.y();
    const int width = !p.width ? g.width()
                      : p.left ? toPixels(*p.left + *p.width) - left
                               : toPixels(*p.width);
    const int height = !p.height ? g.height()
                       : p.top   ? toPixels(*p.top + *p.height) - top
                                 : toPixels(*p.height);
    w->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

// ---------------------------------------------------------------------------------------
// Layout

LayoutInput MAIN::layoutInput() const {
    LayoutInput in;
    const QRect frame = frameGeometry();
    in.outerWidth = toTwips(frame.width());
    in.outerHeight = toTwips(frame.height());
    in.minimised = isMinimized();
    in.mini = mini();
    in.splitter1 = services_.document.SplitterPosition[0];
    in.splitter2 = services_.document.SplitterPosition[1];
    in.showMenus = layoutChecked(ShowMenus);
    in.showAllButtons = layoutChecked(ShowAllButtons);
    in.showPreview = layoutChecked(ShowPreview);
    in.showCalculatorBar = layoutChecked(ShowCalculatorBar);
    in.showStatusBar = layoutChecked(ShowStatusBar);
    in.searchBoxVisible = !SX->isHidden();
    in.metrics.statusHeight = toTwips(statusBar()->sizeHint().height());
    in.metrics.calcBarHeight = calcBarTwips_;
    return in;
}

void MAIN::ress() {
    laidOutFrame_ = frameGeometry().size();
    const LayoutResult r = jx::ress(layoutInput());
    if (!r.laidOut) return;
    if (r.splitterAreaHeight) SplitterAreaHeight = *r.splitterAreaHeight;
    const std::pair<QWidget*, const Placement*> places[] = {
        {TRE, &r.TRE},
        {SX, &r.SX},
        {SXA, &r.SXA},
        {SXT, &r.SXT},
        {SXF, &r.SXF},
        {MADD, &r.MADD},
        {MED, &r.MED},
        {CPM, &r.CPM},
        {MREM, &r.MREM},
        {OPTT, &r.OPTT},
        {QIT, &r.QIT},
        {CALCTEXT, &r.CALCTEXT},
        {A1, &r.A1},
        {CALCSUME, &r.CALCSUME},
        {CDIR, &r.CDIR},
        {SHW, &r.SHW},
        {JTT, &r.JTT},
        {SADD, &r.SADD},
        {chg, &r.chg},
        {CPY, &r.CPY},
        {NTMORE, &r.NTMORE},
        {SREM, &r.SREM},
        {PRETITLE, &r.PRETITLE},
        {PREV, &r.PREV},
    };
    for (const auto& [w, p] : places)
        applyPlacement(w, *p);
    const Placement* barPlaces[] = {&r.RSIZE1, &r.RSIZE2, &r.RSIZE3};
    SplitterBar* barWidgets[] = {RSIZE1, RSIZE2, RSIZE3};
    for (std::size_t i = 0; i < 3; ++i) {
        const Placement& p = *barPlaces[i];
        if (!p.placed()) continue;
        bars_[i] = {*p.left, *p.top, *p.width, *p.height};
        applyPlacement(barWidgets[i], p);
    }
    keepMinimumSize();
}

void MAIN::keepMinimumSize() {
    // Smaller, buttons would be cut or overlap and the last row would fall under the bars
    // at the bottom: the window refuses to shrink further.
    int widest = 0;
    for (QPushButton* b : {MADD, MED, CPM, MREM, OPTT, QIT, SADD, chg, CPY, NTMORE, SREM})
        if (!b->isHidden()) widest = std::max(widest, b->sizeHint().width());
    const OuterSize min = minimumOuterSize(layoutInput(), toTwips(widest));
    const QSize frame = frameGeometry().size() - size();
    setMinimumSize(toPixels(min.width) - frame.width(), toPixels(min.height) - frame.height());
}

void MAIN::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ress();
}

void MAIN::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Restoring from the minimised state lays the window out again.
    if (event->type() == QEvent::WindowStateChange)
        ress();
    else if (event->type() == QEvent::ActivationChange)
        relayoutIfFrameChanged();
}

bool MAIN::giveKeysToDialogAbove() {
    return giveKeysTo(dialogAbove());
}

QWidget* MAIN::dialogAbove() const {
    if (about_ && about_->isVisible()) return about_;
    return dialogKeptAbove(this);
}

void MAIN::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    relayoutIfFrameChanged();
}

void MAIN::relayoutIfFrameChanged() {
    if (frameGeometry().size() != laidOutFrame_) ress();
}

void MAIN::relayout() {
    ress();
    processEvents();
}

// ---------------------------------------------------------------------------------------
// Splitters

void MAIN::wireSplitters() {
    connect(RSIZE1, &SplitterBar::pressed, this, [this] { RSIZE1->setDragging(true); });
    connect(RSIZE2, &SplitterBar::pressed, this, [this] { RSIZE2->setDragging(true); });
    connect(RSIZE3, &SplitterBar::pressed, this, [this] {
        RSIZE1->setDragging(true);
        RSIZE2->setDragging(true);
        RSIZE3->setDragging(true);
    });
    connect(RSIZE1, &SplitterBar::moved, this,
            [this](QPoint p, bool left) { splitterMovedH(RSIZE1, p, left); });
    connect(RSIZE2, &SplitterBar::moved, this,
            [this](QPoint p, bool left) { splitterMovedV(RSIZE2, p, left); });
    connect(RSIZE3, &SplitterBar::moved, this, [this](QPoint p, bool left) {
        splitterMovedH(RSIZE3, p, left);
        splitterMovedV(RSIZE3, p, left);
    });
    connect(RSIZE1, &SplitterBar::released, this, [this] { splitterReleased(RSIZE1); });
    connect(RSIZE2, &SplitterBar::released, this, [this] { splitterReleased(RSIZE2); });
    connect(RSIZE3, &SplitterBar::released, this, [this] { splitterReleased(RSIZE3); });
}

void MAIN::splitterMovedH(SplitterBar* bar, QPoint pos, bool leftOnly) {
    if (!leftOnly || !bar->dragging()) return;
    BarTwips& b = bars_[bar == RSIZE1 ? 0 : 2];
    const int wf = toTwips(frameGeometry().width());
    const auto x = splitterMove(b.left, toTwips(pos.x()), b.width, wf);
    if (!x) return;
    b.left = *x;
    bar->move(toPixels(b.left), bar->y());
    if (bar == RSIZE3) {
        bars_[0].left = *x;
        RSIZE1->move(toPixels(*x), RSIZE1->y());
    }
}

void MAIN::splitterMovedV(SplitterBar* bar, QPoint pos, bool leftOnly) {
    if (!leftOnly || !bar->dragging()) return;
    BarTwips& b = bars_[bar == RSIZE2 ? 1 : 2];
    const auto y = splitterMove(b.top, toTwips(pos.y()), b.height, SplitterAreaHeight);
    if (!y) return;
    b.top = *y;
    bar->move(bar->x(), toPixels(b.top));
    if (bar == RSIZE3) {
        bars_[1].top = *y;
        RSIZE2->move(RSIZE2->x(), toPixels(*y));
    }
}

void MAIN::splitterReleased(SplitterBar* bar) {
    auto& pos = services_.document.SplitterPosition;
    const int wf = toTwips(frameGeometry().width());
    if (bar == RSIZE1 || bar == RSIZE3) {
        const int left = bar == RSIZE1 ? bars_[0].left : bars_[2].left;
        if (const auto b = splitterByte(left, wf)) pos[0] = *b;
    }
    if (bar == RSIZE2 || bar == RSIZE3) {
        const int top = bar == RSIZE2 ? bars_[1].top : bars_[2].top;
        // Before the first normal layout there is no reference: the byte stays.
        if (const auto b = splitterByte(top, SplitterAreaHeight)) pos[1] = *b;
    }
    RSIZE1->setDragging(false);
    RSIZE2->setDragging(false);
    RSIZE3->setDragging(false);
    ress();
}

// ---------------------------------------------------------------------------------------
// Folder tree

bool MAIN::eventFilter(QObject* watched, QEvent* event) {
    // The folder is shown on mouse-up and key-up, never when code selects a node. A key that
    // ran one of the window's shortcuts (the tree never sees its press) is no key of the
    // tree's: showing the folder again would undo what it did (select all, go to folder).
    if (watched == TRE && event->type() == QEvent::ShortcutOverride)
        treeKeyDown_ = false;
    else if (watched == TRE && event->type() == QEvent::KeyPress)
        treeKeyDown_ = true;
    const bool keyUp = watched == TRE && event->type() == QEvent::KeyRelease &&
                       !static_cast<QKeyEvent*>(event)->isAutoRepeat() && treeKeyDown_;
    if (keyUp || (watched == TRE->viewport() && event->type() == QEvent::MouseButtonRelease))
        QTimer::singleShot(0, this, [this] { treeActivated(); });
    return QMainWindow::eventFilter(watched, event);
}

void MAIN::treeActivated() {
    const int node = treeModel_->nodeAt(TRE->currentIndex());
    if (node == 0 || !isEnabled()) return;
    services_.document.tree.select(node);
    DoReFresh();
}

void MAIN::showDocumentNotes() {
    notesPad_->showNotes();
}

void MAIN::syncTree() {
    showDocumentNotes();
    FolderTree& tree = services_.document.tree;
    if (treeModel_->stale()) {
        treeModel_->rebuild();
        for (int i = 1; i <= tree.count(); ++i)
            if (tree.node(i).expanded) TRE->expand(treeModel_->indexOfNode(i));
    }
    const QModelIndex current = treeModel_->indexOfNode(tree.selected());
    if (TRE->currentIndex() != current) TRE->setCurrentIndex(current);
    if (pictureSelected_ != tree.selected()) {
        treeModel_->pictureChanged(pictureSelected_);
        treeModel_->pictureChanged(tree.selected());
        pictureSelected_ = tree.selected();
    }
}

void MAIN::selectNode(int node) {
    services_.document.tree.select(node);
    syncTree();
}

bool MAIN::archiveFolderSelected() const {
    return isArchiveKey(services_.run.CurrentFolderKey);
}

// ---------------------------------------------------------------------------------------
// Status bar

void MAIN::setPanel(int panel, const QString& text) {
    STAT[static_cast<std::size_t>(panel - 1)]->setText(text);
}

QString MAIN::statusPanel(int panel) const {
    return STAT[static_cast<std::size_t>(panel - 1)]->text();
}

} // namespace jx
