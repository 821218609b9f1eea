#include "second/organiser/model/folder_menu_state.h"

namespace jx {

namespace {

FolderMenuState itemClipboardMenus(FolderKind kind) {
    const bool ordinary = kind == FolderKind::Ordinary;
    const bool notebook = ordinary || kind == FolderKind::NotebookRoot;
    const bool ownFolder = ordinary || kind == FolderKind::InTrash; // not a root
    FolderMenuState s;
    s.folderAdd = notebook;
    s.folderRename = s.folderDelete = ownFolder;
    s.itemRename = s.itemCut = s.itemDelete = ownFolder;
    s.itemAdd = s.itemCopy = s.itemPaste = ordinary;
    s.trashEntriesShown = kind == FolderKind::TrashRoot;
    return s;
}

FolderMenuState folderClipboardMenus(FolderKind kind) {
    const bool ordinary = kind == FolderKind::Ordinary;
    const bool notebook = ordinary || kind == FolderKind::NotebookRoot;
    const bool ownFolder = ordinary || kind == FolderKind::InTrash;
    FolderMenuState s;
    // What takes a folder away from its place needs a folder that is not a root.
    s.folderRename = s.folderCut = s.folderMoveTo = s.folderDelete = ownFolder;
    // What adds to a folder or copies it works only in the notebook, its root included.
    s.folderAdd = s.folderCopy = s.folderPaste = notebook;
    s.folderCopyTo = s.folderImport = s.folderExport = notebook;
    s.folderAdvanced = kind != FolderKind::TrashRoot;
    s.trashEntriesShown = kind == FolderKind::TrashRoot;
    // Every item entry stays off in the Trash; moving an item needs a folder below the root.
    s.itemAdd = s.itemRename = s.itemDelete = notebook;
    s.itemCopy = s.itemCut = s.itemPaste = notebook;
    s.itemAdvanced = s.itemCopyTo = s.itemImport = s.itemExport = notebook;
    s.itemMoveTo = ordinary;
    return s;
}

} // namespace

FolderMenuState folderMenuState(FolderKind kind, bool folderClipboard, bool cutHeld) {
    if (!folderClipboard) return itemClipboardMenus(kind);
    FolderMenuState s = folderClipboardMenus(kind);
    // Offered, they would only be refused: the held cut waits for its paste.
    if (cutHeld) s.folderCopy = s.folderCut = false;
    return s;
}

FolderPopupDefault folderPopupDefault(int folderClipCount) {
    return folderClipCount > 0 ? FolderPopupDefault::Paste : FolderPopupDefault::Rename;
}

} // namespace jx
