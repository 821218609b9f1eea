// The program's own start, end to end, as main() wires it: a fresh default notebook is
// made, gets its password, takes a folder, an item and notes, is closed (which saves) and
// opened again through the login window with everything still there.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>
#include <filesystem>

#include "base/keystore.h"
#include "classic/core/commandline.h"
#include "classic/core/message.h"
#include "classic/core/scramble.h"
#include "classic/dialogs/pdwd.h"
#include "classic/dialogs/pnew.h"
#include "classic/dialogs/snew.h"
#include "classic/dialogs/startup.h"
#include "classic/mainwindow/foldercommands.h"
#include "classic/mainwindow/folderlabeledit.h"
#include "classic/mainwindow/foldertreemodel.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainwindow.h"
#include "classic/run/classic_run.h"
#include "platform/qttray.h"
#include "tests/classic/mainwindow/mainrig.h"
#include "tests/support/desktopservices.h"
#include "tests/support/services.h"
#include "tests/support/shell.h"

using namespace jx;

namespace {

// One run of the program, as its root wires it: the services and the run.
struct Run {
    // Records each message box shown. Empty on a run that asked nothing, and one entry on a first
    // start.
    ScriptedPrompter prompter;
    test::SteppingClock clock;
    FixedRandom random{{0.25}};
    // Tests read its ended flag and exit code in place of a process exit.
    RecordingEnder ender;
    ClassicNotebook notebook;
    // Members are initialised in declaration order. This reference calls notebook.run(), so
    // notebook must stay declared above it.
    RunState& run = notebook.run();
    MemoryKeyStore keys;
    RecordingLinkOpener links;
    RecordingDesktopEntries desktopEntries;
    QtTrayService tray;
    // A new process starts with nothing in memory: each run has its own notebook model.
    ClassicRun start;

    // The notebook gets the default path and the prompter, clock and random services. The run is
    // then wired from the same members.
    explicit Run(const std::string& defaultPath)
        : notebook({}, defaultPath, {prompter, clock, random}), start(contextFor()) {}

    PDWD* loadLoginWindow() { return start.loadLoginWindow(); }
    PDWD* loginWindow() const { return start.loginWindow(); }
    MAIN* mainWindow() const { return start.mainWindow(); }

private:
    // Bundles the services with this run's notebook and ender. "jotterix" matches the name the
    // first test passes to userDefaultDocumentPath.
    StartupContext contextFor() {
        StartupContext context({prompter, clock, random, keys, links, tray, desktopEntries});
        context.notebook = &notebook;
        context.ender = &ender;
        context.programName = "jotterix";
        return context;
    }
};

// Scans every top-level widget for a visible one of type W with the given object name. It returns
// nullptr when none is shown, and callers check that.
template <typename W> W* shownTopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<W*>(w); t && t->objectName() == name && t->isVisible()) return t;
    return nullptr;
}

// A click on a folder, as the mouse does it: the list follows on mouse-up.
void clickFolder(MAIN& main, std::string_view key) {
    // Runs before the lookup so the model index and the rectangle below come from the current
    // tree, including a folder just added.
    main.syncTree();
    const int node = main.document().tree.find(key);
    // find yields 0 for a key the tree lacks. QVERIFY then returns from this function, so no click
    // is made.
    QVERIFY(node != 0);
    const QModelIndex index = main.folderTreeModel()->indexOfNode(node);
    // Scrolling first keeps visualRect inside the viewport; otherwise the click could land off the
    // row.
    main.TRE->scrollTo(index);
    QTest::mouseClick(main.TRE->viewport(), Qt::LeftButton, {},
                      main.TRE->visualRect(index).center());
    // The list follows the click through events, so the key is polled until it matches or the wait
    // times out.
    QTRY_COMPARE(main.run().CurrentFolderKey, std::string(key));
}

} // namespace

class SmokeTest : public QObject {
    Q_OBJECT
private slots:
    // A per-process folder, emptied first so leftovers of an earlier run cannot interfere.
    // XDG_DATA_HOME points into it before any Run exists, so the default notebook path resolves
    // inside it.
    void initTestCase() {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("jxsmoke" + std::to_string(QCoreApplication::applicationPid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        dir_ = dir.string();
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dir_ + "/data"));
    }
    void cleanupTestCase() { std::filesystem::remove_all(dir_); }

    void newNotebookIsMadeFilledClosedAndOpenedAgain();
    void closeBoxIsRefusedWhileADialogHoldsTheWindow();
    void fileNewAndReloadShowTheFolderTheTreeSelects();
    void folderNameBeingTypedIsKeptByTheClosingSave();

private:
    std::string dir_;
};

void SmokeTest::newNotebookIsMadeFilledClosedAndOpenedAgain() {
    const std::string path = userDefaultDocumentPath("jotterix");
    // rfind at position 0 tests for a prefix: the default path must lie inside the scratch folder,
    // never in real user data.
    QVERIFY(path.rfind(dir_, 0) == 0);
    {
        Run first(path);
        first.loadLoginWindow();
        QCOMPARE(first.prompter.shown.size(), std::size_t(1));
        // With no file at the default path, the single message is the missing-file question.
        QVERIFY(first.prompter.shown[0].text.find("File not found") != std::string::npos);
        QPointer<MAIN> main = first.mainWindow();
        QVERIFY(main);
        // MAIN exists but stays disabled while the password set-up is open.
        QVERIFY(!main->isEnabled());

        PNEW* password = shownTopLevel<PNEW>("PNEW");
        QVERIFY(password);
        QTest::keyClicks(password->PW1, "secret");
        QTest::keyClicks(password->PW2, "secret");
        QTest::mouseClick(password->OKK, Qt::LeftButton);
        QTRY_VERIFY(main->isEnabled());
        QVERIFY(main->isVisible());

        clickFolder(*main, "ROOT");
        QTest::mouseClick(main->MADD, Qt::LeftButton);
        QLineEdit* label = main->folderCommands().labelEdit().labelEditor();
        QVERIFY(label);
        // Selecting all first makes the typed name replace the default label, not extend it.
        label->selectAll();
        QTest::keyClicks(label, "Letters");
        QTest::keyClick(label, Qt::Key_Return);
        QTRY_VERIFY(main->document().tree.contains("ROOT\\LETTERS"));
        QCOMPARE(main->run().CurrentFolderKey, std::string("ROOT\\LETTERS"));

        QTest::mouseClick(main->SADD, Qt::LeftButton);
        SNEW* editor = main->folderCommands().itemEditor();
        QVERIFY(editor);
        QTest::keyClicks(editor->NCOLS, "Ann Miller");
        // Return starts a new line in the editor. The second line becomes the item's second
        // column, as the checks after reopening show.
        QTest::keyClick(editor->NCOLS, Qt::Key_Return);
        QTest::keyClicks(editor->NCOLS, "Main street 5");
        QTest::mouseClick(editor->OKK[1], Qt::LeftButton);
        QVERIFY(main->isEnabled());
        QCOMPARE(main->itemListModel()->rowCount(), 1);

        clickFolder(*main, "JOTTERIX");
        QVERIFY(main->JTT->isVisible());
        // Return between the two lines gives the stored notes "Buy milk\nCall Bob", checked after
        // reopening.
        QTest::keyClicks(main->JTT, "Buy milk");
        QTest::keyClick(main->JTT, Qt::Key_Return);
        QTest::keyClicks(main->JTT, "Call Bob");

        QTest::keyClicks(main->CALCTEXT, "2+3*4");
        // The sum updates while typing. 2+3*4 gives 14, so multiplication binds before addition.
        QCOMPARE(main->CALCSUME->text(), QString("14"));

        main->close(); // the close box: saves and, with no reminder due, ends
        // The QPointer turns null once MAIN is deleted. QTRY waits for that deferred deletion.
        QTRY_VERIFY(!main);
        QVERIFY(first.ender.ended);
        QCOMPARE(first.ender.code, 0);
    }
    QVERIFY(std::filesystem::file_size(path) > 145);
    {
        Run second(path);
        second.loadLoginWindow();
        // Now the file exists: no question is asked, and MAIN is not built until the login
        // succeeds.
        QVERIFY(second.prompter.shown.empty());
        QVERIFY(!second.mainWindow());
        PDWD* login = second.loginWindow();
        QVERIFY(login);
        QCOMPARE(login->outcome(), PDWD::Outcome::Waiting);
        QVERIFY(login->isVisible());

        QTest::keyClicks(login->PWAB, "wrong");
        QTest::mouseClick(login->OKK, Qt::LeftButton);
        // A wrong password builds no main window. The field is cleared next because keyClicks
        // appends to its text.
        QVERIFY(!second.mainWindow());
        login->PWAB->clear();
        QTest::keyClicks(login->PWAB, "secret");
        QTest::mouseClick(login->OKK, Qt::LeftButton);
        QPointer<MAIN> main = second.mainWindow();
        QVERIFY(main);
        QVERIFY(main->isVisible());
        QVERIFY(main->isEnabled());

        clickFolder(*main, "ROOT\\LETTERS");
        QCOMPARE(main->itemListModel()->rowCount(), 1);
        QCOMPARE(main->itemListModel()->index(0, 0).data().toString(), QString("Ann Miller"));
        QCOMPARE(main->itemListModel()->index(0, 1).data().toString(), QString("Main street 5"));
        clickFolder(*main, "JOTTERIX");
        QCOMPARE(main->JTT->toPlainText(), QString("Buy milk\nCall Bob"));

        main->close();
        QTRY_VERIFY(!main);
        QVERIFY(second.ender.ended);
    }
}

void SmokeTest::closeBoxIsRefusedWhileADialogHoldsTheWindow() {
    // The desktop's close box still reaches a disabled window; it must not save and end
    // while the password set-up or the item editor is open.
    const std::string path = dir_ + "/held.jtx";
    Run run(path);
    run.loadLoginWindow();
    QPointer<MAIN> main = run.mainWindow();
    QVERIFY(main);
    QPointer<PNEW> password = shownTopLevel<PNEW>("PNEW");
    QVERIFY(password);
    // The close is refused while the password set-up holds the window: it stays shown, the run
    // goes on and nothing is written.
    main->close();
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QVERIFY(password);
    QVERIFY(!run.ender.ended);
    QVERIFY(!std::filesystem::exists(path)); // nothing on disk before the password

    // OK with both fields empty is accepted and enables the window.
    QTest::mouseClick(password->OKK, Qt::LeftButton);
    QTRY_VERIFY(main->isEnabled());
    clickFolder(*main, "ROOT");
    QTest::mouseClick(main->SADD, Qt::LeftButton);
    QPointer<SNEW> editor = main->folderCommands().itemEditor();
    QVERIFY(editor);
    QTest::keyClicks(editor->NCOLS, "typed, not yet stored");
    main->close();
    QVERIFY(main);
    QVERIFY(editor);
    // The refused close leaves the editor open with its typed text intact.
    QCOMPARE(editor->NCOLS->toPlainText(), QString("typed, not yet stored"));
    QVERIFY(!run.ender.ended);

    QTest::mouseClick(editor->OKK[1], Qt::LeftButton);
    QVERIFY(main->isEnabled());
    // With the editor closed by OK, the same close saves and ends the run.
    main->close();
    QTRY_VERIFY(!main);
    QVERIFY(run.ender.ended);
}

void SmokeTest::fileNewAndReloadShowTheFolderTheTreeSelects() {
    // After File > New or Reload the folder shown must be one that exists: an item added
    // next would otherwise be filed under a folder that is gone and never be seen.
    const std::string path = dir_ + "/renewed.jtx";
    Run run(path);
    run.loadLoginWindow();
    QPointer<MAIN> main = run.mainWindow();
    QVERIFY(main);
    QTest::mouseClick(shownTopLevel<PNEW>("PNEW")->OKK, Qt::LeftButton);
    QTRY_VERIFY(main->isEnabled());
    clickFolder(*main, "ROOT");
    QTest::mouseClick(main->MADD, Qt::LeftButton);
    // Return without typing keeps the default name, which gives the key ROOT\NEW_FOLDER.
    QTest::keyClick(main->folderCommands().labelEdit().labelEditor(), Qt::Key_Return);
    QTRY_COMPARE(main->run().CurrentFolderKey, std::string("ROOT\\NEW_FOLDER"));

    main->MOFNEW->trigger(); // "Discard all changes?" Yes
    PNEW* password = shownTopLevel<PNEW>("PNEW");
    QVERIFY(password);
    QTest::mouseClick(password->OKK, Qt::LeftButton);
    QTRY_VERIFY(main->isEnabled());
    // After File > New the shown folder is ROOT, and the folder label reads its caption "Archive".
    QCOMPARE(main->run().CurrentFolderKey, std::string("ROOT"));
    QCOMPARE(main->CDIR->text(), QString("Archive"));
    QTest::mouseClick(main->SADD, Qt::LeftButton);
    SNEW* editor = main->folderCommands().itemEditor();
    QVERIFY(editor);
    QTest::keyClicks(editor->NCOLS, "Kept in sight");
    QTest::mouseClick(editor->OKK[1], Qt::LeftButton);
    // The item is filed under ROOT, stored as the folder key, a space and the text.
    QCOMPARE(main->document().items.texts(), std::vector<std::string>{"ROOT Kept in sight"});
    QCOMPARE(main->itemListModel()->rowCount(), 1);

    main->close();
    QTRY_VERIFY(!main);

    // Reload drops the unsaved folder the window shows.
    Run again(path);
    // The notebook was saved with an empty password, so no login window stands between start and
    // MAIN.
    again.loadLoginWindow(); // no password: straight in
    main = again.mainWindow();
    QVERIFY(main);
    clickFolder(*main, "ROOT");
    QTest::mouseClick(main->MADD, Qt::LeftButton);
    QTest::keyClick(main->folderCommands().labelEdit().labelEditor(), Qt::Key_Return);
    QTRY_COMPARE(main->run().CurrentFolderKey, std::string("ROOT\\NEW_FOLDER"));
    QVERIFY(main->MOFRELOAD->isEnabled());
    main->MOFRELOAD->trigger();
    const FolderTree& tree = main->document().tree;
    QVERIFY(!tree.contains("ROOT\\NEW_FOLDER"));
    // After Reload the unsaved folder is gone. The current key must name a folder that exists, and
    // the folder label must show its full path.
    QVERIFY(tree.contains(main->run().CurrentFolderKey));
    QCOMPARE(main->CDIR->text(),
             QString::fromStdString(tree.fullPath(tree.find(main->run().CurrentFolderKey))));

    main->close();
    QTRY_VERIFY(!main);
}

void SmokeTest::folderNameBeingTypedIsKeptByTheClosingSave() {
    const std::string path = dir_ + "/label.jtx";
    {
        Run run(path);
        run.loadLoginWindow();
        QPointer<MAIN> main = run.mainWindow();
        QVERIFY(main);
        QTest::mouseClick(shownTopLevel<PNEW>("PNEW")->OKK, Qt::LeftButton);
        QTRY_VERIFY(main->isEnabled());
        clickFolder(*main, "ROOT");
        QTest::mouseClick(main->MADD, Qt::LeftButton);
        QLineEdit* label = main->folderCommands().labelEdit().labelEditor();
        QVERIFY(label);
        label->selectAll();
        QTest::keyClicks(label, "Letters");
        // The name is never committed with Return. The closing save must take it from the open
        // editor.
        main->close(); // no Enter: the name is still in its editor
        QTRY_VERIFY(!main);
        QVERIFY(run.ender.ended);
    }
    Run again(path);
    again.loadLoginWindow();
    QPointer<MAIN> main = again.mainWindow();
    QVERIFY(main);
    const FolderTree& tree = main->document().tree;
    // Only the typed name survives; the default NEW_FOLDER key was never saved.
    QVERIFY(!tree.contains("ROOT\\NEW_FOLDER"));
    QVERIFY(tree.contains("ROOT\\LETTERS"));
    QCOMPARE(tree.node(tree.find("ROOT\\LETTERS")).caption, std::string("Letters"));
    main->close();
    QTRY_VERIFY(!main);
}

QTEST_MAIN(SmokeTest)
#include "smoke_test.moc"
