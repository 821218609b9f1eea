#pragma once

// One organiser window of a given build, with its seams replaced, and the user's gestures
// the window tests share: clicks on nodes and rows, label edits, menus read back as text.

#include <memory>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QtTest>

#include "base/desktopservices.h"
#include "base/services.h"
#include "second/calc/number_text.h"
#include "second/organiser/ui/frm_main.h"
#include "second/organiser/ui/widgets.h"
#include "tests/support/desktopservices.h"
#include "tests/support/services.h"

namespace jx {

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

struct OrganiserRig {
    FixedClock clock{LocalTime{2002, 11, 20, 9, 30, 0, 0}};
    FixedRandom random{{0.5}};
    ScriptedPrompter prompter;
    ScriptedFileChooser files;
    FixedMemoryStatus memory{0}; // 0: not known, so imports are not bounded by it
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
        seams.memory = &memory;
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
    // Types a name into the open label editor and ends it with Return (or Esc), as a keyboard
    // does: the press closes the editor, and the release comes after it has gone, to whatever
    // has the focus then.
    void typeLabel(QAbstractItemView* view, const QString& text, bool cancel = false) {
        QLineEdit* editor = editorIn(view);
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        const Qt::Key key = cancel ? Qt::Key_Escape : Qt::Key_Return;
        QTest::keyPress(editor, key);
        QTest::qWait(1); // the rename runs once the editor has closed
        QCoreApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyRelease(focus ? focus : view, key);
        QCoreApplication::processEvents();
    }
    // A folder named under the current one, which is current again afterwards, so that
    // further calls add its siblings.
    void addFolder(const QString& name) {
        const std::string parent = w->model().nodeKey(w->CurrentFolder());
        w->mFolderAdd->trigger();
        typeLabel(w->lTre, name);
        clickNode(w->model().findFolder(parent));
    }
    void addItem(const QString& name) {
        w->mItemAdd->trigger();
        typeLabel(w->lItem, name);
    }

    // The keys that end or edit a name stay with the name editor: Return confirms the name
    // and leaves no editor open, a Delete typed in the name deletes a character and never
    // the item or the folder being named. Enter on a selected row starts a rename only
    // where the build's list knows that key.
    void verifyNameEditorKeepsItsKeys(bool enterRenames) {
        addFolder("A");
        QCOMPARE(childTexts(w->node(1)), QStringList{"A"});
        QVERIFY(!editorIn(w->lTre));
        QVERIFY(!editorIn(w->lItem));
        clickNode(folder("Jotterix\\A"));
        addItem("one");
        QCOMPARE(rowTexts(w->lItem), QStringList{"one"});
        QVERIFY(!editorIn(w->lItem));

        w->mItemRename->trigger();
        QLineEdit* editor = editorIn(w->lItem);
        QVERIFY(editor);
        editor->setText("twoX");
        editor->setCursorPosition(3);
        QTest::keyClick(editor, Qt::Key_Delete);
        typeLabel(w->lItem, "two");
        QCOMPARE(rowTexts(w->lItem), QStringList{"two"});
        QCOMPARE(w->model().ItemCount(), 1);
        QVERIFY(!editorIn(w->lItem));

        w->mFolderRename->trigger();
        editor = editorIn(w->lTre);
        QVERIFY(editor);
        editor->setText("BX");
        editor->setCursorPosition(1);
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(editor->text(), QString("B"));
        typeLabel(w->lTre, "B");
        QCOMPARE(childTexts(w->node(1)), QStringList{"B"});
        QCOMPARE(childTexts(w->node(2)), QStringList{});
        QVERIFY(!editorIn(w->lTre));
        QVERIFY(!editorIn(w->lItem));

        clickNode(folder("Jotterix\\B"));
        clickRow(w->lItem, 0);
        QTest::keyClick(w->lItem, Qt::Key_Return);
        QCOMPARE(editorIn(w->lItem) != nullptr, enterRenames);
        if (enterRenames) typeLabel(w->lItem, "three");
        QCOMPARE(rowTexts(w->lItem), QStringList{enterRenames ? "three" : "two"});
        QVERIFY(!editorIn(w->lItem));
    }

    // A renamed folder stands last among its siblings and a renamed item last in the list,
    // and each stays the selected one: the next Add lands in the renamed folder.
    void verifyRenamesKeepTheEntrySelected() {
        addFolder("A");
        addFolder("B");
        clickNode(folder("Jotterix\\A"));
        w->mFolderRename->trigger();
        typeLabel(w->lTre, "Z");
        QCOMPARE(childTexts(w->node(1)), (QStringList{"B", "Z"}));
        const int z = folder("Jotterix\\Z");
        QCOMPARE(w->CurrentFolder(), z);
        QCOMPARE(w->lTre->currentItem(), w->node(z));
        QCOMPARE(w->lTre->selectedItems(), QList<QTreeWidgetItem*>{w->node(z)});
        w->mFolderAdd->trigger();
        typeLabel(w->lTre, "inner");
        QVERIFY(folder("Jotterix\\Z\\inner") != 0);
        QCOMPARE(w->CurrentFolder(), folder("Jotterix\\Z\\inner"));

        clickNode(folder("Jotterix\\Z"));
        addItem("one");
        addItem("two");
        clickRow(w->lItem, 0);
        w->lText->setPlainText("kept");
        w->mItemRename->trigger();
        typeLabel(w->lItem, "first");
        QCOMPARE(rowTexts(w->lItem), (QStringList{"two", "first"}));
        const QList<QListWidgetItem*> selected = w->lItem->selectedItems();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.front()->text(), QString("first"));
        QCOMPARE(w->lItem->currentItem(), selected.front());
        QCOMPARE(w->model().ItemName(w->CurrentItem()), std::string("first"));
        QVERIFY(w->lText->isEnabled());
        QCOMPARE(w->lText->toPlainText(), QString("kept"));
        QCOMPARE(w->CurrentFolder(), folder("Jotterix\\Z"));
    }
};

// A calculator result in its strip, on one line and within its box: whole; a number that
// still reads as the same number, its last digits left out behind "…" (its sign, its first
// digits and its exponent as they were); any other text visibly shortened in its middle. The
// whole result stands in the tooltip whenever it is shortened.
inline void verifyResultStrip(const ResultStrip* strip, const QString& full) {
    const QString line = QString(full).replace('\n', ' ');
    const QString shown = strip->text();
    QCOMPARE(strip->result(), full);
    QVERIFY2(strip->fontMetrics().horizontalAdvance(shown) <=
                 strip->contentsRect().width() - 2 * strip->margin(),
             qPrintable(QString("\"%1\" is cut by its box").arg(shown)));
    QVERIFY2(!shown.contains('\n'), qPrintable(shown));
    if (shown == line) {
        QVERIFY(strip->toolTip().isEmpty());
        return;
    }
    QCOMPARE(strip->toolTip(), full);
    const qsizetype gap = shown.indexOf(QChar(0x2026));
    if (const auto number = numberTextParts(line.toStdString())) {
        const auto read = numberTextParts(QString(shown).remove(QChar(0x2026)).toStdString());
        QVERIFY2(read, qPrintable(shown + " is no number"));
        QVERIFY2(read->negative == number->negative && read->exponent == number->exponent &&
                     number->digits.starts_with(read->digits) &&
                     (gap > 0 || read->digits == number->digits),
                 qPrintable(shown + " reads as another number than " + line));
        return;
    }
    QVERIFY2(gap > 0, qPrintable(shown));
    QVERIFY2(line.startsWith(shown.left(gap)), qPrintable(shown));
    QVERIFY2(line.endsWith(shown.mid(gap + 1)), qPrintable(shown));
}

// The results that read as numbers ten or more orders off once their exponent or the digits
// before it are cut: each strip keeps the sign, the first digit and the whole exponent.
inline void verifyStripKeepsSignAndExponent(QLineEdit* input, const ResultStrip* strip) {
    struct Case {
        const char* term;
        const char* starts;
        const char* ends;
    };
    const Case cases[] = {
        {"4.22550200076077E29", "4.2", "E29"},
        {"-1E-10/3", "-3.3", "E-11"},
        {"-1E-9/3", "-3.3", "E-10"},
    };
    for (const Case& c : cases) {
        input->setText(c.term);
        verifyResultStrip(strip, strip->result());
        if (QTest::currentTestFailed()) return;
        QVERIFY2(strip->text().startsWith(c.starts), qPrintable(c.term + (": " + strip->text())));
        QVERIFY2(strip->text().endsWith(c.ends), qPrintable(c.term + (": " + strip->text())));
    }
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
