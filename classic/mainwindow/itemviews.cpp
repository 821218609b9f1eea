#include "classic/mainwindow/itemviews.h"

#include "base/text.h"
#include "classic/core/lang.h"
#include "classic/core/preview.h"
#include "classic/core/search.h"
#include "classic/core/textfiles.h"
#include "classic/mainwindow/previewdoc.h"
#include "platform/boxtext.h"
#include "platform/codec.h"
#include "second/calc/calc.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace jx {
namespace {

bool inArchive(std::string_view key) {
    return upperCase(key.substr(0, 4)) == "ROOT";
}

// A core text as a rich-text box that shows it gives it back (boxText): its line breaks the
// box's own.
std::string asTheBoxGivesItBack(std::string_view text) {
    return fromQtLines(toQtLines(text));
}

// The size the notes print at.
constexpr int kNotesPrintSize = 12;

// What the preview shows of a print while it prints: the box many times over.
constexpr std::size_t kPrintPreviewLength = 32 * 1024;

// The question of the notes pad's print; its title is the label of the print's progress.
std::string printQuestion() {
    return LangLine("[MSGWork]", 7, "Printing...|Print selected text only?");
}
std::string titleOf(const std::string& message) {
    return message.substr(0, message.find('|'));
}
std::string printingTitle() {
    return titleOf(printQuestion());
}

// What a stopped print says, under the title of the print's other message, its error: the
// progress window's title would read as if it still printed.
std::string printCancelledText(const FileMessages& messages, PrintOutcome outcome) {
    return titleOf(messages.printError) + "|" +
           printCancelledMessage(outcome == PrintOutcome::Cancelled);
}

} // namespace

QString calcBarResult(const QString& term) {
    return toQt(CalcTerm(fromQt(term), 0));
}

ItemViews::ItemViews(Document& doc, RunState& run, ItemViewsHost& host, FileDialogs& files,
                     PrintJobs& printer)
    : doc_(doc), run_(run), host_(host), files_(files), printer_(printer) {}

void ItemViews::ItemSearch(int mode) {
    const std::string text = host_.searchText();
    const std::string title = run_.GlobalTexts[0].empty() ? "Source" : run_.GlobalTexts[0];
    if (isGameTriggerWord(text)) {
        // The search folder is shown behind the game: no rows of the folder shown before.
        if (mode == 0) {
            host_.previewBox()->clear();
            showSearchResults({}, title);
        }
        const bool opened = host_.showGame();
        host_.setSearchText({});
        // A game that did not open could never enable MAIN again.
        if (opened) host_.setMainEnabled(false);
        return;
    }
    host_.previewBox()->clear();
    if (mode == 0 && trimBlanks(text).empty()) {
        showSearchResults({}, title);
        return;
    }
    const auto positions = mode == 0 ? wordSearch(doc_.items.texts(), text)
                                     : browseFolder(doc_.items.texts(), run_.CurrentFolderKey);
    showSearchResults(positions, title);
    host_.setSremEnabled(true);
    host_.ReShw();
    host_.Sortt(0);
}

void ItemViews::showSearchResults(const std::vector<std::size_t>& positions,
                                  const std::string& title) {
    // Rows added to an empty list leave the first one selected, and the sort that follows
    // the preview takes it along; the rows come sorted already, so that the view lays out a
    // large result once and that sort moves nothing.
    const bool sorted = host_.listsSorted();
    FolderListing& listing = host_.refillListing();
    std::size_t first = 0;
    try {
        first = searchListing(listing, doc_.items, positions, title, &doc_.tree, sorted);
    } catch (...) {
        host_.showSearchResults(0); // emptied by the failed search
        throw;
    }
    host_.showSearchResults(first);
}

PreviewText ItemViews::listText(int mode, const std::string& folderKey) {
    const std::string& k = key(folderKey);
    const std::vector<std::size_t> rows = host_.selectedRows();
    const std::size_t notes = mode < PreviewToNotes ? 0 : host_.notesPad().length();
    return buildItemPreview(doc_.items.texts(), rows, mode, k == "SCHEDULER", notes);
}

PreviewText ItemViews::folderText(int mode, const std::string& folderKey) {
    const std::size_t notes = mode < PreviewToNotes ? 0 : host_.notesPad().length();
    return buildFolderPreview(doc_.items.texts(), key(folderKey), mode, notes);
}

void ItemViews::PrevList(int mode, const std::string& folderKey) {
    showText(mode, listText(mode, folderKey));
}

void ItemViews::PreFolder(int mode, const std::string& folderKey) {
    showText(mode, folderText(mode, folderKey));
}

void ItemViews::showText(int mode, PreviewText text) {
    if (mode >= PreviewToNotes)
        host_.notesPad().append(std::move(text.text), text.selectStart, text.selectLength);
    else
        showPreviewText(*host_.previewBox(), std::move(text));
}

int ItemViews::InitPrnt() {
    return printer_.InitPrnt(host_.window());
}

void ItemViews::printPreview(const std::function<PreviewText()>& print) {
    // A cancelled dialog leaves everything as it was.
    const int copies = InitPrnt();
    if (copies <= 0) return;
    PrevPrint(0, copies, [this, &print](QTextDocument& page, PrintProgress& progress) {
        // The text is made after the dialog's OK, under the watch. The page is made from the
        // same text the preview shows, and the preview shows it while it prints; the page is
        // the program's own, so nothing that happens to the preview meanwhile can change what
        // is printed. The preview shows the start of it: nothing can scroll it while the print
        // runs, and it goes when the print ends.
        PreviewText text = print();
        showPreviewText(*host_.previewBox(), previewHead(text, kPrintPreviewLength));
        return fillPreviewDocument(page, std::move(text), progress);
    });
}

void ItemViews::PrevPrint(int which, int copies, const PageMaker& make) {
    const PrintOutcome outcome =
        printCopies(printer_, copies, host_.window(), toQt(printingTitle()), make);
    if (outcome == PrintOutcome::Failed)
        files_.host().message(files_.messages().printError, 48, {});
    else if (outcome != PrintOutcome::Printed)
        files_.host().message(printCancelledText(files_.messages(), outcome), 64, {});
    if (which == 1) {
        QTextEdit& preview = *host_.previewBox();
        formatSelection(preview, kPreviewBaseSize, false);
        collapseSelection(preview);
    } else {
        leavePrintLayout();
    }
    host_.DoReFresh();
}

void ItemViews::leavePrintLayout() {
    // The refresh that follows shows the preview anew from the list, so the print layout's
    // text goes at once: set back to the preview's own size, a long one would be laid out
    // again whole only to be replaced.
    host_.previewBox()->clear();
}

void ItemViews::JTXLoad(int mode) {
    const std::string path = PreSave(DialogLoadText);
    if (path.empty()) return;
    const auto content = readFileLimited(path, kMaxNotesFileBytes);
    if (!content) {
        ErrSave(0);
        return;
    }
    NotesPad& pad = host_.notesPad();
    const std::string loaded = cleanLoadedText(*content);
    if (mode == 1)
        pad.append(appendedToNotes(pad.length() == 0, loaded), 0, 0);
    else
        pad.replace(loaded);
}

template <class Take> void ItemViews::exportText(Take&& take) {
    const std::string path = PreSave(DialogSaveText);
    if (path.empty()) return;
    if (!writeTextExport(path, take())) ErrSave(1);
}

void ItemViews::exportBoxText(QTextEdit& box) {
    exportText([&box] {
        completePreviewText(box);
        return boxText(box);
    });
}

void ItemViews::exportNotes() {
    exportText([this] { return doc_.notes.text(); });
}

std::string ItemViews::selectedNodeKey() const {
    const int node = doc_.tree.selected();
    return node == 0 ? std::string{} : doc_.tree.node(node).key;
}

bool ItemViews::onAllRows(void (ItemViewsHost::*command)()) {
    if (run_.CurrentFolderKey != "SEARCH") return false;
    if (host_.listRowCount() > 0) {
        host_.selectAllRows();
        (host_.*command)();
    }
    return true;
}

void ItemViews::MCNJOTTERIX_Click() {
    PrevList(PreviewToNotes, {});
    host_.processEvents();
}

void ItemViews::MNDPRINT_Click() {
    // Nothing selected leaves the preview empty: nothing to print and no printer dialog. Each
    // selected row gives the print at least a line, and its text is made after the dialog.
    if (host_.selectedRows().empty()) return;
    printPreview([this] { return listText(PreviewPrintLayout, {}); });
}

void ItemViews::MNDTXT_Click() {
    if (host_.previewBox()->document()->isEmpty()) return;
    exportBoxText(*host_.previewBox());
}

void ItemViews::MCFPASTE_Click() {
    if (inArchive(run_.CurrentFolderKey))
        FLImport(1, false);
    else if (run_.CurrentFolderKey == "COLLECT")
        FLImport(1, true);
}

void ItemViews::MCFFOLDER_Click() {
    const std::string node = selectedNodeKey();
    if (node.empty()) return;
    if (inArchive(node)) {
        host_.showFolderCopyDialog(node);
    } else if (host_.listRowCount() > 0) {
        host_.selectAllRows();
        host_.MCNFOLDER_Click();
    }
}

void ItemViews::MCFCOLLECT_Click() {
    if (onAllRows(&ItemViewsHost::MCNCOLLECT_Click)) return;
    const std::string node = selectedNodeKey();
    if (node.empty()) return;
    const int maxItems = run_.MaxItems > 0 ? run_.MaxItems : kMaxItems;
    switch (collectFolder(doc_, node, maxItems)) {
    case CollectResult::MaxReached:
        host_.MaxReachedMsg();
        return;
    case CollectResult::Added:
        host_.selectNode(3); // the notes-pad folder
        host_.DoReFresh();
        return;
    default:
        return;
    }
}

void ItemViews::MCFJOTTERIX_Click() {
    if (onAllRows(&ItemViewsHost::MCNJOTTERIX_Click)) return;
    PreFolder(PreviewToNotes, {});
    host_.processEvents();
}

void ItemViews::MFMPREVIEW_Click() {
    if (onAllRows(&ItemViewsHost::ReShw)) return;
    PreFolder(PreviewShow, {});
}

void ItemViews::MFMBROWSE_Click() {
    if (run_.CurrentFolderKey == "SEARCH") return;
    ItemSearch(1);
    host_.Initim(1);
}

void ItemViews::MFMPRINT_Click() {
    if (onAllRows(&ItemViewsHost::MNDPRINT_Click)) return;
    if (run_.CurrentFolderKey == "JOTTERIX") {
        printNotes();
        return;
    }
    // A folder without items to print asks nothing; its text is made after the dialog.
    if (!folderPreviewHasItems(doc_.items.texts(), key({}))) return;
    printPreview([this] { return folderText(PreviewPrintLayout, {}); });
}

void ItemViews::printNotes() {
    QPlainTextEdit& notes = *host_.notesPad().box();
    if (notes.textCursor().hasSelection()) {
        const int answer = files_.host().message(printQuestion(), 35, {});
        if (answer == AnswerNo)
            collapseSelection(notes);
        else if (answer != AnswerYes)
            return;
    }
    if (!notes.textCursor().hasSelection()) selectAllText(notes);
    // An empty pad prints nothing and asks nothing; the printer dialog comes before any work.
    const int copies = notes.document()->isEmpty() ? 0 : InitPrnt();
    if (copies > 0) {
        PrevPrint(1, copies, [&notes](QTextDocument& page, PrintProgress& progress) {
            // The pad holds plain text: the page takes it at the notes' print size, and the
            // pad keeps its own, so that a pad of megabytes is not laid out twice for the print.
            QFont font(QStringLiteral("Arial"));
            font.setPointSize(kNotesPrintSize);
            page.setDefaultFont(font);
            // The selected letters alone: a copy of the selection as a document would cost as
            // much again as the pad.
            QString selected = notes.textCursor().selectedText();
            selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
            QTextCursor end(&page);
            return insertTextInPieces(end, selected, {}, progress);
        });
    }
    collapseSelection(notes);
    host_.DoReFresh();
}

void ItemViews::MFMTXT_Click() {
    if (onAllRows(&ItemViewsHost::MNDTXT_Click)) return;
    // `PreFolder` and then the preview's text export: the file holds the text the preview
    // shows, as the box gives it back, taken from the text itself, so that the export waits
    // neither for the box to have all of it nor for its layout.
    PreviewText text = folderText(PreviewShow, {});
    std::string shown = text.text;
    showPreviewText(*host_.previewBox(), std::move(text));
    if (shown.empty()) return; // an empty preview asks for no file
    const std::string path = PreSave(DialogSaveText);
    if (path.empty()) return;
    if (!writeTextExport(path, asTheBoxGivesItBack(shown))) ErrSave(1);
}

void ItemViews::MFMIMPORT_Click() {
    const std::string& k = run_.CurrentFolderKey;
    if (k == "COLLECT")
        FLImport(0, true);
    else if (k == "JOTTERIX")
        JTXLoad(1);
    else if (inArchive(k))
        FLImport(0, false);
}

void ItemViews::MFMEXPORT_Click() {
    if (run_.CurrentFolderKey == "JOTTERIX")
        exportNotes();
    else
        FLExport(0);
}

} // namespace jx
