// MAIN: the current folder display, command states and the effects of the options.

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTreeView>

#include "classic/core/globaltexts.h"
#include "classic/core/reminders.h"
#include "classic/dialogs/info.h"
#include "classic/dialogs/pnew.h"
#include "classic/folderimages/folderimagelist.h"
#include "classic/mainwindow/foldertreemodel.h"
#include "classic/mainwindow/itemlistdelegate.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainitemviews.h"
#include "classic/mainwindow/mainwindow.h"
#include "classic/mainwindow/previewbox.h"
#include "classic/mainwindow/splitterbar.h"
#include "classic/windowmodel/folderview.h"
#include "platform/codec.h"
#include "platform/windowing.h"

namespace jx {

void MAIN::DoReFresh() {
    Document& doc = services_.document;
    RunState& run = services_.run;
    FolderTree& tree = doc.tree;

    const ArchiveTotals& totals = countedArchiveTotals();
    setPanel(6, "  " + toQt(folderStatusText(totals.folders, totals.items)) + "  ");

    syncTree();
    // An empty tree or selected node 0 ends the refresh here, after panel 6 and the tree view are
    // already brought up to date.
    if (tree.empty() || tree.selected() == 0) return;
    const int node = tree.selected();
    // The current folder key is taken from the selected node each time, so a key written before
    // this call is replaced by the key of whatever node the tree has selected.
    run.CurrentFolderKey = tree.node(node).key;
    CDIR->setText(toQt(tree.fullPath(node)));
    const std::string& folder = run.CurrentFolderKey;
    const bool notes = folder == "JOTTERIX", search = folder == "SEARCH";

    Initim(0);

    // Outside the search folder the box stays up only while PermanentSearchBox is checked. Hiding
    // it changes the pane heights, so ress lays the window out again.
    if (!search && !SX->isHidden() && !layoutChecked(PermanentSearchBox)) {
        SX->hide();
        ress();
    }
    if (search) {
        if (SX->isHidden()) {
            SX->show();
            ress();
        }
        ItemSearch(0);
    }

    if (!notes && !JTT->isHidden()) {
        JTT->hide();
        SHW->show();
        MNTMENU->setEnabled(true);
    }
    if (notes) {
        SHW->hide();
        JTT->show();
        MNTMENU->setEnabled(false);
        // The preview is hidden here and filled anew by the next folder shown: a long one still
        // being written would take its turns between the keys typed into the pad.
        if (PREV->filling()) PREV->clear();
    }
    // The preview, its title and both of its splitter bars show only for list folders, and only
    // while ShowPreview is checked.
    const bool preview = !notes && layoutChecked(ShowPreview);
    PRETITLE->setVisible(preview);
    PREV->setVisible(preview);
    RSIZE2->setVisible(preview);
    RSIZE3->setVisible(preview);
    if (notes || search) return;

    PREV->clear();
    STAT[0]->setEnabled(true);
    const ListingSettings settings = listingSettings();
    // sortedBy is 0 when not in mini mode and SortFoldersItems is checked, and -1 otherwise. So
    // sorted is true only in the first case.
    const bool sorted = settings.sortedBy >= 0;
    FolderListing& listing = listModel_->beginRefill();
    try {
        // A percentage is written once: each label change costs the status bar a layout.
        std::string shown;
        // The callback writes panel 1 only when the percentage text differs from the last one
        // shown. For example, "42%" arriving twice updates the label once.
        buildFolderListing(listing, doc.items, folder, settings,
                           [this, &shown](const std::string& pct) {
                               if (pct == shown) return;
                               shown = pct;
                               setPanel(1, toQt(pct));
                           });
        // In mini mode the listing is neither sorted nor given scheduler titles and colours.
        if (!mini()) {
            if (sorted) sortListing(listing, 0);
            if (folder == "SCHEDULER") {
                const auto& g = GlobalTexts();
                // The scheduler names only its first three columns; the other five titles are left
                // empty.
                listing.titles = {g[GtDate], g[GtTime], g[GtDescription], "", "", "", "", ""};
                colourReminders(
                    listing, schedulerToday(services_.clock.now(), behaviourChecked(ReverseDate)));
            }
        }
    } catch (...) {
        // Half a listing is never shown.
        listing.clear();
        listModel_->endRefill();
        throw;
    }
    listModel_->endRefill();

    // Making the top row current and selected gives ReShw a selection, so the preview shows that
    // first item.
    if (listModel_->rowCount() > 0) {
        const QModelIndex top = listModel_->index(0, 0);
        SHW->selectionModel()->setCurrentIndex(top, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
        SHW->scrollToTop();
    }
    SREM->setEnabled(true);
    ReShw();
    STAT[0]->setEnabled(false);
    // Panel 1 ends at 100% even when the progress callback never reached it.
    setPanel(1, "100%");
    processEvents();
}

ListingSettings MAIN::listingSettings() const {
    ListingSettings settings;
    // Details mode needs the window enabled. While the window is disabled under a dialog, a
    // disabled Remove button does not count as the flag.
    settings.detailsMode = isEnabled() && !SREM->isEnabled();
    // Negative progress settings are clamped to 0 before the conversion to size_t.
    settings.progressMinItems = static_cast<std::size_t>(std::max(0, ProgressMinItems));
    settings.progressInterval = static_cast<std::size_t>(std::max(0, ProgressInterval));
    settings.sortedBy = !mini() && behaviourChecked(SortFoldersItems) ? 0 : -1;
    return settings;
}

void MAIN::prepareLargestFolder() {
    // A folder of this many items takes a frame or more to list and sort the first time.
    constexpr std::size_t kPreparedFolderMinItems = 4096;
    const Document& doc = services_.document;
    // An empty key, or the key of the folder already shown, leaves the model untouched.
    const std::string key = largestFolderKey(doc.items, doc.tree, kPreparedFolderMinItems);
    if (key.empty() || key == services_.run.CurrentFolderKey) return;
    // The same settings a refresh would use are passed, so the prepared listing fits the first
    // click on that folder.
    listModel_->prepareFolder(doc.items, key, listingSettings());
}

// FolderStatusText of ROOT with its subfolders, counted in one pass over every item, and
// only again when items or folder keys changed: a refresh of another folder or a search
// changes neither.
const ArchiveTotals& MAIN::countedArchiveTotals() {
    const Document& doc = services_.document;
    const FolderTree& tree = doc.tree;
    // The totals are recounted only when the item stamp or the tree's key stamp differs from those
    // stored at the last count.
    if (totalsItemsStamp_ != doc.items.stamp() || totalsKeysStamp_ != tree.keysStamp()) {
        std::vector<std::string_view> keys;
        keys.reserve(static_cast<std::size_t>(tree.count()));
        // Keys are gathered in the tree's node order as views into the tree, and they are used
        // only during the archiveTotals call.
        for (const FolderNode& n : tree.nodes())
            keys.emplace_back(n.key);
        archiveTotals_ = archiveTotals(keys, doc.items.texts());
        totalsItemsStamp_ = doc.items.stamp();
        totalsKeysStamp_ = tree.keysStamp();
    }
    return archiveTotals_;
}

void MAIN::ReShw() {
    // With ResizeColumns checked, the columns are fitted to the new rows before the preview is
    // filled.
    if (behaviourChecked(ResizeColumns)) UPX_Click();
    if (layoutChecked(ShowPreview)) {
        PREV->clear();
        // PrevList runs only when the list has a selection. The flag is set even when nothing was
        // written, since the cleared box matches the empty selection.
        if (SHW->selectionModel()->hasSelection()) PrevList(1, "");
        previewShowsSelection_ = true;
    }
}

void MAIN::Sortt(int column) {
    if (!behaviourChecked(SortFoldersItems)) return;
    listModel_->sortOnce(column);
}

void MAIN::UPX_Click() {
    // Each of the model's kColumns columns is fitted to its contents.
    for (int c = 0; c < ItemListModel::kColumns; ++c)
        SHW->resizeColumnToContents(c);
}

void MAIN::setColumnWidthsTwips(int twips) {
    for (int c = 0; c < ItemListModel::kColumns; ++c)
        SHW->setColumnWidth(c, toPixels(twips));
}

void MAIN::Initim(int mode) {
    const Document& doc = services_.document;
    const RunState& run = services_.run;
    // The input is built from the current folder key, so Initim reflects the folder that DoReFresh
    // stored. Negative maxima are clamped to 0.
    CommandStateInput in;
    in.folderKey = run.CurrentFolderKey;
    in.treeNodes = static_cast<std::size_t>(doc.tree.count());
    in.maxFolders = static_cast<std::size_t>(std::max(0, run.MaxFolders));
    in.items = static_cast<std::size_t>(doc.items.count());
    in.maxItems = static_cast<std::size_t>(std::max(0, run.MaxItems));
    in.showSettingsInMenus = layoutChecked(ShowSettingsInMenus);
    in.showPreview = layoutChecked(ShowPreview);
    in.mode = mode;
    // commandStates decides every state. Menu actions are shown or hidden, while buttons are
    // enabled or disabled.
    const CommandStates c = commandStates(in);
    MFMBROWSE->setVisible(c.MFMBROWSE);
    MFLADD->setVisible(c.MFLADD);
    MADD->setEnabled(c.MADD);
    MFMIMPORT->setVisible(c.MFMIMPORT);
    MCFPASTE->setVisible(c.MCFPASTE);
    MCFCOLLECT->setVisible(c.MCFCOLLECT);
    MCNCOLLECT->setVisible(c.MCNCOLLECT);
    MCFMENU->menuAction()->setVisible(c.MCFMENU);
    CPM->setEnabled(c.CPM);
    MFMTXT->setVisible(c.MFMTXT);
    MMXPERMANENTSEARCH->setVisible(c.MMXPERMANENTSEARCH);
    MMXAUTOSEARCH->setVisible(c.MMXAUTOSEARCH);
    MMXREVERSEDATE->setVisible(c.MMXREVERSEDATE);
    MMXSTORECUTITEMS->setVisible(c.MMXSTORECUTITEMS);
    MMXEMPTYTRASH->setVisible(c.MMXEMPTYTRASH);
    MMXSORTED->setVisible(c.MMXSORTED);
    MFL2->setVisible(c.MFL2);
    MFMPREVIEW->setVisible(c.MFMPREVIEW);
    SADD->setEnabled(c.SADD);
    MNTADD->setVisible(c.MNTADD);
    MNDDETAILS->setVisible(c.MNDDETAILS);
    MNDGOTO->setVisible(c.MNDGOTO);
    MND1->setVisible(c.MND1);
    MCNPASTE->setVisible(c.MCNPASTE);
    MNDIMPORT->setVisible(c.MNDIMPORT);
    // The list viewport is repainted only when the grid-line setting actually changes.
    if (listDelegate_->gridLines() != c.gridLines) {
        listDelegate_->setGridLines(c.gridLines);
        SHW->viewport()->update();
    }
}

void MAIN::MNDDETAILS_Click() {
    // The disabled Remove button is the one-shot details flag of the next refresh.
    if (!archiveFolderSelected()) return;
    SREM->setEnabled(false);
    DoReFresh();
}

void MAIN::SXF_Click() {
    services_.run.CurrentFolderKey = "SEARCH";
    // Node 4 is selected only when the tree holds at least four nodes. DoReFresh then reads the
    // current key from whichever node is selected.
    if (services_.document.tree.count() >= 4) selectNode(4);
    DoReFresh();
}

// The word search and the previews are the search and preview commands' work.
void MAIN::ItemSearch(int mode) {
    itemViews_->views().ItemSearch(mode);
}

void MAIN::PrevList(int mode, const std::string& key) {
    itemViews_->views().PrevList(mode, key);
}

// ---------------------------------------------------------------------------------------
// Options

void MAIN::applyLayoutOption(int index, bool on) {
    // Each case sets the option's menu check and the affected controls. Most then call ress,
    // because the pane sizes depend on what is visible.
    switch (index) {
    case ShowMenus:
        MOPSHOWMENUS->setChecked(on);
        menuBar()->setVisible(on);
        ress();
        break;
    case ShowAllButtons:
        MOPBUTTONS->setChecked(on);
        // All ten command buttons follow the option together.
        for (QPushButton* b : {MADD, MED, CPM, MREM, OPTT, SADD, chg, CPY, NTMORE, SREM})
            b->setVisible(on);
        ress();
        break;
    case ShowSettingsInMenus:
        // These ten actions are the settings shown in the menus. Initim runs again because
        // commandStates also reads ShowSettingsInMenus.
        for (QAction* a : {MMYALWAYSDETAILS, MMYPREVIEW, MMYRESIZECOLUMNS, MMYSORTED, MNT2,
                           MOPBUTTONS, MOPCALCULATOR, MOPSHOWMENUS, MOPSTATUSBAR, MOP4})
            a->setVisible(on);
        Initim(0);
        break;
    case ShowPreview:
        PREV->setVisible(on);
        PRETITLE->setVisible(on);
        MMYPREVIEW->setChecked(on);
        processEvents();
        ress();
        break;
    case ShowCalculatorBar:
        MOPCALCULATOR->setChecked(on);
        CALCBACK->setVisible(on);
        ress();
        break;
    case ShowCalculatorHelp:
        // The calculator bar is 615 twips tall with its help line and 375 twips without. The
        // height is stored in twips and converted to pixels.
        calcBarTwips_ = on ? 615 : 375;
        CALCBACK->setFixedHeight(toPixels(calcBarTwips_));
        A1->setVisible(on);
        ress();
        break;
    case ShowStatusBar:
        MOPSTATUSBAR->setChecked(on);
        if (on) {
            // The calculator bar goes and comes back so that it stays above the status bar.
            const bool calc = layoutChecked(ShowCalculatorBar);
            // The calculator bar is hidden and events are processed before the status bar appears.
            // It is shown again only afterwards, so it stays above the status bar.
            if (calc) {
                CALCBACK->hide();
                processEvents();
            }
            statusBar()->show();
            processEvents();
            if (calc) CALCBACK->show();
        } else {
            statusBar()->hide();
        }
        ress();
        break;
    case PermanentSearchBox:
        // When the option is turned off, the box stays only if node 4 is the selected node of a
        // tree with at least four nodes.
        if (on) {
            SX->show();
        } else {
            const FolderTree& tree = services_.document.tree;
            SX->setVisible(tree.count() >= 4 && tree.selected() == 4);
        }
        MMXPERMANENTSEARCH->setChecked(on);
        ress();
        break;
    default:
        break;
    }
}

void MAIN::applyBehaviourOption(int index, bool on) {
    switch (index) {
    case ResizeColumns:
        // Turning the option off sets every column back to 1800 twips.
        if (on)
            UPX_Click();
        else
            setColumnWidthsTwips(1800);
        MMYRESIZECOLUMNS->setChecked(on);
        break;
    case SortFoldersItems:
        MMXSORTED->setChecked(on);
        MMYSORTED->setChecked(on);
        // Turning the option on sorts the list by column 0. Turning it off leaves the current
        // order, because Sortt returns early.
        Sortt(0);
        break;
    case AutomaticSearch:
        MMXAUTOSEARCH->setChecked(on);
        break;
    case ReverseDate:
        MMXREVERSEDATE->setChecked(on);
        // The listing is rebuilt, since the scheduler's day colouring reads ReverseDate, and the
        // next reminder is planned with a full search.
        DoReFresh();
        NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread);
        break;
    case AlwaysDetailList:
        MMYALWAYSDETAILS->setChecked(on);
        DoReFresh();
        break;
    case StoreCutItemsInTrash:
        MMXSTORECUTITEMS->setChecked(on);
        break;
    case EmptyTrashOnExit:
        MMXEMPTYTRASH->setChecked(on);
        break;
    default:
        break;
    }
}

void MAIN::optionTextsChanged() {
    // Without an options window there are no row texts to copy, and every menu text stays as it
    // is.
    if (!settings_) return;
    auto text = [this](OptionSet set, int i) { return toQt(settings_->rowText(set, i)); };
    // Any shortcut part after a tab is kept. For example, "Old\tCtrl+P" given "New" becomes
    // "New\tCtrl+P", while a text without a tab is simply replaced.
    auto setText = [](QAction* a, const QString& t) {
        const QString old = a->text();
        const int tab = old.indexOf('\t');
        a->setText(tab >= 0 ? t + old.mid(tab) : t);
    };
    setText(MMYPREVIEW, text(OptionSet::Layout, ShowPreview));
    setText(MMXPERMANENTSEARCH, text(OptionSet::Layout, PermanentSearchBox));
    setText(MOPBUTTONS, text(OptionSet::Layout, ShowAllButtons));
    setText(MOPCALCULATOR, text(OptionSet::Layout, ShowCalculatorBar));
    setText(MOPSHOWMENUS, text(OptionSet::Layout, ShowMenus));
    setText(MOPSTATUSBAR, text(OptionSet::Layout, ShowStatusBar));
    setText(MMYRESIZECOLUMNS, text(OptionSet::Behaviour, ResizeColumns));
    // Two actions take the SortFoldersItems row text, one in each menu.
    setText(MMXSORTED, text(OptionSet::Behaviour, SortFoldersItems));
    setText(MMYSORTED, text(OptionSet::Behaviour, SortFoldersItems));
    setText(MMXAUTOSEARCH, text(OptionSet::Behaviour, AutomaticSearch));
    setText(MMXREVERSEDATE, text(OptionSet::Behaviour, ReverseDate));
    setText(MMYALWAYSDETAILS, text(OptionSet::Behaviour, AlwaysDetailList));
    setText(MMXSTORECUTITEMS, text(OptionSet::Behaviour, StoreCutItemsInTrash));
    setText(MMXEMPTYTRASH, text(OptionSet::Behaviour, EmptyTrashOnExit));
}

void MAIN::optionApplied(OptionSet set, int index, bool on) {
    // Every set other than Layout is treated as a behaviour option.
    if (set == OptionSet::Layout)
        applyLayoutOption(index, on);
    else
        applyBehaviourOption(index, on);
}

void MAIN::remindersChanged(bool on) {
    // Unchecking reminders plans nothing.
    if (on) NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread);
}

void MAIN::optionsDialogClosed() {
    setEnabled(true);
}

void MAIN::optionsDialogDone() {
    show();
    raise();
    activateWindow();
}

// ---------------------------------------------------------------------------------------
// DocumentHost

void MAIN::setPasswordMenuChecked(bool on) {
    MUSEPDWD->setChecked(on);
}
void MAIN::setReloadEnabled(bool on) {
    MOFRELOAD->setEnabled(on);
}
int MAIN::folderImageCount() const {
    return images_->count();
}

const FolderImageList& MAIN::pictures() const {
    // The services' picture list is used when one is given; otherwise the window's own list is.
    return services_.pictures ? *services_.pictures : *images_;
}

void MAIN::NextReminder(ReminderForce force, ReminderSecond second) {
    // A set hook replaces the planning entirely, and the item store is not consulted.
    if (hooks.nextReminder) {
        hooks.nextReminder(force, second);
        return;
    }
    // The tray is looked up at each planning. A missing lookup function, or one that returns
    // nullptr, passes no tray.
    ReminderTray* tray = services_.reminderTray ? services_.reminderTray() : nullptr;
    jx::NextReminder(force, second, {document().items, run(), clock(), remindersChecked(), tray});
}

void MAIN::clearDocumentViews() {
    listModel_->clear();
    PREV->clear();
}

void MAIN::minimiseMainWindow() {
    showMinimized();
}

void MAIN::processEvents() {
    QCoreApplication::processEvents();
}

void MAIN::showSaving(bool on) {
    // The pointer over every window of the program: input waits until the save is done.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void MAIN::showProgress(ProgressColour colour) {
    // Without the splash window there is no progress bar, and the colour is not set.
    if (!info_) return;
    info_->GFX->setColour(colour == ProgressColour::Current ? QColor(32, 64, 192)
                                                            : QColor(0, 0, 255));
    info_->GFX->show();
}

void MAIN::drawProgress(std::uint64_t done, std::uint64_t total) {
    if (info_) info_->GFX->setProgress(done, total);
}

void MAIN::setMainWindowEnabled(bool on) {
    setEnabled(on);
}

void MAIN::showMainWindow() {
    show();
}

void MAIN::showPasswordSetup(bool cancelAllowed) {
    // A set hook shows its own dialog instead of PNEW, and the context below is not built.
    if (hooks.passwordSetup) {
        hooks.passwordSetup(cancelAllowed);
        return;
    }
    PasswordSetupContext context{&services_.run, this, [this] { return isVisible(); },
                                 services_.clock, services_.random};
    context.prompter = &services_.prompter;
    // A new notebook is made on disk once it has its password, not before.
    if (!cancelAllowed) context.accepted = [this] { session().makeNewDocumentWhole(); };
    auto* dialog = new PNEW(std::move(context), cancelAllowed);
    // The dialog is kept above this window and then raised and activated, so it takes the keys.
    keepAboveOpener(dialog, this);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace jx
