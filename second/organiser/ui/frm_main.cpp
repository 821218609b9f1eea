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
#include "second/calc/calc.h"
#include "second/calendar/superdate.h"
#include "second/organiser/ui/frm_info.h"
#include "second/organiser/ui/icons.h"
#include "second/organiser/ui/widgets.h"

namespace jx {

namespace {

// A strip or panel of the window: a sunken box whose own clicks the window may use.
QFrame* makeBox(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Sunken);
    f->setAutoFillBackground(true);
    return f;
}

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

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
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dpi_ = screen->logicalDotsPerInch();
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Jotterix"));
    // A fixed dialog-style frame: no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    nodes_.push_back(nullptr);
    model_.setListener(this);
    buildControls();
    buildMenus();
}

frmMain::~frmMain() {
    model_.setListener(nullptr);
    if (info_)
        info_->close();
}

int frmMain::px(int twips) const {
    return static_cast<int>(twips * dpi_ / 1440.0 + 0.5);
}

QRect frmMain::twipsRect(int left, int top, int width, int height) const {
    return QRect(px(left), px(top), px(width), px(height));
}

void frmMain::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(px(8055), px(5145));
    setCentralWidget(client);

    // The three strips of the top row: each a label or box and a "..." button.
    const auto strip = [&](const char* name, int left, QWidget*& content, QPushButton*& button,
                           const char* buttonName) {
        QFrame* back = makeBox(client, name);
        back->setGeometry(twipsRect(left, 120, 2415, 300));
        const int h = back->height() - 2;
        button = named(new QPushButton(QStringLiteral("..."), back), buttonName);
        button->setGeometry(back->width() - 1 - h, 1, h, h);
        button->setFocusPolicy(Qt::NoFocus);
        content->setParent(back);
        content->setGeometry(2, 1, back->width() - h - 4, h);
        return back;
    };
    sText = named(new QLineEdit, "sText");
    sText->setFrame(false);
    QWidget* w = sText;
    named(strip("sBack", 120, w, sButton, "sButton"), "sBack");
    cCalcMenuResult = named(new QLabel, "cCalcMenuResult");
    cCalcMenuResult->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w = cCalcMenuResult;
    cCalcMenuBack = strip("cCalcMenuBack", 2640, w, cCalcMenuButton, "cCalcMenuButton");
    dDateMenuDisplay = named(new QLabel, "dDateMenuDisplay");
    dDateMenuDisplay->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    w = dDateMenuDisplay;
    dDateMenuBack = strip("dDateMenuBack", 5160, w, dDateMenuButton, "dDateMenuButton");
    for (QWidget* target : {static_cast<QWidget*>(cCalcMenuBack),
                            static_cast<QWidget*>(cCalcMenuResult),
                            static_cast<QWidget*>(dDateMenuBack),
                            static_cast<QWidget*>(dDateMenuDisplay)})
        target->installEventFilter(this);
    connect(cCalcMenuButton, &QPushButton::clicked, this, [this] { ShowCalcPanel(-1); });
    connect(dDateMenuButton, &QPushButton::clicked, this, [this] { ShowDatePanel(-1); });

    // Folder tree.
    lTre = named(new FolderTree(client), "lTre");
    lTre->setGeometry(twipsRect(120, 480, 2895, 4575));
    lTre->setIconSize(QSize(16, 16));
    auto* treeEdits = new LabelEditDelegate(lTre);
    lTre->setItemDelegate(treeEdits);
    connect(treeEdits, &LabelEditDelegate::labelEdited, this,
            [this](const QModelIndex& index, const QString& text) {
                // The node may go away in the rename: act once the editor has closed.
                const QPersistentModelIndex keep(index);
                QTimer::singleShot(0, this, [this, keep, text] {
                    if (keep.isValid())
                        treeLabelEdited(lTre->itemFromIndex(keep), text);
                });
            });
    connect(lTre, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (syncing_)
            return;
        lTre->showNode(current);  // also when the keys walk into a deep level
        SelectFolder(true);
    });
    connect(lTre, &QTreeWidget::itemClicked, this, [this] {
        if (!syncing_)
            SelectFolder(true);
    });
    connect(lTre, &FolderTree::nodePressed, this, [this](QTreeWidgetItem* item) {
        if (item)
            lTreMouseDown(nodeIndex(item));
    });
    connect(lTre, &FolderTree::rightButtonReleased, this, [this] {
        popup(mFolder, mFolderRename);
    });
    connect(lTre, &FolderTree::keyReleased, this, [this](int key) {
        if (key == Qt::Key_Delete && mFolderDelete->isEnabled())
            mFolderDeleteClick();
    });
    connect(lTre, &FolderTree::dragStarted, this, [this] { lTreOLEStartDrag(); });
    connect(lTre, &FolderTree::dragCompleted, this, [this] { lTreOLECompleteDrag(); });
    connect(lTre, &FolderTree::dropped, this,
            [this](QTreeWidgetItem* target, Qt::KeyboardModifiers modifiers) {
                lTreOLEDragDrop(target ? nodeIndex(target) : 0, modifiers);
            });

    // Item list and item text.
    lItem = named(new ItemList(client), "lItem");
    lItem->setGeometry(twipsRect(3120, 480, 4815, 1575));
    lItem->setIconSize(QSize(16, 16));  // small icons: the style's list default is larger
    auto* itemEdits = new LabelEditDelegate(lItem);
    lItem->setItemDelegate(itemEdits);
    connect(itemEdits, &LabelEditDelegate::labelEdited, this,
            [this](const QModelIndex& index, const QString& text) {
                const QPersistentModelIndex keep(index);
                QTimer::singleShot(0, this, [this, keep, text] {
                    if (keep.isValid())
                        itemLabelEdited(lItem->item(keep.row()), text);
                });
            });
    connect(lItem, &QListWidget::itemSelectionChanged, this, [this] { listSelectionChanged(); });
    connect(lItem, &ItemList::rightButtonReleased, this, [this] { popup(mItem, mItemRename); });
    connect(lItem, &ItemList::keyReleased, this, [this](int key) {
        if (key == Qt::Key_Delete && mItemDelete->isEnabled())
            mItemDeleteClick();
    });
    lText = named(new QPlainTextEdit(client), "lText");
    lText->setGeometry(twipsRect(3120, 2160, 4815, 2895));
    lText->setEnabled(false);
    lText->installEventFilter(this);
    lItem->installEventFilter(this);
    lTre->installEventFilter(this);
    connect(lText, &QPlainTextEdit::textChanged, this, [this] { textDirty_ = true; });

    // Calculator panel.
    cCalcWinBack = makeBox(client, "cCalcWinBack");
    cCalcWinBack->setGeometry(twipsRect(1200, 480, 3975, 3885));
    auto* calcFrame = named(new QPushButton(cCalcWinBack), "cCalcWinBackButton");
    calcFrame->setGeometry(cCalcWinBack->rect());
    calcFrame->setFocusPolicy(Qt::NoFocus);
    cCalcWinInput = named(new QLineEdit(cCalcWinBack), "cCalcWinInput");
    cCalcWinInput->setGeometry(twipsRect(120, 0, 3735, 285).translated(0, px(60)));
    // Room beyond the engine's own limit, so that a longer paste is answered "Overflow"
    // instead of being cut into a shorter term that still evaluates.
    cCalcWinInput->setMaxLength(kCalcInputLimit);
    cCalcWinResult = named(new QLineEdit(cCalcWinBack), "cCalcWinResult");
    cCalcWinResult->setGeometry(twipsRect(120, 300, 3735, 285).translated(0, px(60)));
    cCalcWinResult->setReadOnly(true);
    cCalcWinResult->setAlignment(Qt::AlignRight);
    cCalcWinInfo = named(new QTextEdit(cCalcWinBack), "cCalcWinInfo");
    cCalcWinInfo->setGeometry(twipsRect(120, 600, 3735, 735).translated(0, px(60)));
    cCalcWinInfo->setFrameShape(QFrame::NoFrame);
    cCalcWinInfo->setEnabled(false);
    cCalcWinInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cCalcWinVarList = named(new QListWidget(cCalcWinBack), "cCalcWinVarList");
    cCalcWinVarList->setGeometry(twipsRect(120, 1320, 3735, 2370).translated(0, px(60)));
    QFont mono(QStringLiteral("Lucida Console"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(8.25);
    cCalcWinVarList->setFont(mono);
    cCalcWinVarList->viewport()->installEventFilter(this);
    connect(cCalcWinInput, &QLineEdit::textChanged, this, [this] { cCalcWinInputChange(); });
    connect(cCalcWinVarList, &QListWidget::itemDoubleClicked, this, [this] { mZNCalcClick(0); });
    cCalcWinBack->hide();

    // Scheduler panel.
    dDateWinBack = makeBox(client, "dDateWinBack");
    dDateWinBack->setGeometry(twipsRect(3720, 480, 3975, 3885));
    auto* dateFrame = named(new QPushButton(dDateWinBack), "dDateWinBackButton");
    dateFrame->setGeometry(dDateWinBack->rect());
    dateFrame->setFocusPolicy(Qt::NoFocus);
    dDateWinScroller = named(new QScrollBar(Qt::Horizontal, dDateWinBack), "dDateWinScroller");
    dDateWinScroller->setGeometry(twipsRect(120, 120, 3735, 255));
    dDateWinScroller->setRange(0, 2);
    dDateWinScroller->setPageStep(1);
    dDateWinScroller->setValue(1);
    dDateWinDisplay = named(new QLineEdit(dDateWinBack), "dDateWinDisplay");
    dDateWinDisplay->setGeometry(twipsRect(360, 120, 1575, 285).adjusted(0, 0, 0, -px(30)));
    dDateWinDisplay->setReadOnly(true);
    dDateWinDisplay->setFocusPolicy(Qt::NoFocus);
    dDateWinButton = named(new QPushButton(QStringLiteral("Today"), dDateWinBack),
                           "dDateWinButton");
    dDateWinButton->setGeometry(twipsRect(1920, 120, 855, 255));
    dDateWinAll = named(new QPushButton(QStringLiteral("All"), dDateWinBack), "dDateWinAll");
    dDateWinAll->setGeometry(twipsRect(2760, 120, 855, 255));
    dBackWinDateList = named(new QListWidget(dDateWinBack), "dBackWinDateList");
    dBackWinDateList->setGeometry(twipsRect(120, 480, 3735, 2175));
    dBackWinDateList->setSelectionMode(QAbstractItemView::SingleSelection);
    dBackWinDateList->setUniformItemSizes(true);
    dBackWinDateList->setIconSize(QSize(16, 16));
    dBackWinDateList->setItemDelegate(new OneLineRowDelegate(dBackWinDateList));
    dDateWinText = named(new QPlainTextEdit(dDateWinBack), "dDateWinText");
    dDateWinText->setGeometry(twipsRect(120, 2760, 3735, 975));
    connect(dDateWinScroller, &QScrollBar::valueChanged, this,
            [this](int v) { dDateWinScrollerChange(v); });
    connect(dDateWinButton, &QPushButton::clicked, this, [this] { dDateWinButtonClick(); });
    connect(dDateWinAll, &QPushButton::clicked, this, [this] { dDateWinAllClick(); });
    connect(dBackWinDateList, &QListWidget::currentRowChanged, this,
            [this](int row) { dateRowChanged(row); });
    connect(dBackWinDateList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { dateRowChanged(dBackWinDateList->row(item)); });
    connect(dDateWinText, &QPlainTextEdit::textChanged, this, [this] {
        if (!syncing_)
            sched_.setEditorText(fromQtLines(dDateWinText->toPlainText()));
    });
    dDateWinBack->hide();

    dDateWinTimer = new QTimer(this);
    dDateWinTimer->setObjectName(QStringLiteral("dDateWinTimer"));
    dDateWinTimer->setInterval(6000);
    connect(dDateWinTimer, &QTimer::timeout, this, [this] { dDateWinTimerTimer(); });

    QWidget::setTabOrder(lTre, lItem);
    QWidget::setTabOrder(lItem, lText);
}

void frmMain::buildMenus() {
    QMenuBar* bar = menuBar();
    const auto action = [this](QMenu* menu, const QString& caption, const char* name) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    const auto separator = [](QMenu* menu, const char* name) {
        QAction* a = menu->addSeparator();
        a->setObjectName(QLatin1String(name));
        return a;
    };

    mFolder = named(bar->addMenu(QStringLiteral("&Folder")), "mFolder");
    mFolderAdd = action(mFolder, QStringLiteral("&Add"), "mFolderAdd");
    mFolder1 = separator(mFolder, "mFolder1");
    mFolderRename = action(mFolder, QStringLiteral("&Rename"), "mFolderRename");
    mFolderRename->setShortcut(Qt::Key_F2);
    mFolderTrashLine = separator(mFolder, "mFolderTrashLine");
    mFolderTrashEmpty = action(mFolder, QStringLiteral("Empt&y Trash folder"),
                               "mFolderTrashEmpty");
    mFolder2 = separator(mFolder, "mFolder2");
    mFolderDelete = action(mFolder, QStringLiteral("&Delete (Del)"), "mFolderDelete");
    connect(mFolderAdd, &QAction::triggered, this, [this] { mFolderAddClick(); });
    connect(mFolderRename, &QAction::triggered, this, [this] { mFolderRenameClick(); });
    connect(mFolderTrashEmpty, &QAction::triggered, this, [this] { mFolderTrashEmptyClick(); });
    connect(mFolderDelete, &QAction::triggered, this, [this] { mFolderDeleteClick(); });

    mItem = named(bar->addMenu(QStringLiteral("&Item")), "mItem");
    mItemAdd = action(mItem, QStringLiteral("&Add"), "mItemAdd");
    separator(mItem, "mItem1");
    mItemRename = action(mItem, QStringLiteral("&Rename"), "mItemRename");
    separator(mItem, "mItem2");
    const char* copyNames[] = {"mItemCopy_0", "mItemCopy_1", "mItemCopy_2"};
    const QString copyCaptions[] = {QStringLiteral("&Copy"), QStringLiteral("Cu&t"),
                                    QStringLiteral("&Paste")};
    const QKeySequence copyKeys[] = {QKeySequence(Qt::CTRL | Qt::Key_C),
                                     QKeySequence(Qt::CTRL | Qt::Key_X),
                                     QKeySequence(Qt::CTRL | Qt::Key_V)};
    for (int i = 0; i < 3; ++i) {
        mItemCopy[i] = action(mItem, copyCaptions[i], copyNames[i]);
        mItemCopy[i]->setShortcut(copyKeys[i]);
        connect(mItemCopy[i], &QAction::triggered, this, [this, i] { mItemCopyClick(i); });
    }
    separator(mItem, "mItem3");
    mItemDelete = action(mItem, QStringLiteral("&Delete (Del)"), "mItemDelete");
    connect(mItemAdd, &QAction::triggered, this, [this] { mItemAddClick(); });
    connect(mItemRename, &QAction::triggered, this, [this] { mItemRenameClick(); });
    connect(mItemDelete, &QAction::triggered, this, [this] { mItemDeleteClick(); });

    mText = named(bar->addMenu(QStringLiteral("&Text")), "mText");
    mTextFind = action(mText, QStringLiteral("&Find..."), "mTextFind");
    mTextFind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    mTextFind->setEnabled(false);
    mTextFindNext = action(mText, QStringLiteral("Find &next"), "mTextFindNext");
    mTextFindNext->setShortcut(Qt::Key_F3);
    mTextFindNext->setEnabled(false);

    mZNCalcMenu = named(bar->addMenu(QStringLiteral("&Calculator")), "mZNCalcMenu");
    mZNCalcShow = action(mZNCalcMenu, QStringLiteral("Show"), "mZNCalcShow");
    mZNCalcShow->setCheckable(true);
    mZNCalc1 = separator(mZNCalcMenu, "mZNCalc1");
    mZNCalc1->setVisible(false);
    const char* calcNames[] = {"mZNCalc_0", "mZNCalc_1", "mZNCalc_2", "mZNCalc_3",
                               "mZNCalc_4", "mZNCalc_5", "mZNCalc_6"};
    const QString calcCaptions[] = {
        QStringLiteral("&Edit"),        QStringLiteral("Save &result here"),
        QStringLiteral("Save &term here"), QStringLiteral("&Add to term"),
        QStringLiteral("&Use as term"), QStringLiteral("&Clear"),
        QStringLiteral("Clear a&l&l")};
    for (int i = 0; i < 7; ++i) {
        mZNCalc[i] = action(mZNCalcMenu, calcCaptions[i], calcNames[i]);
        mZNCalc[i]->setVisible(false);
        connect(mZNCalc[i], &QAction::triggered, this, [this, i] { mZNCalcClick(i); });
    }
    connect(mZNCalcShow, &QAction::triggered, this, [this] { ShowCalcPanel(-1); });

    mDateMenu = named(bar->addMenu(QStringLiteral("&Scheduler")), "mDateMenu");
    mDateShow = action(mDateMenu, QStringLiteral("Show"), "mDateShow");
    mDateShow->setCheckable(true);
    connect(mDateShow, &QAction::triggered, this, [this] { ShowDatePanel(-1); });

    mOptions = named(bar->addMenu(QStringLiteral("&Options")), "mOptions");
    mOptionsAbout = action(mOptions, QStringLiteral("About"), "mOptionsAbout");
    mOptionsAbout->setShortcut(Qt::Key_F1);
    connect(mOptionsAbout, &QAction::triggered, this, [this] { mOptionsAboutClick(); });
    separator(mOptions, "mOptions1");
    mOptionsPassword = action(mOptions, QStringLiteral("&Password"), "mOptionsPassword");
    mOptionsPassword->setEnabled(false);
    mOptionsSettings = action(mOptions, QStringLiteral("&Settings"), "mOptionsSettings");
    mOptionsSettings->setEnabled(false);
    separator(mOptions, "mOptions2");
    mOptionsFile = named(mOptions->addMenu(QStringLiteral("File")), "mOptionsFile");
    const char* fileNames[] = {"mFileMenu_0", "mFileMenu_1", "mFileMenu_2"};
    const QString fileCaptions[] = {QStringLiteral("&New"), QStringLiteral("&Reload"),
                                    QStringLiteral("&Discard && quit")};
    for (int i = 0; i < 3; ++i) {
        mFileMenu[i] = action(mOptionsFile, fileCaptions[i], fileNames[i]);
        mFileMenu[i]->setEnabled(i == 2);
        connect(mFileMenu[i], &QAction::triggered, this, [this, i] { mFileMenuClick(i); });
    }
    separator(mOptionsFile, "mFile1");
    mFileSave = action(mOptionsFile, QStringLiteral("&Save"), "mFileSave");
    mFileSave->setEnabled(false);
    mFileSaveQuit = action(mOptionsFile, QStringLiteral("Save && &Quit"), "mFileSaveQuit");
    mFileSaveQuit->setEnabled(false);
}

std::string frmMain::calc(const std::string& term, int suppress, int basic, int count) const {
    CalcOptions options;
    options.engine = features_.calcEngine;
    options.random = seams_.random;
    options.clock = seams_.clock;
    return CalcTerm(term, suppress, basic, CalcVar, count, options);
}

void frmMain::Form_Load() {
    // 1-2: today's date for the scheduler and the strip.
    const LocalTime now = seams_.clock->now();
    // 3: the splash, painted once, not clickable while the notebook is set up.
    if (seams_.showSplash) {
        info_ = new frmInfo(dpi_);
        info_->setEnabled(false);
        if (const QScreen* s = QGuiApplication::primaryScreen())
            info_->move(s->availableGeometry().center() - info_->rect().center());
        info_->show();
        QCoreApplication::processEvents();
    }
    // 4: the roots are the model's own start. 5: the variables list.
    fillVariablesList();
    // 6-7: the engine's version text and its three help lines.
    const std::string version = calc("", 0, 1, 0);
    showCalcResults(version, version);
    cCalcWinInfo->setPlainText(toQtLines(calc("basic", 0, 1, 0) + "\r\n" +
                                         calc("advanced", 0, 1, 0) + "\r\n" +
                                         calc("professional", 0, 0, 1)));
    // Every help line centred, not only the first paragraph.
    QTextCursor allHelp(cCalcWinInfo->document());
    allHelp.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    allHelp.mergeBlockFormat(centred);
    fitAbove(cCalcWinInfo, cCalcWinVarList);
    // 8: the trash entries belong to the Trash root only.
    mFolderTrashLine->setVisible(false);
    mFolderTrashEmpty->setVisible(false);
    // 9.
    BuildFolderTree("");
    // 10: "Today", which fills the month view; the strip shows today's date.
    sched_.start(now);
    syncDatePanel();
    dDateWinTimer->start();
    // 11.
    if (info_) {
        info_->close();
        info_ = nullptr;
    }
    adjustSize();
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
        node->setIcon(0, i == 1   ? notebookIcon(st)
                         : i == 2 ? trashIcon(st)
                                  : folderIcon(st));
        node->setFlags(node->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
                       Qt::ItemIsDropEnabled);
        nodes_.push_back(node);
    }
    int selected = model_.findFolder(selectKey);
    if (selected == 0 || selectKey.empty())
        selected = currentFolder_;
    syncing_ = false;
    selectNode(selected);
    SelectFolder(false);
}

int frmMain::nodeIndex(const QTreeWidgetItem* item) const {
    for (std::size_t i = 1; i < nodes_.size(); ++i)
        if (nodes_[i] == item)
            return static_cast<int>(i);
    return 0;
}

void frmMain::selectNode(int index) {
    if (index < 1 || index >= static_cast<int>(nodes_.size()))
        return;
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
        if (lTre->currentItem() == node && node->parent())
            lTre->setCurrentItem(node->parent());
        if (lTre->dropHighlight() == node)
            lTre->setDropHighlight(nullptr);
        delete node;  // children went first, being later in the folder order
        node = nullptr;
    }
    nodes_.erase(std::remove(nodes_.begin() + 1, nodes_.end(), nullptr), nodes_.end());
    syncing_ = was;
}

void frmMain::setMenusForKind(FolderKind kind) {
    const bool ordinary = kind == FolderKind::Ordinary;
    const bool inTrash = kind == FolderKind::InTrash;
    mFolderAdd->setEnabled(ordinary || kind == FolderKind::NotebookRoot);
    for (QAction* a : {mFolderRename, mFolderDelete, mItemRename, mItemCopy[1], mItemDelete})
        a->setEnabled(ordinary || inTrash);
    for (QAction* a : {mItemAdd, mItemCopy[0], mItemCopy[2]})
        a->setEnabled(ordinary);
    mFolderTrashLine->setVisible(kind == FolderKind::TrashRoot);
    mFolderTrashEmpty->setVisible(kind == FolderKind::TrashRoot);
}

void frmMain::SelectFolder(bool keepIfSame) {
    StoreEditedText();
    const int selected = nodeIndex(lTre->currentItem());
    if (selected == 0)
        return;
    currentFolder_ = selected;
    if (keepIfSame && currentFolder_ == lastFolder_)
        return;
    lastFolder_ = currentFolder_;
    const FolderKind kind = model_.folderKind(currentFolder_);
    if (kind != folderKind_) {
        setMenusForKind(kind);
        folderKind_ = kind;
    }
    syncing_ = true;
    lItem->clear();
    listedCount_ = 0;
    const QIcon icon = itemIcon(style());
    for (int k : model_.itemsOf(model_.nodeKey(currentFolder_))) {
        auto* row = new QListWidgetItem(icon, toQt(model_.ItemName(k)));
        row->setData(Qt::UserRole, k);  // the row's key is "x" and this index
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
    connect(menu, &QMenu::aboutToHide, menu, [menu] { menu->setDefaultAction(nullptr); },
            Qt::SingleShotConnection);
    menu->popup(at);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == cCalcMenuBack || watched == cCalcMenuResult) {
            ShowCalcPanel(-1);
            return true;
        }
        if (watched == dDateMenuBack || watched == dDateMenuDisplay) {
            ShowDatePanel(-1);
            return true;
        }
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
            if (a->isEnabled() && key->keyCombination() == a->shortcut()[0])
                return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::mOptionsAboutClick() {
    if (info_)
        return;
    info_ = new frmInfo(dpi_);
    connect(info_, &frmInfo::clicked, this, [this] {
        setEnabled(true);
        if (info_) {
            info_->close();
            info_ = nullptr;
        }
    });
    info_->move(geometry().center() - info_->rect().center());
    info_->show();
    setEnabled(false);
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
    if (index == 2)
        endProgram();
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
