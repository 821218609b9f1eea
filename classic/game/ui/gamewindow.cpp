#include "classic/game/ui/gamewindow.h"

#include "classic/game/model/gameintro.h"
#include "classic/game/model/gamesession.h"
#include "classic/game/ui/gameplayfield.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace jx {

using namespace jx::game;

JTXGAME1::JTXGAME1(GameSession& session, GameIntro& intro, std::function<void()> enableMain)
    : QWidget(nullptr), session_(session), intro_(intro), enableMain_(std::move(enableMain)) {
    setWindowTitle(QStringLiteral("Jotterix Game"));
    // A fixed single border: no maximise. A dialog-type window, so that the desktop keeps it
    // above the window it is opened over.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setFixedSize(ClientWidthPx, ClientHeightPx);

    MGAME1 = new GamePlayfield(session_, intro_, this);
    MGAME1->setGeometry(0, 0, int(FieldWidthPx), int(FieldHeightPx));
    OKK = new QPushButton(QStringLiteral("Close"), this);
    OKK->setGeometry(0, CloseTopPx, int(FieldWidthPx), CloseHeightPx);
    connect(OKK, &QPushButton::clicked, this, [this] { OKK_Click(); });
    connect(MGAME1, &GamePlayfield::inputHandled, this, [this] { syncPlayTimer(); });

    GMX = new QTimer(this);
    GMX->setInterval(12);
    GMX->setTimerType(Qt::PreciseTimer);
    connect(GMX, &QTimer::timeout, this, [this] { GMX_Timer(); });
    SPL = new QTimer(this);
    SPL->setInterval(40);
    // It wakes once for many ticks: a coarse timer's slack would grow with the interval.
    SPL->setTimerType(Qt::PreciseTimer);
    connect(SPL, &QTimer::timeout, this, [this] { SPL_Timeout(); });

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    intro_.Form_Load();
    session_.Form_Load();
    MGAME1->refresh();
    syncPlayTimer();
    scheduleIntro();
}

JTXGAME1::~JTXGAME1() {
    // A window deleted without a close event still keeps the score and frees the main window.
    closingSteps();
}

void JTXGAME1::GMX_Timer() {
    session_.tick();
    MGAME1->refresh();
    syncPlayTimer();
}

namespace {
constexpr int IntroTickMs = 40;
// A page is 128 ticks: SPL wakes at least once a page.
constexpr int MostIntroTicks = 128;
} // namespace

void JTXGAME1::SPL_Timeout() {
    for (int k = 0; k < introTicks_ && intro_.SPL; ++k)
        intro_.SPL_Timer();
    MGAME1->refresh();
    scheduleIntro();
}

void JTXGAME1::scheduleIntro() {
    if (closed_ || !intro_.SPL) {
        SPL->stop();
        return;
    }
    introTicks_ = intro_.ticksUntilShown(MostIntroTicks);
    SPL->start(IntroTickMs * introTicks_);
    introClock_.start();
}

int JTXGAME1::introTicksReached(qint64 elapsedMs) const {
    if (!SPL->isActive()) return 0;
    return int(std::clamp<qint64>(elapsedMs / IntroTickMs, 0, introTicks_ - 1));
}

void JTXGAME1::syncPlayTimer() {
    if (closed_) return;
    const bool wanted = session_.controls.GMX && !session_.tickChangesNothing();
    if (wanted && !GMX->isActive())
        GMX->start();
    else if (!wanted && GMX->isActive())
        GMX->stop();
}

void JTXGAME1::SPL_Timer() {
    intro_.SPL_Timer();
    if (!intro_.SPL) SPL->stop();
    MGAME1->refresh();
}

void JTXGAME1::OKK_Click() {
    if (enableMain_) enableMain_();
    close();
}

void JTXGAME1::closeEvent(QCloseEvent* event) {
    closingSteps();
    event->accept();
}

void JTXGAME1::closingSteps() {
    if (closed_) return;
    closed_ = true;
    GMX->stop();
    // The intro keeps its place for the next opening: the ticks that have passed count.
    for (int k = introTicksReached(introClock_.isValid() ? introClock_.elapsed() : 0);
         k > 0 && intro_.SPL; --k)
        intro_.SPL_Timer();
    SPL->stop();
    session_.closing();
    if (enableMain_) enableMain_();
    emit closed();
}

} // namespace jx
