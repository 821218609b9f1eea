#pragma once

// The folder and item commands of MAIN and the window's drag-and-drop protocol: new, rename
// (the tree's label edit) and delete folder, add, edit, remove, clear, copy to folder,
// collect, go to folder, selection commands, the debug view and lost data, and the drags and
// drops between the tree, the list, the preview and the notes pad. MAIN owns one and its
// procedures of the same names (`CopyNodes`, `CopyNotes`, `ClearItems`) delegate here; the
// work itself is done by the toolkit-free operations of classic/core.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "classic/core/dragdrop.h"

class QDrag;
class QEvent;
class QFrame;
class QLineEdit;
class QListView;
class QMimeData;
class QWidget;

namespace jx {

class MAIN;
class SNEW;
class StoreListModel;

class FolderCommands : public QObject {
    Q_OBJECT
public:
    // Connects the buttons and menu entries and watches the four controls.
    explicit FolderCommands(MAIN& main);
    ~FolderCommands() override;

    // The format our own drags carry; a drop without it came from another program.
    static const char* const kMimeType;

    // ---- procedures other windows call (the destination dialog, the clip list) ----
    bool CopyNodes(const std::string& source, const std::string& destination, bool move);
    bool CopyNotes(const std::string& destination, bool move);
    void ClearItems(int mode);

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

    // ---- the tree's label edit ----
    void startLabelEdit(int node);
    QLineEdit* labelEditor() const;
    // Ends the open edit: accepted (Enter, focus lost) or abandoned (Esc). The rename itself
    // runs once the editor has closed.
    void endLabelEdit(bool accepted);
    // `MAIN.TRE.AfterLabelEdit` for the folder that had `key` when its edit began.
    void TRE_AfterLabelEdit(const std::string& key, const std::optional<std::string>& text);

    // ---- drag and drop ----
    // A drag starts in one of the four controls: `DragSourceKind` and the drop modes.
    void OLEStartDrag(DropControl from);
    // A drag that started in `from` has ended.
    void OLECompleteDrag(DropControl from);
    void TRE_OLEDragOver(QPoint viewportPos);
    void TRE_OLEDragDrop(QPoint viewportPos, Qt::KeyboardModifiers modifiers);
    void SHW_OLEDragDrop();
    void PREV_OLEDragDrop();
    void JTT_OLEDragDrop();
    DropModes dropModes() const { return modes_; }
    int highlightedNode() const { return highlight_; }
    // An internal drag is running (set by the drag starts, cleared when it ends).
    bool dragActive() const { return dragActive_; }

    // The item editor opened last (null once it closed).
    SNEW* itemEditor() const;

    // ---- windows other engineers own; empty hooks do nothing ----
    // The reminder editor `DNEW`: for a new reminder (row 0) or the row's store position.
    std::function<void(int storePosition)> openReminderEditor;
    // The destination dialog `CPP` in item mode, or in folder mode for the key.
    std::function<void()> openItemDestinationDialog;
    std::function<void(const std::string& key)> openFolderDestinationDialog;
    // `PreFolder`(mode, key) of the main window's folder texts.
    std::function<void(int mode, const std::string& key)> PreFolder;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int nodeAt(QPoint viewportPos) const;
    std::string keyAt(QPoint viewportPos) const;
    // Store positions of the selected rows of `SHW`, in list order.
    std::vector<int> selectedRows() const;
    int lastSelectedRow() const;
    void preFolder(int mode, const std::string& key);
    void openItemEditor(bool forEdit, int row);
    void setHighlight(int node);
    void runDrag(DropControl from, QMimeData* data);
    bool handleDragEvent(DropControl control, QEvent* event);
    void replanIfReminders(const std::vector<int>& positions);
    bool isSchedulerItem(int position) const;
    bool treeEvent(QObject* watched, QEvent* event);
    bool listEvent(QEvent* event);
    bool textBoxEvent(DropControl control, QEvent* event);

    MAIN& main_;
    DropModes modes_;
    bool dragActive_ = false;
    int highlight_ = 0;
    QFrame* highlightFrame_ = nullptr;
    QPointer<QLineEdit> labelEditor_;
    std::string labelKey_;
    QPointer<SNEW> editor_;
    QListView* ashw_ = nullptr;
    StoreListModel* storeModel_ = nullptr;
    // Where the left button went down, per control; a drag starts past the drag distance.
    std::optional<QPoint> treePress_, listPress_, previewPress_, notesPress_;
};

} // namespace jx
