#pragma once

// ItemViews plugged into MAIN: the host answers from MAIN's controls and procedures. MAIN
// owns one, made after its controls exist; its procedures of the same names and the entries
// of its menu table call views().

#include "classic/mainwindow/itemviews.h"

#include <memory>

namespace jx {

class MAIN;

class MainItemViews : public ItemViewsHost {
public:
    // printer: nullptr prints through the print dialog.
    MainItemViews(MAIN& main, FileChooser& chooser, Prompter& prompter,
                  PrintJobs* printer = nullptr);
    ~MainItemViews() override;
    MainItemViews(const MainItemViews&) = delete;
    MainItemViews& operator=(const MainItemViews&) = delete;

    ItemViews& views() { return *views_; }
    FileDialogs& files() { return files_; }

    // ---- FolderViewHost ----
    std::vector<std::size_t> selectedRows() override;
    std::string PreSave(int kind) override { return files_.PreSave(kind); }
    void ErrSave(int kind) override { files_.ErrSave(kind); }
    void DoReFresh() override;
    void MaxReachedMsg() override;
    bool storeCutItemsInTrash() override;
    int folderImageCount() override;
    void setProgress(bool running, std::string_view text) override;
    void ClearItems(ClearMode mode) override;

    // ---- ItemViewsHost ----
    std::size_t listRowCount() override;
    void selectAllRows() override;
    FolderListing& refillListing() override;
    bool listsSorted() override;
    void showSearchResults(std::size_t currentRow) override;
    void setSremEnabled(bool on) override;
    void ReShw() override;
    void Sortt(int column) override;
    void Initim(int mode) override;
    void selectNode(int node) override;
    void processEvents() override;
    std::string searchText() override;
    void setSearchText(const std::string& text) override;
    bool showGame() override;
    void setMainEnabled(bool on) override;
    QTextEdit* previewBox() override;
    NotesPad& notesPad() override;
    QWidget* window() override;
    void MCNFOLDER_Click() override;
    void MCNCOLLECT_Click() override;
    void MCNJOTTERIX_Click() override { views_->MCNJOTTERIX_Click(); }
    void MNDPRINT_Click() override { views_->MNDPRINT_Click(); }
    void MNDTXT_Click() override { views_->MNDTXT_Click(); }
    void showFolderCopyDialog(const std::string& key) override;
    void showFolderIconDialog() override;

private:
    MAIN& main_;
    Prompter& prompter_;
    FileDialogs files_;
    std::unique_ptr<PrintJobs> ownPrinter_; // when MAIN was given none
    std::unique_ptr<ItemViews> views_;
};

} // namespace jx
