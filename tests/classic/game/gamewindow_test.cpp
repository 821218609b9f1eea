// The game window offscreen: its timers, the pointer and buttons on the playfield, every way
// of closing it, and the hidden word in the real main window's search box opening it.

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <optional>

#include "base/registry.h"
#include "classic/game/model/gameintro.h"
#include "classic/game/model/gamesession.h"
#include "classic/game/model/highscore.h"
#include "classic/game/ui/gamelauncher.h"
#include "classic/game/ui/gameplayfield.h"
#include "classic/game/ui/gamewindow.h"
#include "classic/mainwindow/mainwindow.h"
#include "tests/classic/mainwindow/mainrig.h"
#include "tests/support/services.h"

using namespace jx;
using namespace jx::game;

namespace {

// A window over its own game, with a stand-in main window that the game must enable.
struct WindowRig {
    MemoryKeyStore keys;
    KeyStoreHighScore store{keys};
    FixedRandom random{{0.0}};
    GameSession session{store, random};
    GameIntro intro;
    QWidget main;
    QPointer<JTXGAME1> window;

    WindowRig() {
        main.setEnabled(false);
        window = new JTXGAME1(session, intro, [this] { main.setEnabled(true); });
        window->show();
    }
    ~WindowRig() { delete window; }

    void move(QPointF at) {
        QMouseEvent e(QEvent::MouseMove, at, window->MGAME1->mapToGlobal(at), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window->MGAME1, &e);
    }
    void release(Qt::MouseButton button, QPoint at = {100, 100}) {
        QTest::mouseRelease(window->MGAME1, button, {}, at);
    }
    std::int32_t stored() { return store.load(); }
};

// Counts the paint events a widget gets and the area they cover.
struct PaintCounter : QObject {
    int paints = 0;
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
    void reset() {
        paints = 0;
        painted = {};
    }
};

void fillNotebook(Document& document) {
    document.items.append("ROOT bricks and mortar");
}

} // namespace

class GameWindowTest : public QObject {
    Q_OBJECT
private slots:
    void windowLoadsWithItsTimers() {
        WindowRig rig;
        QCOMPARE(rig.window->windowTitle(), QStringLiteral("Jotterix Game"));
        QVERIFY(rig.window->parentWidget() == nullptr);
        QCOMPARE(rig.window->GMX->interval(), 12);
        QCOMPARE(rig.window->GMX->timerType(), Qt::PreciseTimer);
        QVERIFY(!rig.window->GMX->isActive()); // the ball is held: a tick would change nothing
        // The intro's first text comes 128 ticks of 40 ms after the opening: SPL wakes then.
        QCOMPARE(rig.window->SPL->interval(), 128 * 40);
        QVERIFY(rig.window->SPL->isActive());
        QCOMPARE(rig.window->MGAME1->size(), QSize(281, 257));
        QCOMPARE(rig.window->OKK->text(), QStringLiteral("Close"));
        QCOMPARE(rig.session.controls.SCOR, std::string("0"));
    }

    void timerHandlersStepTheModel() {
        WindowRig rig;
        rig.session.Score = 500;
        rig.window->GMX_Timer();
        QCOMPARE(rig.session.controls.BNUS, std::string("Delete 5 Blocks"));
        for (int i = 0; i < 1280; ++i)
            rig.window->SPL_Timer();
        QVERIFY(!rig.window->SPL->isActive()); // the intro has ended
    }

    // SPL's wake runs the ticks it stood for and waits for the next that shows something
    // new: during a fade that is the next tick. A window closed between two wakes counts the
    // ticks that have passed, so that the next opening resumes the intro where it stood.
    void introTimerWakesForTheTicksThatShowSomething() {
        WindowRig rig;
        rig.window->SPL_Timeout();
        QCOMPARE(rig.intro.IntroPage, 1.0f);
        QCOMPARE(rig.intro.IntroTick, 0.0f);
        QCOMPARE(rig.window->SPL->interval(), 40); // the first page fades in
        for (int i = 0; i < 16; ++i)
            rig.window->SPL_Timeout();
        QCOMPARE(rig.intro.IntroTick, 16.0f);
        QCOMPARE(rig.intro.grey, 0xFFFFFFu);
        QCOMPARE(rig.window->SPL->interval(), (113 - 16) * 40); // white up to the fade-out
        QCOMPARE(rig.window->introTicksReached(0), 0);
        QCOMPARE(rig.window->introTicksReached(40 * 10 + 39), 10);
        QCOMPARE(rig.window->introTicksReached(40 * 500), 113 - 16 - 1);
    }

    // The play timer runs while a tick can change something, whatever brought that about:
    // a launch, a resume, a due bonus, a block falling by a bonus; it rests again after.
    void playTimerRestsWhileATickWouldChangeNothing() {
        WindowRig rig;
        QVERIFY(!rig.window->GMX->isActive());
        rig.move({140, 230}); // the paddle and the held ball follow without ticks
        QVERIFY(!rig.window->GMX->isActive());
        rig.release(Qt::RightButton);
        QVERIFY(rig.window->GMX->isActive());
        rig.release(Qt::RightButton);
        QVERIFY(!rig.window->GMX->isActive()); // paused
        rig.release(Qt::RightButton);
        QVERIFY(rig.window->GMX->isActive());
        rig.move({2, 230}); // the paddle away from the ball: it is lost, the next one held
        for (int t = 0; t < 5000 && rig.session.GameState != BallHeld; ++t)
            rig.window->GMX_Timer();
        QCOMPARE(rig.session.GameState, BallHeld);
        QVERIFY(!rig.window->GMX->isActive());

        // Held, a bonus falls due: the ticks that offer it run, then the timer rests.
        rig.session.Score = 500;
        rig.session.controls.SCOR = scoreLine(500, rig.session.HighScore);
        rig.move({150, 230});
        QVERIFY(rig.window->GMX->isActive());
        rig.window->GMX_Timer();
        QCOMPARE(rig.session.controls.BNUS, std::string("Delete 5 Blocks"));
        QVERIFY(!rig.window->GMX->isActive());

        // "Delete 5 Blocks" with falling blocks in force: they fall under a held ball.
        rig.session.FallingBlocks = 1;
        rig.release(Qt::LeftButton);
        QVERIFY(rig.window->GMX->isActive());
        int ticks = 0;
        while (rig.window->GMX->isActive() && ticks < 1000) {
            rig.window->GMX_Timer();
            ++ticks;
        }
        QVERIFY(!rig.window->GMX->isActive());
        for (const BlockRow& row : rig.session.BlockTable)
            QCOMPARE(row.BlockFalling, 0.0f); // every falling block was caught or lost
    }

    // Left alone, the game keeps ticking but paints nothing; what changes is painted alone.
    void onlyWhatATickChangedIsRepainted() {
        WindowRig rig;
        QVERIFY(QTest::qWaitForWindowExposed(rig.window));
        rig.window->GMX->stop(); // the test ticks by hand
        rig.window->SPL->stop();
        PaintCounter counter;
        rig.window->MGAME1->installEventFilter(&counter);
        QApplication::processEvents();
        counter.reset();
        // The ball held on the paddle, the intro before its first page: nothing to paint.
        for (int i = 0; i < 100; ++i) {
            rig.window->GMX_Timer();
            rig.window->SPL_Timer();
        }
        QApplication::processEvents();
        QCOMPARE(counter.paints, 0);
        QCOMPARE(rig.intro.IntroTick, 100.0f); // the ticks themselves went on

        // The paddle follows the pointer: the old and the new place are painted, the blocks'
        // rows at the top are not.
        rig.move({40, 230});
        QApplication::processEvents();
        QVERIFY(counter.paints > 0);
        QVERIFY(counter.painted.intersects(QRect(15, 209, 41, 9)));
        QVERIFY(!counter.painted.intersects(QRect(0, 0, 281, 100)));
        counter.reset();

        // The first intro page fades in: its title line is painted while the grey changes.
        while (rig.intro.IntroPage < 1)
            rig.window->SPL_Timer();
        for (int i = 0; i < 5; ++i)
            rig.window->SPL_Timer();
        QApplication::processEvents();
        QVERIFY(counter.painted.intersects(QRect(0, IntroLine1.y, IntroLine1.w, IntroLine1.h)));
        counter.reset();
        // Fully white: the page stands still and nothing is painted.
        for (int i = 0; i < 40; ++i)
            rig.window->SPL_Timer();
        QApplication::processEvents();
        counter.reset();
        for (int i = 0; i < 40; ++i)
            rig.window->SPL_Timer();
        QApplication::processEvents();
        QCOMPARE(counter.paints, 0);
    }

    void pointerMovesThePaddleAndButtonsLaunchAndPause() {
        WindowRig rig;
        rig.move({140, 230});
        QCOMPARE(rig.session.controls.PNL.left, 119.5f);
        rig.move({2, 120});
        QCOMPARE(rig.session.controls.PNL.left, 0.0f);
        QCOMPARE(rig.session.PointerY, 120.0f);
        rig.release(Qt::RightButton);
        QCOMPARE(rig.session.GameState, Running);
        const float y = rig.session.BallY;
        rig.window->GMX_Timer();
        QCOMPARE(rig.session.BallY, y - 4); // launched: the ball climbs
        rig.release(Qt::RightButton);
        QCOMPARE(rig.session.GameState, Paused);
        rig.window->GMX_Timer();
        QCOMPARE(rig.session.BallY, y - 4);
        rig.session.PendingBonus = EnlargePanel;
        rig.release(Qt::LeftButton);
        QCOMPARE(rig.session.controls.PNL.width, 53.0f);
    }

    void closeButtonAndCloseBoxStoreTheScoreAndEnableMain() {
        for (const bool byButton : {true, false}) {
            WindowRig rig;
            rig.session.Score = 4000;
            if (byButton)
                rig.window->OKK->click();
            else
                rig.window->close();
            QVERIFY(rig.main.isEnabled());
            QCOMPARE(rig.stored(), 4000);
            QVERIFY(!rig.window->GMX->isActive());
            QVERIFY(!rig.window->isVisible());
        }
    }

    void deletedWindowStillRunsTheClosingStepsOnce() {
        WindowRig rig;
        rig.session.Score = 900;
        delete rig.window;
        QVERIFY(rig.main.isEnabled());
        QCOMPARE(rig.stored(), 900);
    }

    // The hidden word in the real main window, and the program's closing entry point.
    void searchWordOpensTheGameAndClosingEnablesMain() {
        MemoryKeyStore keys;
        SystemRandom random;
        GameLauncher launcher(keys, random);
        {
            test::MainRig rig({.notebook = fillNotebook, .game = &launcher});
            rig.load();
            rig.main->show();
            rig.main->SXT->setText(QStringLiteral("BRICKS"));
            rig.main->SXF->click();
            JTXGAME1* game = launcher.window();
            QVERIFY(game);
            QVERIFY(game->isVisible());
            QVERIFY(game->isEnabled());
            // Kept above MAIN without being its child.
            QVERIFY(game->parentWidget() == nullptr);
            QCOMPARE(game->windowHandle()->transientParent(), rig.main->windowHandle());
            QVERIFY(!rig.main->isEnabled());
            QVERIFY(rig.main->isVisible());
            QVERIFY(rig.main->SXT->text().isEmpty());

            launcher.close();
            QVERIFY(rig.main->isEnabled());
            QVERIFY(!launcher.window());

            // Opened again: the game goes on (one spare ball fewer); MAIN going away closes it.
            rig.main->SXT->setText(QStringLiteral("bricks"));
            rig.main->SXF->click();
            QVERIFY(launcher.window());
            QVERIFY(!rig.main->isEnabled());
        }
        QVERIFY(!launcher.window());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(GameWindowTest)
#include "gamewindow_test.moc"
