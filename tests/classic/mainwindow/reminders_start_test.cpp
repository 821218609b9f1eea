// The real program's hand-over: the MAIN it creates plans the pending reminder on loading.

#include <QPointer>
#include <QTest>
#include <filesystem>

#include "tests/classic/mainwindow/handover.h"
#include "tests/classic/mainwindow/reminder_notebook.h"

using namespace jx;

class RemindersStartTest : public QObject {
    Q_OBJECT
private slots:
    void loadedMainWindowHoldsTheNextReminder() {
        const auto dir = std::filesystem::temp_directory_path() / "jxremind_start_test";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / "notes.jtx").string();
        QVERIFY(test::writeReminderNotebook(path, true));
        // 5 December 2026 at 10:00, a second later at each reading.
        test::HandOver start(path, {2026, 12, 5, 10, 0, 0, 0});
        QPointer<MAIN> main = start.show();
        QVERIFY(main);
        QCOMPARE(start.run.PendingReminder, std::string("010:30|Call Ann"));

        mainWindowHooks().close();
        QTRY_VERIFY(!main);
        std::filesystem::remove_all(dir);
    }
};

QTEST_MAIN(RemindersStartTest)
#include "reminders_start_test.moc"
