#include "classic/dialogs/taskico.h"

#include "base/desktopservices.h"
#include "base/text.h"
#include "base/tray.h"
#include "classic/core/builtintexts.h"
#include "classic/core/lang.h"
#include "classic/core/scheduleritem.h"
#include "platform/codec.h"
#include "platform/qttray.h"
#include "platform/windowing.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace jx {
namespace {

constexpr int TimerInterval = 3000;

void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twipsToPixels(w, left), twipsToPixels(w, top), twipsToPixels(w, width),
                   twipsToPixels(w, height));
}

// The design's two picture boxes overlap by a few pixels: their pictures are drawn a little
// smaller than the boxes, so that neither covers the other.
constexpr int PictureSize = 24;

QLabel* pictureBox(QWidget* parent) {
    auto* box = new QLabel(parent);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

std::string two(int v) {
    return decimalText(std::clamp(v, 0, 99), 2);
}

} // namespace

TASKICO::TASKICO(TrayWindowContext context, QWidget* parent)
    : QWidget(parent), context_(std::move(context)) {
    setObjectName(QStringLiteral("TASKICO"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    makeTopmostWithoutActivation(this);
    setFixedSize(twipsToWholePixels(3945, logicalDpiX()), twipsToWholePixels(1260, logicalDpiX()));
    setAutoFillBackground(true);

    A1 = new QLabel(QStringLiteral("Reminder"), this);
    A1->setObjectName(QStringLiteral("A1"));
    A1->setAlignment(Qt::AlignCenter);
    place(A1, 720, 120, 3135, 255);
    B1 = pictureBox(this);
    place(B1, 240, 120, 495, 495);
    B2 = pictureBox(this);
    place(B2, 645, 480, 495, 495);
    OPENJTX = new QPushButton(this);
    OPENJTX->setObjectName(QStringLiteral("OPENJTX"));
    place(OPENJTX, 1200, 480, 1335, 375);
    OPENJTX->setDefault(true);
    SLEEPJTX = new QPushButton(this);
    SLEEPJTX->setObjectName(QStringLiteral("SLEEPJTX"));
    place(SLEEPJTX, 2520, 480, 1335, 375);

    // The status bar: today, the time, a small picture.
    auto* status = new QWidget(this);
    status->setObjectName(QStringLiteral("STATT"));
    place(status, 0, 1005, 3945, 255);
    auto* panels = new QHBoxLayout(status);
    panels->setContentsMargins(2, 0, 2, 0);
    STATTDATE = new QLabel(status);
    STATTTIME = new QLabel(status);
    STATTPICTURE = new QLabel(status);
    panels->setSpacing(2);
    panels->addWidget(STATTDATE, 1);
    panels->addWidget(STATTTIME, 1);
    panels->addWidget(STATTPICTURE);
    for (QLabel* panel : {STATTDATE, STATTTIME, STATTPICTURE})
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The text panels share what the picture leaves; their texts never push it off the edge.
    for (QLabel* panel : {STATTDATE, STATTTIME})
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    STATTPICTURE->setAlignment(Qt::AlignCenter);

    M14 = new QMenu(this);
    RMTIME = M14->addAction(QStringLiteral("---"));
    RMDISPLAY = M14->addAction(QStringLiteral("---"));
    M14->addSeparator();
    MREST = M14->addAction(QString());
    M14->addSeparator();
    QTTI = M14->addAction(QString());
    MREST->setEnabled(false);
    QTTI->setEnabled(false);

    // "[Reminder]" lines 1 and 2 belong to the reminder editor.
    const auto lines = readLangLines("[Reminder]", 5);
    setWindowTitle(toQt(lines[2].value_or("Reminder")));
    // Line 4 names both ways back to the program; their built-ins differ.
    OPENJTX->setText(toQt(lines[3].value_or("Update")));
    MREST->setText(toQt(lines[3].value_or("update")));
    QTTI->setText(toQt(lines[4].value_or("quit")));
    SLEEPJTX->setText(toQt(LangLine("[Common]", 2, builtin::Common[1])));

    connect(OPENJTX, &QPushButton::clicked, this, [this] { OPENJTX_Click(); });
    connect(SLEEPJTX, &QPushButton::clicked, this, [this] { SLEEPJTX_Click(); });
    connect(MREST, &QAction::triggered, this, [this] { RestoreJTX(); });
    connect(QTTI, &QAction::triggered, this, [this] { QTTI_Click(); });

    // The service outlives this window; a late event must find it gone, not freed.
    QPointer<TASKICO> self(this);
    context_.tray.setHandler(windowHandle(), [self](int code) {
        if (self) self->trayMouse(code);
    });
    TMX = new QTimer(this);
    TMX->setInterval(TimerInterval);
    connect(TMX, &QTimer::timeout, this, [this] { TMX_Timer(); });
    TMX->start();
}

TASKICO::~TASKICO() {
    removeIcon();
}

// The pictures are the style's: the first of them loads the image readers, which a start
// that never shows the pop-up need not wait for. They are in place before the window is
// laid out for its first showing.
void TASKICO::setVisible(bool visible) {
    if (visible && !picturesLoaded_) {
        picturesLoaded_ = true;
        const auto picture = [this](QStyle::StandardPixmap which, int size) {
            return style()->standardIcon(which).pixmap(size, size);
        };
        B1->setPixmap(picture(QStyle::SP_MessageBoxInformation, PictureSize));
        B2->setPixmap(picture(QStyle::SP_FileDialogDetailedView, PictureSize));
        STATTPICTURE->setPixmap(picture(QStyle::SP_MediaVolume, 12));
        // The picture sits clear of the panel's sunken frame, a little room on either side.
        STATTPICTURE->setFixedWidth(STATTPICTURE->sizeHint().width() + 6);
    }
    QWidget::setVisible(visible);
}

std::uintptr_t TASKICO::windowHandle() const {
    return QtTrayService::handleOf(this);
}

std::uintptr_t TASKICO::iconHandle() const {
    return QtTrayService::handleOf(&picture_);
}

bool TASKICO::inTray() const {
    return MREST->isEnabled();
}

void TASKICO::setTimerOn(bool on) {
    if (on && !TMX->isActive())
        TMX->start();
    else if (!on)
        TMX->stop();
}

void TASKICO::setMenuCaptions(std::string_view time, std::string_view display) {
    RMTIME->setText(toQt(time));
    RMDISPLAY->setText(toQt(display));
}

void TASKICO::removeIcon() {
    if (!iconShown_) return;
    iconShown_ = false;
    TrayIconDelete(context_.tray, iconHandle());
}

void TASKICO::GetIcon(std::string_view tip) {
    removeIcon();
    if (tip.empty()) return;
    if (context_.remindersOn && !context_.remindersOn()) return;
    picture_ = context_.schedulerPicture ? context_.schedulerPicture() : QIcon();
    if (picture_.isNull()) picture_ = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    setWindowIcon(picture_);
    context_.tray.setPicture(iconHandle(), picture_);
    TrayIconAdd(context_.tray, windowHandle(), iconHandle(), tip);
    iconShown_ = true;
}

void TASKICO::RestoreJTX() {
    hide();
    MREST->setEnabled(false);
    QTTI->setEnabled(false);
    GetIcon("");
    if (!context_.run || context_.run->PasswordDigest() == NoPasswordMarker()) {
        if (context_.showMain) context_.showMain();
    } else if (context_.showLogin) {
        context_.showLogin();
    }
}

void TASKICO::trayMouse(int code) {
    if (code == TrayRightUp)
        M14->popup(QCursor::pos());
    else if (code == TrayLeftDouble && MREST->isEnabled())
        RestoreJTX();
}

void TASKICO::showStatus() {
    const LocalTime now = context_.clock.now();
    // The date in the one form the reminders are written and listed in, "yyyy-mm-dd".
    STATTDATE->setText(toQt(reminderDateText(ReminderDate{now.year, now.month, now.day})));
    STATTTIME->setText(toQt(two(now.hour) + ":" + two(now.minute)));
}

void TASKICO::centre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect sg = screen->geometry();
    move(sg.x() + (sg.width() - width()) / 2, sg.y() + (sg.height() - height()) / 2);
}

void TASKICO::TMX_Timer() {
    if (!context_.run) return;
    std::string& slot = context_.run->PendingReminder;
    const LocalTime now = context_.clock.now();
    if (reminderDue(slot, now)) {
        GetIcon("");
        centre();
        A1->setText(toQt(slot.size() > 7 ? std::string_view(slot).substr(7) : ""));
        showStatus();
        show();
        if (context_.run->ReminderSoundOn && context_.sound)
            context_.sound->play(context_.run->ReminderSoundFile);
        slot.clear();
        raise();
    }
    // A later day's reminder is looked at again once the date has changed.
    if (reminderSlotStale(slot, now) && context_.nextReminder)
        context_.nextReminder(ReminderForce::Redate, ReminderSecond::Unread);
}

// The pop-up never takes the focus on its own, so its default and cancel keys are its own.
void TASKICO::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OPENJTX->click();
        break;
    case Qt::Key_Escape:
        SLEEPJTX->click();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TASKICO::OPENJTX_Click() {
    if (MREST->isEnabled()) {
        RestoreJTX();
        return;
    }
    if (context_.nextReminder)
        context_.nextReminder(ReminderForce::FullSearch, ReminderSecond::Unread);
    hide();
}

void TASKICO::SLEEPJTX_Click() {
    // With the main window open its edits are saved first; in the tray all is saved already.
    if (!MREST->isEnabled() && context_.saveAndQuit) {
        hide();
        context_.saveAndQuit();
        return;
    }
    end();
}

void TASKICO::QTTI_Click() {
    GetIcon("");
    end();
}

void TASKICO::end() {
    hide();
    if (context_.endProgram) context_.endProgram();
}

} // namespace jx
