// MAIN: the folder and item procedures other windows call; the work is FolderCommands'.

#include "classic/mainwindow/foldercommands.h"
#include "classic/mainwindow/mainwindow.h"

namespace jx {

FolderCommands& MAIN::folderCommands() {
    if (!folderCommands_) folderCommands_ = new FolderCommands(*this);
    return *folderCommands_;
}

bool MAIN::CopyNodes(const std::string& source, const std::string& destination, bool move) {
    return folderCommands().CopyNodes(source, destination, move);
}

bool MAIN::CopyNotes(const std::string& destination, bool move) {
    return folderCommands().CopyNotes(destination, move);
}

void MAIN::ClearItems(ClearMode mode) {
    folderCommands().ClearItems(mode);
}

} // namespace jx
