#pragma once

// The folder and item commands of MAIN: new, rename and delete folder, add, edit, remove,
// clear, copy to folder, collect, go to folder, selection commands, the debug view and lost
// data, and the Delete key and context menus of the tree and the list. MAIN owns one and
// its procedures of the same names (`CopyNodes`, `CopyNotes`, `ClearItems`) delegate here;
// the work itself is done by the toolkit-free operations of classic/core. The rename's label
// edit (FolderLabelEdit) and the drag-and-drop protocol (MainDragDrop) belong to it.

#include "classic/core/procedure_modes.h"

#include <QObject>
#include <QPointer>
#include <string>
#include <vector>

class QEvent;
class QListView;

namespace jx {

struct DestinationDialogContext;
class FolderLabelEdit;
class MAIN;
class MainDragDrop;
class SNEW;
class StoreListModel;

class FolderCommands : public QObject {
    Q_OBJECT
public:
    // Connects the buttons and watches the tree and the list; the menu entries that run these
    // commands are MAIN's (its menu table).
    explicit FolderCommands(MAIN& main);
    ~FolderCommands() override;

    // ---- procedures other windows call (the destination dialog, the clip list) ----
    bool CopyNodes(const std::string& source, const std::string& destination, bool move);
    bool CopyNotes(const std::string& destination, bool move);
    void ClearItems(ClearMode mode);

    // ---- folder commands ----
    void MADD_Click();
    void MED_Click();
    void MREM_Click();

    // ---- item commands ----
    void SADD_Click();
    void chg_Click();
    void SREM_Click();
    void MNDCLEAR_Click();
    void MCNFOLDER_Click();
    void MCNCOLLECT_Click();
    void MNDGOTO_Click();
    void MNDSELECTALL_Click();
    void MNDINVERTSELECTION_Click();
    void CPY_Click();
    void CPM_Click();

    // ---- debug view and lost data ----
    void MADDEBUG_Click();
    void MADLOSTDATA_Click();
    QListView* ASHW() const { return ashw_; }

    FolderLabelEdit& labelEdit() const { return *labelEdit_; }
    MainDragDrop& dragDrop() const { return *dragDrop_; }

    // The item editor opened last (null once it closed).
    SNEW* itemEditor() const;
    // `SADD_Click`, and the item editor it opened (null when it opened none).
    SNEW* addItem();
    // The main window's folder texts for `mode`, through `PreFolder`.
    void preFolder(int mode, const std::string& key);

    // ---- the dialogs these commands open ----
    // The reminder editor `DNEW`: for a new reminder (row 0) or the row's store position.
    void openReminderEditor(int storePosition);
    // The destination dialog `CPP` in item mode, or in folder mode for the key.
    void openItemDestinationDialog();
    void openFolderDestinationDialog(const std::string& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Store positions of the selected rows of `SHW`, in list order.
    std::vector<int> selectedRows() const;
    int lastSelectedRow() const;
    DestinationDialogContext destinationContext() const;
    void openItemEditor(bool forEdit, int row);
    void replanIfReminders(const std::vector<int>& positions);
    bool isSchedulerItem(int position) const;

    MAIN& main_;
    FolderLabelEdit* labelEdit_ = nullptr;
    MainDragDrop* dragDrop_ = nullptr;
    QPointer<SNEW> editor_;
    QListView* ashw_ = nullptr;
    StoreListModel* storeModel_ = nullptr;
};

} // namespace jx
