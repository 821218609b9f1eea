// The window's menus, built from one table per build: captions, keys, handlers, separators
// and which entries the build has. An entry without a handler is present and inert.

#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "second/organiser/model/folder_menu_state.h"
#include "second/organiser/ui/frm_main.h"

namespace jx {

namespace {

struct MenuEntry {
    std::string name;
    const char* caption = nullptr; // nullptr: a separator
    QAction** slot = nullptr;
    std::function<void()> run; // empty: inert
    QKeySequence key;
    bool present = true;
    bool enabled = true;
    bool visible = true;
    bool checkable = false;
    QMenu** submenuSlot = nullptr; // set: a submenu of the entries below
    std::vector<MenuEntry> submenu;
};

struct TopMenu {
    const char* name;
    const char* caption;
    QMenu** slot;
    bool present;
    bool visible;
    std::vector<MenuEntry> entries;
};

MenuEntry entry(std::string name, const char* caption, QAction** slot,
                std::function<void()> run = {}, QKeySequence key = {}) {
    MenuEntry e;
    e.name = std::move(name);
    e.caption = caption;
    e.slot = slot;
    e.run = std::move(run);
    e.key = key;
    return e;
}

MenuEntry line(std::string name, QAction** slot = nullptr) {
    MenuEntry e;
    e.name = std::move(name);
    e.slot = slot;
    return e;
}

MenuEntry submenu(std::string name, const char* caption, QMenu** slot,
                  std::vector<MenuEntry> entries) {
    MenuEntry e;
    e.name = std::move(name);
    e.caption = caption;
    e.submenuSlot = slot;
    e.submenu = std::move(entries);
    return e;
}

MenuEntry only(bool present, MenuEntry e) {
    e.present = present;
    return e;
}

MenuEntry disabled(MenuEntry e) {
    e.enabled = false;
    return e;
}

MenuEntry hidden(MenuEntry e) {
    e.visible = false;
    return e;
}

void fill(QMenu* menu, const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& e : entries) {
        if (!e.present) continue;
        QAction* a = nullptr;
        if (e.submenuSlot) {
            QMenu* sub = menu->addMenu(QString::fromLatin1(e.caption));
            sub->setObjectName(QString::fromStdString(e.name));
            fill(sub, e.submenu);
            *e.submenuSlot = sub;
            a = sub->menuAction();
        } else if (!e.caption) {
            a = menu->addSeparator();
        } else {
            a = menu->addAction(QString::fromLatin1(e.caption));
            if (!e.key.isEmpty()) a->setShortcut(e.key);
            a->setCheckable(e.checkable);
            if (e.run) QObject::connect(a, &QAction::triggered, menu, [run = e.run] { run(); });
        }
        a->setObjectName(QString::fromStdString(e.name));
        a->setEnabled(e.enabled);
        a->setVisible(e.visible);
        if (e.slot) *e.slot = a;
    }
}

// The Advanced submenus' entries; "Export as text" and "Print" are hidden.
std::vector<MenuEntry> portEntries(const char* prefix, std::array<QAction*, 6>& actions,
                                   const std::function<std::function<void()>(int)>& handler) {
    static const char* const captions[] = {"Co&py to...", "Mo&ve to...",        "&Import...",
                                           "E&xport...",  "Export as &text...", "&Print"};
    std::vector<MenuEntry> out;
    for (int i = 0; i < 6; ++i) {
        MenuEntry e = entry(std::string(prefix) + "_" + std::to_string(i), captions[i], &actions[i],
                            handler(i));
        out.push_back(i >= 4 ? hidden(e) : e);
    }
    return out;
}

} // namespace

void frmMain::buildMenus() {
    const SecondFeatures& b = build();
    using S = SecondFeatures;
    const bool fullScheduler = b.scheduler == S::Scheduler::Full;
    const bool showEntry = b.calcPanel == S::CalcPanel::StripAndPanel;
    const auto top = [&b](const char* withKey, const char* plain) {
        return b.menuAccessKeys ? withKey : plain;
    };
    const char* deleteCaption = b.deleteCaptionNamesKey ? "&Delete (Del)" : "&Delete";
    const auto folderPort = [this](int i) -> std::function<void()> {
        if (i == 2 || i == 3) return [this, i] { mFolderPortClick(i); };
        return {};
    };
    const auto inert = [](int) -> std::function<void()> { return {}; };
    const auto itemCopy = [this, &b](int i) -> std::function<void()> {
        if (!b.itemClipboard) return {};
        return [this, i] { mItemCopyClick(i); };
    };
    // Inert clipboard entries take no keys, so Ctrl+C and friends stay with the text box.
    const auto clipKey = [&b](QKeySequence key) { return b.itemClipboard ? key : QKeySequence(); };
    const bool clip = b.folderClipboard;

    std::vector<MenuEntry> calcCommands;
    static const char* const calcCaptions[] = {
        "&Edit",  "Save &result here", "Save &term here", "&Add to term", "&Use as term",
        "&Clear", "Clear a&l&l"};
    for (int i = 0; i < 7; ++i) {
        MenuEntry e = entry("mZNCalc_" + std::to_string(i), calcCaptions[i], &mZNCalc[i],
                            [this, i] { mZNCalcClick(i); });
        // With a "Show" entry the commands appear only while the panel is open; without
        // one the menu itself is the pop-up and keeps them.
        calcCommands.push_back(showEntry ? hidden(e) : e);
    }
    MenuEntry show = entry("mZNCalcShow", "Show", &mZNCalcShow, [this] { ShowCalcPanel(-1); });
    show.checkable = true;
    std::vector<MenuEntry> calcMenu{only(showEntry, show),
                                    only(showEntry, hidden(line("mZNCalc1", &mZNCalc1)))};
    calcMenu.insert(calcMenu.end(), calcCommands.begin(), calcCommands.end());

    MenuEntry dateShow = entry("mDateShow", "Show", &mDateShow, [this] { ShowDatePanel(-1); });
    dateShow.checkable = true;

    const std::vector<TopMenu> menus{
        {"mFile",
         "File",
         &mFile,
         b.fileMenu == S::MenuEntries::SeparatorOnly,
         true,
         {line("mFile0")}},
        {"mFolder",
         top("&Folder", "Folder"),
         &mFolder,
         true,
         true,
         {entry("mFolderAdd", "&Add", &mFolderAdd, [this] { mFolderAddClick(); }),
          line("mFolder1", &mFolder1),
          entry(
              "mFolderRename", "&Rename", &mFolderRename, [this] { mFolderRenameClick(); },
              Qt::Key_F2),
          only(clip, line("mFolder3")),
          only(clip,
               entry("mFolderCopy_0", "&Copy", &mFolderCopy[0], [this] { mFolderCopyClick(0); })),
          only(clip,
               entry("mFolderCopy_1", "Cu&t", &mFolderCopy[1], [this] { mFolderCopyClick(1); })),
          only(clip,
               entry("mFolderCopy_2", "&Paste", &mFolderCopy[2], [this] { mFolderCopyClick(2); })),
          only(clip, line("mFolder4")),
          only(clip, submenu("mFolderAdvanced", "Advanced", &mFolderAdvanced,
                             portEntries("mFolderPort", mFolderPort, folderPort))),
          line("mFolderTrashLine", &mFolderTrashLine),
          entry("mFolderTrashEmpty", "Empt&y Trash folder", &mFolderTrashEmpty,
                b.emptyTrashWorks ? std::function<void()>([this] { mFolderTrashEmptyClick(); })
                                  : std::function<void()>()),
          line("mFolder2", &mFolder2),
          entry("mFolderDelete", deleteCaption, &mFolderDelete, [this] { mFolderDeleteClick(); })}},
        {"mItem",
         top("&Item", "Item"),
         &mItem,
         true,
         true,
         {entry("mItemAdd", "&Add", &mItemAdd, [this] { mItemAddClick(); }), line("mItem1"),
          entry("mItemRename", "&Rename", &mItemRename, [this] { mItemRenameClick(); }),
          line("mItem2"),
          entry("mItemCopy_0", "&Copy", &mItemCopy[0], itemCopy(0),
                clipKey(QKeySequence(Qt::CTRL | Qt::Key_C))),
          entry("mItemCopy_1", "Cu&t", &mItemCopy[1], itemCopy(1),
                clipKey(QKeySequence(Qt::CTRL | Qt::Key_X))),
          entry("mItemCopy_2", "&Paste", &mItemCopy[2], itemCopy(2),
                clipKey(QKeySequence(Qt::CTRL | Qt::Key_V))),
          only(clip, line("mItem4")),
          only(clip, submenu("mItemAdvanced", "&Advanced", &mItemAdvanced,
                             portEntries("mItemPort", mItemPort, inert))),
          line("mItem3"),
          entry("mItemDelete", deleteCaption, &mItemDelete,
                b.itemDelete ? std::function<void()>([this] { mItemDeleteClick(); })
                             : std::function<void()>())}},
        {"mText", top("&Text", "Text"), &mText, true, true,
         b.textMenu == S::TextMenu::FindInert
             ? std::vector<MenuEntry>{disabled(entry("mTextFind", "&Find...", &mTextFind, {},
                                                     QKeySequence(Qt::CTRL | Qt::Key_F))),
                                      disabled(entry("mTextFindNext", "Find &next", &mTextFindNext,
                                                     {}, Qt::Key_F3))}
             : std::vector<MenuEntry>{line("mText0")}},
        // Without a "Show" entry the menu bar hides the calculator menu; the collapsible
        // calculator shows it while its panel is open.
        {"mZNCalcMenu", top("&Calculator", "Calculator"), &mZNCalcMenu, true, showEntry, calcMenu},
        {"mDateMenu", fullScheduler ? "&Scheduler" : "Calendar", &mDateMenu,
         b.scheduler != S::Scheduler::None, true,
         fullScheduler ? std::vector<MenuEntry>{dateShow} : std::vector<MenuEntry>{line("mDate0")}},
        {"mOptions", top("&Options", "Options"), &mOptions, true, true,
         b.optionsMenu == S::MenuEntries::SeparatorOnly
             ? std::vector<MenuEntry>{line("mOptions0")}
             : std::vector<
                   MenuEntry>{entry(
                                  "mOptionsAbout", "About", &mOptionsAbout,
                                  [this] { mOptionsAboutClick(); }, Qt::Key_F1),
                              line("mOptions1"),
                              disabled(entry("mOptionsPassword", "&Password", &mOptionsPassword)),
                              disabled(entry("mOptionsSettings", "&Settings", &mOptionsSettings)),
                              line("mOptions2"),
                              submenu(
                                  "mOptionsFile", "File", &mOptionsFile,
                                  {disabled(entry("mFileMenu_0", "&New", &mFileMenu[0],
                                                  [this] { mFileMenuClick(0); })),
                                   disabled(entry("mFileMenu_1", "&Reload", &mFileMenu[1],
                                                  [this] { mFileMenuClick(1); })),
                                   entry("mFileMenu_2", "&Discard && quit", &mFileMenu[2],
                                         [this] { mFileMenuClick(2); }),
                                   line("mFile1"),
                                   disabled(entry("mFileSave", "&Save", &mFileSave))}),
                              disabled(entry("mFileSaveQuit", "Save && &Quit", &mFileSaveQuit))}},
    };

    QMenuBar* bar = menuBar();
    for (const TopMenu& m : menus) {
        if (!m.present) continue;
        QMenu* menu = bar->addMenu(QString::fromLatin1(m.caption));
        menu->setObjectName(QLatin1String(m.name));
        fill(menu, m.entries);
        menu->menuAction()->setVisible(m.visible);
        *m.slot = menu;
    }
}

void frmMain::setMenusForKind(FolderKind kind) {
    const bool cutHeld = model_.FolderClipCut() && model_.FolderClipCount() > 0;
    const FolderMenuState s = folderMenuState(kind, build().folderClipboard, cutHeld);
    const auto set = [](QAction* a, bool on) {
        if (a) a->setEnabled(on);
    };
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
    mFolderTrashLine->setVisible(s.trashEntriesShown);
    mFolderTrashEmpty->setVisible(s.trashEntriesShown);
    set(mItemAdd, s.itemAdd);
    set(mItemRename, s.itemRename);
    set(mItemDelete, s.itemDelete);
    set(mItemCopy[0], s.itemCopy);
    set(mItemCopy[1], s.itemCut);
    set(mItemCopy[2], s.itemPaste);
    setMenu(mItemAdvanced, s.itemAdvanced);
    set(mItemPort[0], s.itemCopyTo);
    set(mItemPort[1], s.itemMoveTo);
    set(mItemPort[2], s.itemImport);
    set(mItemPort[3], s.itemExport);
}

} // namespace jx
