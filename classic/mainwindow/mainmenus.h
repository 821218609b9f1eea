#pragma once

// The menus of the classic main window as one table: each row is a menu, a submenu, an entry
// or a separator, with its object name, caption, key, what it runs and whether it shows.
// MAIN builds its menus, their connections and their keys from it; FolderCommands connects
// the rows that run its commands. Entries that run none here are connected by the item
// views, which the program attaches after the window is built.

#include <span>

class QAction;
class QMenu;
class QPushButton;

namespace jx {

class FolderCommands;
class MAIN;

struct MainMenuRow {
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
    int layoutOption = 0;    // toggled with CheckLayout
    int behaviourOption = 0; // toggled with CheckSetts
    bool checkable = false;
    bool visible = true;
};

std::span<const MainMenuRow> mainMenuTable();

} // namespace jx
