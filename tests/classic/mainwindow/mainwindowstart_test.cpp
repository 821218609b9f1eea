// The start-up's hand-over: the "show" hook loads MAIN with the search, preview and
// calculator commands attached; "close" unloads it without saving.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "classic/core/document_session.h"
#include "classic/dialogs/startup.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainwindow.h"
#include "classic/mainwindow/mainwindowstart.h"
#include "tests/classic/mainwindow/mainrig.h"

using namespace jx;

// The startup context supplies the test's own prompter, clock, random source and ender; it is set
// before the window is installed and its show hook runs.
class MainWindowStartTest : public QObject {
    Q_OBJECT
private slots:
    void showHookLoadsTheWindowWithItsCommands() {
        // The scratch folder has a fixed name under the temp directory; writeNotebook rebuilds the
        // notebook on each run and the folder is removed at the end.
        const auto dir = std::filesystem::temp_directory_path() / "jxstart_test";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / "notes.jtx").string();
        ScriptedPrompter prompter;
        test::SteppingClock clock;
        FixedRandom random{{0.0}};
        RecordingEnder ender;
        test::writeNotebook(path, [](Document& d) {
            d.tree.add("ROOT", "ROOT\\LETTERS", "Letters", 2);
            d.items.append("ROOT\\LETTERS Zoe|555");
            d.items.append("ROOT\\LETTERS Ann|123");
        });
        RunState run;
        run.DocumentPath() = path;
        run.PasswordDigest() = NoPasswordMarker();
        StartupContext context;
        context.run = &run;
        context.prompter = &prompter;
        context.ender = &ender;
        context.clock = &clock;
        context.random = &random;
        // The context is moved in, so the locals it points to must outlive the whole test body.
        setStartupContext(std::move(context));

        installMainWindow();
        mainWindowHooks().show();
        QPointer<MAIN> main = mainWindow();
        QVERIFY(main);
        QVERIFY(main->isVisible());
        // Right after the show hook, the current folder is SCHEDULER.
        QCOMPARE(run.CurrentFolderKey, std::string("SCHEDULER"));

        main->SXT->setText("+zoe");
        main->SXF->click();
        // Of the two items, "+zoe" matches only Zoe, so searching switches the folder to SEARCH
        // and leaves one row in the item list.
        QCOMPARE(run.CurrentFolderKey, std::string("SEARCH"));
        QCOMPARE(main->itemListModel()->rowCount(), 1);

        // The sum field follows the calculator text with no button press, so "1+2" shows "3" at
        // once.
        main->CALCTEXT->setText("1+2");
        QCOMPARE(main->CALCSUME->text(), QString("3"));

        mainWindowHooks().close();
        // QTRY_VERIFY spins the event loop until the QPointer turns null, because the window may
        // be destroyed after close() returns rather than inside it.
        QTRY_VERIFY(!main);
        // Closing the main window does not call the ender.
        QVERIFY(!ender.ended);
        std::filesystem::remove_all(dir);
    }
};

QTEST_MAIN(MainWindowStartTest)
#include "mainwindowstart_test.moc"
