#pragma once

// The real program's hand-over from the start-up to MAIN, as the program's root wires it:
// the run with scripted services.

#include <QCoreApplication>
#include <QPointer>
#include <optional>
#include <string>

#include "base/desktopservices.h"
#include "base/keystore.h"
#include "classic/mainwindow/mainwindow.h"
#include "classic/run/classic_run.h"
#include "platform/qttray.h"
#include "tests/classic/mainwindow/mainrig.h"
#include "tests/support/desktopservices.h"
#include "tests/support/services.h"
#include "tests/support/shell.h"

namespace jx::test {

struct HandOver {
    ScriptedPrompter prompter;
    SteppingClock clock;
    FixedRandom random{{0.0}};
    RecordingEnder ender;
    RecordingSoundPlayer sound;
    RecordingDesktopEntries desktopEntries;
    QtTrayService tray;
    bool trayShown = true; // the desktop has a notification area
    MemoryKeyStore keys;
    RecordingLinkOpener links;
    // What a second login reads the notebook's path from.
    ClassicNotebook notebook;
    RunState& run = notebook.run();
    std::optional<ClassicRun> startup;

    // `entries`: where the options write the desktop's entries; nullptr: the recording double.
    HandOver(const std::string& path, LocalTime start = {2026, 12, 14, 10, 0, 0, 0},
             DesktopEntries* entries = nullptr)
        : clock(start), notebook(parseCommandLine(std::vector<std::string>{path}), {},
                                 {prompter, clock, random}) {
        run.DocumentPath() = path;
        run.PasswordDigest() = NoPasswordMarker();
        tray.setAvailability([this] { return trayShown; });
        StartupContext context(
            {prompter, clock, random, keys, links, tray, entries ? *entries : desktopEntries});
        context.notebook = &notebook;
        context.ender = &ender;
        context.sound = &sound;
        startup.emplace(std::move(context));
    }
    ~HandOver() {
        delete startup->mainWindow();
        // The tray window lives for the run; it must not outlive the services it was given.
        startup->unloadTrayWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        startup.reset();
    }
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

    // The login's hand-over to the main window; null when the main window did not come up.
    QPointer<MAIN> show() {
        startup->showMainWindow();
        return mainWindow();
    }
    // The login's closing of the main window.
    void closeMain() { startup->closeMainWindow(); }
    MAIN* mainWindow() const { return startup->mainWindow(); }
    PDWD* loginWindow() const { return startup->loginWindow(); }
    TASKICO& loadTrayWindow() { return startup->loadTrayWindow(); }
};

} // namespace jx::test
