// The right column of the earlier main window: the rows of the shown folder, the
// pseudo-folders "#Sheduler" and "#Export", the word search, the raw record list of debug
// mode, and the preview with the notes pad in its place.

#include "base/text.h"
#include "classic/core/scheduleritem.h"
#include "classic/core/search.h"
#include "classic/earlier/folder_rules.h"
#include "classic/earlier/item_rules.h"
#include "classic/earlier/ui/earlier_main_window.h"
#include "platform/boxtext.h"
#include "platform/codec.h"

#include <QAction>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>

namespace jx {

namespace {

// Each row keeps its item's store position in column 0 under this role. The selection readers skip
// any position outside 1 to the store's count.
constexpr int kPositionRole = Qt::UserRole;
// The body is split into at most this many columns.
constexpr std::size_t kMaxColumns = 8;

int rowPosition(const QTreeWidgetItem* row) {
    return row->data(0, kPositionRole).toInt();
}

bool samePath(std::string_view a, std::string_view b) {
    return upperCase(a) == upperCase(b);
}

} // namespace

// The search flag wins over the path. A pseudo-folder is recognised only in builds that offer it,
// by comparing the shown path with its name regardless of case.
EarlierMainWindow::View EarlierMainWindow::currentView() const {
    if (searchResults_) return View::Search;
    const std::string path = fromQt(CDIR->text());
    if (features_.classic.schedulerPseudoFolder && samePath(path, kEarlierSchedulerFolder))
        return View::Scheduler;
    if (features_.classic.exportPseudoFolder && samePath(path, kEarlierExportFolder))
        return View::Export;
    return View::Folder;
}

void EarlierMainWindow::fillRows(const std::vector<int>& positions, bool folderColumn) {
    SHW->clear();
    const View view = currentView();
    std::vector<QString> titles;
    std::vector<std::vector<std::string>> rows;
    rows.reserve(positions.size());
    std::size_t columns = 1;
    for (int pos : positions) {
        const std::string& text = notebook_.items.at(pos);
        const std::string_view body = itemBody(text);
        std::vector<std::string> parts = bodyColumns(body, kMaxColumns);
        // Parts "$Name" and "Phone" give the header Name, Phone. A later "$" item in the same
        // folder replaces the earlier one's titles.
        if (view == View::Folder && !body.empty() && body[0] == '$') {
            // A title beginning with "$" names the columns of its folder.
            titles.clear();
            for (std::size_t i = 0; i < parts.size(); ++i)
                titles.push_back(toQt(i == 0 ? parts[i].substr(1) : parts[i]));
        }
        // Search results get the item's folder key as an extra first column.
        if (folderColumn) parts.insert(parts.begin(), std::string(itemFolderKey(text)));
        columns = std::max(columns, parts.size());
        rows.push_back(std::move(parts));
    }
    // The reminder view always has three fixed columns. Search results title only the folder
    // column. A folder with more titles than data columns widens to fit the titles.
    if (view == View::Scheduler) {
        columns = 3;
        titles = {QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Description")};
    } else if (folderColumn) {
        titles = {QStringLiteral("Source")};
    } else if (titles.size() > columns) {
        columns = titles.size();
    }
    SHW->setColumnCount(static_cast<int>(columns));
    QStringList header;
    for (std::size_t i = 0; i < columns; ++i)
        header << (i < titles.size() ? titles[i] : QString());
    SHW->setHeaderLabels(header);

    // Today as the organiser reads the system date, "Reverse Date" included.
    const QDate now = QDate::currentDate();
    // The date is written zero-padded, so year 7, month 3, day 5 reads 0007-03-05.
    const ReminderDate day =
        reminderPickerToday(now.year(), now.month(), now.day(), REVX && REVX->isChecked());
    const std::string today =
        decimalText(day.year, 4) + "-" + decimalText(day.month, 2) + "-" + decimalText(day.day, 2);
    QList<QTreeWidgetItem*> items;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        auto* row = new QTreeWidgetItem;
        for (std::size_t c = 0; c < rows[r].size() && c < columns; ++c)
            row->setText(static_cast<int>(c), toQt(rows[r][c]));
        row->setData(0, kPositionRole, positions[r]);
        if (view == View::Scheduler) {
            // A reminder's first column is compared with today. Past reminders turn dark red and
            // later ones dark green; today's keep the list's colours.
            const ReminderDue due = earlierReminderDue(rows[r][0], today);
            if (due != ReminderDue::Today) {
                const QColor colour =
                    due == ReminderDue::Past ? QColor(128, 0, 0) : QColor(0, 128, 0);
                for (int c = 0; c < static_cast<int>(columns); ++c)
                    row->setForeground(c, colour);
            }
        }
        items.push_back(row);
    }
    SHW->addTopLevelItems(items);
    SHW->setAlternatingRowColors(view == View::Scheduler);
    if (view == View::Scheduler || tableSorted()) sortRows();
}

void EarlierMainWindow::sortRows() {
    // The list sorts itself by its first column, always in "#Sheduler", elsewhere only
    // while "Sorted" is checked, whatever column was clicked.
    if (currentView() != View::Scheduler && !tableSorted()) return;
    // All rows leave at once: the selection, and with it the preview, changes once.
    const QList<QTreeWidgetItem*> rows = SHW->invisibleRootItem()->takeChildren();
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(rows.size()));
    for (const QTreeWidgetItem* row : rows)
        texts.push_back(fromQt(row->text(0)));
    QList<QTreeWidgetItem*> sorted;
    // earlierSortOrder gives row indices in their new order. The same row objects are put back, so
    // each keeps its stored position.
    for (std::size_t i : earlierSortOrder(texts))
        sorted.push_back(rows[static_cast<int>(i)]);
    SHW->addTopLevelItems(sorted);
}

void EarlierMainWindow::relabelItemButtons() {
    if (!features_.classic.exportPseudoFolder && !features_.classic.schedulerPseudoFolder) return;
    const View view = currentView();
    // The buttons count as shown only when the Show Buttons option is on and sadd is enabled,
    // which debug mode can turn off.
    const bool shown = SHBT->isChecked() && sadd->isEnabled();
    const bool exportView = view == View::Export;
    sadd->setText(exportView ? QStringLiteral("Printer") : QStringLiteral("Add"));
    chg->setText(exportView ? QStringLiteral("Jotterix") : QStringLiteral("Edit"));
    if (SHALL) {
        SHALL->setText(exportView ? QStringLiteral("Clear") : QStringLiteral("Details"));
        SHALL->setVisible(shown && view != View::Scheduler);
    }
    CPY->setVisible(shown && view != View::Scheduler && !exportView);
    keepMinimumSize(); // the captions of the moment decide how narrow the window may get
}

// Rows are read in list order. A row whose position no longer lies within the store, as after a
// raw delete, is left out.
std::vector<int> EarlierMainWindow::selectedPositions() const {
    std::vector<int> out;
    for (int i = 0; i < SHW->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = SHW->topLevelItem(i);
        const int pos = rowPosition(row);
        if (row->isSelected() && pos > 0 && pos <= notebook_.items.count()) out.push_back(pos);
    }
    return out;
}

int EarlierMainWindow::lastSelectedPosition() const {
    const QTreeWidgetItem* row = previewedRow();
    return row ? rowPosition(row) : 0;
}

// A refresh leaves search results. Where a tree click does not write the path, the label is set
// here from the selected node's path. An empty path shows no rows.
void EarlierMainWindow::REFR_Click() {
    searchResults_ = false;
    const std::string path = currentPath();
    if (!features_.classic.treeClickSetsPath) CDIR->setText(toQt(path));
    fillRows(path.empty() ? std::vector<int>{}
                          : earlierFolderRows(notebook_.items, earlierItemPrefix(path)),
             false);
    relabelItemButtons();
    if (debugOn()) fillRawList();
    RESHW_Click();
}

// Search results span all folders, and the path label is emptied.
void EarlierMainWindow::SXF_Click() {
    searchResults_ = true;
    CDIR->clear();
    releaseTreeSelection();
    std::vector<int> positions;
    for (std::size_t pos : wordSearch(notebook_.items.texts(), fromQt(SXT->text())))
        positions.push_back(static_cast<int>(pos));
    fillRows(positions, true);
    relabelItemButtons();
    RESHW_Click();
}

void EarlierMainWindow::SRX_Click() {
    // Choosing a pseudo-folder writes its name into the path label, which currentView reads, and
    // releases the tree's selection.
    CDIR->setText(toQt(kEarlierExportFolder));
    releaseTreeSelection();
    REFR_Click();
}

void EarlierMainWindow::CALC_Click() {
    CDIR->setText(toQt(kEarlierSchedulerFolder));
    releaseTreeSelection();
    REFR_Click();
}

QTreeWidgetItem* EarlierMainWindow::previewedRow() const {
    // The last selected in list order, which in a sorted list need not be the highest in the
    // store; the same rows as selectedPositions() counts.
    for (int i = SHW->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* row = SHW->topLevelItem(i);
        const int pos = rowPosition(row);
        if (row->isSelected() && pos > 0 && pos <= notebook_.items.count()) return row;
    }
    return nullptr;
}

// The preview is rebuilt from the previewed row alone. Its title is the row's first column and its
// text is the stored item's body; the pad is hidden first.
void EarlierMainWindow::RESHW_Click() {
    showPad(false);
    TITLE->clear();
    PREV->clear();
    const QTreeWidgetItem* row = previewedRow();
    if (!row) return;
    TITLE->setText(row->text(0));
    PREV->setPlainText(toQt(earlierItemFields(notebook_.items.at(rowPosition(row))).body));
}

// Row i of the raw list is store position i + 1, which DELL_Click relies on.
void EarlierMainWindow::fillRawList() {
    ALST->clear();
    QStringList rows;
    for (const std::string& text : notebook_.items.texts())
        rows << toQt(text);
    ALST->addItems(rows);
}

void EarlierMainWindow::removePositions(const std::vector<int>& positions) {
    // One pass over the store: a removal each would move the rest of the store every time.
    std::vector<char> gone(static_cast<std::size_t>(notebook_.items.count()), 0);
    for (int pos : positions)
        if (pos >= 1 && pos <= notebook_.items.count()) gone[static_cast<std::size_t>(pos - 1)] = 1;
    notebook_.items.removeMarked(gone);
}

// Debug mode's delete removes the selected raw rows, then renumbers the main list without
// rebuilding it. For example, rows for positions 2, 5 and 7 with position 5 deleted come to stand
// for 2, none and 6.
void EarlierMainWindow::DELL_Click() {
    std::vector<int> removed;
    for (int i = 0; i < ALST->count(); ++i)
        if (ALST->item(i)->isSelected()) removed.push_back(i + 1);
    if (removed.empty()) return;
    removePositions(removed);
    fillRawList();
    // The list keeps showing its rows until the next refresh, but each now stands for the
    // item it showed or, where that item is gone, for none.
    std::vector<int> rows;
    for (int i = 0; i < SHW->topLevelItemCount(); ++i)
        rows.push_back(rowPosition(SHW->topLevelItem(i)));
    const std::vector<int> now = positionsAfterRemoval(rows, removed);
    for (int i = 0; i < SHW->topLevelItemCount(); ++i)
        SHW->topLevelItem(i)->setData(0, kPositionRole, now[static_cast<std::size_t>(i)]);
}

// Showing the pad lays it over the preview and titles it. Hiding it does only that, leaving the
// title as it was.
void EarlierMainWindow::showPad(bool pad) {
    JTT->setVisible(pad);
    if (pad) {
        JTT->raise();
        TITLE->setText(QStringLiteral("\"Jotterix\""));
    }
}

void EarlierMainWindow::toggleNotesPad() {
    // isVisibleTo asks about this window alone, so the toggle works even while the window itself
    // is hidden.
    JTT->setVisible(!JTT->isVisibleTo(this));
    JTT->raise();
}

void EarlierMainWindow::JTX_Click() {
    // With the pad already open, the button offers the pad menu where the build has one; otherwise
    // it returns to the preview.
    if (JTT->isVisibleTo(this)) {
        if (M6)
            popup(M6);
        else
            RESHW_Click();
        return;
    }
    showPad(true);
}

void EarlierMainWindow::JCLS_Click() {
    JTT->clear();
}

void EarlierMainWindow::syncNotes() {
    // While loading fills the pad, its change signal must not write the converted text back over
    // the stored notes.
    if (!fillingNotes_) notebook_.notes = boxText(*JTT);
}

// Bodies are added to the stored notes with a blank line between entries. Setting the pad's text
// then fires syncNotes, which stores the result.
void EarlierMainWindow::appendToPad(const std::vector<int>& positions) {
    std::string notes = notebook_.notes;
    for (int pos : positions) {
        if (!notes.empty()) notes += "\r\n\r\n";
        appendBarsAsLineBreaks(notes, itemBody(notebook_.items.at(pos)));
    }
    JTT->setPlainText(toQtLines(notes));
    showPad(true);
}

void EarlierMainWindow::listContextMenu() {
    // The menu entries carry the buttons' current captions, which the pseudo-folders change.
    ITADD->setText(sadd->text());
    ITEDT->setText(chg->text());
    if (ITDET) ITDET->setText(SHALL->text());
    // Copy is offered only where its button is enabled and the view is neither pseudo-folder;
    // Details is never offered in "#Sheduler".
    ITCPY->setVisible(CPY->isEnabled() && currentView() != View::Scheduler &&
                      currentView() != View::Export);
    if (ITDET) ITDET->setVisible(currentView() != View::Scheduler);
    popup(M3);
}

} // namespace jx
