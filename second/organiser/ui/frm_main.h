#pragma once

// The second organiser's one window: a thin view over OrganiserModel, SchedulerModel and the
// calculator engine. Controls carry the names the user-facing design gives them (also as
// object names, so tests find them); handlers are named after control and event.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "base/desktopservices.h"
#include "base/services.h"
#include "second/calc/calc.h"
#include "second/organiser/model/calc_variables.h"
#include "second/organiser/model/organiser_model.h"
#include "second/organiser/model/scheduler_model.h"
#include "variants/profile.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTextEdit;
class QTimer;
class QTreeWidgetItem;

namespace jx {

class FolderTree;
class ItemList;
class ResultStrip;
class frmInfo;

// What the window asks of the outside world; tests replace each one.
struct OrganiserSeams {
    const Clock* clock = nullptr;   // nullptr: the system clock
    RandomSource* random = nullptr; // "rnd"; nullptr: the engine's own, seeded by clock
    Prompter* prompter = nullptr;   // input and message boxes; nullptr: Qt's
    // Pops a menu up with its default entry; empty: QMenu::popup at the pointer.
    std::function<void(QMenu& menu, QAction* defaultEntry, const QPoint& at)> popupMenu;
    // Ends the program at once; empty: every window closes and the event loop ends.
    std::function<void()> endProgram;
    FileChooser* files = nullptr;         // folder import and export; nullptr: Qt file dialogs
    const MemoryStatus* memory = nullptr; // what an import may take; nullptr: /proc/meminfo
    bool showSplash = true;
};

// The calculator input's limit, in characters: the engine's own limit with room to spare.
inline constexpr int kCalcInputLimit = 16 * static_cast<int>(kCalcMaxTermLength);

class frmMain : public QMainWindow, private TreeListener {
    Q_OBJECT

public:
    explicit frmMain(Features features, OrganiserSeams seams = {});
    ~frmMain() override;

    // The start-up sequence: splash, roots, calculator lines, tree, today's month.
    void Form_Load();

    // --- procedures other parts of the window call ---
    void BuildFolderTree(const std::string& selectKey);
    void SelectFolder(bool keepIfSame);
    void StoreEditedText();
    void ShowSelectedItem(bool keepIfSame);
    void ShowCalcPanel(int mode);
    void ShowDatePanel(int mode);

    // --- handlers (public so tests can raise the events a real drag cannot) ---
    void mFolderAddClick();
    void mFolderRenameClick();
    void mFolderDeleteClick();
    void mFolderTrashEmptyClick();
    void lTreMouseDown(int nodeIndex);
    void lTreOLEStartDrag();
    void lTreOLEDragDrop(int targetIndex, Qt::KeyboardModifiers modifiers);
    void lTreOLECompleteDrag();
    void mItemAddClick();
    void mItemRenameClick();
    void mItemCopyClick(int index);
    void mItemDeleteClick();
    void mZNCalcClick(int index);
    void cCalcWinInputChange();
    void dDateWinAllClick();
    void dDateWinButtonClick();
    void dDateWinScrollerChange(int value);
    void dDateWinTimerTimer();
    void mOptionsAboutClick();
    void mFileMenuClick(int index);
    // The folder clipboard: 0 Copy, 1 Cut, 2 Paste; the Advanced entries 0..5.
    void mFolderCopyClick(int index);
    void mFolderPortClick(int index);
    // The collapsible tree panel: "..." and the header's name toggle it, a double click in
    // the tree closes it; the Folder menu follows it.
    void lTreButtonClick();
    void lTreDblClick();

    // --- state, for the tests and the neighbouring parts ---
    const OrganiserModel& model() const { return model_; }
    const SchedulerModel& scheduler() const { return sched_; }
    const CalcVariables& calcVariables() const { return CalcVar; }
    int CurrentFolder() const { return currentFolder_; }
    int CurrentItem() const { return currentItem_; }
    int FolderKindShown() const { return static_cast<int>(folderKind_); }
    int ListedCount() const { return listedCount_; }
    bool TextDirty() const { return textDirty_; }
    QTreeWidgetItem* node(int index) const { return nodes_.at(index); }
    frmInfo* infoWindow() const; // nullptr when none is open

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // TreeListener: the tree follows the model node by node.
    void folderAdded(int index, int parentIndex, int copiedFrom) override;
    void foldersRemoved(const std::vector<int>& indicesDescending) override;

    void buildControls();
    void buildTopLeft(QWidget* client);
    void buildTreeAndItems(QWidget* client);
    void buildCalculator(QWidget* client);
    void buildCollapsibleCalculator(QWidget* client);
    void buildScheduler(QWidget* client);
    void buildMenus();
    void fillCalcHelp(const std::string& basic, const std::string& advanced,
                      const std::string& professional);
    void showSplashAtStart();
    void followClientSize(QSize size);
    void exportFolder();
    void importFolder();
    void setMenusForKind(FolderKind kind);
    int nodeIndex(const QTreeWidgetItem* item) const;
    void selectNode(int index);
    void fillVariablesList();
    void showCalcResults(const std::string& panel, const std::string& strip);
    void syncDatePanel();
    void endProgram();
    void popup(QMenu* menu, QAction* defaultEntry);
    std::string calc(const std::string& term, int suppress, int basic, int count) const;
    void treeLabelEdited(QTreeWidgetItem* node, const QString& text);
    void itemLabelEdited(QListWidgetItem* row, const QString& text);
    void listSelectionChanged();
    void dateRowChanged(int row);
    const SecondFeatures& build() const { return features_.second; }
    int px(int twips) const;
    QRect twipsRect(int left, int top, int width, int height) const;

    Features features_;
    OrganiserSeams seams_;
    std::unique_ptr<Clock> ownClock_;
    std::unique_ptr<Prompter> ownPrompter_;
    std::unique_ptr<FileChooser> ownFiles_;
    std::unique_ptr<MemoryStatus> ownMemory_;
    int dpi_ = 96;

    OrganiserModel model_;
    SchedulerModel sched_;
    CalcVariables CalcVar;

    // Window state the model does not keep.
    int currentFolder_ = 1;
    int currentItem_ = 0;
    int listedCount_ = 0;
    bool textDirty_ = false;
    int lastFolder_ = 0;
    int lastItem_ = 0;
    FolderKind folderKind_ = FolderKind::Ordinary;
    int dragState_ = 0;
    int dragSource_ = 0;
    bool syncing_ = false; // set while code, not the user, changes selections

    // In a sizable window the controls take what the window gains: each grows to the right
    // (wide) and down (tall); or, shared, its edges spread over the larger client in the
    // design's proportions (a panel over the others only moves so, keeping its size, and a
    // button keeps its size at the right end of the box it belongs to).
    enum class Share { No, Edges, Place, RightEnd };
    struct Stretch {
        QWidget* widget;
        QRect design;
        bool wide, tall;
        Share share = Share::No;
    };
    std::vector<Stretch> stretch_;
    QRect sharedArea_; // the tree, the list and the text at their design places
    QRect sharedGeometry(const Stretch& s, QSize client) const;
    // Where the item list starts when the tree panel does not cover it.
    int itemListTop_ = 0;
    void fitItemListToTreePanel();
    // The top strips: a box with its content left of its "..." button.
    struct Strip {
        QFrame* strip;
        QWidget* content;
        QPushButton* button;
    };
    std::vector<Strip> strips_;
    void addStrip(QFrame* strip, QWidget* content, QPushButton* button);
    static void layOutStrip(const Strip& s);

    std::vector<QTreeWidgetItem*> nodes_; // node i of the tree is folder i; slot 0 unused

public:
    // Controls.
    FolderTree* lTre = nullptr;
    ItemList* lItem = nullptr;
    QPlainTextEdit* lText = nullptr;
    // The top-left header of the collapsible tree panel, and the panel itself.
    QFrame* lTreView = nullptr;
    QLabel* lTreCaption = nullptr;
    std::array<QLabel*, 3> lTreIcon{}; // notebook root, Trash root, other folder
    QPushButton* lTreButton = nullptr;
    QFrame* lTreMain = nullptr;
    QFrame* cCalcMenuBack = nullptr;
    ResultStrip* cCalcMenuResult = nullptr;
    QPushButton* cCalcMenuButton = nullptr;
    QFrame* dDateMenuBack = nullptr;
    QLabel* dDateMenuDisplay = nullptr;
    QPushButton* dDateMenuButton = nullptr;
    QLineEdit* sText = nullptr; // the third strip: no function
    QPushButton* sButton = nullptr;
    QFrame* cCalcWinBack = nullptr;
    QLineEdit* cCalcWinInput = nullptr;
    QLineEdit* cCalcWinResult = nullptr;
    QTextEdit* cCalcWinInfo = nullptr;
    QListWidget* cCalcWinVarList = nullptr;
    // The collapsible calculator: the shared calculator code reaches these through the
    // cCalcWin names above (input, long result, variables list, panel).
    QLineEdit* cText = nullptr;
    QPushButton* cButton = nullptr;
    ResultStrip* cResult = nullptr;
    QLineEdit* cLongResult = nullptr;
    QListWidget* cVars = nullptr;
    QFrame* cCalcBack = nullptr;
    std::array<QLabel*, 3> cLabel{};
    QFrame* dDateWinBack = nullptr;
    QScrollBar* dDateWinScroller = nullptr;
    QLineEdit* dDateWinDisplay = nullptr;
    QPushButton* dDateWinButton = nullptr;
    QPushButton* dDateWinAll = nullptr;
    QListWidget* dBackWinDateList = nullptr;
    QPlainTextEdit* dDateWinText = nullptr;
    QTimer* dDateWinTimer = nullptr;

    // Menus; an entry the build does not have stays nullptr.
    QMenu* mFile = nullptr; // a top-level "File" that holds only a separator
    QMenu* mFolder = nullptr;
    QAction* mFolderAdd = nullptr;
    QAction* mFolder1 = nullptr;
    QAction* mFolderRename = nullptr;
    QAction* mFolderTrashLine = nullptr;
    QAction* mFolderTrashEmpty = nullptr;
    QAction* mFolder2 = nullptr;
    QAction* mFolderDelete = nullptr;
    std::array<QAction*, 3> mFolderCopy{};
    QMenu* mFolderAdvanced = nullptr;
    std::array<QAction*, 6> mFolderPort{};
    QMenu* mItem = nullptr;
    QAction* mItemAdd = nullptr;
    QAction* mItemRename = nullptr;
    std::array<QAction*, 3> mItemCopy{};
    QAction* mItemDelete = nullptr;
    QMenu* mItemAdvanced = nullptr;
    std::array<QAction*, 6> mItemPort{};
    QMenu* mText = nullptr;
    QAction* mTextFind = nullptr;
    QAction* mTextFindNext = nullptr;
    QMenu* mZNCalcMenu = nullptr;
    QAction* mZNCalcShow = nullptr;
    QAction* mZNCalc1 = nullptr;
    std::array<QAction*, 7> mZNCalc{};
    QMenu* mDateMenu = nullptr;
    QAction* mDateShow = nullptr;
    QMenu* mOptions = nullptr;
    QAction* mOptionsAbout = nullptr;
    QAction* mOptionsPassword = nullptr;
    QAction* mOptionsSettings = nullptr;
    QMenu* mOptionsFile = nullptr;
    std::array<QAction*, 3> mFileMenu{};
    QAction* mFileSave = nullptr;
    QAction* mFileSaveQuit = nullptr;

private:
    // The splash at start, the about box later. It deletes itself when closed, and the window
    // manager can close it at any time: a guarded pointer, never a plain one.
    QPointer<frmInfo> info_;
};

} // namespace jx
