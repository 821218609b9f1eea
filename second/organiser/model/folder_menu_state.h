#pragma once

// Which Folder and Item menu entries the current folder's kind enables or shows, as one
// pure table the window applies in one place. A window sets only the entries it has.

#include "second/organiser/model/organiser_model.h"

namespace jx {

struct FolderMenuState {
    bool folderAdd = false;
    bool folderRename = false;
    bool folderDelete = false;
    bool folderCopy = false;
    bool folderCut = false;
    bool folderPaste = false;
    bool folderAdvanced = false; // the submenu as a whole
    bool folderCopyTo = false;
    bool folderMoveTo = false;
    bool folderImport = false;
    bool folderExport = false;
    bool trashEntriesShown = false; // "Empty Trash folder" and its separator
    bool itemAdd = false;
    bool itemRename = false;
    bool itemDelete = false;
    bool itemCopy = false;
    bool itemCut = false;
    bool itemPaste = false;
    bool itemAdvanced = false;
    bool itemCopyTo = false;
    bool itemMoveTo = false;
    bool itemImport = false;
    bool itemExport = false;

    bool operator==(const FolderMenuState&) const = default;
};

// folderClipboard: the menus of the build with the folder clipboard and the Advanced
// submenus, where the notebook root takes items too; otherwise the item clipboard build's.
// cutHeld: that clipboard holds a cut not yet pasted, which refuses a further Copy or Cut.
FolderMenuState folderMenuState(FolderKind kind, bool folderClipboard, bool cutHeld);

// The default entry of the tree's pop-up menu: Paste while the folder clipboard holds
// entries, so a right-click offers the pending paste first.
enum class FolderPopupDefault { Rename, Paste };
FolderPopupDefault folderPopupDefault(int folderClipCount);

} // namespace jx
