#pragma once

// ItemViews plugged into MAIN: the host answers from MAIN's controls and procedures, so
// MAIN only creates one MainItemViews after its controls exist and lets its procedures of
// the same names call views().

#include "classic/mainwindow/itemviews.h"

#include <functional>
#include <memory>

namespace jx {

class MAIN;

// Windows of other Parts the folder menu opens; an empty hook does nothing.
struct ItemViewsHooks {
    std::function<bool()> showGame;                                   // JTXGAME1
    std::function<void(const std::string& key)> showFolderCopyDialog; // CPP, folder mode
    std::function<void()> showFolderIconDialog;                       // MNEW
    std::function<void()> MCNFOLDER_Click;                            // CPP, item mode
};

class MainItemViews : public ItemViewsHost {
public:
    // printer: nullptr prints through the print dialog.
    MainItemViews(MAIN& main, FileChooser& chooser, Prompter& prompter,
                  std::unique_ptr<PrintJobs> printer = nullptr);
    ~MainItemViews() override;

    ItemViews& views() { return *views_; }
    FileDialogs& files() { return files_; }
    ItemViewsHooks hooks;

    // ---- FolderViewHost ----
    std::vector<std::size_t> selectedRows() override;
    std::string PreSave(int kind) override { return files_.PreSave(kind); }
    void ErrSave(int kind) override { files_.ErrSave(kind); }
    void DoReFresh() override;
    void MaxReachedMsg() override;
    bool storeCutItemsInTrash() override;
    int folderImageCount() override;
    void setProgress(bool running, std::string_view text) override;
    void ClearItems(int mode) override;

    // ---- ItemViewsHost ----
    std::size_t listRowCount() override;
    void selectAllRows() override;
    FolderListing& spareListing() override;
    void showSearchResults(FolderListing& listing) override;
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
    QTextEdit* notesBox() override;
    QWidget* window() override;
    void MCNFOLDER_Click() override;
    void MCNCOLLECT_Click() override;
    void MCNJOTTERIX_Click() override { views_->MCNJOTTERIX_Click(); }
    void MNDPRINT_Click() override { views_->MNDPRINT_Click(); }
    void MNDTXT_Click() override { views_->MNDTXT_Click(); }
    void showFolderCopyDialog(const std::string& key) override;
    void showFolderIconDialog() override;

private:
    std::vector<int> allRows();

    MAIN& main_;
    Prompter& prompter_;
    FileDialogs files_;
    std::unique_ptr<PrintJobs> printer_;
    std::unique_ptr<ItemViews> views_;
};

} // namespace jx
