#pragma once

// The main window of the earlier classic builds, one class for both: the folder tree with its
// buttons on the left; the path label, the item list (or the raw record list in debug mode),
// the item buttons, and the preview or notes pad on the right. Commands are buttons and
// right-click menus; what a build offers comes from its feature table.
//
// The window never writes the file itself: Quit calls hooks.save and then hooks.quit (or,
// in tray mode, hooks.toTray). Rows of the item list carry the store position of their item;
// after raw records are deleted the positions are re-resolved, so a command never acts on a
// row whose item is gone.

#include "classic/earlier/notebook.h"
#include "variants/profile.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTextDocument;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace jx {

class PrintJobs;
class PrintProgress;
struct EarlierLayoutInput;
class Prompter;

class EarlierMainWindow : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> save;   // writes the notebook; false when it failed (message shown)
        std::function<void()> quit;   // ends the program (after a successful save or a discard)
        std::function<void()> toTray; // b9 tray mode: hide into the tray window
        // The "TaskBar" entry switched tray mode: load (true) or unload the tray window.
        std::function<void(bool)> trayMode;
        // The options entry "Password": the password set-up of the program.
        std::function<void()> password;
    };

    EarlierMainWindow(const Features& features, EarlierNotebook& notebook, Prompter& prompter,
                      Hooks hooks, QWidget* parent = nullptr);
    ~EarlierMainWindow() override;

    // After the notebook is loaded: caption, placement, options, tree, and the first folder.
    void loadDocumentView();
    // Where prints go (not owned); nullptr, as at first: the build prints nothing.
    void setPrinter(PrintJobs* printer);
    // The tray's own "TaskBar" entry switched tray mode off.
    void setTrayMode(bool on);
    // The password entry's check mark after the password set-up.
    void updatePasswordMark();
    // The name dialog for a new folder; `mainOnly` for the first folder of a new notebook.
    void openFolderNameDialog(bool mainOnly);
    // The dialog open over the window, if any.
    QWidget* openDialog() const { return dialog_ && dialog_->isVisible() ? dialog_ : nullptr; }
    // The folder the item commands work in: the path label's text.
    std::string currentPath() const;

    // Controls, named as the design names them.
    QTreeWidget* TRE = nullptr;
    QLabel* CDIR = nullptr;
    QTreeWidget* SHW = nullptr;
    QListWidget* ALST = nullptr;
    QLabel* TITLE = nullptr;
    QPushButton* JTX = nullptr;
    QTextEdit* PREV = nullptr;
    QTextEdit* JTT = nullptr;
    QWidget* SX = nullptr; // search panel: label, text, "go"
    QLabel* SXA = nullptr;
    QLineEdit* SXT = nullptr;
    QPushButton* SXF = nullptr;
    QPushButton *madd = nullptr, *RENM = nullptr, *mrem = nullptr, *SRX = nullptr, *CALC = nullptr,
                *OPTT = nullptr, *QIT = nullptr;
    QPushButton *sadd = nullptr, *chg = nullptr, *CPY = nullptr, *RESV1 = nullptr, *SHALL = nullptr,
                *srem = nullptr;
    QPushButton *RESHW = nullptr, *REFR = nullptr, *DELL = nullptr;

    // Menus: `M4` options, `M1` its "Options" submenu, `M2` folders, `M3` items, `M6` pad.
    QMenu *M4 = nullptr, *M1 = nullptr, *M2 = nullptr, *M3 = nullptr, *M6 = nullptr;
    QAction *SHBT = nullptr, *DEBG = nullptr, *SORTX = nullptr, *REVX = nullptr, *SRCX = nullptr,
            *TBX = nullptr, *STPW = nullptr, *ABTX = nullptr, *QITX = nullptr, *ABRX = nullptr;
    QAction *ADX = nullptr, *RENX = nullptr, *REMX = nullptr, *SHDX = nullptr, *EXPX = nullptr;
    QAction *ITADD = nullptr, *ITEDT = nullptr, *ITCPY = nullptr, *ITDET = nullptr,
            *ITCOL = nullptr, *ITREM = nullptr;
    QAction *JLOAD = nullptr, *JSAVE = nullptr, *JPRNT = nullptr, *JCLS = nullptr;

    // Commands.
    void ress();
    void QIT_Click();
    void Abort_Click();
    void OPTT_Click();
    void About_Click();
    void SHBT_Click();
    void DEBG_Click();
    void Sorted_Click();
    void ReverseDate_Click();
    void Search_Click();
    void TBX_Click();
    void TRE_Click(QTreeWidgetItem* node);
    void REFR_Click();
    void RESHW_Click();
    void DELL_Click();
    void madd_Click();
    void RENM_Click();
    void mrem_Click();
    void SRX_Click();
    void CALC_Click();
    void SXF_Click();
    void sadd_Click();
    void chg_Click();
    void CPY_Click();
    void SHALL_Click();
    void srem_Click();
    void Collect_Click();
    void JTX_Click();
    void JCLS_Click();
    void JPRNT_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Building (earlier_main_window.cpp).
    void buildControls();
    void buildMenus();
    QPushButton* commandButton(const char* caption, void (EarlierMainWindow::*click)());
    void applyOptions();
    void applyButtonVisibility();
    void popup(QMenu* menu);
    void leaveWindow(bool toTray);
    EarlierLayoutInput layoutInput() const;
    void keepMinimumSize();
    bool debugOn() const;
    bool tableSorted() const;

    // Folders (earlier_main_folders.cpp).
    void fillTree();
    void selectNode(int node);
    int selectedNode() const;
    void releaseTreeSelection();
    void treeContextMenu(const QPoint& pos);

    // Rows and preview (earlier_main_rows.cpp).
    enum class View { Folder, Scheduler, Export, Search };
    View currentView() const;
    void fillRows(const std::vector<int>& positions, bool folderColumn);
    void sortRows();
    void relabelItemButtons();
    std::vector<int> selectedPositions() const; // live store positions, in list order
    // Removes the items at these store positions (out-of-range ones are skipped).
    void removePositions(const std::vector<int>& positions);
    int lastSelectedPosition() const;      // the last in list order, 0 when none
    QTreeWidgetItem* previewedRow() const; // the row of that item; nullptr when none
    void fillRawList();
    void showPad(bool pad);
    void appendToPad(const std::vector<int>& positions);
    void syncNotes();
    void listContextMenu();

    // Items (earlier_main_items.cpp).
    void openItemEditor(int position);
    void openReminderEditor(int position);
    bool storeItem(int position, const std::string& folderPath, const std::string& title,
                   const std::string& body);
    // Replaces the item at `position`, or appends one (0) below the limit; then refreshes.
    bool putItem(int position, std::string text);
    bool transferItems(const std::vector<int>& positions, const std::string& destination,
                       bool copy);
    void printExport();
    // Prints the page `make` makes, after the printer is chosen, and says what went wrong once
    // the watch has let the window go.
    void print(const std::function<bool(QTextDocument&, PrintProgress&)>& make);
    void toggleNotesPad();
    template <typename D> D* showDialog(D* dialog);

    Features features_;
    EarlierNotebook& notebook_;
    Prompter& prompter_;
    Hooks hooks_;
    QPointer<QWidget> dialog_;
    PrintJobs* printer_ = nullptr;
    bool fillingNotes_ = false;
    bool settingTree_ = false;   // the program, not the user, moves the tree's highlight
    bool searchResults_ = false; // the list shows the word search's results
    bool leaving_ = false;       // the program is ending: the window closes without asking
};

} // namespace jx
