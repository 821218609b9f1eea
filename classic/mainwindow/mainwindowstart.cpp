#include "classic/mainwindow/mainwindowstart.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>

#include "classic/dialogs/startup.h"
#include "classic/dialogs/taskico.h"
#include "classic/mainwindow/mainwindow.h"
#include "classic/core/message.h"
#include "platform/codec.h"

namespace jx {

namespace {

QPointer<MAIN>& current() {
    static QPointer<MAIN> main;
    return main;
}

void showMain() {
    if (MAIN* m = current()) {
        m->show();
        m->setEnabled(true);
        m->raise();
        m->activateWindow();
        return;
    }
    StartupContext& ctx = startupContext();
    static SystemClock systemClock;
    static SystemRandom systemRandom;
    MainWindowServices services{programDocument(),
                                *ctx.run,
                                ctx.prompter ? *ctx.prompter : messagePrompter(),
                                ctx.clock ? *ctx.clock : systemClock,
                                ctx.random ? *ctx.random : systemRandom};
    services.ender = ctx.ender;
    services.commandLine = parseCommandLine(ctx.args);
    services.programFilePath = fromQt(QCoreApplication::applicationFilePath());
    services.homepage = ctx.homepage;
    MainWindowCallbacks callbacks;
    callbacks.closeLoginWindow = [] { unloadLoginWindow(); };
    callbacks.goToTray = [] {
        unloadLoginWindow();
        if (TASKICO* tray = trayWindow()) {
            tray->MREST->setEnabled(true);
            tray->QTTI->setEnabled(true);
        }
    };
    auto* m = new MAIN(std::move(services), std::move(callbacks));
    m->setAttribute(Qt::WA_DeleteOnClose);
    current() = m;
    m->Form_Load();
}

} // namespace

Document& programDocument() {
    static Document document;
    return document;
}

MAIN* mainWindow() { return current(); }

void installMainWindow() {
    MainWindowHooks hooks;
    hooks.show = [] { showMain(); };
    hooks.close = [] {
        if (MAIN* m = current())
            m->unload();
    };
    setMainWindowHooks(std::move(hooks));
}

} // namespace jx
