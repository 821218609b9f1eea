// Dialogs opened over the main window are parentless, so that disabling MAIN leaves them
// usable, and yet kept above it: a click on the disabled MAIN must not bury them, nor take
// their keys. Each one is opened through the program's own command. Every window the
// program shows can also be closed by the window manager, and none takes the run down.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <filesystem>

#include "classic/core/document_file.h"
#include "classic/core/document_format.h"
#include "classic/core/scramble.h"
#include "classic/dialogs/info.h"
#include "classic/dialogs/pdwd.h"
#include "classic/dialogs/taskico.h"
#include "classic/game/ui/gamelauncher.h"
#include "classic/game/ui/gamewindow.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/windowing.h"
#include "tests/classic/mainwindow/handover.h"
#include "tests/support/windowmanager.h"

using namespace jx;

namespace {

struct Opening {
    const char* dialog; // the dialog's object name
    void (*open)(test::HandOver&, MAIN&);
};

void showFolder(MAIN& main, std::string_view key) {
    main.selectNode(main.document().tree.find(key));
    main.DoReFresh();
}

const Opening openings[] = {
    {"SNEW",
     [](test::HandOver&, MAIN& m) {
         showFolder(m, "ROOT\\LETTERS");
         QTest::mouseClick(m.SADD, Qt::LeftButton);
     }},
    {"DNEW",
     [](test::HandOver&, MAIN& m) {
         showFolder(m, "SCHEDULER");
         QTest::mouseClick(m.SADD, Qt::LeftButton);
     }},
    {"CPP",
     [](test::HandOver&, MAIN& m) {
         showFolder(m, "ROOT\\LETTERS");
         m.SHW->selectAll();
         m.MCNFOLDER->trigger();
     }},
    {"PNEW", [](test::HandOver&, MAIN& m) { m.MUSEPDWD->trigger(); }},
    {"SETTINGS", [](test::HandOver&, MAIN& m) { m.MSTMENU->trigger(); }},
    {"MNEW",
     [](test::HandOver&, MAIN& m) {
         showFolder(m, "ROOT\\LETTERS");
         m.MFMCHANGEICON->trigger();
     }},
};

// Counts the activations a window receives.
struct ActivationCount : QObject {
    int times = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) ++times;
        return QObject::eventFilter(watched, event);
    }
};

QWidget* shownTopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// A notebook of one folder and one item, written without a password.
void writeLetters(const std::string& path) {
    test::writeNotebook(path, [](Document& d) {
        d.tree.add("ROOT", "ROOT\\LETTERS", "Letters", 2);
        d.items.append("ROOT\\LETTERS Zoe|555");
    });
}

// The window manager closes `window`, shown over `main`: it goes (or hides, where closing
// only hides it), and the main window is given back, with no dialog left over it.
void closeOverMain(QPointer<QWidget> window, MAIN& main, const char* what) {
    QVERIFY2(window && window->isVisible(), what);
    test::closeAsWindowManagerDoes(window);
    QVERIFY2(!window || !window->isVisible(), what);
    test::deleteClosedWindows();
    QVERIFY2(main.isVisible() && main.isEnabled(), what);
    QVERIFY2(!main.dialogAbove(), what);
}

} // namespace

class DialogAboveTest : public QObject {
    Q_OBJECT
private slots:
    // A failed row leaves nothing open for the next one (its MAIN went with its hand-over).
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() != "MAIN") w->close();
        QTRY_VERIFY(!shownTopLevel("MAIN"));
    }

    void dialogStaysAboveTheDisabledMainWindow_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(openings)); ++i)
            QTest::newRow(openings[i].dialog) << i;
    }
    void dialogStaysAboveTheDisabledMainWindow() {
        QFETCH(int, row);
        const Opening& opening = openings[row];
        const auto dir = std::filesystem::temp_directory_path() /
                         ("jxabove" + std::to_string(QCoreApplication::applicationPid()));
        std::filesystem::create_directories(dir);
        const std::string path = (dir / "notes.jtx").string();
        writeLetters(path);
        {
            test::HandOver start(path);
            QPointer<MAIN> main = start.show();
            QVERIFY(main);
            QVERIFY(main->isVisible());

            opening.open(start, *main);
            QPointer<QWidget> dialog = shownTopLevel(opening.dialog);
            QVERIFY(dialog);
            QVERIFY(!main->isEnabled());
            // Its own window, usable while MAIN is disabled...
            QVERIFY(dialog->isWindow());
            QVERIFY(!dialog->parentWidget());
            QVERIFY(dialog->isEnabled());
            // ...of the type a window manager keeps above the window it belongs to.
            QCOMPARE(dialog->windowType(), Qt::Dialog);
            QVERIFY(dialog->windowHandle());
            QCOMPARE(dialog->windowHandle()->transientParent(), main->windowHandle());
            QCOMPARE(main->dialogAbove(), dialog.data());

            // The window manager activates the disabled MAIN on a click: the dialog takes the
            // keyboard back at once.
            ActivationCount activations;
            main->installEventFilter(&activations);
            main->activateWindow();
            QTRY_VERIFY(activations.times > 0);
            QTRY_COMPARE(QApplication::activeWindow(), dialog.data());
            main->removeEventFilter(&activations);

            dialog->close();
            QTRY_VERIFY(!dialog || !dialog->isVisible());
            QVERIFY(!main->dialogAbove());
            start.closeMain();
            QTRY_VERIFY(!main);
        }
        std::filesystem::remove_all(dir);
    }

    // The login of a notebook with a password is Cancel. Over the main window, the dialogs,
    // the about box, the game and the reminder pop-up, each closed as the window manager
    // closes it; then the main window's close box saves and ends the run.
    void everyWindowClosedByTheWindowManagerThenTheMainWindowEndsTheRun() {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("jxwmclose" + std::to_string(QCoreApplication::applicationPid()));
        std::filesystem::create_directories(dir);
        const std::string path = (dir / "notes.jtx").string();
        {
            FixedClock clock;
            FixedRandom random;
            QVERIFY(test::writeNotebook(path, test::RigFill{},
                                        passwordDigest("Sesame", clock, random)));
            test::HandOver start(path);
            QPointer<PDWD> login = start.startup->loadLoginWindow();
            QVERIFY(login && login->isVisible());
            QVERIFY(test::closeAsWindowManagerDoes(login));
            test::deleteClosedWindows();
            QVERIFY(start.ender.ended);
            QCOMPARE(start.ender.code, 0);
            QVERIFY(!start.mainWindow());
        }
        writeLetters(path);
        {
            test::HandOver start(path);
            TASKICO& tray = start.loadTrayWindow(); // as the first start does
            QPointer<MAIN> main = start.show();
            QVERIFY(main && main->isVisible());
            QVERIFY(!main->splash() || !main->splash()->isVisible());

            for (const Opening& opening : openings) {
                opening.open(start, *main);
                closeOverMain(main->dialogAbove(), *main, opening.dialog);
                if (QTest::currentTestFailed()) return;
            }
            main->MOPABOUT->trigger();
            closeOverMain(main->dialogAbove(), *main, "about box");
            if (QTest::currentTestFailed()) return;
            main->SXT->setText(QStringLiteral("BRICKS"));
            QTest::mouseClick(main->SXF, Qt::LeftButton);
            QVERIFY(main->game());
            closeOverMain(main->game()->window(), *main, "game");
            if (QTest::currentTestFailed()) return;
            start.run.PendingReminder = "010:00|Call Ann";
            tray.TMX_Timer();
            QVERIFY(tray.isVisible());
            QVERIFY(test::closeAsWindowManagerDoes(&tray));
            QVERIFY(!tray.isVisible());
            QVERIFY(main->isVisible() && main->isEnabled());

            QVERIFY(!start.ender.ended);
            QVERIFY(test::closeAsWindowManagerDoes(main));
            test::deleteClosedWindows();
            QVERIFY(!main);
            QVERIFY(start.ender.ended);
            QCOMPARE(start.ender.code, 0);
        }
        std::string bytes;
        QVERIFY(readWholeFile(path, bytes));
        const DecodedDocument saved = decodeDocument(bytes, NoPasswordMarker());
        QVERIFY(!saved.damaged);
        QCOMPARE(saved.items, std::vector<std::string>{"ROOT\\LETTERS Zoe|555"});
        std::filesystem::remove_all(dir);
    }

    // Before MAIN is shown (the first password set-up) there is nothing to stay above.
    void hiddenOpenerIsLeftAlone() {
        QWidget over;
        QWidget dialog;
        keepAboveOpener(&dialog, &over);
        QCOMPARE(dialog.windowType(), Qt::Window);
        QVERIFY(!dialog.windowHandle() || !dialog.windowHandle()->transientParent());
    }
};

QTEST_MAIN(DialogAboveTest)
#include "dialogabove_test.moc"
