#pragma once

// MAIN: the classic organiser's main window. It shows the document model (folder tree,
// item store, notes) and turns events into calls on it; the document procedures run in a
// DocumentSession, which also holds the options (the SETTINGS window shows them and MAIN
// carries out their effects, both as observers of the store), the arithmetic of layout,
// splitters, listing and command states lives in classic/windowmodel. MAIN owns its folder
// and item commands and its search, preview, print and file commands.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "base/desktopservices.h"
#include "base/services.h"
#include "classic/core/classic_notebook.h"
#include "classic/core/commandline.h"
#include "classic/core/document_host.h"
#include "classic/core/document_model.h"
#include "classic/core/document_session.h"
#include "classic/dialogs/info.h"
#include "classic/dialogs/settings.h"
#include "classic/mainwindow/previewbox.h"
#include "classic/windowmodel/folderview.h"
#include "classic/windowmodel/layout.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QTreeView;

namespace jx {

class DesktopEntries;
class FileChooser;
class FolderCommands;
class FolderImageList;
class FolderTreeModel;
class GameLauncher;
class INFO;
class KeyStore;
class LinkOpener;
class ItemListDelegate;
class ItemListModel;
class MainItemViews;
class NotesPad;
class PrintJobs;
class ReminderTray;
class SplitterBar;

// The notebook's owner outlives the window; the rest is the owner's, by reference.
struct MainWindowServices {
    MainWindowServices(ClassicNotebook& n, KeyStore& k, LinkOpener& l, DesktopEntries& d)
        : notebook(n), document(n.document()), run(n.run()), prompter(n.services().prompter),
          clock(n.services().clock), random(n.services().random), keys(k), links(l),
          desktopEntries(d) {}
    ClassicNotebook& notebook;
    Document& document;
    RunState& run;
    Prompter& prompter;
    const Clock& clock;
    RandomSource& random;
    KeyStore& keys;                 // the registry: start with the desktop, file type, homepage
    LinkOpener& links;              // the homepage and the about box's links
    DesktopEntries& desktopEntries; // the options' autostart and file-type entries
    ProgramEnder* ender = nullptr;  // nullptr: QCoreApplication::exit
    bool splashMinimum = true;      // tests skip the two-second splash
    std::string programFilePath;    // written into the file-type registration
    std::string homepage;           // the product homepage (a setting)
    SoundPlayer* sound = nullptr;   // the options dialog's test play; nullptr: silence

    // The file dialogs' chooser; nullptr: the desktop's own.
    FileChooser* chooser = nullptr;
    // The main picture list, for the windows that show pictures outside the tree (the folder
    // icon dialog); nullptr: the tree's own.
    const FolderImageList* pictures = nullptr;
    // The hidden word's game; nullptr: none.
    GameLauncher* game = nullptr;
    // The printer of the print commands; nullptr: printing goes through the print dialog.
    PrintJobs* printer = nullptr;
    // The tray window that reminder planning arms, looked up at each planning; empty or
    // nullptr: none is loaded, and only `PendingReminder` is written.
    std::function<ReminderTray*()> reminderTray;
};

// What the main window asks of the windows of the run around it. Empty hooks do nothing,
// except `nextReminder`: empty, the scheduler plans over this window's item store.
struct MainWindowCallbacks {
    std::function<void()> closeLoginWindow;                // PDWD, step 8 of loading
    std::function<void(bool cancelAllowed)> passwordSetup; // shows PNEW
    std::function<void(ReminderForce force, ReminderSecond second)> nextReminder; // NextReminder
    std::function<void()> goToTray; // hides into the tray
    // The desktop has a notification area; empty: it has.
    std::function<bool()> trayAvailable;
};

class MAIN : public QMainWindow, public DocumentHost, public OptionTarget, private OptionObserver {
    Q_OBJECT
public:
    explicit MAIN(MainWindowServices services, MainWindowCallbacks hooks = {});
    ~MAIN() override;

    MainWindowCallbacks hooks;

    // ---- loading and closing ----
    // Form_Load: texts, placement, the document, start folder, registry facts, lock, show.
    void Form_Load();
    // Run by the loading once the window is up and idle.
    void afterStart();
    // Lists the largest folder, if it is large, before it is first clicked.
    void prepareLargestFolder();
    // Unloads the window without the closing save (the program's own unload).
    void unload();
    // The desktop session ends: save as the close box does, so nothing typed is lost.
    void sessionEnding();

    // ---- public procedures ----
    void ress();
    void DoReFresh() override;
    void ReShw();
    void Sortt(int column);
    void Initim(int mode);
    void UPX_Click();
    // The search, preview and print commands' work (MainItemViews).
    void ItemSearch(int mode);
    void PrevList(int mode, const std::string& key);

    // ---- file, options and pop-up commands ----
    void MOFNEW_Click();
    void MOFRELOAD_Click();
    void MOFDISCARDQUIT_Click();
    void MOFSAVE_Click();
    void MOFSAVEQUIT_Click();
    void MOPABOUT_Click();
    AboutContext aboutContext() const;
    void MOPHOMEPAGE_Click();
    void MSTMENU_Click();
    void MUSEPDWD_Click();
    void QIT_Click();
    void OPTT_Click();
    void NTMORE_Click();
    void MNDDETAILS_Click();
    void SXF_Click();

    // ---- folder and item commands (FolderCommands, mainwindow_items.cpp) ----
    FolderCommands& folderCommands() { return *folderCommands_; }
    MainItemViews& itemViews() { return *itemViews_; }
    bool CopyNodes(const std::string& source, const std::string& destination, bool move);
    bool CopyNotes(const std::string& destination, bool move);
    void ClearItems(ClearMode mode);

    // ---- state other windows read ----
    DocumentSession& session() { return services_.notebook.session(); }
    Document& document() { return services_.document; }
    const Clock& clock() const { return services_.clock; }
    Prompter& prompter() const { return services_.prompter; }
    RunState& run() { return services_.run; }
    SETTINGS* settings() const { return settings_; }
    INFO* splash() const { return info_; }
    bool mini() const { return services_.notebook.commandLine().mini; }
    GameLauncher* game() const { return services_.game; }
    // The main picture list, for pictures shown outside the tree.
    const FolderImageList& pictures() const;
    int splitterAreaHeight() const { return SplitterAreaHeight; }
    ItemListModel* itemListModel() const { return listModel_; }
    FolderTreeModel* folderTreeModel() const { return treeModel_; }
    // Shows the folder tree as the model holds it (after folders changed).
    void syncTree();
    // Puts the document's notes into the pad when they changed outside it (load, new).
    void showDocumentNotes();
    NotesPad& notesPad() { return *notesPad_; }
    // Selects tree node i in the view and the model, without refreshing.
    void selectNode(int node);
    QString statusPanel(int panel) const;
    // The dialog open over this window (the one it was disabled for), or nullptr.
    QWidget* dialogAbove() const;
    // Raises and activates that dialog; false when there is none.
    bool giveKeysToDialogAbove();

    int ProgressMinItems = 0;
    int ProgressInterval = 0;
    int SplitterAreaHeight = 0;

    // ---- options: the session's store ----
    OptionStore& options() { return services_.notebook.options(); }
    bool layoutChecked(int i) const { return services_.notebook.options().layout(i); }
    bool behaviourChecked(int i) const { return services_.notebook.options().behaviour(i); }
    bool remindersChecked() const { return services_.notebook.options().reminders(); }
    void CheckLayout(int i, OptionMode mode) { services_.notebook.options().CheckLayout(i, mode); }
    void CheckSetts(int i, OptionMode mode) { services_.notebook.options().CheckSetts(i, mode); }
    // What an option does to this window (`CheckLayout`, `CheckSetts` run these).
    void applyLayoutOption(int index, bool on);
    void applyBehaviourOption(int index, bool on);
    // The option menu entries take the row texts of the options window.
    void optionTextsChanged();

    // ---- DocumentHost ----
    void setPasswordMenuChecked(bool on) override;
    void setReloadEnabled(bool on) override;
    int folderImageCount() const override;
    void NextReminder(ReminderForce force, ReminderSecond second) override;
    void clearDocumentViews() override;
    void relayout() override;
    void minimiseMainWindow() override;
    void processEvents() override;
    void showSaving(bool on) override;
    bool miniMode() const override { return mini(); }
    void showProgress(ProgressColour colour) override;
    void drawProgress(std::uint64_t done, std::uint64_t total) override;
    void setMainWindowEnabled(bool on) override;
    void showMainWindow() override;
    void showPasswordSetup(bool cancelAllowed) override;
    bool trayAvailable() const override;
    void goToTray() override;
    void endProgram() override;

    // ---- OptionTarget ----
    void optionsDialogClosed() override;
    void optionsDialogDone() override;

    // ---- controls (names as the rest of the program knows them) ----
    QTreeView* TRE = nullptr;
    QTreeView* SHW = nullptr;
    PreviewBox* PREV = nullptr;
    QPlainTextEdit* JTT = nullptr;
    QLabel* CDIR = nullptr;
    QLabel* PRETITLE = nullptr;
    QWidget* SX = nullptr;
    QLabel* SXA = nullptr;
    QLineEdit* SXT = nullptr;
    QPushButton* SXF = nullptr;
    QPushButton *MADD = nullptr, *MED = nullptr, *CPM = nullptr, *MREM = nullptr;
    QPushButton *OPTT = nullptr, *QIT = nullptr;
    QPushButton *SADD = nullptr, *chg = nullptr, *CPY = nullptr, *NTMORE = nullptr;
    QPushButton *SREM = nullptr, *UPX = nullptr;
    SplitterBar *RSIZE1 = nullptr, *RSIZE2 = nullptr, *RSIZE3 = nullptr;
    QWidget* CALCBACK = nullptr;
    QLineEdit* CALCTEXT = nullptr;
    QLineEdit* CALCSUME = nullptr;
    QLabel* A1 = nullptr;
    std::array<QLabel*, 7> STAT{}; // status panels 1..7 at [0..6]

    QMenu *MFLMENU = nullptr, *MNTMENU = nullptr, *MOPMENU = nullptr;
    QMenu *MCFMENU = nullptr, *MFMMORE = nullptr, *MCNMENU = nullptr, *MNDMENU = nullptr;
    QMenu* MOFMENU = nullptr;
    // Folder menu.
    QAction *MFLADD = nullptr, *MFLRENAME = nullptr, *MFLREMOVE = nullptr;
    QAction *MCFCUT = nullptr, *MCFCOPY = nullptr, *MCFPASTE = nullptr, *MCFFOLDER = nullptr;
    QAction *MCFJOTTERIX = nullptr, *MCFCOLLECT = nullptr;
    QAction *MFMPREVIEW = nullptr, *MFMBROWSE = nullptr, *MFMCHANGEICON = nullptr;
    QAction *MFMPRINT = nullptr, *MFMTXT = nullptr, *MFMIMPORT = nullptr, *MFMEXPORT = nullptr;
    QAction *MFL2 = nullptr, *MFL1 = nullptr;
    QAction *MMXSORTED = nullptr, *MMXREVERSEDATE = nullptr, *MMXPERMANENTSEARCH = nullptr;
    QAction *MMXAUTOSEARCH = nullptr, *MMXSTORECUTITEMS = nullptr, *MMXEMPTYTRASH = nullptr;
    // Item menu.
    QAction *MNTADD = nullptr, *MNTEDIT = nullptr, *MNTREMOVE = nullptr;
    QAction *MCNCUT = nullptr, *MCNCOPY = nullptr, *MCNPASTE = nullptr, *MCNFOLDER = nullptr;
    QAction *MCNJOTTERIX = nullptr, *MCNCOLLECT = nullptr;
    QAction *MNDSELECTALL = nullptr, *MNDINVERTSELECTION = nullptr, *MNDDETAILS = nullptr;
    QAction *MNDGOTO = nullptr, *MND1 = nullptr, *MNDPRINT = nullptr, *MNDTXT = nullptr;
    QAction *MNDIMPORT = nullptr, *MNDEXPORT = nullptr, *MNDCLEAR = nullptr;
    QAction *MNT2 = nullptr, *MNT1 = nullptr;
    QAction *MMYPREVIEW = nullptr, *MMYRESIZECOLUMNS = nullptr, *MMYSORTED = nullptr;
    QAction* MMYALWAYSDETAILS = nullptr;
    // Options menu.
    QAction *MOPABOUT = nullptr, *MOPHOMEPAGE = nullptr, *MOP1 = nullptr;
    QAction *MOPSHOWMENUS = nullptr, *MOPBUTTONS = nullptr, *MOPCALCULATOR = nullptr;
    QAction *MOPSTATUSBAR = nullptr, *MOP4 = nullptr, *MUSEPDWD = nullptr, *MSTMENU = nullptr;
    QAction *MOP2 = nullptr, *MADDEBUG = nullptr, *MADLOSTDATA = nullptr, *MOP3 = nullptr;
    QAction *MOFNEW = nullptr, *MOFRELOAD = nullptr, *MOFDISCARDQUIT = nullptr;
    QAction *MOF1 = nullptr, *MOFSAVE = nullptr, *MOFSAVEQUIT = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // ---- OptionObserver ----
    void optionApplied(OptionSet set, int index, bool on) override;
    // REMINDTERMIN became checked: the next reminder is planned.
    void remindersChanged(bool on) override;

    // Stops observing the notebook's options and detaches from its session.
    void leaveNotebook();
    void buildControls();
    // The menus and the keys of the menu table (mainmenus.cpp), each connected to what it runs.
    void buildMenus();
    void buildShortcuts();
    void applyLanguageTexts();
    void placeWindow();
    void wireSplitters();
    void treeActivated();
    bool discardQuestion();
    void setPanel(int panel, const QString& text);
    LayoutInput layoutInput() const;
    void applyPlacement(QWidget* w, const Placement& p);
    int toPixels(int twips) const;
    int toTwips(int pixels) const;
    void setColumnWidthsTwips(int twips);
    void splitterMovedH(SplitterBar* bar, QPoint pos, bool leftOnly);
    void splitterMovedV(SplitterBar* bar, QPoint pos, bool leftOnly);
    void splitterReleased(SplitterBar* bar);
    QString setupQuitCaption() const;
    bool archiveFolderSelected() const;

    MainWindowServices services_;
    std::unique_ptr<FolderImageList> images_;
    QPointer<SETTINGS> settings_;
    FolderCommands* folderCommands_ = nullptr; // a child of this window
    std::unique_ptr<FileChooser> ownChooser_;  // when the services bring none
    std::unique_ptr<MainItemViews> itemViews_;
    NotesPad* notesPad_ = nullptr; // a child of this window
    QPointer<INFO> info_;
    QPointer<INFO> about_;
    FolderTreeModel* treeModel_ = nullptr;
    ItemListModel* listModel_ = nullptr;
    ItemListDelegate* listDelegate_ = nullptr;
    QWidget* panes_ = nullptr;
    int calcBarTwips_ = 375;
    // Bar edges in twips, as the layout and the drags left them.
    struct BarTwips {
        int left = 0, top = 0, width = 120, height = 120;
    };
    std::array<BarTwips, 3> bars_{};
    bool previewShowsSelection_ = false; // nothing wrote to PREV since ReShw filled it
    bool treeKeyDown_ = false;           // the tree itself took the last key pressed in it
    int pictureSelected_ = 0;            // the node last drawn with its open-folder picture
    // Status panel 6's totals, with the stamps of the items and folder keys counted.
    const ArchiveTotals& countedArchiveTotals();
    ListingSettings listingSettings() const;
    ArchiveTotals archiveTotals_;
    std::uint64_t totalsItemsStamp_ = 0, totalsKeysStamp_ = 0;
    bool unloading_ = false;
    bool sessionSaved_ = false;
    bool loaded_ = false;
    // The outer size the panes were last laid out for: the window manager adds its frame
    // after the window is shown, which changes the outer size without a resize.
    QSize laidOutFrame_;
    void relayoutIfFrameChanged();
    void keepMinimumSize();
};

} // namespace jx
