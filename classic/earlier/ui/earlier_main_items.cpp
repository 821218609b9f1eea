// Item commands of the earlier main window: Add, Edit, copy and move, Remove, collecting into
// "#Export" and printing from there, reminders of "#Sheduler", and printing the notes pad.

#include "base/services.h"
#include "base/text.h"
#include "classic/earlier/item_rules.h"
#include "classic/earlier/ui/earlier_dialogs.h"
#include "classic/earlier/ui/earlier_main_window.h"
#include "platform/codec.h"
#include "platform/printjobs.h"

#include <QDate>
#include <QFont>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTreeWidget>
#include <optional>

namespace jx {

namespace {

// The label of the window that shows a long print at work.
const QString kPrintingLabel = QStringLiteral("Printing...");

// Items written into a print's page between two questions to its progress.
constexpr qint64 kItemsBetweenQuestions = 256;

} // namespace

// Add opens the editor that fits the view: a new reminder in "#Sheduler", printing in "#Export"
// (where the button reads Printer), and nothing in search results. In a folder it opens a new item
// only when the shown path names a folder of the tree. A store already holding kMaxItems items
// stops every case first.
void EarlierMainWindow::sadd_Click() {
    if (notebook_.items.count() >= kMaxItems) return;
    switch (currentView()) {
    case View::Scheduler:
        openReminderEditor(0);
        return;
    case View::Export:
        printExport();
        return;
    case View::Search:
        return;
    case View::Folder:
        break;
    }
    const std::string path = currentPath();
    if (!path.empty() && notebook_.tree.contains(upperCase(path))) openItemEditor(0);
}

// Edit acts on the previewed row, the last selected in list order. In "#Export" the button reads
// Jotterix and instead copies the bodies of every selected item into the notes pad.
void EarlierMainWindow::chg_Click() {
    const int last = lastSelectedPosition();
    if (last == 0) return;
    switch (currentView()) {
    case View::Export:
        appendToPad(selectedPositions());
        return;
    case View::Scheduler:
        openReminderEditor(last);
        return;
    default:
        openItemEditor(last);
    }
}

// Position 0 opens an empty editor for a new item in the shown folder; any other position fills
// the editor from that stored text.
void EarlierMainWindow::openItemEditor(int position) {
    EarlierItemDialog::Looks looks;
    looks.okCaption =
        position == 0 ? toQt(features_.classic.itemDialogOkCaption) : QStringLiteral("Update");
    looks.columnHint = features_.classic.itemDialogColumnHint;
    looks.toggleAtLeft = features_.classic.itemToggleAtLeft;
    EarlierItemFields fields;
    std::string folder = currentPath();
    if (position != 0) {
        const std::string& text = notebook_.items.at(position);
        fields = earlierItemFields(text);
        // An edited item stays in its own folder, also when it was found by the search.
        folder = std::string(itemFolderKey(text));
    }
    // The folder is captured by value, so the item goes into the folder fixed when the editor
    // opened, whatever the window shows when OK is pressed.
    auto accept = [this, position, folder](const std::string& title, const std::string& body) {
        return storeItem(position, folder, title, body);
    };
    showDialog(new EarlierItemDialog(
        this, accept, [this] { toggleNotesPad(); }, looks, fields.title, fields.body));
}

bool EarlierMainWindow::storeItem(int position, const std::string& folderPath,
                                  const std::string& title, const std::string& body) {
    // No text comes back when the fields do not form a record under the build's rules,
    // itemTitleRequired among them; the dialog is then told false.
    std::optional<std::string> text =
        earlierItemText(folderPath, title, body, features_.classic.itemTitleRequired);
    return text && putItem(position, std::move(*text));
}

// Position 0 appends; any other position replaces the text at that position in place.
bool EarlierMainWindow::putItem(int position, std::string text) {
    if (position != 0) {
        notebook_.items.set(position, std::move(text));
    } else {
        // The limit is checked again here because the store can have grown while the dialog was
        // open.
        if (notebook_.items.count() >= kMaxItems) return false;
        notebook_.items.append(std::move(text));
    }
    setEnabled(true);
    REFR_Click();
    return true;
}

// Dates default to today. A stored reminder whose date reads as year 0 is also given today's date.
void EarlierMainWindow::openReminderEditor(int position) {
    const QDate today = QDate::currentDate();
    EarlierReminderFields fields{today.year(), today.month(), today.day(), {}, {}};
    if (position != 0) {
        fields = earlierReminderFields(notebook_.items.at(position));
        if (fields.year == 0) {
            fields.year = today.year();
            fields.month = today.month();
            fields.day = today.day();
        }
    }
    auto accept = [this, position](int y, int m, int d, const std::string& time,
                                   const std::string& text) {
        std::optional<std::string> item = earlierReminderText(y, m, d, time, text);
        return item && putItem(position, std::move(*item));
    };
    const QString ok = position == 0 ? QStringLiteral("New") : QStringLiteral("Update");
    showDialog(new EarlierReminderDialog(this, accept, ok, fields.year, fields.month, fields.day,
                                         fields.time, fields.text));
}

// The selected positions are copied into the callback, so later changes to the list do not change
// which items are moved or copied.
void EarlierMainWindow::CPY_Click() {
    const std::vector<int> positions = selectedPositions();
    if (positions.empty()) return;
    auto accept = [this, positions](const std::string& destination, bool copy) {
        return transferItems(positions, destination, copy);
    };
    showDialog(new EarlierCopyDialog(this, notebook_.tree, accept));
}

bool EarlierMainWindow::transferItems(const std::vector<int>& positions,
                                      const std::string& destination, bool copy) {
    setEnabled(true);
    // Folders compare without regard to case. Moving into the folder already shown changes
    // nothing, and copying there needs a Yes. Every path through this method returns true.
    const bool sameFolder = upperCase(destination) == upperCase(currentPath());
    if (sameFolder && !copy) return true;
    if (sameFolder && prompter_.message("Warning", "Doublicate in same directory ?",
                                        StyleYesNo | StyleStop) != AnswerYes)
        return true;
    // Every new text is made first, so a text too long for its record changes nothing.
    std::vector<std::pair<int, std::string>> texts;
    texts.reserve(positions.size());
    for (int pos : positions) {
        std::optional<std::string> text = earlierRekeyed(notebook_.items.at(pos), destination);
        if (!text) return true;
        texts.emplace_back(pos, std::move(*text));
    }
    // A copy that would push the store past kMaxItems copies none of the items, not even the ones
    // that would fit.
    if (copy && notebook_.items.count() + static_cast<int>(texts.size()) > kMaxItems) return true;
    if (copy) {
        for (auto& [position, text] : texts)
            notebook_.items.append(std::move(text));
    } else {
        // A move rewrites each item where it stands with the destination's key, so its store
        // position stays the same.
        notebook_.items.setEach(texts);
    }
    REFR_Click();
    return true;
}

// In "#Export" the button reads Clear and removes every record whose text starts with the export
// folder's prefix. Elsewhere it reads Details, selects every row and previews the last one.
void EarlierMainWindow::SHALL_Click() {
    if (currentView() == View::Export) {
        const std::string prefix = earlierItemPrefix(kEarlierExportFolder);
        notebook_.items.removeIf([&](const std::string& text) { return text.starts_with(prefix); });
        REFR_Click();
        return;
    }
    SHW->selectAll();
    RESHW_Click();
}

void EarlierMainWindow::srem_Click() {
    const std::vector<int> positions = selectedPositions();
    if (positions.empty()) return;
    if (prompter_.message("Warning", "Really remove?", StyleYesNo | StyleQuestion) != AnswerYes)
        return;
    removePositions(positions);
    // Removal shifts the positions of later items, so search results are rebuilt by running the
    // search again rather than kept.
    if (searchResults_)
        SXF_Click();
    else
        REFR_Click();
}

// Each selected item gets a copy keyed to "#Export". Collecting stops once the store holds
// kMaxItems, and the remaining items are left out.
void EarlierMainWindow::Collect_Click() {
    for (int pos : selectedPositions()) {
        if (notebook_.items.count() >= kMaxItems) break;
        // A record that would not fit the file is left out; the others are collected.
        if (auto text = earlierRekeyed(notebook_.items.at(pos), kEarlierExportFolder))
            notebook_.items.append(std::move(*text));
    }
    if (currentView() == View::Export) REFR_Click();
}

void EarlierMainWindow::printExport() {
    // With two or more rows but at most one selected, the user chooses. Yes prints every row; No
    // prints the selection as it stands, and an empty selection then prints nothing.
    if (SHW->topLevelItemCount() >= 2 && selectedPositions().size() <= 1) {
        const int answer = prompter_.message(
            "Please select", "Only one selection found. Would you like to print all entries?",
            StyleYesNoCancel | StyleQuestion);
        if (answer == AnswerCancel) return;
        if (answer == AnswerYes) SHW->selectAll();
    }
    const std::vector<int> positions = selectedPositions();
    if (positions.empty()) return;
    print([this, &positions](QTextDocument& page, PrintProgress& progress) {
        QTextCursor cursor(&page);
        QTextCharFormat titleFormat, textFormat;
        titleFormat.setFontPointSize(16);
        titleFormat.setFontWeight(QFont::Bold);
        textFormat.setFontPointSize(12);
        const qint64 total = static_cast<qint64>(positions.size());
        for (qint64 i = 0; i < total; ++i) {
            // Progress is asked before items 0, 256, 512 and so on; a false answer stops building
            // the page.
            if (i % kItemsBetweenQuestions == 0 && !progress.progress(i, total)) return false;
            const EarlierItemFields fields =
                earlierItemFields(notebook_.items.at(positions[static_cast<std::size_t>(i)]));
            // Each item becomes a 16-point bold title, then its 12-point body when it has one,
            // then an empty block.
            if (i > 0) cursor.insertBlock();
            cursor.insertText(toQt(fields.title), titleFormat);
            if (!fields.body.empty()) {
                cursor.insertBlock();
                cursor.insertText(toQt(fields.body), textFormat);
            }
            cursor.insertBlock();
        }
        return true;
    });
}

// Nothing happens without a printer or when its set-up returns no copies. A failed print shows an
// error. Any outcome other than Printed or Failed shows the cancellation message, which is told
// whether the outcome was Cancelled.
void EarlierMainWindow::print(const PageMaker& make) {
    if (!printer_) return;
    const int copies = printer_->InitPrnt(this);
    if (copies <= 0) return;
    const PrintOutcome outcome = printCopies(*printer_, copies, this, kPrintingLabel, make);
    if (outcome == PrintOutcome::Failed)
        prompter_.message("Jotterix", "Printing error", StyleOk | StyleWarning);
    else if (outcome != PrintOutcome::Printed)
        prompter_.message("Jotterix", printCancelledMessage(outcome == PrintOutcome::Cancelled),
                          StyleOk | StyleInformation);
}

void EarlierMainWindow::JPRNT_Click() {
    QTextCursor selection = JTT->textCursor();
    // The pad's selection is printed when there is one; otherwise the pad's whole text is printed.
    print([&selection, this](QTextDocument& page, PrintProgress& progress) {
        const QString text =
            selection.hasSelection() ? selection.selection().toPlainText() : JTT->toPlainText();
        QTextCharFormat format;
        format.setFontPointSize(12);
        QTextCursor cursor(&page);
        return insertTextInPieces(cursor, text, format, progress);
    });
    // Afterwards the selection is cleared, so the pad no longer shows it.
    selection.clearSelection();
    JTT->setTextCursor(selection);
}

} // namespace jx
