#pragma once

// JTXGAME1: the block game's window. Thin: it shows the model of the run's one game and wires
// the play timer GMX (12 ms) and the intro timer SPL (40 ms) to the model's ticks. GMX rests
// while a tick would change nothing (paused, or the ball held with nothing falling); SPL
// wakes once for the run of intro ticks that show nothing new, and runs them all. It has no
// parent, so a disabled main window leaves it usable; every way of closing it runs the
// closing steps once (high score stored, main window enabled).

#include <QElapsedTimer>
#include <QWidget>

#include <functional>

class QPushButton;
class QTimer;

namespace jx::game {
class GameSession;
class GameIntro;
} // namespace jx::game

namespace jx {

class GamePlayfield;

class JTXGAME1 : public QWidget {
    Q_OBJECT
public:
    // Loads the window: centred on the screen, then the model's loading steps. `enableMain`
    // runs with the closing steps.
    JTXGAME1(game::GameSession& session, game::GameIntro& intro, std::function<void()> enableMain);
    ~JTXGAME1() override;

    void GMX_Timer();
    // One tick of the intro.
    void SPL_Timer();
    // SPL's timeout: the ticks it stood for, the last of which shows something new.
    void SPL_Timeout();
    // Of the ticks SPL stands for, those that `elapsedMs` since it started have reached
    // (closing counts them, as single ticks would have been counted).
    int introTicksReached(qint64 elapsedMs) const;
    void OKK_Click();

    GamePlayfield* MGAME1;
    QPushButton* OKK;
    QTimer* GMX;
    QTimer* SPL;

signals:
    // The closing steps have run; the window is on its way out.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void closingSteps();
    // The play timer runs only while a tick can change something.
    void syncPlayTimer();
    // SPL stands for the intro's ticks up to the next one that shows something new.
    void scheduleIntro();

    game::GameSession& session_;
    game::GameIntro& intro_;
    std::function<void()> enableMain_;
    bool closed_ = false;
    int introTicks_ = 1; // the 40-ms ticks the running SPL stands for
    QElapsedTimer introClock_;
};

} // namespace jx
