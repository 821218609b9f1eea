#pragma once

// The main window's clip-list, export, import and collect procedures over the notebook
// model. Toolkit-free: the dialogs, boxes and the list selection come through
// FolderViewHost, which the main window implements.

#include "classic/core/cliplines.h"
#include "classic/core/document_model.h"
#include "classic/core/procedure_modes.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

class FolderViewHost {
public:
    virtual ~FolderViewHost() = default;
    // Store positions of the selected rows of `SHW`, in list order.
    virtual std::vector<std::size_t> selectedRows() = 0;
    // `PreSave`(kind): the chosen path, "" when nothing was chosen.
    virtual std::string PreSave(int kind) = 0;
    // `ErrSave`(kind): 1 a failed write, 0 a failed read.
    virtual void ErrSave(int kind) = 0;
    virtual void DoReFresh() = 0;
    virtual void MaxReachedMsg() = 0;
    // Behaviour option 7 `StoreCutItemsInTrash`.
    virtual bool storeCutItemsInTrash() = 0;
    // Pictures of the main image list `TREX`.
    virtual int folderImageCount() = 0;
    // Panel 1 of `STAT`: enabled while an import runs, its text the percentage (an empty
    // text leaves the panel's text as it is).
    virtual void setProgress(bool running, std::string_view text) = 0;
    // `ClearItems`(mode) on the selected rows (a cut: SelectedUnasked).
    virtual void ClearItems(ClearMode mode) = 0;
};

// `FLExport`(mode): the current folder with its subtree into an export file (0), or into
// the clip list, copied (1) or cut (2).
void FLExport(Document& doc, RunState& run, FolderViewHost& host, int mode);

// `NTExport`(mode): the selected rows as item lines, the same three modes.
void NTExport(Document& doc, RunState& run, FolderViewHost& host, int mode);

// `FLImport`(source, itemsOnly): clip lines from an export file (source 0) or the clip list
// (any other source) into the current folder.
void FLImport(Document& doc, RunState& run, FolderViewHost& host, int source, bool itemsOnly);

// Adds a copy of every item of the folder and of its subfolders to COLLECT (the collect
// command for a folder). False when nothing was added (unknown folder, a collected text
// over 65535 characters, or the item limit: MaxReachedMsg).
enum class CollectResult { Added, NoFolder, TooLong, MaxReached };
CollectResult collectFolder(Document& doc, std::string_view folderKey, int maxItems);

// Writes text as a text file (the notes-pad and preview text exports); false on failure.
bool writeTextExport(const std::string& path, std::string_view text);

} // namespace jx
