// The folder clipboard (Copy, Cut, Paste) and the Advanced entries: a folder's subtree
// exported to a file and imported under the current folder.

#include "base/files.h"
#include "base/savechoice.h"
#include "base/text.h"
#include "platform/qtservices.h"
#include "second/organiser/model/folder_export.h"
#include "second/organiser/ui/frm_main.h"

namespace jx {

namespace {

constexpr std::string_view kExportExtension = "jxf";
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

namespace {

// The export's save dialog, and its question before an export is written over a file.
class ExportChoice : public SaveChoiceHost {
public:
    ExportChoice(FileChooser& files, Prompter& prompter, std::string defaultName)
        : files_(files), prompter_(prompter), defaultName_(std::move(defaultName)) {}
    std::optional<std::string> choose(const std::string& start) override {
        return files_.saveFile("Export folder", kExportFilter,
                               start.empty() ? defaultName_ : start);
    }
    bool exists(const std::string& path) override { return pathExists(path); }
    int askOverwrite(const std::string& path) override {
        return prompter_.message(OverwriteTitle,
                                 std::string(OverwriteLine) + "\r\n" + pathAsText(path),
                                 StyleYesNoCancel + StyleStop);
    }

private:
    FileChooser& files_;
    Prompter& prompter_;
    std::string defaultName_;
};

} // namespace

void frmMain::exportFolder() {
    StoreEditedText();
    const OrganiserModel::FolderSnapshot snapshot = model_.snapshotFolder(currentFolder_);
    if (snapshot.entries.empty()) return; // a root is no folder of its own to export
    // The import lists ".jxf" files only: a name typed without it gets it.
    ExportChoice choice(*seams_.files, *seams_.prompter,
                        model_.FolderName(currentFolder_) + "." + std::string(kExportExtension));
    const std::optional<std::string> path = chooseFileToWrite(choice, kExportExtension);
    if (!path) return;
    // Written beside the target and renamed over it, so a failed write leaves an older
    // file whole; exported notes are nobody else's to read.
    if (!replaceFileWith(*path, writeFolderExport(snapshot)))
        seams_.prompter->message("Error saving file", pathAsText(*path), StyleOk + StyleStop);
}

void frmMain::importFolder() {
    StoreEditedText();
    const std::optional<std::string> path =
        seams_.files->openFile("Import folder", kExportFilter, "");
    if (!path) return;
    // The whole session lives in memory: an import that took all of it would lose it, so it
    // may take no more than the free memory leaves to spare, and anything refused is taken
    // back whole.
    const ImportResult result = importFolderExport(
        model_, currentFolder_, *path, importMemoryBound(seams_.memory->availablePhysical()));
    if (result.problem != ImportProblem::None) {
        seams_.prompter->message("Import", importProblemText(result) + "\r\n" + pathAsText(*path),
                                 StyleOk + StyleStop);
        return;
    }
    SelectFolder(false);
}

} // namespace jx
