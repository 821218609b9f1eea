/*
 * Answers the item views' host calls from MAIN's controls and procedures: most methods forward to
 * a MAIN member or read or set one of its widgets. The constructor builds the file dialogs and
 * then the ItemViews, handing it this object as host. Dialogs that outlive a call reach MAIN
 * through a QPointer, so their callbacks do nothing once the window is gone.
 */
#include "classic/mainwindow/mainitemviews.h"

#include "classic/core/message.h"
#include "classic/core/option_store.h"
#include "classic/dialogs/mnew.h"
#include "classic/game/ui/gamelauncher.h"
#include "classic/mainwindow/foldercommands.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/codec.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>

namespace jx {

// With no printer given, ownPrinter_ holds a DialogPrintJobs. The header declares ownPrinter_
// before views_, so the printer already exists when views_ is built and takes a reference to it.
MainItemViews::MainItemViews(MAIN& main, FileChooser& chooser, Prompter& prompter,
                             PrintJobs* printer)
    : main_(main), prompter_(prompter), files_(chooser, prompter),
      ownPrinter_(printer ? nullptr : std::make_unique<DialogPrintJobs>()),
      views_(std::make_unique<ItemViews>(main.document(), main.run(), *this, files_,
                                         printer ? *printer : *ownPrinter_)) {
    // The calculator bar answers as the term is typed.
    QObject::connect(main_.CALCTEXT, &QLineEdit::textChanged, &main_,
                     [this](const QString& t) { main_.CALCSUME->setText(calcBarResult(t)); });
}

MainItemViews::~MainItemViews() = default;

std::vector<std::size_t> MainItemViews::selectedRows() {
    // List order: the rows as the list shows them, which after a sort is not store order.
    const std::vector<int> rows =
        main_.itemListModel()->selectedStoreIndexes(*main_.SHW->selectionModel());
    // Widens each int store index to size_t, keeping the model's order.
    return {rows.begin(), rows.end()};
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

// running enables or greys the first status panel; an empty text leaves its last text showing.
void MainItemViews::setProgress(bool running, std::string_view text) {
    main_.STAT[0]->setEnabled(running);
    if (!text.empty()) main_.STAT[0]->setText(toQt(text));
}

void MainItemViews::ClearItems(ClearMode mode) {
    // MAIN's own removal: it also empties the preview and re-plans removed reminders.
    main_.ClearItems(mode);
}

std::size_t MainItemViews::listRowCount() {
    return static_cast<std::size_t>(main_.itemListModel()->rowCount());
}

void MainItemViews::selectAllRows() {
    main_.SHW->selectAll();
}

// Starts a refill of the list model; showSearchResults ends it, so a refill begun here is closed
// there.
FolderListing& MainItemViews::refillListing() {
    return main_.itemListModel()->beginRefill();
}

bool MainItemViews::listsSorted() {
    return main_.behaviourChecked(SortFoldersItems);
}

// Ends the refill. When rows came back, currentRow becomes the current row, with only that row
// selected, and the list scrolls to the top. An empty result leaves the selection alone.
void MainItemViews::showSearchResults(std::size_t currentRow) {
    ItemListModel& model = *main_.itemListModel();
    model.endRefill();
    if (model.rowCount() > 0) {
        main_.SHW->selectionModel()->setCurrentIndex(model.index(static_cast<int>(currentRow), 0),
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

// The hidden word: the game enables MAIN again however it closes.
bool MainItemViews::showGame() {
    GameLauncher* game = main_.game();
    // With no game attached the caller gets false and MAIN is left as it is.
    if (!game) return false;
    // The QPointer turns null if MAIN is destroyed first, so the close callback then skips
    // re-enabling it.
    QPointer<MAIN> main(&main_);
    return game->open(
        [main] {
            if (main) main->setMainWindowEnabled(true);
        },
        main);
}

void MainItemViews::setMainEnabled(bool on) {
    main_.setMainWindowEnabled(on);
}
QTextEdit* MainItemViews::previewBox() {
    return main_.PREV;
}
NotesPad& MainItemViews::notesPad() {
    return main_.notesPad();
}
QWidget* MainItemViews::window() {
    return &main_;
}

void MainItemViews::MCNFOLDER_Click() {
    main_.folderCommands().MCNFOLDER_Click();
}

void MainItemViews::MCNCOLLECT_Click() {
    main_.folderCommands().MCNCOLLECT_Click();
}

void MainItemViews::showFolderCopyDialog(const std::string& key) {
    main_.folderCommands().openFolderDestinationDialog(key);
}

void MainItemViews::showFolderIconDialog() {
    // The first callback re-syncs the tree view and the second enables MAIN again. Both check the
    // QPointer, so neither runs on a destroyed window.
    QPointer<MAIN> main(&main_);
    MNEW::open({&main_.document().tree, &main_.run().DefaultFolderIcon, &main_.pictures(),
                [main] {
                    if (main) main->syncTree();
                },
                [main] {
                    if (main) main->setEnabled(true);
                },
                &main_});
}

} // namespace jx
