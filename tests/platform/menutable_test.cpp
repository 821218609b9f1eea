// Menus from a table: what a build lacks is left out, the rest comes in the table's order
// with its caption, key, states and command, and every action lands where the window keeps it.

#include "platform/menutable.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace jx;

namespace {

// "-" for a separator, ">" before a submenu's title, the rest the captions.
QStringList shape(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-")
                : a->menu()      ? QStringLiteral(">") + a->text()
                                 : a->text());
    return out;
}

} // namespace

class MenuTableTest : public QObject {
    Q_OBJECT
private slots:
    void rowsBecomeEntriesInTheirOrder() {
        int ran = 0;
        QAction* add = nullptr;
        QAction* gone = nullptr;
        QAction* line = nullptr;
        QAction* inert = nullptr;
        QAction* deep = nullptr;
        QMenu* sub = nullptr;
        QMenu menu;
        fillMenu(&menu, {
                            menuEntry(
                                "add", "&Add", &add, [&ran] { ++ran; }, Qt::Key_F2),
                            only(false, menuEntry("gone", "Gone", &gone, [&ran] { ran += 10; })),
                            menuSeparator("line", &line),
                            disabled(menuEntry("inert", "Inert", &inert)),
                            submenu("sub", "More", &sub,
                                    {hidden(checkable(menuEntry("deep", "Deep", &deep))),
                                     menuSeparator()}),
                        });
        QCOMPARE(shape(&menu), (QStringList{"&Add", "-", "Inert", ">More"}));
        QVERIFY(!gone);
        QVERIFY(add && line && inert && sub && deep);
        QCOMPARE(add->objectName(), QStringLiteral("add"));
        QCOMPARE(add->shortcut(), QKeySequence(Qt::Key_F2));
        QVERIFY(line->isSeparator());
        QCOMPARE(line->objectName(), QStringLiteral("line"));
        QVERIFY(!inert->isEnabled());
        QVERIFY(inert->shortcut().isEmpty());
        QCOMPARE(sub->objectName(), QStringLiteral("sub"));
        QCOMPARE(sub->menuAction(), menu.actions().last());
        QCOMPARE(shape(sub), (QStringList{"Deep", "-"}));
        QVERIFY(deep->isCheckable());
        QVERIFY(!deep->isVisible());
        QVERIFY(add->isEnabled() && add->isVisible() && !add->isCheckable());

        add->trigger();
        inert->trigger(); // present and does nothing
        QCOMPARE(ran, 1);
    }

    // The menus of a bar: an absent one is not there, a hidden one is there without a title.
    void submenuRowsBecomeTheMenusOfTheBar() {
        QMainWindow window;
        QMenu* file = nullptr;
        QMenu* absent = nullptr;
        QMenu* calc = nullptr;
        QAction* quit = nullptr;
        bool quitted = false;
        MenuRow calcRow = submenu("calc", "&Calculator", &calc, {menuSeparator()});
        calcRow.visible = false;
        fillMenuBar(window.menuBar(),
                    {submenu("file", "&File", &file,
                             {menuEntry("quit", "&Quit", &quit, [&quitted] { quitted = true; })}),
                     only(false, submenu("absent", "Absent", &absent, {})), calcRow});
        const QList<QAction*> titles = window.menuBar()->actions();
        QCOMPARE(titles.size(), 2);
        QVERIFY(!absent);
        QCOMPARE(titles[0]->menu(), file);
        QCOMPARE(titles[0]->text(), QStringLiteral("&File"));
        QCOMPARE(file->objectName(), QStringLiteral("file"));
        QVERIFY(titles[0]->isVisible());
        QCOMPARE(titles[1]->menu(), calc);
        QVERIFY(!titles[1]->isVisible());
        quit->trigger();
        QVERIFY(quitted);
    }
};

QTEST_MAIN(MenuTableTest)
#include "menutable_test.moc"
