// The window's menus, built from one table per build: captions, keys, handlers, separators
// and which entries the build has. An entry without a handler is present and inert.

#include <functional>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/menutable.h"
#include "second/organiser/model/folder_menu_state.h"
#include "second/organiser/ui/frm_main.h"

namespace jx {

namespace {

// The Advanced submenus' entries; "Export as text" and "Print" are hidden.
std::vector<MenuRow> portEntries(const char* prefix, std::array<QAction*, 6>& actions,
                                 const std::function<std::function<void()>(int)>& handler) {
    // The index of a caption is also the index passed to the handler and the slot in the actions
    // array: 0 Copy to, 1 Move to, 2 Import, 3 Export, 4 Export as text, 5 Print.
    static const char* const captions[] = {"Co&py to...", "Mo&ve to...",        "&Import...",
                                           "E&xport...",  "Export as &text...", "&Print"};
    std::vector<MenuRow> out;
    for (int i = 0; i < 6; ++i) {
        // The object name joins prefix and index, so Import in the folder menu is named
        // "mFolderPort_2", and its action goes to actions[2], where setMenusForKind reaches it by
        // the same index.
        MenuRow e = menuEntry(QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i),
                              QLatin1String(captions[i]), &actions[i], handler(i));
        // Entries 4 and 5 are still built, so their slots in the array are filled, but they stay
        // hidden.
        out.push_back(i >= 4 ? hidden(e) : e);
    }
    return out;
}

} // namespace

// Builds every menu from one table shaped by the build's features and hands it to fillMenuBar in a
// single call. Each entry gets the address of the member that names its action or submenu, and
// setMenusForKind and the panel code later use those members to enable, tick or show entries.
void frmMain::buildMenus() {
    const SecondFeatures& b = build();
    using S = SecondFeatures;
    // A full scheduler gets the "&Scheduler" caption and a checkable Show entry; any other
    // non-None scheduler gets a "Calendar" menu holding only a separator.
    const bool fullScheduler = b.scheduler == S::Scheduler::Full;
    // Only the StripAndPanel layout has a Show entry in the calculator menu, and only then is the
    // calculator top menu visible from the start.
    const bool showEntry = b.calcPanel == S::CalcPanel::StripAndPanel;
    // Picks the top caption with or without its access key; for example, menuAccessKeys false
    // gives "Folder" instead of "&Folder".
    const auto top = [&b](const char* withKey, const char* plain) {
        return b.menuAccessKeys ? withKey : plain;
    };
    const char* deleteCaption = b.deleteCaptionNamesKey ? "&Delete (Del)" : "&Delete";
    // Only Import (2) and Export (3) of the folder's Advanced submenu get a handler; Copy to, Move
    // to and the two hidden entries stay inert.
    const auto folderPort = [this](int i) -> std::function<void()> {
        if (i == 2 || i == 3) return [this, i] { mFolderPortClick(i); };
        return {};
    };
    // Every entry of the item's Advanced submenu is inert.
    const auto inert = [](int) -> std::function<void()> { return {}; };
    // Without itemClipboard the item Copy, Cut and Paste entries are still listed, but they get no
    // handler.
    const auto itemCopy = [this, &b](int i) -> std::function<void()> {
        if (!b.itemClipboard) return {};
        return [this, i] { mItemCopyClick(i); };
    };
    // Inert clipboard entries take no keys, so Ctrl+C and friends stay with the text box.
    const auto clipKey = [&b](QKeySequence key) { return b.itemClipboard ? key : QKeySequence(); };
    // folderClipboard gates the folder clipboard entries and both Advanced submenus, the item one
    // included.
    const bool clip = b.folderClipboard;

    // The position of each calculator command is the index mZNCalcClick receives and hands on to
    // runVariablesCommand, so the order of calcCaptions must match what that index means there.
    std::vector<MenuRow> calcCommands;
    static const char* const calcCaptions[] = {
        "&Edit",  "Save &result here", "Save &term here", "&Add to term", "&Use as term",
        "&Clear", "Clear a&l&l"};
    // Seven matches both the caption count and the mZNCalc slots; ShowCalcPanel shows or hides
    // every action in mZNCalc.
    for (int i = 0; i < 7; ++i) {
        MenuRow e = menuEntry(QStringLiteral("mZNCalc_%1").arg(i), QLatin1String(calcCaptions[i]),
                              &mZNCalc[i], [this, i] { mZNCalcClick(i); });
        // With a "Show" entry the commands appear only while the panel is open; without
        // one the menu itself is the pop-up and keeps them.
        calcCommands.push_back(showEntry ? hidden(e) : e);
    }
    // The Show entry toggles the panel with mode -1, and ShowCalcPanel then sets the tick itself,
    // so the tick follows the panel even when the panel is opened another way.
    const MenuRow show =
        checkable(menuEntry("mZNCalcShow", "Show", &mZNCalcShow, [this] { ShowCalcPanel(-1); }));
    // With a Show entry the menu starts with Show and a hidden separator; ShowCalcPanel shows that
    // separator together with the commands while the panel is open.
    std::vector<MenuRow> calcMenu{only(showEntry, show),
                                  only(showEntry, hidden(menuSeparator("mZNCalc1", &mZNCalc1)))};
    calcMenu.insert(calcMenu.end(), calcCommands.begin(), calcCommands.end());

    // Without a "Show" entry the menu bar hides the calculator menu; the collapsible
    // calculator shows it while its panel is open.
    MenuRow calcTop =
        submenu("mZNCalcMenu", top("&Calculator", "Calculator"), &mZNCalcMenu, calcMenu);
    calcTop.visible = showEntry;
    // Used only by the full scheduler's menu; ShowDatePanel keeps its tick in step with the panel.
    const MenuRow dateShow =
        checkable(menuEntry("mDateShow", "Show", &mDateShow, [this] { ShowDatePanel(-1); }));

    // The top menus, in order: File, Folder, Item, Text, Calculator, Scheduler or Calendar,
    // Options. A build whose Options menu has entries carries its file commands in an Options >
    // File submenu instead of a File menu.
    const std::vector<MenuRow> menus{
        only(b.fileMenu == S::MenuEntries::SeparatorOnly,
             submenu("mFile", "File", &mFile, {menuSeparator("mFile0")})),
        submenu("mFolder", top("&Folder", "Folder"), &mFolder,
                {menuEntry("mFolderAdd", "&Add", &mFolderAdd, [this] { mFolderAddClick(); }),
                 menuSeparator("mFolder1", &mFolder1),
                 menuEntry(
                     "mFolderRename", "&Rename", &mFolderRename, [this] { mFolderRenameClick(); },
                     Qt::Key_F2),
                 only(clip, menuSeparator("mFolder3")),
                 only(clip, menuEntry("mFolderCopy_0", "&Copy", &mFolderCopy[0],
                                      [this] { mFolderCopyClick(0); })),
                 only(clip, menuEntry("mFolderCopy_1", "Cu&t", &mFolderCopy[1],
                                      [this] { mFolderCopyClick(1); })),
                 only(clip, menuEntry("mFolderCopy_2", "&Paste", &mFolderCopy[2],
                                      [this] { mFolderCopyClick(2); })),
                 only(clip, menuSeparator("mFolder4")),
                 only(clip, submenu("mFolderAdvanced", "Advanced", &mFolderAdvanced,
                                    portEntries("mFolderPort", mFolderPort, folderPort))),
                 menuSeparator("mFolderTrashLine", &mFolderTrashLine),
                 menuEntry("mFolderTrashEmpty", "Empt&y Trash folder", &mFolderTrashEmpty,
                           b.emptyTrashWorks
                               ? std::function<void()>([this] { mFolderTrashEmptyClick(); })
                               : std::function<void()>()),
                 menuSeparator("mFolder2", &mFolder2),
                 menuEntry("mFolderDelete", deleteCaption, &mFolderDelete,
                           [this] { mFolderDeleteClick(); })}),
        submenu("mItem", top("&Item", "Item"), &mItem,
                {menuEntry("mItemAdd", "&Add", &mItemAdd, [this] { mItemAddClick(); }),
                 menuSeparator("mItem1"),
                 menuEntry("mItemRename", "&Rename", &mItemRename, [this] { mItemRenameClick(); }),
                 menuSeparator("mItem2"),
                 menuEntry("mItemCopy_0", "&Copy", &mItemCopy[0], itemCopy(0),
                           clipKey(QKeySequence(Qt::CTRL | Qt::Key_C))),
                 menuEntry("mItemCopy_1", "Cu&t", &mItemCopy[1], itemCopy(1),
                           clipKey(QKeySequence(Qt::CTRL | Qt::Key_X))),
                 menuEntry("mItemCopy_2", "&Paste", &mItemCopy[2], itemCopy(2),
                           clipKey(QKeySequence(Qt::CTRL | Qt::Key_V))),
                 only(clip, menuSeparator("mItem4")),
                 only(clip, submenu("mItemAdvanced", "&Advanced", &mItemAdvanced,
                                    portEntries("mItemPort", mItemPort, inert))),
                 menuSeparator("mItem3"),
                 menuEntry("mItemDelete", deleteCaption, &mItemDelete,
                           b.itemDelete ? std::function<void()>([this] { mItemDeleteClick(); })
                                        : std::function<void()>())}),
        submenu(
            "mText", top("&Text", "Text"), &mText,
            b.textMenu == S::TextMenu::FindInert
                ? std::vector<MenuRow>{disabled(menuEntry("mTextFind", "&Find...", &mTextFind, {},
                                                          QKeySequence(Qt::CTRL | Qt::Key_F))),
                                       disabled(menuEntry("mTextFindNext", "Find &next",
                                                          &mTextFindNext, {}, Qt::Key_F3))}
                : std::vector<MenuRow>{menuSeparator("mText0")}),
        calcTop,
        only(b.scheduler != S::Scheduler::None,
             submenu("mDateMenu", fullScheduler ? "&Scheduler" : "Calendar", &mDateMenu,
                     fullScheduler ? std::vector<MenuRow>{dateShow}
                                   : std::vector<MenuRow>{menuSeparator("mDate0")})),
        submenu(
            "mOptions", top("&Options", "Options"), &mOptions,
            b.optionsMenu == S::MenuEntries::SeparatorOnly
                ? std::vector<MenuRow>{menuSeparator("mOptions0")}
                : std::vector<MenuRow>{menuEntry(
                                           "mOptionsAbout", "About", &mOptionsAbout,
                                           [this] { mOptionsAboutClick(); }, Qt::Key_F1),
                                       menuSeparator("mOptions1"),
                                       disabled(menuEntry("mOptionsPassword", "&Password",
                                                          &mOptionsPassword)),
                                       disabled(menuEntry("mOptionsSettings",
                                                          "&Settings", &mOptionsSettings)),
                                       menuSeparator("mOptions2"),
                                       submenu(
                                           "mOptionsFile", "File", &mOptionsFile,
                                           {disabled(menuEntry("mFileMenu_0", "&New", &mFileMenu[0],
                                                               [this] { mFileMenuClick(0); })),
                                            disabled(menuEntry("mFileMenu_1", "&Reload",
                                                               &mFileMenu[1],
                                                               [this] { mFileMenuClick(1); })),
                                            menuEntry("mFileMenu_2", "&Discard && quit",
                                                      &mFileMenu[2], [this] { mFileMenuClick(2); }),
                                            menuSeparator("mFile1"),
                                            disabled(menuEntry("mFileSave", "&Save", &mFileSave))}),
                                       disabled(menuEntry("mFileSaveQuit",
                                                          "Save && &Quit", &mFileSaveQuit))}),
    };
    // The table is complete only here; members named in the table are used after this call.
    fillMenuBar(menuBar(), menus);
}

// Takes the enabled state of every folder and item command from folderMenuState, given the
// selected folder's kind, the build's folder clipboard flag and whether a cut is waiting.
void frmMain::setMenusForKind(FolderKind kind) {
    // A cut counts as held only while the clipboard also holds at least one entry; a cut flag with
    // a count of 0 counts as nothing held.
    const bool cutHeld = model_.FolderClipCut() && model_.FolderClipCount() > 0;
    const FolderMenuState s = folderMenuState(kind, build().folderClipboard, cutHeld);
    // Any null member is passed over.
    const auto set = [](QAction* a, bool on) {
        if (a) a->setEnabled(on);
    };
    // Enables or disables the submenu through its own action, so one call greys out the whole
    // Advanced submenu.
    const auto setMenu = [](QMenu* m, bool on) {
        if (m) m->menuAction()->setEnabled(on);
    };
    set(mFolderAdd, s.folderAdd);
    set(mFolderRename, s.folderRename);
    set(mFolderDelete, s.folderDelete);
    set(mFolderCopy[0], s.folderCopy);
    set(mFolderCopy[1], s.folderCut);
    set(mFolderCopy[2], s.folderPaste);
    setMenu(mFolderAdvanced, s.folderAdvanced);
    set(mFolderPort[0], s.folderCopyTo);
    set(mFolderPort[1], s.folderMoveTo);
    set(mFolderPort[2], s.folderImport);
    set(mFolderPort[3], s.folderExport);
    // The trash line and the Empty Trash entry are hidden rather than greyed out; the table builds
    // both in every build, so neither is null-checked.
    mFolderTrashLine->setVisible(s.trashEntriesShown);
    mFolderTrashEmpty->setVisible(s.trashEntriesShown);
    set(mItemAdd, s.itemAdd);
    set(mItemRename, s.itemRename);
    set(mItemDelete, s.itemDelete);
    set(mItemCopy[0], s.itemCopy);
    set(mItemCopy[1], s.itemCut);
    set(mItemCopy[2], s.itemPaste);
    // Item entries 4 and 5 of the Advanced submenu have no state here and stay hidden from
    // buildMenus.
    setMenu(mItemAdvanced, s.itemAdvanced);
    set(mItemPort[0], s.itemCopyTo);
    set(mItemPort[1], s.itemMoveTo);
    set(mItemPort[2], s.itemImport);
    set(mItemPort[3], s.itemExport);
}

} // namespace jx
