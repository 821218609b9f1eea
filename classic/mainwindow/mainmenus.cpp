// MAIN: its menus and keys, built from one table. Each row is a menu, a submenu, an entry or
// a separator, with its object name, caption, key and what it runs; the entries and their
// keys are connected here and nowhere else.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <functional>
#include <map>
#include <vector>

#include "classic/core/option_store.h"
#include "classic/mainwindow/foldercommands.h"
#include "classic/mainwindow/itemviews.h"
#include "classic/mainwindow/mainitemviews.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/menutable.h"

namespace jx {

namespace {

struct Row {
    enum class Kind { Menu, Submenu, Entry, Separator };
    Kind kind = Kind::Entry;
    // The menu the row goes into; null for a menu of the menu bar.
    QMenu* MAIN::*in = nullptr;
    // The member that keeps the menu (menus and submenus) ...
    QMenu* MAIN::*menu = nullptr;
    // ... or the entry or separator (null: a separator no command shows or hides).
    QAction* MAIN::*action = nullptr;
    const char* name = "";
    const char* caption = "";
    // Shown after a tab and bound as a key of the window.
    const char* key = nullptr;
    // What the entry runs: at most one of these.
    void (MAIN::*run)() = nullptr;
    QPushButton* MAIN::*press = nullptr; // the button, so both behave the same
    void (FolderCommands::*command)() = nullptr;
    void (ItemViews::*view)() = nullptr;
    int layoutOption = 0;    // toggled with CheckLayout
    int behaviourOption = 0; // toggled with CheckSetts
    bool checkable = false;
    bool visible = true;
};

using Menu = QMenu* MAIN::*;
using Action = QAction* MAIN::*;

constexpr Row menu(Menu m, const char* name, const char* caption) {
    Row r;
    r.kind = Row::Kind::Menu;
    r.menu = m;
    r.name = name;
    r.caption = caption;
    return r;
}

constexpr Row submenu(Menu in, Menu m, const char* name, const char* caption) {
    Row r = menu(m, name, caption);
    r.kind = Row::Kind::Submenu;
    r.in = in;
    return r;
}

constexpr Row separator(Menu in, Action a, const char* name) {
    Row r;
    r.kind = Row::Kind::Separator;
    r.in = in;
    r.action = a;
    r.name = name;
    return r;
}

constexpr Row separator(Menu in, const char* name) {
    return separator(in, nullptr, name);
}

// An entry; the helpers below say what it runs.
constexpr Row entry(Menu in, Action a, const char* name, const char* caption,
                    const char* key = nullptr) {
    Row r;
    r.in = in;
    r.action = a;
    r.name = name;
    r.caption = caption;
    r.key = key;
    return r;
}

constexpr Row run(Menu in, Action a, const char* name, const char* caption, void (MAIN::*f)(),
                  const char* key = nullptr) {
    Row r = entry(in, a, name, caption, key);
    r.run = f;
    return r;
}

constexpr Row press(Menu in, Action a, const char* name, const char* caption,
                    QPushButton* MAIN::*button, const char* key = nullptr) {
    Row r = entry(in, a, name, caption, key);
    r.press = button;
    return r;
}

constexpr Row command(Menu in, Action a, const char* name, const char* caption,
                      void (FolderCommands::*f)(), const char* key = nullptr) {
    Row r = entry(in, a, name, caption, key);
    r.command = f;
    return r;
}

constexpr Row view(Menu in, Action a, const char* name, const char* caption, void (ItemViews::*f)(),
                   const char* key = nullptr) {
    Row r = entry(in, a, name, caption, key);
    r.view = f;
    return r;
}

constexpr Row layoutToggle(Menu in, Action a, const char* name, const char* caption, int option,
                           const char* key = nullptr) {
    Row r = entry(in, a, name, caption, key);
    r.layoutOption = option;
    r.checkable = true;
    return r;
}

constexpr Row behaviourToggle(Menu in, Action a, const char* name, const char* caption,
                              int option) {
    Row r = entry(in, a, name, caption);
    r.behaviourOption = option;
    r.checkable = true;
    return r;
}

constexpr Row checkable(Row r) {
    r.checkable = true;
    return r;
}

constexpr Row hidden(Row r) {
    r.visible = false;
    return r;
}

using M = MAIN;
using F = FolderCommands;
using V = ItemViews;

// clang-format off
constexpr Row kRows[] = {
    menu(&M::MFLMENU, "MFLMENU", "&Folder"),
    press(&M::MFLMENU, &M::MFLADD, "MFLADD", "&new", &M::MADD),
    press(&M::MFLMENU, &M::MFLRENAME, "MFLRENAME", "&rename", &M::MED),
    press(&M::MFLMENU, &M::MFLREMOVE, "MFLREMOVE", "&delete", &M::MREM),
    submenu(&M::MFLMENU, &M::MCFMENU, "MCFMENU", "&copy..."),
    view(&M::MCFMENU, &M::MCFCUT, "MCFCUT", "cu&t", &V::MCFCUT_Click),
    view(&M::MCFMENU, &M::MCFCOPY, "MCFCOPY", "&copy", &V::MCFCOPY_Click),
    view(&M::MCFMENU, &M::MCFPASTE, "MCFPASTE", "&paste", &V::MCFPASTE_Click),
    view(&M::MCFMENU, &M::MCFFOLDER, "MCFFOLDER", "&folder", &V::MCFFOLDER_Click),
    view(&M::MCFMENU, &M::MCFJOTTERIX, "MCFJOTTERIX", "&notes", &V::MCFJOTTERIX_Click),
    view(&M::MCFMENU, &M::MCFCOLLECT, "MCFCOLLECT", "co&l&lect", &V::MCFCOLLECT_Click),
    submenu(&M::MFLMENU, &M::MFMMORE, "MFMMORE", "&advanced"),
    view(&M::MFMMORE, &M::MFMPREVIEW, "MFMPREVIEW", "pre&view", &V::MFMPREVIEW_Click),
    view(&M::MFMMORE, &M::MFMBROWSE, "MFMBROWSE", "bro&wse", &V::MFMBROWSE_Click),
    view(&M::MFMMORE, &M::MFMCHANGEICON, "MFMCHANGEICON", "change &icon", &V::MFMCHANGEICON_Click),
    view(&M::MFMMORE, &M::MFMPRINT, "MFMPRINT", "&print", &V::MFMPRINT_Click),
    view(&M::MFMMORE, &M::MFMTXT, "MFMTXT", "export (&txt)", &V::MFMTXT_Click),
    view(&M::MFMMORE, &M::MFMIMPORT, "MFMIMPORT", "i&mport", &V::MFMIMPORT_Click),
    view(&M::MFMMORE, &M::MFMEXPORT, "MFMEXPORT", "e&xport", &V::MFMEXPORT_Click),
    separator(&M::MFLMENU, &M::MFL2, "MFL2"),
    behaviourToggle(&M::MFLMENU, &M::MMXSORTED, "MMXSORTED", "sort folders / items",
                    SortFoldersItems),
    behaviourToggle(&M::MFLMENU, &M::MMXREVERSEDATE, "MMXREVERSEDATE", "reverse date",
                    ReverseDate),
    layoutToggle(&M::MFLMENU, &M::MMXPERMANENTSEARCH, "MMXPERMANENTSEARCH",
                 "permanent searchbox", PermanentSearchBox),
    behaviourToggle(&M::MFLMENU, &M::MMXAUTOSEARCH, "MMXAUTOSEARCH", "automatic search",
                    AutomaticSearch),
    behaviourToggle(&M::MFLMENU, &M::MMXSTORECUTITEMS, "MMXSTORECUTITEMS",
                    "store cut items in trash folder", StoreCutItemsInTrash),
    behaviourToggle(&M::MFLMENU, &M::MMXEMPTYTRASH, "MMXEMPTYTRASH",
                    "empty trash folder on exit", EmptyTrashOnExit),
    separator(&M::MFLMENU, &M::MFL1, "MFL1"),

    menu(&M::MNTMENU, "MNTMENU", "&Item(s)"),
    press(&M::MNTMENU, &M::MNTADD, "MNTADD", "&new", &M::SADD),
    press(&M::MNTMENU, &M::MNTEDIT, "MNTEDIT", "&edit", &M::chg, "Ctrl+E"),
    submenu(&M::MNTMENU, &M::MCNMENU, "MCNMENU", "&copy..."),
    view(&M::MCNMENU, &M::MCNCUT, "MCNCUT", "cu&t", &V::MCNCUT_Click, "Ctrl+X"),
    view(&M::MCNMENU, &M::MCNCOPY, "MCNCOPY", "&copy", &V::MCNCOPY_Click, "Ctrl+C"),
    view(&M::MCNMENU, &M::MCNPASTE, "MCNPASTE", "&paste", &V::MCNPASTE_Click, "Ctrl+V"),
    separator(&M::MCNMENU, "MCN2"),
    command(&M::MCNMENU, &M::MCNFOLDER, "MCNFOLDER", "&folder", &F::MCNFOLDER_Click, "Ctrl+F"),
    separator(&M::MCNMENU, "MCN1"),
    command(&M::MCNMENU, &M::MCNCOLLECT, "MCNCOLLECT", "co&l&lect", &F::MCNCOLLECT_Click),
    view(&M::MCNMENU, &M::MCNJOTTERIX, "MCNJOTTERIX", "&notes", &V::MCNJOTTERIX_Click),
    submenu(&M::MNTMENU, &M::MNDMENU, "MNDMENU", "&advanced"),
    run(&M::MNDMENU, &M::MNDDETAILS, "MNDDETAILS", "&details", &M::MNDDETAILS_Click, "Ctrl+D"),
    command(&M::MNDMENU, &M::MNDGOTO, "MNDGOTO", "&go to folder", &F::MNDGOTO_Click, "Ctrl+G"),
    separator(&M::MNDMENU, &M::MND1, "MND1"),
    view(&M::MNDMENU, &M::MNDPRINT, "MNDPRINT", "&print", &V::MNDPRINT_Click, "Ctrl+P"),
    view(&M::MNDMENU, &M::MNDTXT, "MNDTXT", "export (&txt)", &V::MNDTXT_Click),
    separator(&M::MNDMENU, "MND2"),
    view(&M::MNDMENU, &M::MNDIMPORT, "MNDIMPORT", "i&mport", &V::MNDIMPORT_Click),
    view(&M::MNDMENU, &M::MNDEXPORT, "MNDEXPORT", "e&xport", &V::MNDEXPORT_Click),
    separator(&M::MNDMENU, "MND3"),
    command(&M::MNDMENU, &M::MNDCLEAR, "MNDCLEAR", "&clear", &F::MNDCLEAR_Click),
    separator(&M::MNTMENU, &M::MNT2, "MNT2"),
    layoutToggle(&M::MNTMENU, &M::MMYPREVIEW, "MMYPREVIEW", "preview", ShowPreview, "F9"),
    behaviourToggle(&M::MNTMENU, &M::MMYRESIZECOLUMNS, "MMYRESIZECOLUMNS", "resize columns",
                    ResizeColumns),
    behaviourToggle(&M::MNTMENU, &M::MMYSORTED, "MMYSORTED", "sort folders / items",
                    SortFoldersItems),
    behaviourToggle(&M::MNTMENU, &M::MMYALWAYSDETAILS, "MMYALWAYSDETAILS", "always detail list",
                    AlwaysDetailList),
    separator(&M::MNTMENU, &M::MNT1, "MNT1"),
    command(&M::MNTMENU, &M::MNDSELECTALL, "MNDSELECTALL", "&select a&l&l",
            &F::MNDSELECTALL_Click, "Ctrl+A"),
    command(&M::MNTMENU, &M::MNDINVERTSELECTION, "MNDINVERTSELECTION", "&invert selection",
            &F::MNDINVERTSELECTION_Click, "Ctrl+N"),
    separator(&M::MNTMENU, "MND4"),
    press(&M::MNTMENU, &M::MNTREMOVE, "MNTREMOVE", "&delete", &M::SREM),

    menu(&M::MOPMENU, "MOPMENU", "&Options"),
    run(&M::MOPMENU, &M::MOPABOUT, "MOPABOUT", "&about", &M::MOPABOUT_Click),
    run(&M::MOPMENU, &M::MOPHOMEPAGE, "MOPHOMEPAGE", "&homepage", &M::MOPHOMEPAGE_Click),
    separator(&M::MOPMENU, &M::MOP1, "MOP1"),
    layoutToggle(&M::MOPMENU, &M::MOPSHOWMENUS, "MOPSHOWMENUS", "display menus", ShowMenus, "F7"),
    layoutToggle(&M::MOPMENU, &M::MOPBUTTONS, "MOPBUTTONS", "display all buttons",
                 ShowAllButtons, "F8"),
    layoutToggle(&M::MOPMENU, &M::MOPCALCULATOR, "MOPCALCULATOR", "calculator bar",
                 ShowCalculatorBar, "F11"),
    layoutToggle(&M::MOPMENU, &M::MOPSTATUSBAR, "MOPSTATUSBAR", "status bar", ShowStatusBar,
                 "F12"),
    separator(&M::MOPMENU, &M::MOP4, "MOP4"),
    checkable(run(&M::MOPMENU, &M::MUSEPDWD, "MUSEPDWD", "&password", &M::MUSEPDWD_Click,
                  "Ctrl+W")),
    run(&M::MOPMENU, &M::MSTMENU, "MSTMENU", "&settings", &M::MSTMENU_Click, "Ctrl+O"),
    separator(&M::MOPMENU, &M::MOP2, "MOP2"),
    hidden(command(&M::MOPMENU, &M::MADDEBUG, "MADDEBUG", "&debug mode", &F::MADDEBUG_Click)),
    command(&M::MOPMENU, &M::MADLOSTDATA, "MADLOSTDATA", "find &lost data",
            &F::MADLOSTDATA_Click),
    separator(&M::MOPMENU, &M::MOP3, "MOP3"),
    submenu(&M::MOPMENU, &M::MOFMENU, "MOFMENU", "&file"),
    run(&M::MOFMENU, &M::MOFNEW, "MOFNEW", "&new", &M::MOFNEW_Click),
    run(&M::MOFMENU, &M::MOFRELOAD, "MOFRELOAD", "&reload", &M::MOFRELOAD_Click),
    run(&M::MOFMENU, &M::MOFDISCARDQUIT, "MOFDISCARDQUIT", "&discard && quit",
        &M::MOFDISCARDQUIT_Click),
    separator(&M::MOFMENU, &M::MOF1, "MOF1"),
    run(&M::MOFMENU, &M::MOFSAVE, "MOFSAVE", "&save", &M::MOFSAVE_Click, "Ctrl+S"),
    run(&M::MOPMENU, &M::MOFSAVEQUIT, "MOFSAVEQUIT", "save && &quit", &M::MOFSAVEQUIT_Click,
        "Ctrl+Q"),
};
// clang-format on

// What the entry of `row` runs in `m`, without the check mark a click on it would flip. The
// folder commands and item views are made after the menus: they are looked up when the entry
// runs.
std::function<void()> rowCommand(MAIN& m, const Row& row) {
    if (row.run) return [&m, f = row.run] { (m.*f)(); };
    if (row.press) return [b = m.*row.press] { b->click(); };
    if (row.command) return [&m, f = row.command] { (m.folderCommands().*f)(); };
    if (row.view) return [&m, f = row.view] { (m.itemViews().views().*f)(); };
    if (row.layoutOption)
        return [&m, i = row.layoutOption] { m.CheckLayout(i, OptionMode::Toggle); };
    if (row.behaviourOption)
        return [&m, i = row.behaviourOption] { m.CheckSetts(i, OptionMode::Toggle); };
    return {};
}

// The rows of the table that go into `in` (null: the menus of the menu bar), as the rows the
// menu builder takes. A key is shown after a tab; the window binds it (buildShortcuts).
std::vector<MenuRow> menuRows(MAIN& m, Menu in) {
    std::vector<MenuRow> rows;
    for (const Row& row : kRows) {
        if (row.in != in) continue;
        switch (row.kind) {
        case Row::Kind::Menu:
        case Row::Kind::Submenu:
            rows.push_back(submenu(row.name, row.caption, &(m.*row.menu), menuRows(m, row.menu)));
            break;
        case Row::Kind::Separator:
            rows.push_back(menuSeparator(row.name, row.action ? &(m.*row.action) : nullptr));
            break;
        case Row::Kind::Entry: {
            const QString caption =
                row.key ? QString(row.caption) + "\t" + row.key : QString(row.caption);
            // A menu entry presses its button, so that both behave the same.
            MenuRow r = menuEntry(row.name, caption, &(m.*row.action), rowCommand(m, row));
            r.checkable = row.checkable;
            r.visible = row.visible;
            rows.push_back(std::move(r));
            break;
        }
        }
    }
    return rows;
}

} // namespace

void MAIN::buildMenus() {
    // The menus form the menu bar while ShowMenus is on; hidden they still pop up.
    fillMenuBar(menuBar(), menuRows(*this, nullptr));
    menuBar()->setVisible(false);
}

void MAIN::buildShortcuts() {
    // Which menu of the menu bar each menu sits in.
    std::map<QMenu*, QMenu*> topOf;
    for (const Row& row : kRows)
        if (row.kind == Row::Kind::Menu)
            topOf[this->*row.menu] = this->*row.menu;
        else if (row.kind == Row::Kind::Submenu)
            topOf[this->*row.menu] = topOf[this->*row.in];
    for (const Row& row : kRows) {
        if (!row.key) continue;
        auto* s = new QShortcut(QKeySequence(row.key), this);
        s->setContext(Qt::WindowShortcut);
        QAction* a = this->*row.action;
        if (topOf[this->*row.in] == MNTMENU) {
            // The item menu's keys work while the menu does (it is disabled over the notes
            // pad); a focused text box keeps its own editing keys (copy, paste, select all)
            // through its shortcut override.
            connect(s, &QShortcut::activated, a, [this, a] {
                if (MNTMENU->isEnabled()) a->trigger();
            });
        } else {
            // The entries that show these keys may be hidden, and a hidden entry ignores its
            // shortcut: the key runs the command itself.
            connect(s, &QShortcut::activated, this, rowCommand(*this, row));
        }
    }
}

} // namespace jx
