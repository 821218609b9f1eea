#pragma once

// The real program's hand-over from the start-up to MAIN, as main() wires it: the start-up's
// context with scripted services, then the show hook that installMainWindow() set.

#include <QCoreApplication>
#include <QPointer>
#include <string>

#include "base/desktopservices.h"
#include "classic/dialogs/startup.h"
#include "classic/mainwindow/mainwindow.h"
#include "classic/mainwindow/mainwindowstart.h"
#include "platform/qttray.h"
#include "tests/classic/mainwindow/mainrig.h"

namespace jx::test {

struct HandOver {
    ScriptedPrompter prompter;
    SteppingClock clock;
    FixedRandom random{{0.0}};
    RecordingEnder ender;
    RecordingSoundPlayer sound;
    QtTrayService tray;
    RunState run;

    HandOver(const std::string& path, LocalTime start = {2026, 12, 14, 10, 0, 0, 0})
        : clock(start) {
        run.DocumentPath() = path;
        run.PasswordDigest() = NoPasswordMarker();
        StartupContext context;
        context.run = &run;
        context.prompter = &prompter;
        context.ender = &ender;
        context.clock = &clock;
        context.random = &random;
        context.args = {path}; // what a second login reads the notebook's path from
        context.sound = &sound;
        context.tray = &tray;
        setStartupContext(std::move(context));
        setTrayService(&tray);
    }
    ~HandOver() {
        // The tray window lives for the run; it must not outlive the services it was given.
        unloadTrayWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setTrayService(nullptr);
    }
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

    // Installs the main window's hooks and shows it; null when it did not come up.
    QPointer<MAIN> show() {
        installMainWindow();
        mainWindowHooks().show();
        return mainWindow();
    }
};

} // namespace jx::test
