#pragma once

// TASKICO: the tray window, loaded hidden at the first start of a run and kept until the
// program ends. It owns the tray icon and its menu, looks every 3000 ms whether the pending
// reminder is due and then shows itself as the reminder pop-up, and brings the program back
// from the tray (`RestoreJTX`).

#include "classic/core/reminders.h"
#include "classic/dialogs/classicservices.h"

#include <QIcon>
#include <QWidget>
#include <cstdint>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace jx {

struct RunState;

// What the tray window needs of the program besides the run's services. Empty hooks do
// nothing.
struct TrayWindowContext : ClassicServices {
    explicit TrayWindowContext(const ClassicServices& services) : ClassicServices(services) {}
    RunState* run = nullptr;
    std::function<bool()> remindersOn;       // the check mark of `REMINDTERMIN`
    std::function<QIcon()> schedulerPicture; // the scheduler folder's picture of `TREX`
    std::function<void(ReminderForce force, ReminderSecond second)> nextReminder; // `NextReminder`
    std::function<void()> showMain;    // the main window again, through the login's checks
    std::function<void()> showLogin;   // the login window, for a notebook with a password
    std::function<void()> saveAndQuit; // the pop-up's quit while the main window is open
    std::function<void()> endProgram;  // ends at once
};

class TASKICO : public QWidget, public ReminderTray {
    Q_OBJECT
public:
    explicit TASKICO(TrayWindowContext context, QWidget* parent = nullptr);
    ~TASKICO() override;

    // Shows the tray icon with the tip; an empty tip or reminders switched off remove it.
    void GetIcon(std::string_view tip) override;
    // Back from the tray, or from the pop-up while in the tray.
    void RestoreJTX();
    // The `TMX` tick: the due check, then the date check.
    void TMX_Timer();
    // The tray icon's mouse event, numbered as `TrayMouse`.
    void trayMouse(int code);

    void setVisible(bool visible) override;
    void setTimerOn(bool on) override;
    void setMenuCaptions(std::string_view time, std::string_view display) override;

    // The handle the tray icon's events are delivered to, and the icon's own.
    std::uintptr_t windowHandle() const;
    std::uintptr_t iconHandle() const;
    bool iconShown() const { return iconShown_; }
    bool inTray() const;

    QLabel* A1;
    QLabel* B1;
    QLabel* B2;
    QLabel* STATTDATE;
    QLabel* STATTTIME;
    QLabel* STATTPICTURE;
    QPushButton* OPENJTX;
    QPushButton* SLEEPJTX;
    QTimer* TMX;
    QMenu* M14;
    QAction* RMTIME;
    QAction* RMDISPLAY;
    QAction* MREST; // back to the program: enabled only while the program lives in the tray
    QAction* QTTI;  // end: likewise

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OPENJTX_Click();
    void SLEEPJTX_Click();
    void QTTI_Click();
    void removeIcon();
    void showStatus();
    void centre();
    void end();

    TrayWindowContext context_;
    QIcon picture_;
    bool iconShown_ = false;
    bool picturesLoaded_ = false;
};

} // namespace jx
