// MAIN: the folder and item procedures other windows call; the work is FolderCommands'.

#include "classic/mainwindow/foldercommands.h"
#include "classic/mainwindow/mainwindow.h"

namespace jx {

bool MAIN::CopyNodes(const std::string& source, const std::string& destination, bool move) {
    return folderCommands_->CopyNodes(source, destination, move);
}

bool MAIN::CopyNotes(const std::string& destination, bool move) {
    return folderCommands_->CopyNotes(destination, move);
}

void MAIN::ClearItems(ClearMode mode) {
    folderCommands_->ClearItems(mode);
}

} // namespace jx
