// The run's hand-over from the login: the "show" hook loads MAIN with the search, preview and
// calculator commands attached; "close" unloads it without saving.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "classic/core/document_session.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainwindow.h"
#include "classic/run/classic_run.h"
#include "tests/classic/mainwindow/handover.h"

using namespace jx;

class ClassicRunTest : public QObject {
    Q_OBJECT
private slots:
    void showHookLoadsTheWindowWithItsCommands() {
        const auto dir = std::filesystem::temp_directory_path() / "jxstart_test";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / "notes.jtx").string();
        test::writeNotebook(path, [](Document& d) {
            d.tree.add("ROOT", "ROOT\\LETTERS", "Letters", 2);
            d.items.append("ROOT\\LETTERS Zoe|555");
            d.items.append("ROOT\\LETTERS Ann|123");
        });
        test::HandOver start(path);
        QPointer<MAIN> main = start.show();
        QVERIFY(main);
        QVERIFY(main->isVisible());
        QCOMPARE(start.run.CurrentFolderKey, std::string("SCHEDULER"));

        main->SXT->setText("+zoe");
        main->SXF->click();
        QCOMPARE(start.run.CurrentFolderKey, std::string("SEARCH"));
        QCOMPARE(main->itemListModel()->rowCount(), 1);

        main->CALCTEXT->setText("1+2");
        QCOMPARE(main->CALCSUME->text(), QString("3"));

        start.closeMain();
        QTRY_VERIFY(!main);
        QVERIFY(!start.ender.ended);
        std::filesystem::remove_all(dir);
    }
};

QTEST_MAIN(ClassicRunTest)
#include "classic_run_test.moc"
