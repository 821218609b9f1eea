#pragma once

// The main window's search, preview, printing, text-loading, clip-list, export and import
// procedures and the folder menu's commands. MAIN owns one ItemViews and implements
// ItemViewsHost; its own methods of the same names delegate here.

#include "classic/core/clipcommands.h"
#include "classic/core/document_model.h"
#include "classic/core/preview.h"
#include "classic/mainwindow/filedialogs.h"
#include "classic/mainwindow/notespad.h"
#include "classic/windowmodel/folderview.h"
#include "classic/windowmodel/searchlisting.h"
#include "platform/printjobs.h"

#include <functional>
#include <string>
#include <vector>

class QString;
class QTextDocument;
class QTextEdit;
class QWidget;

namespace jx {

class ItemViewsHost : public FolderViewHost {
public:
    // ---- the item list `SHW` ----
    virtual std::size_t listRowCount() = 0;
    virtual void selectAllRows() = 0;
    // The list's listing, emptied for the next results (it keeps the memory of the rows shown
    // before, so that a large result takes no fresh pages); showSearchResults must follow.
    virtual FolderListing& refillListing() = 0;
    // Whether lists are shown sorted by their first column (SortFoldersItems).
    virtual bool listsSorted() = 0;
    // Shows the search or browse results (rows keyed "K") built in refillListing();
    // `currentRow` becomes the selected row.
    virtual void showSearchResults(std::size_t currentRow) = 0;
    virtual void setSremEnabled(bool on) = 0;
    virtual void ReShw() = 0;
    virtual void Sortt(int column) = 0;
    virtual void Initim(int mode) = 0;
    // Selects tree node i without refreshing.
    virtual void selectNode(int node) = 0;
    virtual void processEvents() = 0;

    // ---- search box ----
    virtual std::string searchText() = 0;
    virtual void setSearchText(const std::string& text) = 0;
    // The hidden word: shows the game window; true when it opened, and MAIN is then disabled
    // once the search text is emptied (the game enables it again).
    virtual bool showGame() = 0;
    virtual void setMainEnabled(bool on) = 0;

    // ---- rich-text boxes ----
    virtual QTextEdit* previewBox() = 0; // `PREV`
    virtual NotesPad& notesPad() = 0;    // `JTT`
    virtual QWidget* window() = 0;

    // ---- the main window's own commands that the folder menu hands work to: a seam the
    // folder menu and the tests share ----
    virtual void MCNFOLDER_Click() = 0;
    virtual void MCNCOLLECT_Click() = 0;
    virtual void MCNJOTTERIX_Click() = 0;
    virtual void MNDPRINT_Click() = 0;
    virtual void MNDTXT_Click() = 0;
    // The destination dialog in folder mode for the key (`CPP`, its folder buttons).
    virtual void showFolderCopyDialog(const std::string& key) = 0;
    // The folder icon dialog (`MNEW`), filled for the selected node.
    virtual void showFolderIconDialog() = 0;
};

class ItemViews {
public:
    ItemViews(Document& doc, RunState& run, ItemViewsHost& host, FileDialogs& files,
              PrintJobs& printer);

    // ---- search ----
    // Mode 0 word search over the whole store, mode 1 browse the current folder.
    void ItemSearch(int mode);

    // ---- preview and folder texts ----
    // The selected rows (modes 1, 2: preview; 3: appended to the notes pad). "" = current.
    void PrevList(int mode, const std::string& key);
    // The folder's items with those of its subfolders; "" = current folder.
    void PreFolder(int mode, const std::string& key);

    // ---- printing ----
    int InitPrnt();
    // Prints `copies` copies of the page `make` makes, the selection of the preview (0) or the
    // notes pad (1) made into a document of its own, each copy one job; a failure shows the
    // printing error and drops the copies left. Then the preview leaves the print layout and
    // the display is refreshed. The commands ask InitPrnt first; the page is made after its OK,
    // under the print's watch.
    void PrevPrint(int which, int copies, const PageMaker& make);

    // ---- files ----
    std::string PreSave(int kind) { return files_.PreSave(kind); }
    void ErrSave(int kind) { files_.ErrSave(kind); }
    // Loads a text file into the notes pad: appended (mode 1) or replacing it.
    void JTXLoad(int mode);
    // Writes the preview's text to a text file chosen with PreSave(1).
    void exportBoxText(QTextEdit& box);
    // Writes the notebook's notes, as the pad shows them, to a text file chosen so.
    void exportNotes();

    // ---- clip list, export, import ----
    void FLExport(int mode) { jx::FLExport(doc_, run_, host_, mode); }
    void NTExport(int mode) { jx::NTExport(doc_, run_, host_, mode); }
    void FLImport(int source, bool itemsOnly) {
        jx::FLImport(doc_, run_, host_, source, itemsOnly);
    }

    // ---- item menu commands that are these procedures ----
    void MCNCUT_Click() { NTExport(2); }
    void MCNCOPY_Click() { NTExport(1); }
    void MNDEXPORT_Click() { NTExport(0); }
    void MCNPASTE_Click() { FLImport(1, true); }
    void MNDIMPORT_Click() { FLImport(0, true); }
    // The selected rows appended to the notes pad.
    void MCNJOTTERIX_Click();
    // The selected rows in print layout, printed.
    void MNDPRINT_Click();
    // The preview text into a text file; an empty preview asks for no file.
    void MNDTXT_Click();

    // ---- folder menu ----
    void MCFCUT_Click() { FLExport(2); }
    void MCFCOPY_Click() { FLExport(1); }
    void MCFPASTE_Click();
    void MCFFOLDER_Click();
    void MCFCOLLECT_Click();
    void MCFJOTTERIX_Click();
    void MFMPREVIEW_Click();
    void MFMBROWSE_Click();
    void MFMCHANGEICON_Click() { host_.showFolderIconDialog(); }
    void MFMPRINT_Click();
    void MFMTXT_Click();
    void MFMIMPORT_Click();
    void MFMEXPORT_Click();

private:
    // The texts PrevList and PreFolder put into their target.
    PreviewText listText(int mode, const std::string& key);
    PreviewText folderText(int mode, const std::string& key);
    // The print commands of the preview, once they know there is something to print: the
    // printer dialog first, then `print` makes the print layout, which the preview shows
    // while it is printed.
    void printPreview(const std::function<PreviewText()>& print);
    std::string selectedNodeKey() const;
    // The preview's print layout goes after a print from the preview, printed or cancelled.
    void leavePrintLayout();
    const std::string& key(const std::string& k) const {
        return k.empty() ? run_.CurrentFolderKey : k;
    }
    // The SEARCH variants of the folder commands: every row selected, then the item command.
    bool onAllRows(void (ItemViewsHost::*command)());
    void printNotes();
    // Modes 1 and 2 show the text in the preview; mode 3 appends it to the notes pad and
    // selects it there.
    void showText(int mode, PreviewText text);
    // Asks for a text file (PreSave(1)) and writes the text `take` gives then into it.
    template <class Take> void exportText(Take&& take);
    // The rows of these store positions, built in the host's spare listing, shown.
    void showSearchResults(const std::vector<std::size_t>& positions, const std::string& title);

    Document& doc_;
    RunState& run_;
    ItemViewsHost& host_;
    FileDialogs& files_;
    PrintJobs& printer_;
};

// The calculator bar: the result text of the term with the classic engine (`CalcTerm`).
QString calcBarResult(const QString& term);

} // namespace jx
