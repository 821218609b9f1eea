#include "classic/mainwindow/mainitemviews.h"

#include "classic/core/itemops.h"
#include "classic/core/message.h"
#include "classic/core/option_store.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/codec.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>

namespace jx {

MainItemViews::MainItemViews(MAIN& main, FileChooser& chooser, Prompter& prompter,
                             std::unique_ptr<PrintJobs> printer)
    : main_(main), prompter_(prompter), files_(chooser, prompter),
      printer_(printer ? std::move(printer) : std::make_unique<DialogPrintJobs>()),
      views_(std::make_unique<ItemViews>(main.document(), main.run(), *this, files_, *printer_)) {}

MainItemViews::~MainItemViews() = default;

std::vector<std::size_t> MainItemViews::selectedRows() {
    // List order: the rows as the list shows them, which after a sort is not store order.
    auto rows = main_.SHW->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<std::size_t> out;
    out.reserve(static_cast<std::size_t>(rows.size()));
    for (const QModelIndex& r : rows)
        out.push_back(static_cast<std::size_t>(r.data(ItemListModel::StoreIndexRole).toInt()));
    return out;
}

std::vector<int> MainItemViews::allRows() {
    std::vector<int> out;
    const auto* model = main_.itemListModel();
    for (int r = 0; r < model->rowCount(); ++r)
        out.push_back(model->index(r, 0).data(ItemListModel::StoreIndexRole).toInt());
    return out;
}

void MainItemViews::DoReFresh() {
    main_.DoReFresh();
}
void MainItemViews::MaxReachedMsg() {
    jx::MaxReachedMsg(prompter_);
}
bool MainItemViews::storeCutItemsInTrash() {
    return main_.behaviourChecked(7);
}
int MainItemViews::folderImageCount() {
    return main_.folderImageCount();
}

void MainItemViews::setProgress(bool running, std::string_view text) {
    main_.STAT[0]->setEnabled(running);
    if (!text.empty()) main_.STAT[0]->setText(toQt(text));
}

void MainItemViews::ClearItems(int mode) {
    // MAIN's own removal: it also empties the preview and re-plans removed reminders.
    main_.ClearItems(mode);
}

std::size_t MainItemViews::listRowCount() {
    return static_cast<std::size_t>(main_.itemListModel()->rowCount());
}

void MainItemViews::selectAllRows() {
    main_.SHW->selectAll();
}

FolderListing& MainItemViews::spareListing() {
    return main_.itemListModel()->spare();
}

void MainItemViews::showSearchResults(FolderListing& listing) {
    // Rows added to an empty list leave the first one selected, and the sort that follows
    // the preview takes it along. The rows are sorted here already, so that the view lays out
    // a large result once: that sort then moves no row.
    std::size_t first = 0;
    if (main_.behaviourChecked(SortFoldersItems) && sortListing(listing, 0)) {
        const auto& placed = listing.sortScratch.entries;
        while (placed[first].position != 0)
            ++first;
    }
    ItemListModel& model = *main_.itemListModel();
    model.replace(listing);
    if (model.rowCount() > 0) {
        main_.SHW->selectionModel()->setCurrentIndex(model.index(static_cast<int>(first), 0),
                                                     QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
        main_.SHW->scrollToTop();
    }
}

void MainItemViews::setSremEnabled(bool on) {
    main_.SREM->setEnabled(on);
}
void MainItemViews::ReShw() {
    main_.ReShw();
}
void MainItemViews::Sortt(int column) {
    main_.Sortt(column);
}
void MainItemViews::Initim(int mode) {
    main_.Initim(mode);
}
void MainItemViews::selectNode(int node) {
    main_.selectNode(node);
}
void MainItemViews::processEvents() {
    main_.processEvents();
}
std::string MainItemViews::searchText() {
    return fromQt(main_.SXT->text());
}
void MainItemViews::setSearchText(const std::string& text) {
    main_.SXT->setText(toQt(text));
}

bool MainItemViews::showGame() {
    return hooks.showGame && hooks.showGame();
}

void MainItemViews::setMainEnabled(bool on) {
    main_.setMainWindowEnabled(on);
}
QTextEdit* MainItemViews::previewBox() {
    return main_.PREV;
}
QTextEdit* MainItemViews::notesBox() {
    return main_.JTT;
}
QWidget* MainItemViews::window() {
    return &main_;
}

void MainItemViews::MCNFOLDER_Click() {
    if (hooks.MCNFOLDER_Click) hooks.MCNFOLDER_Click();
}

void MainItemViews::MCNCOLLECT_Click() {
    std::vector<int> selected;
    for (std::size_t p : selectedRows())
        selected.push_back(static_cast<int>(p));
    const int maxItems = main_.run().MaxItems > 0 ? main_.run().MaxItems : kMaxItems;
    switch (collectItems(main_.document(), main_.run().CurrentFolderKey, selected, maxItems)) {
    case CollectItemsResult::MaxReached:
        MaxReachedMsg();
        return;
    case CollectItemsResult::Done:
        selectNode(3);
        DoReFresh();
        return;
    default:
        return;
    }
}

void MainItemViews::showFolderCopyDialog(const std::string& key) {
    if (hooks.showFolderCopyDialog) hooks.showFolderCopyDialog(key);
}

void MainItemViews::showFolderIconDialog() {
    if (hooks.showFolderIconDialog) hooks.showFolderIconDialog();
}

} // namespace jx
