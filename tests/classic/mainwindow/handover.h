#pragma once

// The real program's hand-over from the start-up to MAIN, as main() wires it: the start-up's
// context with scripted services, then the show hook that installMainWindow() set.

#include <QPointer>
#include <string>

#include "classic/dialogs/startup.h"
#include "classic/mainwindow/mainwindow.h"
#include "classic/mainwindow/mainwindowstart.h"
#include "tests/classic/mainwindow/mainrig.h"

namespace jx::test {

struct HandOver {
    ScriptedPrompter prompter;
    SteppingClock clock;
    FixedRandom random{{0.0}};
    RecordingEnder ender;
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
        setStartupContext(std::move(context));
    }

    // Installs the main window's hooks and shows it; null when it did not come up.
    QPointer<MAIN> show() {
        installMainWindow();
        mainWindowHooks().show();
        return mainWindow();
    }
};

} // namespace jx::test
