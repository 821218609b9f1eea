/*
 * Carries out the main window's folder and item commands: button clicks, the Delete key, the
 * context menus of the tree and the list, and the dialogs that edit items, reminders and copy
 * destinations. Each command works on the main window's document and run state through the folder
 * and item operations, then asks the main window to refresh. Whenever a change can touch an entry
 * under SCHEDULER, a full reminder search follows so the next reminder matches the store. Row
 * numbers here are 1-based store positions taken from the item list model, not view rows. A hidden
 * list over the raw store can stand in for the item list as a debug view.
 */
#include "classic/mainwindow/foldercommands.h"

#include <algorithm>

#include <QCursor>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

#include "base/text.h"
#include "classic/core/folderops.h"
#include "classic/core/globaltexts.h"
#include "classic/core/itemops.h"
#include "classic/core/lang.h"
#include "classic/core/message.h"
#include "classic/core/option_store.h"
#include "classic/core/scheduleritem.h"
#include "classic/dialogs/cpp_dialog.h"
#include "classic/dialogs/dnew.h"
#include "classic/dialogs/snew.h"
#include "classic/mainwindow/folderlabeledit.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/itemviews.h"
#include "classic/mainwindow/maindragdrop.h"
#include "classic/mainwindow/mainitemviews.h"
#include "classic/mainwindow/mainwindow.h"
#include "classic/mainwindow/storelistmodel.h"
#include "platform/codec.h"

namespace jx {

// The object is a child of the main window and goes with it; buttons that are null are simply left
// unconnected.
FolderCommands::FolderCommands(MAIN& main) : QObject(&main), main_(main) {
    auto click = [this](QPushButton* b, void (FolderCommands::*handler)()) {
        if (b) connect(b, &QPushButton::clicked, this, handler);
    };
    click(main_.MADD, &FolderCommands::MADD_Click);
    click(main_.MED, &FolderCommands::MED_Click);
    click(main_.MREM, &FolderCommands::MREM_Click);
    click(main_.SADD, &FolderCommands::SADD_Click);
    click(main_.chg, &FolderCommands::chg_Click);
    click(main_.SREM, &FolderCommands::SREM_Click);
    click(main_.CPY, &FolderCommands::CPY_Click);
    click(main_.CPM, &FolderCommands::CPM_Click);

    // Key releases reach the views themselves, mouse releases their viewports, so both are watched
    // and `eventFilter` tells them apart.
    for (QWidget* w : {main_.TRE->viewport(), static_cast<QWidget*>(main_.TRE),
                       main_.SHW->viewport(), static_cast<QWidget*>(main_.SHW)})
        w->installEventFilter(this);
    labelEdit_ = new FolderLabelEdit(main_, this);
    dragDrop_ = new MainDragDrop(main_, *this);
    // A double click in the list goes the same way as the edit button.
    connect(main_.SHW, &QAbstractItemView::doubleClicked, this, [this] {
        if (main_.chg) main_.chg->click();
    });

    // The debug list shows the whole item store and shares the item list's parent, so it can take
    // the item list's place and geometry.
    storeModel_ = new StoreListModel(main_.document().items, this);
    ashw_ = new QListView(main_.SHW->parentWidget());
    ashw_->setObjectName("ASHW");
    ashw_->setModel(storeModel_);
    ashw_->setUniformItemSizes(true);
    ashw_->hide();
}

FolderCommands::~FolderCommands() = default;

SNEW* FolderCommands::itemEditor() const {
    return editor_;
}

SNEW* FolderCommands::addItem() {
    // Cleared first so that the result is nullptr when `SADD_Click` opens no item editor: store
    // full, a reminder folder, or a folder outside the root branch.
    editor_ = nullptr;
    SADD_Click();
    return editor_;
}

// ---------------------------------------------------------------------------------------
// Helpers

std::vector<int> FolderCommands::selectedRows() const {
    // The selection is mapped to store positions, so rows hidden or reordered by the view do not
    // matter.
    return main_.itemListModel()->selectedStoreIndexes(*main_.SHW->selectionModel());
}

int FolderCommands::lastSelectedRow() const {
    const std::vector<int> rows = selectedRows();
    // 0 when nothing is selected; callers treat it as out of range, since store positions start at
    // 1.
    return rows.empty() ? 0 : rows.back();
}

void FolderCommands::preFolder(int mode, const std::string& key) {
    main_.itemViews().views().PreFolder(mode, key);
}

bool FolderCommands::isSchedulerItem(int position) const {
    const ItemStore& store = main_.document().items;
    // Positions outside 1..count, such as the 0 of an empty selection, are rejected before the
    // store is read.
    return position >= 1 && position <= store.count() &&
           itemInFolder(store.at(position), "SCHEDULER");
}

void FolderCommands::replanIfReminders(const std::vector<int>& positions) {
    // One full search covers any number of reminders, so the loop ends at the first one found.
    for (int p : positions)
        if (isSchedulerItem(p)) {
            main_.NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread);
            return;
        }
}

// ---------------------------------------------------------------------------------------
// Procedures other windows call

bool FolderCommands::CopyNodes(const std::string& source, const std::string& destination,
                               bool move) {
    Document& doc = main_.document();
    const RunState& run = main_.run();
    // A limit of zero or less in the run state falls back to the built-in constants, e.g.
    // MaxFolders 0 gives kMaxFolders.
    const Limits limits{run.MaxFolders > 0 ? run.MaxFolders : kMaxFolders,
                        run.MaxItems > 0 ? run.MaxItems : kMaxItems, main_.folderImageCount()};
    // Decided from the source key before the copy runs; only a move of something under SCHEDULER
    // leads to the reminder search.
    const bool reminders = move && inSubtree(upperCase(source), "SCHEDULER");
    switch (copyNodes(doc, source, destination, move, limits)) {
    case CopyResult::MaxReached:
        MaxReachedMsg(main_.prompter());
        return false;
    case CopyResult::Refused:
        return false;
    case CopyResult::Done:
        break;
    }
    // The refresh and the search follow only a completed copy; a refusal or the limit leaves the
    // views as they are.
    main_.DoReFresh();
    if (reminders) main_.NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread);
    return true;
}

bool FolderCommands::CopyNotes(const std::string& destination, bool move) {
    Document& doc = main_.document();
    const RunState& run = main_.run();
    const std::vector<int> rows = selectedRows();
    bool reminders = false;
    // The selected positions are checked before `copyNotes` runs, while they still name the
    // selected entries.
    for (int p : rows)
        reminders = reminders || (move && isSchedulerItem(p));
    const int maxItems = run.MaxItems > 0 ? run.MaxItems : kMaxItems;
    switch (copyNotes(doc, run.CurrentFolderKey, destination, move, rows, maxItems)) {
    case CopyResult::MaxReached:
        MaxReachedMsg(main_.prompter());
        return false;
    case CopyResult::Refused:
        return false;
    case CopyResult::Done:
        break;
    }
    main_.DoReFresh();
    if (reminders) main_.NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread);
    return true;
}

void FolderCommands::ClearItems(ClearMode mode) {
    Document& doc = main_.document();
    const RunState& run = main_.run();
    std::vector<int> all;
    const ItemListModel* list = main_.itemListModel();
    // `all` lists the store position of each row in view order, the input the clearing rules
    // choose from.
    all.reserve(static_cast<std::size_t>(list->rowCount()));
    for (int r = 0; r < list->rowCount(); ++r)
        all.push_back(list->storeIndexAt(r));
    const std::vector<int> selected = selectedRows();
    // The rows about to go are worked out in advance, because once they are removed they can no
    // longer be tested for being reminders.
    const std::vector<int> taken = clearItemsRows(mode, all, selected);
    bool reminders = false;
    for (int p : taken)
        reminders = reminders || isSchedulerItem(p);
    // When this returns false nothing was cleared, and the preview and list are left untouched.
    if (!jx::ClearItems(doc, run.CurrentFolderKey, mode, all, selected,
                        main_.behaviourChecked(StoreCutItemsInTrash), main_.prompter()))
        return;
    // The preview may show a removed item, so its title and text are cleared before the refresh.
    main_.PRETITLE->clear();
    main_.PREV->clear();
    main_.DoReFresh();
    // A removed reminder must never pop up.
    if (reminders) main_.NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread);
}

// ---------------------------------------------------------------------------------------
// Folder commands

void FolderCommands::MADD_Click() {
    // A run that skipped the login window has not copied the shared texts yet.
    if (main_.run().GlobalTexts[GtNewFolder].empty()) main_.run().GlobalTexts = GlobalTexts();
    const NewFolderResult r = newFolder(main_.document(), main_.run(), main_.folderImageCount());
    if (r.outcome == NewFolderResult::Outcome::MaxReached) {
        MaxReachedMsg(main_.prompter());
        return;
    }
    // Any other outcome added no folder, so there is nothing to select or name.
    if (r.outcome != NewFolderResult::Outcome::Added) return;
    main_.selectNode(r.node);
    // The new folder is selected first and then put into label editing, so it can be named at
    // once.
    labelEdit_->startLabelEdit(r.node);
}

void FolderCommands::MED_Click() {
    labelEdit_->startLabelEdit(main_.document().tree.selected());
}

void FolderCommands::MREM_Click() {
    Document& doc = main_.document();
    RunState& run = main_.run();
    const int selected = doc.tree.selected();
    // 0 means no node is selected.
    if (selected == 0) return;
    const std::string key = upperCase(doc.tree.node(selected).key);
    // The search folder and the top folder are not removed: the first clears its listed items, the
    // second clears the text in JTT.
    if (key == "SEARCH") {
        ClearItems(ClearMode::All);
        return;
    }
    if (key == "JOTTERIX") {
        main_.JTT->clear();
        return;
    }
    const FolderContents contents = folderContents(doc, key);
    // Only a folder that holds folders or items asks first; an empty one is removed without a
    // question.
    if (contents.folders > 0 || contents.items > 0) {
        std::optional<std::array<std::optional<std::string>, 3>> lines;
        if (OpenLangSection("[MSGWork]")) {
            const auto read = readLangLines("[MSGWork]", 4);
            lines = std::array<std::optional<std::string>, 3>{read[1], read[2], read[3]};
        }
        // A run whose shared texts were never copied uses freshly read ones instead.
        const std::array<std::string, 10>& texts =
            run.GlobalTexts[GtOneFolder].empty() ? GlobalTexts() : run.GlobalTexts;
        const std::string question = deleteFolderQuestion(texts, contents, lines);
        // Any answer but Yes keeps the folder.
        if (LangMsgBox(main_.prompter(), question, StyleYesNoStop, "", "") != AnswerYes) return;
    }
    // Only removing the SCHEDULER folder itself leads to the reminder search.
    bool reminders = key == "SCHEDULER";
    removeFolder(doc, key, run.CurrentFolderKey, main_.behaviourChecked(StoreCutItemsInTrash));
    main_.DoReFresh();
    if (reminders) main_.NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread);
}

// ---------------------------------------------------------------------------------------
// Item commands

void FolderCommands::openItemEditor(bool forEdit, int row) {
    Document& doc = main_.document();
    RunState& run = main_.run();
    ItemEditorContext c;
    c.document = &doc;
    c.run = &run;
    // `lastSelectedRow` captures `this`, while `enableMain` and `refresh` capture a guarded
    // pointer, so they do nothing once the main window is gone.
    c.lastSelectedRow = [this] { return lastSelectedRow(); };
    c.main = &main_;
    QPointer<MAIN> main(&main_);
    c.enableMain = [main] {
        if (main) main->setEnabled(true);
    };
    c.refresh = [main] {
        if (main) main->DoReFresh();
    };
    c.columnTitles = main_.itemListModel()->listing().titles;
    c.showCalculatorBar = main_.layoutChecked(ShowCalculatorBar);
    c.showCalculatorHelp = main_.layoutChecked(ShowCalculatorHelp);
    c.showStatusBar = main_.layoutChecked(ShowStatusBar);
    const int maxItems = run.MaxItems > 0 ? run.MaxItems : kMaxItems;
    // Editing passes a flag that is true only while the store is below its limit and the current
    // folder is in the root branch.
    if (forEdit)
        editor_ =
            SNEW::openForEdit(std::move(c), doc.items.at(row),
                              doc.items.count() < maxItems && inRootBranch(run.CurrentFolderKey));
    else
        editor_ = SNEW::openForNew(std::move(c));
}

void FolderCommands::SADD_Click() {
    const Document& doc = main_.document();
    const RunState& run = main_.run();
    const int maxItems = run.MaxItems > 0 ? run.MaxItems : kMaxItems;
    // A full store is reported before any editor opens.
    if (doc.items.count() >= maxItems) {
        MaxReachedMsg(main_.prompter());
        return;
    }
    // A folder that is neither in the root branch nor SCHEDULER opens no editor at all.
    if (inRootBranch(run.CurrentFolderKey)) {
        openItemEditor(false, 0);
    } else if (run.CurrentFolderKey == "SCHEDULER") {
        openReminderEditor(0);
    }
}

void FolderCommands::chg_Click() {
    const int row = lastSelectedRow();
    // No selection (row 0) or a position beyond the store does nothing.
    if (row < 1 || row > main_.document().items.count()) return;
    if (main_.run().CurrentFolderKey == "SCHEDULER") {
        openReminderEditor(row);
        return;
    }
    openItemEditor(true, row);
}

void FolderCommands::SREM_Click() {
    // In TRASH the selected items are removed for good; elsewhere the setting for keeping cut
    // items in the trash decides.
    ClearItems(upperCase(main_.run().CurrentFolderKey) == "TRASH" ? ClearMode::SelectedForGood
                                                                  : ClearMode::Selected);
}

void FolderCommands::MNDCLEAR_Click() {
    ClearItems(main_.run().CurrentFolderKey == "TRASH" ? ClearMode::AllForGood : ClearMode::All);
}

void FolderCommands::MCNFOLDER_Click() {
    // With nothing selected there is nothing to copy, so no dialog opens.
    if (selectedRows().empty()) return;
    openItemDestinationDialog();
}

// ---------------------------------------------------------------------------------------
// The dialogs of these commands

DestinationDialogContext FolderCommands::destinationContext() const {
    MAIN& m = main_;
    DestinationDialogContext c;
    c.document = &m.document();
    c.main = &m;
    c.showStatusBar = m.layoutChecked(ShowStatusBar);
    // The dialog copies through the main window's own procedures, so its copies get the same
    // limits, refresh and reminder search.
    c.copyNotes = [&m](const std::string& to, bool move) { return m.CopyNotes(to, move); };
    c.copyNodes = [&m](const std::string& from, const std::string& to, bool move) {
        return m.CopyNodes(from, to, move);
    };
    return c;
}

void FolderCommands::openItemDestinationDialog() {
    CPP::openForItems(destinationContext());
}

void FolderCommands::openFolderDestinationDialog(const std::string& key) {
    CPP::openForFolder(destinationContext(), key);
}

void FolderCommands::openReminderEditor(int storePosition) {
    MAIN& m = main_;
    // The clock is read once, so the editor's today and the picker's start date agree.
    const LocalTime now = m.clock().now();
    ReminderEditorContext c;
    c.document = &m.document();
    c.run = &m.run();
    c.main = &m;
    c.lastSelectedRow = [this] { return lastSelectedRow(); };
    c.refresh = [&m] { m.DoReFresh(); };
    c.nextReminder = [&m] { m.NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread); };
    c.today = {now.year, now.month, now.day};
    // A positive store position edits that reminder; 0 opens a new one.
    if (storePosition > 0)
        DNEW::openForEdit(std::move(c), m.document().items.at(storePosition));
    else
        DNEW::openForNew(std::move(c), reminderPickerToday(now.year, now.month, now.day,
                                                           m.behaviourChecked(ReverseDate)));
}

void FolderCommands::MCNCOLLECT_Click() {
    Document& doc = main_.document();
    const RunState& run = main_.run();
    const int maxItems = run.MaxItems > 0 ? run.MaxItems : kMaxItems;
    // Only the limit is reported; nothing to collect and a too-long result return without a
    // message or refresh.
    switch (collectItems(doc, run.CurrentFolderKey, selectedRows(), maxItems)) {
    case CollectItemsResult::MaxReached:
        MaxReachedMsg(main_.prompter());
        return;
    case CollectItemsResult::Nothing:
    case CollectItemsResult::TooLong:
        return;
    case CollectItemsResult::Done:
        break;
    }
    // After collecting, node 3 is selected when the tree has at least three nodes.
    if (doc.tree.count() >= 3) main_.selectNode(3);
    main_.DoReFresh();
}

void FolderCommands::MNDGOTO_Click() {
    Document& doc = main_.document();
    RunState& run = main_.run();
    // Going to an item's folder only works from the search results.
    if (run.CurrentFolderKey != "SEARCH") return;
    const int row = lastSelectedRow();
    if (row < 1 || row > doc.items.count()) return;
    const std::string folder = upperCase(itemFolderKey(doc.items.at(row)));
    int node = 0;
    // The first node whose key matches, ignoring case, is taken; the loop stops there.
    for (int i = 1; i <= doc.tree.count() && node == 0; ++i)
        if (upperCase(doc.tree.node(i).key) == folder) node = i;
    // When the item's folder is not in the tree, the list is refreshed and nothing else changes.
    if (node == 0) {
        main_.DoReFresh();
        return;
    }
    main_.selectNode(node);
    // The current folder is set before the refresh, so the list is rebuilt with that folder's
    // items.
    run.CurrentFolderKey = doc.tree.node(node).key;
    main_.CDIR->setText(toQt(doc.tree.fullPath(node)));
    main_.DoReFresh();
    QItemSelectionModel* sel = main_.SHW->selectionModel();
    const ItemListModel* list = main_.itemListModel();
    QItemSelection pick;
    // The rows whose store position equals the found item are selected across every column.
    for (int r = 0; r < list->rowCount(); ++r) {
        const QModelIndex i = list->index(r, 0);
        if (i.data(ItemListModel::StoreIndexRole).toInt() == row)
            pick.select(i, list->index(r, ItemListModel::kColumns - 1));
    }
    sel->select(pick, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The keys go on from the found row, which is scrolled into view.
    if (!pick.isEmpty()) {
        // `NoUpdate` moves the current index without changing the selection just made.
        sel->setCurrentIndex(pick.first().topLeft(), QItemSelectionModel::NoUpdate);
        main_.SHW->scrollTo(pick.first().topLeft());
    }
}

void FolderCommands::MNDSELECTALL_Click() {
    main_.SHW->selectAll();
}

void FolderCommands::MNDINVERTSELECTION_Click() {
    const ItemListModel* list = main_.itemListModel();
    // An empty list has no valid first and last index to span, so it is left alone.
    if (list->rowCount() == 0) return;
    // Toggling the whole rectangle row by row inverts each row's selection.
    const QItemSelection all(list->index(0, 0),
                             list->index(list->rowCount() - 1, ItemListModel::kColumns - 1));
    main_.SHW->selectionModel()->select(all,
                                        QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

void FolderCommands::CPY_Click() {
    // The menus open at the pointer, where the button was clicked.
    if (main_.MCNMENU) main_.MCNMENU->popup(QCursor::pos());
}

void FolderCommands::CPM_Click() {
    if (main_.MCFMENU) main_.MCFMENU->popup(QCursor::pos());
}

// ---------------------------------------------------------------------------------------
// Debug view and lost data

void FolderCommands::MADDEBUG_Click() {
    // A second use hides the debug list and brings the item list back.
    if (ashw_->isVisible()) {
        main_.MADDEBUG->setChecked(false);
        main_.SHW->show();
        ashw_->hide();
        return;
    }
    main_.MADDEBUG->setCheckable(true);
    main_.MADDEBUG->setChecked(true);
    // The debug list takes the item list's current geometry and is reloaded, so it shows the store
    // as it is now.
    ashw_->setGeometry(main_.SHW->geometry());
    storeModel_->reload();
    main_.SHW->hide();
    ashw_->show();
}

void FolderCommands::MADLOSTDATA_Click() {
    Document& doc = main_.document();
    RunState& run = main_.run();
    // The view moves to ROOT first, so the refiled items show after the refresh; every node keyed
    // ROOT is selected in turn, so the last one wins.
    if (run.CurrentFolderKey != "ROOT") {
        for (int i = 1; i <= doc.tree.count(); ++i)
            if (upperCase(doc.tree.node(i).key) == "ROOT") {
                main_.selectNode(i);
                main_.CDIR->setText(toQt(doc.tree.node(i).caption));
            }
        run.CurrentFolderKey = "ROOT";
    }
    refileLostData(doc);
    storeModel_->reload();
    main_.DoReFresh();
}

// ---------------------------------------------------------------------------------------
// Keys and context menus of the tree and the list

bool FolderCommands::eventFilter(QObject* watched, QEvent* event) {
    // On the views themselves a Delete release presses that view's remove button; auto-repeats are
    // ignored, so a held key removes only once. Returning false lets the views still handle every
    // event.
    if (watched == main_.TRE || watched == main_.SHW) {
        if (event->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(event);
            QPushButton* remove = watched == main_.TRE ? main_.MREM : main_.SREM;
            if (k->key() == Qt::Key_Delete && !k->isAutoRepeat() && remove) remove->click();
        }
        return false;
    }
    // On the viewports only right-button releases are handled.
    if (event->type() != QEvent::MouseButtonRelease ||
        static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        return false;
    // The folder menu is not offered in the reduced mode.
    QMenu* menu = watched == main_.TRE->viewport()   ? (main_.mini() ? nullptr : main_.MFLMENU)
                  : watched == main_.SHW->viewport() ? main_.MNTMENU
                                                     : nullptr;
    if (menu) {
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // The menu is opened from a zero-delay timer, so it pops up after the view has finished
        // with the release.
        QTimer::singleShot(0, this, [menu, at] { menu->popup(at); });
    }
    return false;
}

} // namespace jx
