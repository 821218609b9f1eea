#pragma once

// Menus from a table: each window lists its menus as rows (entries, separators, submenus with
// rows of their own) and one builder makes the menus, keeps the actions where the window
// wants them and connects what each entry runs. Rows a build lacks stay in the table as
// absent, so that a table reads like the menu it makes.

#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace jx {

struct MenuRow {
    enum class Kind { Entry, Separator, Submenu };
    Kind kind = Kind::Entry;
    QString name; // the object name of the action (and of a submenu's menu)
    QString caption;
    QKeySequence key;           // the entry's shortcut
    std::function<void()> run;  // empty: the entry is there and does nothing
    QAction** action = nullptr; // where the row's action is kept
    QMenu** menu = nullptr;     // where a submenu's menu is kept
    bool present = true;
    bool enabled = true;
    bool visible = true;
    bool checkable = false;
    std::vector<MenuRow> rows; // a submenu's own rows
};

MenuRow menuEntry(QString name, QString caption, QAction** action, std::function<void()> run = {},
                  QKeySequence key = {});
MenuRow menuSeparator(QString name = {}, QAction** action = nullptr);
MenuRow submenu(QString name, QString caption, QMenu** menu, std::vector<MenuRow> rows);

// The row as the build has it.
MenuRow only(bool present, MenuRow row);
MenuRow disabled(MenuRow row);
MenuRow hidden(MenuRow row);
MenuRow checkable(MenuRow row);

// Adds the present rows to `menu`, in order.
void fillMenu(QMenu* menu, const std::vector<MenuRow>& rows);
// Each present submenu row becomes a menu of the bar; its visibility is its title's.
void fillMenuBar(QMenuBar* bar, const std::vector<MenuRow>& menus);

} // namespace jx
