/*
 * Builds Qt menus from MenuRow tables. The makers and wrappers each return a row with a few fields
 * set. fillMenu walks the rows in order and skips absent ones. For each row it makes a submenu
 * (filled in turn), a separator or an action. It then sets the name, the enabled and visible
 * flags, and stores the action where the row points. fillMenuBar does the same for the bar's
 * top-level menus.
 */
#include "platform/menutable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace jx {

MenuRow menuEntry(QString name, QString caption, QAction** action, std::function<void()> run,
                  QKeySequence key) {
    MenuRow r;
    r.name = std::move(name);
    r.caption = std::move(caption);
    r.action = action;
    r.run = std::move(run);
    r.key = std::move(key);
    return r;
}

MenuRow menuSeparator(QString name, QAction** action) {
    MenuRow r;
    r.kind = MenuRow::Kind::Separator;
    r.name = std::move(name);
    r.action = action;
    return r;
}

MenuRow submenu(QString name, QString caption, QMenu** menu, std::vector<MenuRow> rows) {
    MenuRow r;
    r.kind = MenuRow::Kind::Submenu;
    r.name = std::move(name);
    r.caption = std::move(caption);
    r.menu = menu;
    r.rows = std::move(rows);
    return r;
}

// The wrappers take the row by value and return the changed copy, so they nest, as in
// hidden(disabled(row)).
MenuRow only(bool present, MenuRow row) {
    row.present = present;
    return row;
}

MenuRow disabled(MenuRow row) {
    row.enabled = false;
    return row;
}

MenuRow hidden(MenuRow row) {
    row.visible = false;
    return row;
}

MenuRow checkable(MenuRow row) {
    row.checkable = true;
    return row;
}

void fillMenu(QMenu* menu, const std::vector<MenuRow>& rows) {
    for (const MenuRow& r : rows) {
        if (!r.present) continue;
        QAction* a = nullptr;
        switch (r.kind) {
        case MenuRow::Kind::Submenu: {
            QMenu* sub = menu->addMenu(r.caption);
            sub->setObjectName(r.name);
            fillMenu(sub, r.rows);
            if (r.menu) *r.menu = sub;
            // A submenu's stored action is its menuAction, so the enabled and visible flags below
            // apply to its entry in the parent menu.
            a = sub->menuAction();
            break;
        }
        case MenuRow::Kind::Separator:
            a = menu->addSeparator();
            break;
        case MenuRow::Kind::Entry:
            a = menu->addAction(r.caption);
            if (!r.key.isEmpty()) a->setShortcut(r.key);
            a->setCheckable(r.checkable);
            // The action is the connection's context, so the connection ends with it; the function
            // is copied into the lambda, so the table may go once filling is done.
            if (r.run) QObject::connect(a, &QAction::triggered, a, [run = r.run] { run(); });
            break;
        }
        a->setObjectName(r.name);
        a->setEnabled(r.enabled);
        a->setVisible(r.visible);
        if (r.action) *r.action = a;
    }
}

void fillMenuBar(QMenuBar* bar, const std::vector<MenuRow>& menus) {
    for (const MenuRow& r : menus) {
        // Only submenu rows become bar menus; any other row is skipped.
        if (!r.present || r.kind != MenuRow::Kind::Submenu) continue;
        QMenu* menu = bar->addMenu(r.caption);
        menu->setObjectName(r.name);
        fillMenu(menu, r.rows);
        // Visibility is set on the title action, which shows or hides the whole menu in the bar.
        menu->menuAction()->setVisible(r.visible);
        if (r.menu) *r.menu = menu;
    }
}

} // namespace jx
