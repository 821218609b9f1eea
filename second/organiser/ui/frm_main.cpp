#include "second/organiser/ui/frm_main.h"

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QtMath>

#include "platform/codec.h"
#include "platform/qtservices.h"
#include "platform/windowing.h"
#include "second/calc/calc.h"
#include "second/calendar/superdate.h"
#include "second/organiser/ui/frm_info.h"
#include "second/organiser/ui/icons.h"
#include "second/organiser/ui/widgets.h"

namespace jx {

namespace {

// Qt's fonts run wider than the design's, so the help lines may wrap: the help box gets the
// height its wrapped lines take and the list below it starts under it, its bottom unchanged.
void fitAbove(QTextEdit* help, QWidget* below) {
    const std::unique_ptr<QTextDocument> doc(help->document()->clone());
    doc->setDefaultFont(help->document()->defaultFont());
    doc->setTextWidth(help->width()); // no frame and no scroll bar: the text gets it all
    QRect box = help->geometry();
    box.setHeight(std::max(box.height(), qCeil(doc->size().height())));
    help->setGeometry(box);
    QRect list = below->geometry();
    list.setTop(std::max(list.top(), box.bottom() + 1));
    below->setGeometry(list);
}

} // namespace

frmMain::frmMain(Features features, OrganiserSeams seams)
    : features_(features), seams_(std::move(seams)) {
    if (!seams_.clock) {
        ownClock_ = std::make_unique<SystemClock>();
        seams_.clock = ownClock_.get();
    }
    if (!seams_.prompter) {
        ownPrompter_ = std::make_unique<QtPrompter>();
        seams_.prompter = ownPrompter_.get();
    }
    if (!seams_.files) {
        ownFiles_ = std::make_unique<QtFileChooser>();
        seams_.files = ownFiles_.get();
    }
    if (!seams_.memory) {
        ownMemory_ = std::make_unique<ProcMemoryStatus>();
        seams_.memory = ownMemory_.get();
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dpi_ = qRound(screen->logicalDotsPerInch());
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Jotterix"));
    if (!build().mainWindowSizable) {
        // A fixed dialog-style frame: no minimise or maximise box.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    }
    nodes_.push_back(nullptr);
    model_.setListener(this);
    buildControls();
    buildMenus();
}

frmMain::~frmMain() {
    model_.setListener(nullptr);
    if (info_) info_->close();
}

frmInfo* frmMain::infoWindow() const {
    return info_.data();
}

int frmMain::px(int twips) const {
    return twipsToPixels(twips, dpi_);
}

QRect frmMain::twipsRect(int left, int top, int width, int height) const {
    return QRect(px(left), px(top), px(width), px(height));
}

std::string frmMain::calc(const std::string& term, int suppress, int basic, int count) const {
    CalcOptions options;
    options.engine = features_.calcEngine;
    options.random = seams_.random;
    options.clock = seams_.clock;
    options.errorTexts = build().calcErrorTexts;
    return CalcTerm(term, suppress, basic, CalcVar, count, options);
}

void frmMain::showSplashAtStart() {
    using S = SecondFeatures;
    const bool corners = build().splash == S::Splash::StaysOpenMaximised;
    info_ = new frmInfo(dpi_, build().splashLabels,
                        corners ? frmInfo::Design::CornerBoxes : frmInfo::Design::Picture);
    if (build().splash != S::Splash::SplashThenAbout) {
        // It stays for the whole run, so it must never stand in the main window's way:
        // it keeps below every other window and goes with the main window.
        info_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint |
                              Qt::WindowDoesNotAcceptFocus);
    }
    // Not clickable while the notebook is set up; the maximised one stays enabled.
    info_->setEnabled(corners);
    if (corners) {
        info_->showMaximized();
    } else {
        if (const QScreen* s = QGuiApplication::primaryScreen())
            info_->move(s->availableGeometry().center() - info_->rect().center());
        info_->show();
    }
    QCoreApplication::processEvents();
}

void frmMain::fillCalcHelp(const std::string& basic, const std::string& advanced,
                           const std::string& professional) {
    if (!cCalcWinInfo) {
        // A wrapped line takes the height it needs; the variables list starts below them.
        const std::string* lines[] = {&basic, &advanced, &professional};
        int top = cLabel[0]->y();
        for (int i = 0; i < 3; ++i) {
            cLabel[i]->setText(toQt(*lines[i]));
            QRect box = cLabel[i]->geometry();
            box.moveTop(top);
            box.setHeight(std::max(box.height(), cLabel[i]->heightForWidth(box.width())));
            cLabel[i]->setGeometry(box);
            top = box.bottom() + 1;
        }
        QRect list = cVars->geometry();
        list.setTop(std::max(list.top(), top + px(60)));
        cVars->setGeometry(list);
        return;
    }
    cCalcWinInfo->setPlainText(toQtLines(basic + "\r\n" + advanced + "\r\n" + professional));
    // Every help line centred, not only the first paragraph.
    QTextCursor allHelp(cCalcWinInfo->document());
    allHelp.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    allHelp.mergeBlockFormat(centred);
    fitAbove(cCalcWinInfo, cCalcWinVarList);
}

void frmMain::Form_Load() {
    const bool scheduler = build().scheduler == SecondFeatures::Scheduler::Full;
    // 1-2: today's date for the scheduler and the strip.
    const LocalTime now = seams_.clock->now();
    // 3: the splash, painted once.
    if (seams_.showSplash) showSplashAtStart();
    // 4: the roots are the model's own start. 5: the variables list.
    fillVariablesList();
    // 6-7: the engine's version text and its three help lines.
    const std::string version = calc("", 0, 1, 0);
    if (cResult) cResult->setResult(toQt(version));
    showCalcResults(version, version);
    fillCalcHelp(calc("basic", 0, 1, 0), calc("advanced", 0, 1, 0), calc("professional", 0, 0, 1));
    // 8: the trash entries belong to the Trash root only.
    mFolderTrashLine->setVisible(false);
    mFolderTrashEmpty->setVisible(false);
    // 9.
    BuildFolderTree("");
    // 10: "Today", which fills the month view; the strip shows today's date.
    if (scheduler) {
        sched_.start(now);
        syncDatePanel();
        dDateWinTimer->start();
    }
    // 11: the splash goes, unless the build keeps it for the whole run.
    if (info_ && build().splash == SecondFeatures::Splash::SplashThenAbout) {
        info_->close();
        info_ = nullptr;
    }
    adjustSize();
    if (build().mainWindowSizable)
        resize(sizeHint());
    else
        setFixedSize(sizeHint());
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    show();
}

void frmMain::BuildFolderTree(const std::string& selectKey) {
    syncing_ = true;
    lTre->clear();
    nodes_.assign(1, nullptr);
    const QStyle* st = style();
    for (int i = 1; i <= model_.FolderCount(); ++i) {
        auto* node = i <= 2 ? new QTreeWidgetItem(lTre)
                            : new QTreeWidgetItem(nodes_.at(model_.parentIndex(i)));
        node->setText(0, toQt(model_.FolderName(i)));
        node->setIcon(0, i == 1 ? notebookIcon(st) : i == 2 ? trashIcon(st) : folderIcon(st));
        node->setFlags(node->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
                       Qt::ItemIsDropEnabled);
        nodes_.push_back(node);
    }
    int selected = model_.findFolder(selectKey);
    if (selected == 0 || selectKey.empty()) selected = currentFolder_;
    syncing_ = false;
    selectNode(selected);
    SelectFolder(false);
}

int frmMain::nodeIndex(const QTreeWidgetItem* item) const {
    for (std::size_t i = 1; i < nodes_.size(); ++i)
        if (nodes_[i] == item) return static_cast<int>(i);
    return 0;
}

void frmMain::selectNode(int index) {
    if (index < 1 || index >= static_cast<int>(nodes_.size())) return;
    const bool was = syncing_;
    syncing_ = true;
    lTre->setCurrentItem(nodes_[index]);
    lTre->showNode(nodes_[index]);
    syncing_ = was;
}

void frmMain::folderAdded(int index, int parentIndex, int copiedFrom) {
    const bool was = syncing_;
    syncing_ = true;
    auto* node = new QTreeWidgetItem(nodes_.at(parentIndex));
    node->setText(0, toQt(model_.FolderName(index)));
    node->setIcon(0, folderIcon(style()));
    node->setFlags(node->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
                   Qt::ItemIsDropEnabled);
    nodes_.insert(nodes_.begin() + index, node);
    if (copiedFrom > 0 && copiedFrom < static_cast<int>(nodes_.size()))
        node->setExpanded(nodes_[copiedFrom]->isExpanded());
    syncing_ = was;
}

void frmMain::foldersRemoved(const std::vector<int>& indicesDescending) {
    const bool was = syncing_;
    syncing_ = true;
    for (int index : indicesDescending) {
        QTreeWidgetItem*& node = nodes_.at(index);
        // The tree always keeps a node selected: the nearest surviving ancestor takes over.
        if (lTre->currentItem() == node && node->parent()) lTre->setCurrentItem(node->parent());
        if (lTre->dropHighlight() == node) lTre->setDropHighlight(nullptr);
        delete node; // children went first, being later in the folder order
        node = nullptr;
    }
    nodes_.erase(std::remove(nodes_.begin() + 1, nodes_.end(), nullptr), nodes_.end());
    syncing_ = was;
}

void frmMain::SelectFolder(bool keepIfSame) {
    StoreEditedText();
    const int selected = nodeIndex(lTre->currentItem());
    if (selected == 0) return;
    currentFolder_ = selected;
    if (keepIfSame && currentFolder_ == lastFolder_) return;
    lastFolder_ = currentFolder_;
    const FolderKind kind = model_.folderKind(currentFolder_);
    if (lTreCaption) {
        lTreCaption->setText(toQt(model_.FolderName(currentFolder_)));
        for (int i = 0; i < 3; ++i)
            lTreIcon[i]->setVisible(i == std::min(currentFolder_, 3) - 1);
    }
    // The folder clipboard's Copy and Cut also follow what the clipboard holds.
    if (kind != folderKind_ || build().folderClipboard) {
        setMenusForKind(kind);
        folderKind_ = kind;
    }
    syncing_ = true;
    lItem->clear();
    listedCount_ = 0;
    const QIcon icon = itemIcon(style());
    for (int k : model_.itemsOf(model_.nodeKey(currentFolder_))) {
        auto* row = new QListWidgetItem(icon, toQt(model_.ItemName(k)));
        row->setData(Qt::UserRole, k); // the row's key is "x" and this index
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        lItem->addItem(row);
        ++listedCount_;
    }
    syncing_ = false;
    ShowSelectedItem(false);
}

void frmMain::popup(QMenu* menu, QAction* defaultEntry) {
    const QPoint at = QCursor::pos();
    if (seams_.popupMenu) {
        seams_.popupMenu(*menu, defaultEntry, at);
        return;
    }
    menu->setDefaultAction(defaultEntry);
    // The default entry is only for the pop-up: the menu bar shows none.
    connect(
        menu, &QMenu::aboutToHide, menu, [menu] { menu->setDefaultAction(nullptr); },
        Qt::SingleShotConnection);
    menu->popup(at);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == centralWidget()) {
        followClientSize(static_cast<QResizeEvent*>(event)->size());
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched && (watched == cCalcMenuBack || watched == cCalcMenuResult)) {
            ShowCalcPanel(-1);
            return true;
        }
        if (watched && (watched == dDateMenuBack || watched == dDateMenuDisplay)) {
            ShowDatePanel(-1);
            return true;
        }
        if (watched && watched == lTreCaption) {
            lTreButtonClick();
            return true;
        }
    }
    // The first click of the double click has selected the folder already.
    if (event->type() == QEvent::MouseButtonDblClick && lTreMain && watched == lTre->viewport()) {
        lTreDblClick();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == cCalcWinVarList->viewport() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        popup(mZNCalcMenu, mZNCalc[0]);
        return false;
    }
    // Ctrl+C, X and V are the Item menu's while its entries are enabled, also with the
    // caret in the text box: the box must not claim them.
    if (event->type() == QEvent::ShortcutOverride &&
        (watched == lText || watched == lItem || watched == lTre)) {
        auto* key = static_cast<QKeyEvent*>(event);
        for (QAction* a : mItemCopy)
            if (a->isEnabled() && !a->shortcut().isEmpty() &&
                key->keyCombination() == a->shortcut()[0])
                return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::mOptionsAboutClick() {
    if (info_) return;
    info_ = new frmInfo(dpi_);
    connect(info_, &frmInfo::clicked, this, [this] {
        setEnabled(true);
        if (info_) {
            info_->close();
            info_ = nullptr;
        }
    });
    info_->move(geometry().center() - info_->rect().center());
    openOverDisabledOpener(info_, this);
    info_->show();
}

void frmMain::endProgram() {
    if (seams_.endProgram) {
        seams_.endProgram();
        return;
    }
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void frmMain::mFileMenuClick(int index) {
    if (index == 2) endProgram();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Nothing is kept and nothing is asked: the program ends with its window.
    event->accept();
    if (info_) {
        info_->close();
        info_ = nullptr;
    }
    if (seams_.endProgram)
        seams_.endProgram();
    else
        QCoreApplication::quit();
}

} // namespace jx
