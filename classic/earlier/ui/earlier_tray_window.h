#pragma once

// The tray window of the later earlier build's tray mode: hidden, it owns the tray icon
// (tip "Animated TrayIcon") while it is loaded and pops up its menu on a released right
// button: "Restore", "Close", "TaskBar" (checked; switches tray mode off) and "Exit". It
// has no timer and no reminder.

#include <QWidget>
#include <cstdint>
#include <functional>

class QAction;
class QMenu;

namespace jx {

class QtTrayService;

class EarlierTrayWindow : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> restore; // `MREST`: the main window again, the notebook re-read
        std::function<void()> close;   // `MHIDE`: Quit (which saves), then into the tray
        std::function<void()> disable; // `DISBLE`: tray mode off; unloads this window
        std::function<void()> exit;    // `QTTI`: ends the program
    };
    // Loading adds the tray icon; unloading removes it at once, deleting the window later.
    EarlierTrayWindow(Hooks hooks, QtTrayService& tray, QWidget* parent = nullptr);
    ~EarlierTrayWindow() override;
    void unload();
    bool iconShown() const { return iconShown_; }

    // The program lives in the tray: "Restore" on, "Close" and "TaskBar" off; and back.
    void enterTray();
    void leaveTray();
    bool inTray() const;
    // The icon's mouse event, numbered as `TrayMouse`.
    void trayMouse(int code);

    std::uintptr_t windowHandle() const;
    std::uintptr_t iconHandle() const;

    QMenu* M14;
    QAction* MREST;
    QAction* MHIDE;
    QAction* DISBLE;
    QAction* QTTI;

private:
    void removeIcon();
    void detach();

    Hooks hooks_;
    QtTrayService* tray_; // nullptr once unloaded
    bool iconShown_ = false;
};

} // namespace jx
