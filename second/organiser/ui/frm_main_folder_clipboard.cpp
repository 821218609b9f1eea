// The folder clipboard (Copy, Cut, Paste) and the Advanced entries: a folder's subtree
// exported to a file and imported under the current folder.

#include <algorithm>

#include "base/files.h"
#include "platform/qtservices.h"
#include "second/organiser/model/folder_export.h"
#include "second/organiser/ui/frm_main.h"

namespace jx {

namespace {

constexpr std::string_view kExportFilter = "Jotterix folders (*.jxf);;All files (*)";

} // namespace

void frmMain::mFolderCopyClick(int index) {
    StoreEditedText();
    std::string used;
    // The model refuses Copy and Cut while a cut is held, so a cut is never dropped, and a
    // paste that would pass a limit; a refusal changes nothing.
    switch (index) {
    case 0:
        model_.copyFolder(currentFolder_);
        break;
    case 1:
        model_.cutFolder(currentFolder_); // the tree selects the nearest ancestor
        break;
    case 2:
        model_.pasteFolder(currentFolder_, used);
        break;
    default:
        return;
    }
    SelectFolder(false);
}

void frmMain::mFolderPortClick(int index) {
    // "Copy to", "Move to", "Export as text" and "Print" have no command in this build.
    if (index == 2)
        importFolder();
    else if (index == 3)
        exportFolder();
}

void frmMain::exportFolder() {
    StoreEditedText();
    const OrganiserModel::FolderSnapshot snapshot = model_.snapshotFolder(currentFolder_);
    if (snapshot.entries.empty()) return; // a root is no folder of its own to export
    const std::optional<std::string> path = seams_.files->saveFile(
        "Export folder", kExportFilter, model_.FolderName(currentFolder_) + ".jxf");
    if (!path) return;
    // Written beside the target and renamed over it, so a failed write leaves an older
    // file whole; exported notes are nobody else's to read.
    replaceFileWith(*path, writeFolderExport(snapshot));
}

void frmMain::importFolder() {
    StoreEditedText();
    const std::optional<std::string> path =
        seams_.files->openFile("Import folder", kExportFilter, "");
    if (!path) return;
    // Reading stops at the first record the notebook has no room for, and a pipe or a
    // device is refused without waiting: the whole session lives in memory.
    FolderExportLimits room;
    room.folders = static_cast<std::size_t>(std::max(0, MaxFolders2 - model_.FolderCount()));
    room.items = static_cast<std::size_t>(std::max(0, MaxItems2 - model_.ItemCount()));
    FolderExportReader reader(room);
    const FileReadResult read =
        readRegularFile(*path, [&reader](std::string_view piece) { return reader.feed(piece); });
    if (read != FileReadResult::Complete) return;
    const std::optional<OrganiserModel::FolderSnapshot> snapshot = reader.finish();
    std::string used;
    // The model checks that the folders form a tree and the limits, before any change.
    if (snapshot && model_.insertSnapshot(currentFolder_, *snapshot, used)) SelectFolder(false);
}

} // namespace jx
