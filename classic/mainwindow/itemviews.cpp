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
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace jx {
namespace {

bool inArchive(std::string_view key) {
    return upperCase(key.substr(0, 4)) == "ROOT";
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

void ItemViews::PrevList(int mode, const std::string& folderKey) {
    const std::string& k = key(folderKey);
    const std::vector<std::size_t> rows = host_.selectedRows();
    const bool scheduler = k == "SCHEDULER";
    if (mode >= PreviewToNotes) {
        appendToNotes(
            buildItemPreview(doc_.items.texts(), rows, mode, scheduler, host_.notesPad().length()));
        return;
    }
    showPreviewText(*host_.previewBox(),
                    buildItemPreview(doc_.items.texts(), rows, mode, scheduler));
}

void ItemViews::PreFolder(int mode, const std::string& folderKey) {
    if (mode >= PreviewToNotes) {
        appendToNotes(buildFolderPreview(doc_.items.texts(), key(folderKey), mode,
                                         host_.notesPad().length()));
        return;
    }
    showPreviewText(*host_.previewBox(),
                    buildFolderPreview(doc_.items.texts(), key(folderKey), mode));
}

void ItemViews::appendToNotes(PreviewText part) {
    host_.notesPad().append(std::move(part.text), part.selectStart, part.selectLength);
}

int ItemViews::InitPrnt() {
    return printer_.InitPrnt(host_.window());
}

void ItemViews::PrevPrint(int which) {
    if (which != 1) completePreviewText(*host_.previewBox());
    const QTextCursor selection =
        which == 1 ? host_.notesPad().box()->textCursor() : host_.previewBox()->textCursor();
    if (selection.document()->isEmpty()) return;
    const int copies = InitPrnt();
    if (copies <= 0) {
        // Nothing printed: the preview leaves the print layout and shows the selected rows
        // again, which stay selected.
        if (which != 1) {
            leavePrintLayout();
            host_.ReShw();
        }
        return;
    }
    QTextDocument page;
    setBaseFont(page);
    QTextCursor(&page).insertFragment(selection.selection());
    for (int copy = 0; copy < copies; ++copy) {
        if (!printer_.printCopy(page)) {
            files_.host().message(files_.messages().printError, 48, {});
            break;
        }
    }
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
    PrevList(PreviewPrintLayout, {});
    selectAllText(*host_.previewBox());
    PrevPrint(0);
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
    PreFolder(PreviewPrintLayout, {});
    selectAllText(*host_.previewBox());
    PrevPrint(0);
}

void ItemViews::printNotes() {
    QPlainTextEdit& notes = *host_.notesPad().box();
    if (notes.textCursor().hasSelection()) {
        const std::string question =
            LangLine("[MSGWork]", 7, "Printing...|Print selected text only?");
        const int answer = files_.host().message(question, 35, {});
        if (answer == AnswerNo)
            collapseSelection(notes);
        else if (answer != AnswerYes)
            return;
    }
    if (!notes.textCursor().hasSelection()) selectAllText(notes);
    formatSelection(notes, 12, false);
    PrevPrint(1);
    formatSelection(notes, kPreviewBaseSize, false);
    collapseSelection(notes);
    host_.DoReFresh();
}

void ItemViews::MFMTXT_Click() {
    if (onAllRows(&ItemViewsHost::MNDTXT_Click)) return;
    PreFolder(PreviewShow, {});
    host_.MNDTXT_Click();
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
