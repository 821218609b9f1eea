#pragma once

// One organiser window of a given build, with its seams replaced, and the user's gestures
// the window tests share: clicks on nodes and rows, label edits, menus read back as text.

#include <memory>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QtTest>

#include "base/desktopservices.h"
#include "base/services.h"
#include "second/organiser/ui/frm_main.h"
#include "second/organiser/ui/widgets.h"
#include "tests/support/desktopservices.h"
#include "tests/support/services.h"

namespace jx {

struct OrganiserRig {
    FixedClock clock{LocalTime{2002, 11, 20, 9, 30, 0, 0}};
    FixedRandom random{{0.5}};
    ScriptedPrompter prompter;
    ScriptedFileChooser files;
    QMenu* popupMenu = nullptr;
    QAction* popupDefault = nullptr;
    int ended = 0;
    std::unique_ptr<frmMain> w;

    void start(BuildProfile profile, bool splash = false) {
        OrganiserSeams seams;
        seams.clock = &clock;
        seams.random = &random;
        seams.prompter = &prompter;
        seams.files = &files;
        seams.popupMenu = [this](QMenu& menu, QAction* def, const QPoint&) {
            popupMenu = &menu;
            popupDefault = def;
        };
        seams.endProgram = [this] { ++ended; };
        seams.showSplash = splash;
        w = std::make_unique<frmMain>(features(profile), seams);
        w->Form_Load();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    int folder(const char* key) const { return w->model().findFolder(key); }

    void clickNode(int index) {
        QTreeWidgetItem* node = w->node(index);
        w->lTre->showNode(node);
        // On the start of its name: a deep node's far end may lie beyond the edge.
        const QRect r = w->lTre->visualItemRect(node);
        QTest::mouseClick(w->lTre->viewport(), Qt::LeftButton, {},
                          QPoint(r.left() + w->lTre->iconSize().width() + 6, r.center().y()));
    }
    void clickRow(QListWidget* list, int row, Qt::KeyboardModifiers mods = {}) {
        QListWidgetItem* item = list->item(row);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, mods,
                          list->visualItemRect(item).center());
    }
    static QLineEdit* editorIn(QAbstractItemView* view) {
        return view->viewport()->findChild<QLineEdit*>();
    }
    // Types a name into the open label editor and ends it with Return (or Esc).
    void typeLabel(QAbstractItemView* view, const QString& text, bool cancel = false) {
        QLineEdit* editor = editorIn(view);
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, cancel ? Qt::Key_Escape : Qt::Key_Return);
        QTest::qWait(1); // the rename runs once the editor has closed
        QCoreApplication::processEvents();
    }
    // A folder named under the current one; the rename leaves the parent current.
    void addFolder(const QString& name) {
        w->mFolderAdd->trigger();
        typeLabel(w->lTre, name);
    }
    void addItem(const QString& name) {
        w->mItemAdd->trigger();
        typeLabel(w->lItem, name);
    }
};

inline QStringList rowTexts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

inline QStringList childTexts(const QTreeWidgetItem* node) {
    QStringList out;
    for (int i = 0; i < node->childCount(); ++i)
        out << node->child(i)->text(0);
    return out;
}

// A menu as text: "-" a separator, "Caption>" a submenu, "(…)" a hidden entry, "[…]" one
// that is disabled, and the shortcut after a tab.
inline QStringList menuLayout(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions()) {
        QString s = a->isSeparator() ? QStringLiteral("-") : a->text();
        if (a->menu()) s += '>';
        if (!a->shortcut().isEmpty()) s += '\t' + a->shortcut().toString();
        if (a->isVisible() && !a->isEnabled()) // a hidden action always reads disabled
            s = '[' + s + ']';
        if (!a->isVisible()) s = '(' + s + ')';
        out << s;
    }
    return out;
}

// The menu bar's menus in order, hidden ones in brackets.
inline QStringList menuBarLayout(QMainWindow* window) {
    QStringList out;
    for (const QAction* a : window->menuBar()->actions())
        out << (a->isVisible() ? a->text() : '(' + a->text() + ')');
    return out;
}

} // namespace jx
