// The real program's hand-over: the MAIN it creates plans the pending reminder on loading.

#include <QPointer>
#include <QTest>
#include <filesystem>

#include "classic/dialogs/startup.h"
#include "classic/mainwindow/mainwindow.h"
#include "classic/mainwindow/mainwindowstart.h"
#include "tests/classic/mainwindow/mainrig.h"
#include "tests/classic/mainwindow/reminder_notebook.h"

using namespace jx;

namespace {

// 5 December 2026 at 10:00, a second later at each reading (the splash minimum passes).
class DecemberClock : public Clock {
public:
    LocalTime now() const override {
        return {2026, 12, 5, 10, 0, static_cast<int>(++calls_ % 60), 0};
    }

private:
    mutable long calls_ = 0;
};

} // namespace

class RemindersStartTest : public QObject {
    Q_OBJECT
private slots:
    void loadedMainWindowHoldsTheNextReminder() {
        const auto dir = std::filesystem::temp_directory_path() / "jxremind_start_test";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / "notes.jtx").string();
        QVERIFY(test::writeReminderNotebook(path, true));
        ScriptedPrompter prompter;
        DecemberClock clock;
        FixedRandom random{{0.0}};
        RecordingEnder ender;
        RunState run;
        run.DocumentPath() = path;
        run.PasswordDigest() = NoPasswordMarker();
        StartupContext context;
        context.run = &run;
        context.prompter = &prompter;
        context.ender = &ender;
        context.clock = &clock;
        context.random = &random;
        setStartupContext(std::move(context));

        installMainWindow();
        mainWindowHooks().show();
        QPointer<MAIN> main = mainWindow();
        QVERIFY(main);
        QCOMPARE(run.PendingReminder, std::string("010:30|Call Ann"));

        mainWindowHooks().close();
        QTRY_VERIFY(!main);
        std::filesystem::remove_all(dir);
    }
};

QTEST_MAIN(RemindersStartTest)
#include "reminders_start_test.moc"
