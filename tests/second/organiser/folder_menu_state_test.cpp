#include "second/organiser/model/folder_menu_state.h"

#include <gtest/gtest.h>

#include <string>

namespace jx {
namespace {

// The entries a state turns on, as one line that reads like the table it comes from.
std::string enabled(const FolderMenuState& s) {
    const std::pair<bool, const char*> entries[] = {
        {s.folderAdd, "fAdd"},
        {s.folderRename, "fRename"},
        {s.folderCopy, "fCopy"},
        {s.folderCut, "fCut"},
        {s.folderPaste, "fPaste"},
        {s.folderAdvanced, "fAdvanced"},
        {s.folderCopyTo, "fCopyTo"},
        {s.folderMoveTo, "fMoveTo"},
        {s.folderImport, "fImport"},
        {s.folderExport, "fExport"},
        {s.trashEntriesShown, "trash"},
        {s.folderDelete, "fDelete"},
        {s.itemAdd, "iAdd"},
        {s.itemRename, "iRename"},
        {s.itemCopy, "iCopy"},
        {s.itemCut, "iCut"},
        {s.itemPaste, "iPaste"},
        {s.itemAdvanced, "iAdvanced"},
        {s.itemCopyTo, "iCopyTo"},
        {s.itemMoveTo, "iMoveTo"},
        {s.itemImport, "iImport"},
        {s.itemExport, "iExport"},
        {s.itemDelete, "iDelete"},
    };
    std::string out;
    for (const auto& [on, name] : entries)
        if (on) out += out.empty() ? name : std::string(" ") + name;
    return out;
}

struct Case {
    FolderKind kind;
    const char* withFolderClipboard;
    const char* withItemClipboard;
};

TEST(FolderMenuState, EntriesPerFolderKind) {
    const Case cases[] = {
        {FolderKind::Ordinary,
         "fAdd fRename fCopy fCut fPaste fAdvanced fCopyTo fMoveTo fImport fExport fDelete "
         "iAdd iRename iCopy iCut iPaste iAdvanced iCopyTo iMoveTo iImport iExport iDelete",
         "fAdd fRename fDelete iAdd iRename iCopy iCut iPaste iDelete"},
        // The root takes copies, pastes and items, but cannot itself be cut or moved.
        {FolderKind::NotebookRoot,
         "fAdd fCopy fPaste fAdvanced fCopyTo fImport fExport "
         "iAdd iRename iCopy iCut iPaste iAdvanced iCopyTo iImport iExport iDelete",
         "fAdd"},
        {FolderKind::TrashRoot, "trash", "trash"},
        // Inside the Trash a folder can only be renamed, cut, moved out or deleted.
        {FolderKind::InTrash, "fRename fCut fAdvanced fMoveTo fDelete",
         "fRename fDelete iRename iCut iDelete"},
    };
    for (const Case& c : cases) {
        const int kind = static_cast<int>(c.kind);
        EXPECT_EQ(enabled(folderMenuState(c.kind, true, false)), c.withFolderClipboard) << kind;
        EXPECT_EQ(enabled(folderMenuState(c.kind, false, false)), c.withItemClipboard) << kind;
    }
}

TEST(FolderMenuState, AHeldCutTurnsOffCopyAndCutOnly) {
    for (FolderKind kind : {FolderKind::Ordinary, FolderKind::NotebookRoot, FolderKind::TrashRoot,
                            FolderKind::InTrash}) {
        FolderMenuState expected = folderMenuState(kind, true, false);
        expected.folderCopy = expected.folderCut = false;
        EXPECT_EQ(folderMenuState(kind, true, true), expected) << static_cast<int>(kind);
        // The item clipboard build has no folder clipboard to hold a cut.
        EXPECT_EQ(folderMenuState(kind, false, true), folderMenuState(kind, false, false));
    }
    // Paste stays offered: it is what ends the held cut.
    EXPECT_TRUE(folderMenuState(FolderKind::Ordinary, true, true).folderPaste);
}

TEST(FolderMenuState, PopupDefaultsToPasteWhileTheClipboardHoldsEntries) {
    EXPECT_EQ(folderPopupDefault(0), FolderPopupDefault::Rename);
    EXPECT_EQ(folderPopupDefault(1), FolderPopupDefault::Paste);
    EXPECT_EQ(folderPopupDefault(4), FolderPopupDefault::Paste);
}

} // namespace
} // namespace jx
