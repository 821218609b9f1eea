#include "classic/mainwindow/foldercommands.h"

#include <algorithm>

#include <QAbstractListModel>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QFrame>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

#include "base/text.h"
#include "classic/core/folderops.h"
#include "classic/core/globaltexts.h"
#include "classic/core/itemops.h"
#include "classic/core/lang.h"
#include "classic/core/message.h"
#include "classic/dialogs/optionstore.h"
#include "classic/dialogs/snew.h"
#include "classic/mainwindow/foldertreemodel.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/codec.h"

namespace jx {

const char* const FolderCommands::kMimeType = "application/x-jotterix-drag";

// The raw item store for the debug view: every Item text as it is.
class StoreListModel : public QAbstractListModel {
public:
    StoreListModel(const ItemStore& store, QObject* parent)
        : QAbstractListModel(parent), store_(store) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : store_.count();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= store_.count())
            return {};
        return toQt(store_.at(index.row() + 1));
    }
    void reload() {
        beginResetModel();
        endResetModel();
    }

private:
    const ItemStore& store_;
};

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
    // Menu entries press the buttons, so both behave the same.
    auto press = [this](QAction* a, QPushButton* b) {
        if (a && b) connect(a, &QAction::triggered, b, &QPushButton::click);
    };
    press(main_.MFLADD, main_.MADD);
    press(main_.MFLRENAME, main_.MED);
    press(main_.MFLREMOVE, main_.MREM);
    press(main_.MNTADD, main_.SADD);
    press(main_.MNTEDIT, main_.chg);
    press(main_.MNTREMOVE, main_.SREM);
    auto entry = [this](QAction* a, void (FolderCommands::*handler)()) {
        if (a) connect(a, &QAction::triggered, this, handler);
    };
    entry(main_.MNDCLEAR, &FolderCommands::MNDCLEAR_Click);
    entry(main_.MCNFOLDER, &FolderCommands::MCNFOLDER_Click);
    entry(main_.MCNCOLLECT, &FolderCommands::MCNCOLLECT_Click);
    entry(main_.MNDGOTO, &FolderCommands::MNDGOTO_Click);
    entry(main_.MNDSELECTALL, &FolderCommands::MNDSELECTALL_Click);
    entry(main_.MNDINVERTSELECTION, &FolderCommands::MNDINVERTSELECTION_Click);
    entry(main_.MADDEBUG, &FolderCommands::MADDEBUG_Click);
    entry(main_.MADLOSTDATA, &FolderCommands::MADLOSTDATA_Click);

    for (QWidget* w :
         {main_.TRE->viewport(), static_cast<QWidget*>(main_.TRE), main_.SHW->viewport(),
          static_cast<QWidget*>(main_.SHW), main_.PREV->viewport(), main_.JTT->viewport()})
        w->installEventFilter(this);
    for (QWidget* w : {main_.TRE->viewport(), main_.SHW->viewport(), main_.PREV->viewport(),
                       main_.JTT->viewport()})
        w->setAcceptDrops(true);
    // Keeps a multiple selection when a selected row is pressed to drag it.
    main_.SHW->setDragEnabled(true);
    connect(main_.SHW, &QAbstractItemView::doubleClicked, this, [this] {
        if (main_.chg) main_.chg->click();
    });

    highlightFrame_ = new QFrame(main_.TRE->viewport());
    highlightFrame_->setFrameShape(QFrame::Box);
    highlightFrame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    highlightFrame_->hide();

    storeModel_ = new StoreListModel(main_.document().items, this);
    ashw_ = new QListView(main_.SHW->parentWidget());
    ashw_->setObjectName("ASHW");
    ashw_->setModel(storeModel_);
    ashw_->setUniformItemSizes(true);
    ashw_->hide();
}

FolderCommands::~FolderCommands() = default;

QLineEdit* FolderCommands::labelEditor() const {
    return labelEditor_;
}

SNEW* FolderCommands::itemEditor() const {
    return editor_;
}

// ---------------------------------------------------------------------------------------
// Helpers

int FolderCommands::nodeAt(QPoint pos) const {
    return main_.folderTreeModel()->nodeAt(main_.TRE->indexAt(pos));
}

std::string FolderCommands::keyAt(QPoint pos) const {
    const int node = nodeAt(pos);
    return node == 0 ? std::string() : main_.document().tree.node(node).key;
}

std::vector<int> FolderCommands::selectedRows() const {
    QModelIndexList rows = main_.SHW->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(rows.size()));
    for (const QModelIndex& r : rows)
        out.push_back(r.data(ItemListModel::StoreIndexRole).toInt());
    return out;
}

int FolderCommands::lastSelectedRow() const {
    const std::vector<int> rows = selectedRows();
    return rows.empty() ? 0 : rows.back();
}

void FolderCommands::preFolder(int mode, const std::string& key) {
    if (PreFolder) PreFolder(mode, key);
}

bool FolderCommands::isSchedulerItem(int position) const {
    const ItemStore& store = main_.document().items;
    return position >= 1 && position <= store.count() &&
           itemInFolder(store.at(position), "SCHEDULER");
}

void FolderCommands::replanIfReminders(const std::vector<int>& positions) {
    for (int p : positions)
        if (isSchedulerItem(p)) {
            main_.NextReminder(0, 0);
            return;
        }
}

// ---------------------------------------------------------------------------------------
// Procedures other windows call

bool FolderCommands::CopyNodes(const std::string& source, const std::string& destination,
                               bool move) {
    Document& doc = main_.document();
    const RunState& run = main_.run();
    const Limits limits{run.MaxFolders > 0 ? run.MaxFolders : kMaxFolders,
                        run.MaxItems > 0 ? run.MaxItems : kMaxItems, main_.folderImageCount()};
    const bool reminders = move && inSubtree(upperCase(source), "SCHEDULER");
    switch (copyNodes(doc, source, destination, move, limits)) {
    case CopyResult::MaxReached:
        MaxReachedMsg();
        return false;
    case CopyResult::Refused:
        return false;
    case CopyResult::Done:
        break;
    }
    main_.DoReFresh();
    if (reminders) main_.NextReminder(0, 0);
    return true;
}

bool FolderCommands::CopyNotes(const std::string& destination, bool move) {
    Document& doc = main_.document();
    const RunState& run = main_.run();
    const std::vector<int> rows = selectedRows();
    bool reminders = false;
    for (int p : rows)
        reminders = reminders || (move && isSchedulerItem(p));
    const int maxItems = run.MaxItems > 0 ? run.MaxItems : kMaxItems;
    switch (copyNotes(doc, run.CurrentFolderKey, destination, move, rows, maxItems)) {
    case CopyResult::MaxReached:
        MaxReachedMsg();
        return false;
    case CopyResult::Refused:
        return false;
    case CopyResult::Done:
        break;
    }
    main_.DoReFresh();
    if (reminders) main_.NextReminder(0, 0);
    return true;
}

void FolderCommands::ClearItems(int mode) {
    Document& doc = main_.document();
    const RunState& run = main_.run();
    std::vector<int> all;
    const ItemListModel* list = main_.itemListModel();
    all.reserve(static_cast<std::size_t>(list->rowCount()));
    for (int r = 0; r < list->rowCount(); ++r)
        all.push_back(list->index(r, 0).data(ItemListModel::StoreIndexRole).toInt());
    const std::vector<int> selected = selectedRows();
    const std::vector<int> taken = clearItemsRows(mode, all, selected);
    bool reminders = false;
    for (int p : taken)
        reminders = reminders || isSchedulerItem(p);
    if (!jx::ClearItems(doc, run.CurrentFolderKey, mode, all, selected,
                        main_.behaviourChecked(StoreCutItemsInTrash), messagePrompter()))
        return;
    main_.PRETITLE->clear();
    main_.PREV->clear();
    main_.DoReFresh();
    // A removed reminder must never pop up.
    if (reminders) main_.NextReminder(0, 0);
}

// ---------------------------------------------------------------------------------------
// Folder commands

void FolderCommands::MADD_Click() {
    // A run that skipped the login window has not copied the shared texts yet.
    if (main_.run().GlobalTexts[GtNewFolder].empty()) main_.run().GlobalTexts = GlobalTexts();
    const NewFolderResult r = newFolder(main_.document(), main_.run(), main_.folderImageCount());
    if (r.outcome == NewFolderResult::Outcome::MaxReached) {
        MaxReachedMsg();
        return;
    }
    if (r.outcome != NewFolderResult::Outcome::Added) return;
    main_.selectNode(r.node);
    startLabelEdit(r.node);
}

void FolderCommands::MED_Click() {
    startLabelEdit(main_.document().tree.selected());
}

void FolderCommands::MREM_Click() {
    Document& doc = main_.document();
    RunState& run = main_.run();
    const int selected = doc.tree.selected();
    if (selected == 0) return;
    const std::string key = upperCase(doc.tree.node(selected).key);
    if (key == "SEARCH") {
        ClearItems(1);
        return;
    }
    if (key == "JOTTERIX") {
        main_.JTT->clear();
        return;
    }
    const FolderContents contents = folderContents(doc, key);
    if (contents.folders > 0 || contents.items > 0) {
        std::optional<std::array<std::optional<std::string>, 3>> lines;
        if (OpenLangSection("[MSGWork]")) {
            const auto read = readLangLines("[MSGWork]", 4);
            lines = std::array<std::optional<std::string>, 3>{read[1], read[2], read[3]};
        }
        const std::array<std::string, 10>& texts =
            run.GlobalTexts[GtOneFolder].empty() ? GlobalTexts() : run.GlobalTexts;
        const std::string question = deleteFolderQuestion(texts, contents, lines);
        if (LangMsgBox(question, StyleYesNoStop, "", "") != AnswerYes) return;
    }
    bool reminders = key == "SCHEDULER";
    removeFolder(doc, key, run.CurrentFolderKey, main_.behaviourChecked(StoreCutItemsInTrash));
    main_.DoReFresh();
    if (reminders) main_.NextReminder(0, 0);
}

// ---------------------------------------------------------------------------------------
// Item commands

void FolderCommands::openItemEditor(bool forEdit, int row) {
    Document& doc = main_.document();
    RunState& run = main_.run();
    ItemEditorContext c;
    c.document = &doc;
    c.run = &run;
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
    main_.setEnabled(false);
    const int maxItems = run.MaxItems > 0 ? run.MaxItems : kMaxItems;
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
    if (doc.items.count() >= maxItems) {
        MaxReachedMsg();
        return;
    }
    if (inRootBranch(run.CurrentFolderKey)) {
        openItemEditor(false, 0);
    } else if (run.CurrentFolderKey == "SCHEDULER") {
        if (openReminderEditor) openReminderEditor(0);
    }
}

void FolderCommands::chg_Click() {
    const int row = lastSelectedRow();
    if (row < 1 || row > main_.document().items.count()) return;
    if (main_.run().CurrentFolderKey == "SCHEDULER") {
        if (openReminderEditor) openReminderEditor(row);
        return;
    }
    openItemEditor(true, row);
}

void FolderCommands::SREM_Click() {
    ClearItems(upperCase(main_.run().CurrentFolderKey) == "TRASH" ? 3 : 0);
}

void FolderCommands::MNDCLEAR_Click() {
    ClearItems(main_.run().CurrentFolderKey == "TRASH" ? 4 : 1);
}

void FolderCommands::MCNFOLDER_Click() {
    if (selectedRows().empty() || !openItemDestinationDialog) return;
    main_.setEnabled(false);
    openItemDestinationDialog();
}

void FolderCommands::MCNCOLLECT_Click() {
    Document& doc = main_.document();
    const RunState& run = main_.run();
    const int maxItems = run.MaxItems > 0 ? run.MaxItems : kMaxItems;
    switch (collectItems(doc, run.CurrentFolderKey, selectedRows(), maxItems)) {
    case CollectItemsResult::MaxReached:
        MaxReachedMsg();
        return;
    case CollectItemsResult::Nothing:
    case CollectItemsResult::TooLong:
        return;
    case CollectItemsResult::Done:
        break;
    }
    if (doc.tree.count() >= 3) main_.selectNode(3);
    main_.DoReFresh();
}

void FolderCommands::MNDGOTO_Click() {
    Document& doc = main_.document();
    RunState& run = main_.run();
    if (run.CurrentFolderKey != "SEARCH") return;
    const int row = lastSelectedRow();
    if (row < 1 || row > doc.items.count()) return;
    const std::string folder = upperCase(itemFolderKey(doc.items.at(row)));
    int node = 0;
    for (int i = 1; i <= doc.tree.count() && node == 0; ++i)
        if (upperCase(doc.tree.node(i).key) == folder) node = i;
    if (node == 0) {
        main_.DoReFresh();
        return;
    }
    main_.selectNode(node);
    run.CurrentFolderKey = doc.tree.node(node).key;
    main_.CDIR->setText(toQt(doc.tree.fullPath(node)));
    main_.DoReFresh();
    QItemSelectionModel* sel = main_.SHW->selectionModel();
    const ItemListModel* list = main_.itemListModel();
    QItemSelection pick;
    for (int r = 0; r < list->rowCount(); ++r) {
        const QModelIndex i = list->index(r, 0);
        if (i.data(ItemListModel::StoreIndexRole).toInt() == row)
            pick.select(i, list->index(r, ItemListModel::kColumns - 1));
    }
    sel->select(pick, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void FolderCommands::MNDSELECTALL_Click() {
    main_.SHW->selectAll();
}

void FolderCommands::MNDINVERTSELECTION_Click() {
    const ItemListModel* list = main_.itemListModel();
    if (list->rowCount() == 0) return;
    const QItemSelection all(list->index(0, 0),
                             list->index(list->rowCount() - 1, ItemListModel::kColumns - 1));
    main_.SHW->selectionModel()->select(all,
                                        QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

void FolderCommands::CPY_Click() {
    if (main_.MCNMENU) main_.MCNMENU->popup(QCursor::pos());
}

void FolderCommands::CPM_Click() {
    if (main_.MCFMENU) main_.MCFMENU->popup(QCursor::pos());
}

// ---------------------------------------------------------------------------------------
// Debug view and lost data

void FolderCommands::MADDEBUG_Click() {
    if (ashw_->isVisible()) {
        main_.MADDEBUG->setChecked(false);
        main_.SHW->show();
        ashw_->hide();
        return;
    }
    main_.MADDEBUG->setCheckable(true);
    main_.MADDEBUG->setChecked(true);
    ashw_->setGeometry(main_.SHW->geometry());
    storeModel_->reload();
    main_.SHW->hide();
    ashw_->show();
}

void FolderCommands::MADLOSTDATA_Click() {
    Document& doc = main_.document();
    RunState& run = main_.run();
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
// The tree's label edit

void FolderCommands::startLabelEdit(int node) {
    const Document& doc = main_.document();
    if (node < 1 || node > doc.tree.count()) return;
    if (labelEditor_) endLabelEdit(false);
    main_.syncTree();
    const QModelIndex index = main_.folderTreeModel()->indexOfNode(node);
    main_.TRE->scrollTo(index);
    QRect rect = main_.TRE->visualRect(index);
    rect.setWidth(std::max(rect.width(), 160));
    labelKey_ = doc.tree.node(node).key;
    auto* editor = new QLineEdit(main_.TRE->viewport());
    editor->setObjectName("TRE_label");
    editor->setText(toQt(doc.tree.node(node).caption));
    editor->selectAll();
    editor->setGeometry(rect);
    editor->installEventFilter(this);
    connect(editor, &QLineEdit::returnPressed, this, [this] { endLabelEdit(true); });
    labelEditor_ = editor;
    editor->show();
    editor->setFocus();
}

void FolderCommands::endLabelEdit(bool accepted) {
    QLineEdit* editor = labelEditor_;
    if (!editor) return;
    labelEditor_ = nullptr;
    std::optional<std::string> text;
    if (accepted) text = fromQt(editor->text());
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    main_.TRE->setFocus();
    // The rename re-creates tree nodes: it must not run while the editor is still open.
    const std::string key = labelKey_;
    QTimer::singleShot(0, this, [this, key, text] { TRE_AfterLabelEdit(key, text); });
}

void FolderCommands::TRE_AfterLabelEdit(const std::string& key,
                                        const std::optional<std::string>& text) {
    Document& doc = main_.document();
    const int node = doc.tree.find(key);
    if (node == 0 || !text) return;
    if (renameFolder(doc, node, *text, main_.folderImageCount()) != RenameResult::Refused)
        main_.DoReFresh();
}

// ---------------------------------------------------------------------------------------
// Drag and drop

void FolderCommands::OLEStartDrag(DropControl from) {
    Document& doc = main_.document();
    switch (from) {
    case DropControl::Tree:
        doc.DragSourceKind = DragFolder;
        // Folder text may be dropped on the preview while the drag runs.
        main_.PREV->setReadOnly(false);
        break;
    case DropControl::List:
        doc.DragSourceKind = DragItems;
        break;
    case DropControl::Preview:
        doc.DragSourceKind = DragPreview;
        break;
    case DropControl::Notes:
        doc.DragSourceKind = DragNotes;
        break;
    }
    modes_ = dropModesAfterDragStart(modes_, doc.DragSourceKind);
    dragActive_ = true;
    // A read-only text box stops taking drops; the modes decide here, not the boxes.
    for (QWidget* w : {main_.TRE->viewport(), main_.SHW->viewport(), main_.PREV->viewport(),
                       main_.JTT->viewport()})
        w->setAcceptDrops(true);
}

void FolderCommands::OLECompleteDrag(DropControl from) {
    dragActive_ = false;
    setHighlight(0);
    if (from == DropControl::Tree) main_.PREV->setReadOnly(true);
}

void FolderCommands::setHighlight(int node) {
    highlight_ = node;
    if (node == 0) {
        highlightFrame_->hide();
        return;
    }
    highlightFrame_->setGeometry(
        main_.TRE->visualRect(main_.folderTreeModel()->indexOfNode(node)));
    highlightFrame_->show();
    highlightFrame_->raise();
}

void FolderCommands::TRE_OLEDragOver(QPoint pos) {
    setHighlight(nodeAt(pos));
}

void FolderCommands::TRE_OLEDragDrop(QPoint pos, Qt::KeyboardModifiers modifiers) {
    Document& doc = main_.document();
    const std::string target = keyAt(pos);
    if (target.empty()) {
        doc.DragSourceKey.clear();
        return;
    }
    const DropModifiers mods{modifiers.testFlag(Qt::ShiftModifier),
                             modifiers.testFlag(Qt::ControlModifier),
                             modifiers.testFlag(Qt::AltModifier)};
    const DropAction a = treeDrop(doc.DragSourceKind, doc.DragSourceKey, target, mods);
    switch (a.kind) {
    case DropAction::Kind::CopyNodes:
        CopyNodes(a.source, a.target, a.move);
        break;
    case DropAction::Kind::CopyNotes:
        CopyNotes(a.target, a.move);
        break;
    case DropAction::Kind::FolderToNotes:
        preFolder(3, a.source);
        break;
    case DropAction::Kind::ItemsToNotes:
        main_.PrevList(3, a.source);
        break;
    default:
        break;
    }
}

void FolderCommands::SHW_OLEDragDrop() {
    const Document& doc = main_.document();
    const DropAction a = controlDrop(DropControl::List, doc.DragSourceKind, doc.DragSourceKey,
                                     main_.run().CurrentFolderKey);
    if (a.kind != DropAction::Kind::AddFromPreview) return;
    const QString selected = main_.PREV->textCursor().selectedText();
    editor_ = nullptr;
    SADD_Click();
    if (editor_) editor_->NCOLS->setPlainText(toQtLines(fromQtLines(selected)));
}

void FolderCommands::PREV_OLEDragDrop() {
    const Document& doc = main_.document();
    const DropAction a = controlDrop(DropControl::Preview, doc.DragSourceKind, doc.DragSourceKey,
                                     main_.run().CurrentFolderKey);
    if (a.kind == DropAction::Kind::FolderToPreview) preFolder(1, a.source);
}

void FolderCommands::JTT_OLEDragDrop() {
    const Document& doc = main_.document();
    const DropAction a = controlDrop(DropControl::Notes, doc.DragSourceKind, doc.DragSourceKey,
                                     main_.run().CurrentFolderKey);
    if (a.kind == DropAction::Kind::FolderToNotes) preFolder(3, a.source);
}

void FolderCommands::runDrag(DropControl from, QMimeData* data) {
    data->setData(kMimeType, QByteArray::number(static_cast<int>(from)));
    QWidget* source = from == DropControl::Tree      ? main_.TRE->viewport()
                      : from == DropControl::List    ? main_.SHW->viewport()
                      : from == DropControl::Preview ? main_.PREV->viewport()
                                                     : main_.JTT->viewport();
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    OLEStartDrag(from);
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    OLECompleteDrag(from);
}

bool FolderCommands::handleDragEvent(DropControl control, QEvent* event) {
    auto* e = static_cast<QDropEvent*>(event);
    // Only drags of our own window: data from another program never replays a drop.
    const bool ours = dragActive_ && e->mimeData() && e->mimeData()->hasFormat(kMimeType) &&
                      modes_.accepts(control);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (!ours) {
            e->ignore();
            if (control == DropControl::Tree) setHighlight(0);
            return true;
        }
        if (control == DropControl::Tree) TRE_OLEDragOver(e->position().toPoint());
        e->setDropAction(e->modifiers().testFlag(Qt::ShiftModifier) ? Qt::CopyAction
                                                                    : Qt::MoveAction);
        e->accept();
        return true;
    case QEvent::DragLeave:
        if (control == DropControl::Tree) setHighlight(0);
        return true;
    case QEvent::Drop:
        if (!ours) {
            e->ignore();
            return true;
        }
        e->accept();
        switch (control) {
        case DropControl::Tree:
            TRE_OLEDragDrop(e->position().toPoint(), e->modifiers());
            break;
        case DropControl::List:
            SHW_OLEDragDrop();
            break;
        case DropControl::Preview:
            PREV_OLEDragDrop();
            break;
        case DropControl::Notes:
            JTT_OLEDragDrop();
            break;
        }
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Events

namespace {

bool isDragEvent(QEvent::Type t) {
    return t == QEvent::DragEnter || t == QEvent::DragMove || t == QEvent::DragLeave ||
           t == QEvent::Drop;
}

bool pastDragDistance(const std::optional<QPoint>& press, QPoint now) {
    return press && (now - *press).manhattanLength() >= QApplication::startDragDistance();
}

} // namespace

bool FolderCommands::treeEvent(QObject* watched, QEvent* event) {
    Document& doc = main_.document();
    if (watched == main_.TRE) {
        if (event->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Delete && !k->isAutoRepeat() && main_.MREM)
                main_.MREM->click();
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        doc.DragSourceKey = keyAt(m->position().toPoint());
        treePress_.reset();
        if (m->button() == Qt::LeftButton && !doc.DragSourceKey.empty())
            treePress_ = m->position().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (!(m->buttons() & Qt::LeftButton) ||
            !pastDragDistance(treePress_, m->position().toPoint()))
            return false;
        treePress_.reset();
        runDrag(DropControl::Tree, new QMimeData);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        treePress_.reset();
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton && !main_.mini() && main_.MFLMENU) {
            const QPoint at = m->globalPosition().toPoint();
            QTimer::singleShot(0, this, [this, at] { main_.MFLMENU->popup(at); });
        }
        return false;
    }
    default:
        return isDragEvent(event->type()) && handleDragEvent(DropControl::Tree, event);
    }
}

bool FolderCommands::listEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        listPress_.reset();
        const QModelIndex at = main_.SHW->indexAt(m->position().toPoint());
        if (m->button() == Qt::LeftButton && at.isValid()) listPress_ = m->position().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (!(m->buttons() & Qt::LeftButton) ||
            !pastDragDistance(listPress_, m->position().toPoint()))
            return false;
        const QModelIndex at = main_.SHW->indexAt(*listPress_);
        listPress_.reset();
        if (!main_.SHW->selectionModel()->isSelected(at)) return false;
        runDrag(DropControl::List, new QMimeData);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        listPress_.reset();
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton && main_.MNTMENU) {
            const QPoint at = m->globalPosition().toPoint();
            QTimer::singleShot(0, this, [this, at] { main_.MNTMENU->popup(at); });
        }
        return false;
    }
    default:
        return isDragEvent(event->type()) && handleDragEvent(DropControl::List, event);
    }
}

bool FolderCommands::textBoxEvent(DropControl control, QEvent* event) {
    QTextEdit* box = control == DropControl::Preview ? main_.PREV : main_.JTT;
    std::optional<QPoint>& press = control == DropControl::Preview ? previewPress_ : notesPress_;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        press.reset();
        const QTextCursor selection = box->textCursor();
        const int at = box->cursorForPosition(m->position().toPoint()).position();
        if (m->button() == Qt::LeftButton && selection.hasSelection() &&
            at >= selection.selectionStart() && at < selection.selectionEnd())
            press = m->position().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (!(m->buttons() & Qt::LeftButton) || !pastDragDistance(press, m->position().toPoint()))
            return false;
        press.reset();
        auto* data = new QMimeData;
        data->setText(box->textCursor().selectedText());
        runDrag(control, data);
        return true;
    }
    case QEvent::MouseButtonRelease:
        press.reset();
        return false;
    default:
        return isDragEvent(event->type()) && handleDragEvent(control, event);
    }
}

bool FolderCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == labelEditor_) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            endLabelEdit(false);
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            endLabelEdit(true);
            return false;
        }
        return false;
    }
    if (watched == main_.TRE || watched == main_.TRE->viewport()) return treeEvent(watched, event);
    if (watched == main_.SHW) {
        if (event->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Delete && !k->isAutoRepeat() && main_.SREM)
                main_.SREM->click();
        }
        return false;
    }
    if (watched == main_.SHW->viewport()) return listEvent(event);
    if (watched == main_.PREV->viewport()) return textBoxEvent(DropControl::Preview, event);
    if (watched == main_.JTT->viewport()) return textBoxEvent(DropControl::Notes, event);
    return QObject::eventFilter(watched, event);
}

} // namespace jx
