// The reminder editor, opened from the real main window's Add and Edit buttons in the
// scheduler folder: new and updated reminders, the fields Edit fills, silent refusals that
// keep it open, and every way out enabling the main window again.

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <utility>
#include <vector>

#include "classic/core/lang.h"
#include "classic/dialogs/dnew.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/codec.h"
#include "tests/classic/dialogs/fixeddialog.h"
#include "tests/classic/dialogs/titlewidth.h"
#include "tests/classic/mainwindow/mainrig.h"
#include "tests/support/letters.h"

using namespace jx;

namespace {

// Five items with the reminders at positions 2, 4 and 5; the text of 2 holds a bar of its own, and
// 5 has a date that does not exist.
void fillNotebook(Document& document) {
    ItemStore& s = document.items;
    s.append("ROOT first");
    s.append("SCHEDULER 2026-12-15|08:00|soon|later");
    s.append("ROOT second");
    s.append("SCHEDULER 2027-01-31|23:59|last");
    s.append("SCHEDULER 2023-02-30|10:00|no such day");
}

// MAIN as the start-up leaves it, showing the scheduler; planning calls are counted.
struct Rig : test::MainRig {
    // Each planning call as the pair (force, second) cast to int, in call order.
    std::vector<std::pair<int, int>> plans;

    Rig() : MainRig({.notebook = fillNotebook}) {
        // Replaces the window's planning hook with a recorder, so no real search runs.
        main->hooks.nextReminder = [this](ReminderForce force, ReminderSecond second) {
            plans.emplace_back(static_cast<int>(force), static_cast<int>(second));
        };
        load();
        show("SCHEDULER");
        // Calls made by the start-up and by showing the scheduler are dropped, leaving only those
        // the editor causes.
        plans.clear();
    }
    // Deletes any editor left over, so it cannot turn up in the next test's openEditor.
    ~Rig() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<DNEW*>(w)) delete w;
    }
};

// The day the main window's clock says, which is the day Add offers.
QDate rigToday(const Rig& rig) {
    // The date Add offers comes from rig.clock, which a test can set, not from the system time.
    const LocalTime t = rig.clock.now();
    return QDate(t.year, t.month, t.day);
}

DNEW* openEditor() {
    // Keeps the last visible DNEW among the top-level widgets, or null when none is open.
    DNEW* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<DNEW*>(w); d && d->isVisible()) found = d;
    return found;
}

DNEW* add(Rig& rig) {
    // SADD is the scheduler's Add button; pressing it opens the editor for a new reminder.
    QTest::mouseClick(rig.main->SADD, Qt::LeftButton);
    return openEditor();
}

DNEW* edit(Rig& rig, int position) {
    // Selects the item at that 1-based position before pressing chg, so Edit opens on it.
    rig.selectItems({position});
    QTest::mouseClick(rig.main->chg, Qt::LeftButton);
    return openEditor();
}

void type(QLineEdit* box, const QString& text) {
    // Selecting everything first makes the typed keys replace the contents rather than add to
    // them.
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The editor closed for good (its deletion is queued on close).
bool gone(const QPointer<DNEW>& d) {
    // Runs the queued deletion of a closed editor so the QPointer becomes null within the same
    // test step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return d.isNull();
}

} // namespace

class DnewTest : public QObject {
    Q_OBJECT
private slots:
    void addOpensTheDesignStateOnToday() {
        Rig rig;
        rig.clock.time = LocalTime{2031, 3, 21, 9, 0, 0, 0}; // the window's clock, not the system's
        QPointer<DNEW> d = add(rig);
        QVERIFY(d);
        QVERIFY(!rig.main->isEnabled());
        QVERIFY(d->isEnabled());
        QCOMPARE(d->windowTitle(), QString("Add / edit reminder"));
        QCOMPARE(test::fixedDialogFault(*d), QString());
        // The defaults of a new reminder: 06:30, the text Reminder, New as default button with
        // focus, and Update off since no row is being edited.
        QCOMPARE(d->DTD->text(), QString("06:30"));
        QCOMPARE(d->REMT->text(), QString("Reminder"));
        QCOMPARE(d->OKK[0]->text(), QString("New"));
        QCOMPARE(d->OKK[1]->text(), QString("Update"));
        QCOMPARE(d->CCC->text(), QString("Cancel"));
        QVERIFY(d->OKK[0]->isEnabled() && d->OKK[0]->isDefault());
        QVERIFY(!d->OKK[1]->isEnabled());
        QCOMPARE(d->focusWidget(), d->OKK[0]);
        // ReverseDate is on in a new notebook: the picker shows the true date.
        QVERIFY(rig.main->behaviourChecked(ReverseDate));
        QCOMPARE(d->BRWS->date(), rigToday(rig));
    }

    // The stored item is SCHEDULER, the ISO date, the time and the text joined by bars; a bar
    // typed in the text stays as it is.
    void newAppendsTheReminderAndRefreshes() {
        Rig rig;
        const std::size_t before = rig.items().size();
        QPointer<DNEW> d = add(rig);
        QVERIFY(d);
        d->BRWS->setDate(QDate(2003, 1, 5));
        type(d->DTD, "07:05");
        type(d->REMT, "Dentist|bring card");
        QTest::mouseClick(d->OKK[0], Qt::LeftButton);
        QVERIFY(gone(d));
        QVERIFY(rig.main->isEnabled());
        QCOMPARE(rig.items().size(), before + 1);
        QCOMPARE(rig.items().back(), std::string("SCHEDULER 2003-01-05|07:05|Dentist|bring card"));
        // Exactly one planning call follows the stored reminder, with force and second both 0.
        QCOMPARE(rig.plans, (std::vector<std::pair<int, int>>{{0, 0}}));
        // The list shows it at once, the text's bar starting the next column.
        const int row = rig.column(0).indexOf("2003-01-05");
        // The new row is found by its date in the first column; the text's own bar then splits it
        // over columns 2 and 3.
        QVERIFY(row >= 0);
        QCOMPARE(rig.column(1).at(row), QString("07:05"));
        QCOMPARE(rig.column(2).at(row), QString("Dentist"));
        QCOMPARE(rig.column(3).at(row), QString("bring card"));
    }

    // Letters Windows-1252 lacks show as "?" as they are typed or pasted, as they are stored.
    void textShowsAtOnceWhatIsStored() {
        Rig rig;
        QPointer<DNEW> d = add(rig);
        QVERIFY(d);
        d->REMT->selectAll();
        // The sample is typed and then pasted, so the box ends with the kept form twice.
        test::typeAndPasteSample(d->REMT);
        QCOMPARE(d->REMT->text(), test::keptSample() + test::keptSample());
        // After the replacement the cursor still stands at the end of the text.
        QCOMPARE(d->REMT->cursorPosition(), d->REMT->text().size());
        QTest::mouseClick(d->OKK[0], Qt::LeftButton);
        QVERIFY(gone(d));
        const std::string stored = rig.items().back();
        // The stored text is everything after the last bar, compared as bytes.
        QCOMPARE(stored.substr(stored.rfind('|') + 1),
                 test::keptSampleBytes() + test::keptSampleBytes());
    }

    // Position 2 is the reminder whose text is soon|later.
    void editFillsTheFieldsAndUpdateReplacesTheRow() {
        Rig rig;
        const std::vector<std::string> before = rig.items();
        QPointer<DNEW> d = edit(rig, 2);
        QVERIFY(d);
        QVERIFY(!rig.main->isEnabled());
        QVERIFY(d->isEnabled());
        QCOMPARE(d->BRWS->date(), QDate(2026, 12, 15));
        // The picker reads as the list's date column does.
        QVERIFY(rig.column(0).contains(d->BRWS->text()));
        QCOMPARE(d->BRWS->text(), QString("2026-12-15"));
        QCOMPARE(d->DTD->text(), QString("08:00"));
        // Everything after the time, bars included, goes into the text box.
        QCOMPARE(d->REMT->text(), QString("soon|later"));
        // Editing makes Update the default and focused button, while New stays usable for adding a
        // copy.
        QVERIFY(d->OKK[1]->isEnabled() && d->OKK[1]->isDefault());
        QVERIFY(d->OKK[0]->isEnabled() && !d->OKK[0]->isDefault());
        QCOMPARE(d->focusWidget(), d->OKK[1]);

        type(d->DTD, "09:30");
        // Enter in a text box presses the default button: Update.
        QTest::keyClick(d->DTD, Qt::Key_Return);
        QVERIFY(gone(d));
        QVERIFY(rig.main->isEnabled());
        std::vector<std::string> expected = before;
        // The second item, index 1 of the vector, is replaced in place and the order of the list
        // is kept.
        expected[1] = "SCHEDULER 2026-12-15|09:30|soon|later";
        QCOMPARE(rig.items(), expected);
        QCOMPARE(rig.plans.size(), std::size_t(1));
        QVERIFY(rig.column(1).contains("09:30"));
    }

    // Update writes to the row selected when it is clicked: the editor holds the fields of
    // position 2, but with 2 and 4 selected, position 4 receives the date, time and new text while
    // 2 is left alone.
    void updateTakesTheLastSelectedRow() {
        Rig rig;
        QPointer<DNEW> d = edit(rig, 2);
        QVERIFY(d);
        rig.selectItems({2, 4});
        type(d->REMT, "moved here");
        QTest::mouseClick(d->OKK[1], Qt::LeftButton);
        QVERIFY(gone(d));
        QCOMPARE(rig.items()[1], std::string("SCHEDULER 2026-12-15|08:00|soon|later"));
        QCOMPARE(rig.items()[3], std::string("SCHEDULER 2026-12-15|08:00|moved here"));
    }

    // New after Edit appends a reminder built from the fields and keeps the edited one unchanged.
    void editThenNewKeepsTheFirstReminder() {
        Rig rig;
        const std::vector<std::string> before = rig.items();
        QPointer<DNEW> d = edit(rig, 4);
        QVERIFY(d);
        QCOMPARE(d->BRWS->date(), QDate(2027, 1, 31));
        type(d->DTD, "07:00");
        QTest::mouseClick(d->OKK[0], Qt::LeftButton);
        QVERIFY(gone(d));
        std::vector<std::string> expected = before;
        expected.push_back("SCHEDULER 2027-01-31|07:00|last");
        QCOMPARE(rig.items(), expected);
    }

    // 2023-02-30 is no valid date, so the picker stays on the clock's day while the time and text
    // are still filled from the item.
    void editOfADayThatDoesNotExistKeepsThePickerOnToday() {
        Rig rig;
        QPointer<DNEW> d = edit(rig, 5);
        QVERIFY(d);
        QCOMPARE(d->BRWS->date(), rigToday(rig));
        QCOMPARE(d->DTD->text(), QString("10:00"));
        QCOMPARE(d->REMT->text(), QString("no such day"));
    }

    // The time must be two digits, a colon and two digits, with hour 0 to 23 and minute 0 to 59,
    // so 24:00 is refused and 23:59 is accepted later; the text may not hold a tab, code 127 or
    // code 255.
    void invalidInputIsRefusedSilently_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("short time") << "6:30"
                                    << "x";
        QTest::newRow("dot") << "06.30"
                             << "x";
        QTest::newRow("minute 60") << "06:60"
                                   << "x";
        QTest::newRow("hour 30") << "30:00"
                                 << "x";
        QTest::newRow("hour 24") << "24:00"
                                 << "x";
        QTest::newRow("tab in text") << "06:30"
                                     << "a\tb";
        QTest::newRow("code 127") << "06:30" << QString("a") + QChar(127);
        QTest::newRow("code 255") << "06:30" << QString("caf") + QChar(0xFF);
    }
    // Each case is tried with New (0) and with Update (1), calling OKK_Click directly.
    void invalidInputIsRefusedSilently() {
        QFETCH(QString, time);
        QFETCH(QString, text);
        Rig rig;
        const std::vector<std::string> before = rig.items();
        for (int index : {0, 1}) {
            QPointer<DNEW> d = edit(rig, 2);
            QVERIFY(d);
            d->DTD->setText(time);
            d->REMT->setText(text);
            d->OKK_Click(index);
            // A refusal leaves the editor open with the typed values, the notebook and plans
            // untouched and no message shown.
            QVERIFY(!gone(d));
            QVERIFY(d->isVisible());
            QVERIFY(!rig.main->isEnabled());
            QCOMPARE(d->DTD->text(), time);
            QCOMPARE(d->REMT->text(), text);
            QCOMPARE(rig.items(), before);
            QVERIFY(rig.plans.empty());
            QVERIFY(rig.prompter.shown.empty());
            // Corrected, the same editor stores.
            d->DTD->setText("23:59");
            d->REMT->setText("fixed");
            d->OKK_Click(index);
            // After the correction New adds one item and Update keeps the count.
            QVERIFY(gone(d));
            QVERIFY(rig.main->isEnabled());
            QCOMPARE(rig.items().size(), before.size() + (index == 0 ? 1 : 0));
            // The store is put back and the list refreshed, so the second round again opens
            // position 2 among the original rows.
            rig.document.items.clear();
            for (const std::string& s : before)
                rig.document.items.append(s);
            rig.main->DoReFresh();
            rig.plans.clear();
        }
    }

    void tooLongAnItemIsRefused() {
        Rig rig;
        QPointer<DNEW> d = add(rig);
        QVERIFY(d);
        // The prefix uses Add's date 2026-12-14 from the rig clock and the default time 06:30, 27
        // bytes in all, which leaves 65535 - 27 = 65508 bytes of text for an item of at most
        // 65535.
        const int room = 65535 - int(std::string("SCHEDULER 2026-12-14|06:30|").size());
        d->REMT->setText(QString(room + 1, 'x'));
        // The box itself accepts the extra character; the refusal comes from the button.
        QCOMPARE(d->REMT->text().size(), room + 1);
        d->OKK_Click(0);
        QVERIFY(!gone(d));
        d->REMT->setText(QString(room, 'x'));
        d->OKK_Click(0);
        QVERIFY(gone(d));
        // With exactly room characters the stored item is 65535 bytes long.
        QCOMPARE(rig.items().back().size(), std::size_t(65535));
    }

    // The selection is cleared after opening, so Update has no row to write and is refused while
    // the main window stays disabled.
    void updateWithoutASelectedRowIsRefused() {
        Rig rig;
        QPointer<DNEW> d = edit(rig, 2);
        QVERIFY(d);
        rig.main->SHW->clearSelection();
        const std::vector<std::string> before = rig.items();
        d->OKK_Click(1);
        QVERIFY(!gone(d));
        QCOMPARE(rig.items(), before);
        QVERIFY(!rig.main->isEnabled());
    }

    // With MaxItems equal to the current count, Add opens no editor at all and Edit opens one with
    // New disabled.
    void atTheItemLimitOnlyUpdateStores() {
        Rig rig;
        rig.run.MaxItems = rig.document.items.count();
        QTest::mouseClick(rig.main->SADD, Qt::LeftButton);
        QVERIFY(!openEditor());
        QPointer<DNEW> d = edit(rig, 2);
        QVERIFY(d);
        QVERIFY(!d->OKK[0]->isEnabled());
        QVERIFY(d->OKK[1]->isEnabled());
        // Calling OKK_Click(0) directly gets past the disabled button and is still refused.
        d->OKK_Click(0);
        QVERIFY(!gone(d));
        QCOMPARE(rig.document.items.count(), rig.run.MaxItems);
        QTest::mouseClick(d->OKK[1], Qt::LeftButton);
        QVERIFY(gone(d));
        // Update changes a row in place, so the count stays at the limit.
        QCOMPARE(rig.document.items.count(), rig.run.MaxItems);
    }

    // Cancel, Escape in the text box and the close box each drop the editor with no item stored
    // and no planning call.
    void everyWayOutEnablesMain() {
        Rig rig;
        const std::vector<std::string> before = rig.items();
        QPointer<DNEW> d = add(rig);
        QVERIFY(d);
        QTest::mouseClick(d->CCC, Qt::LeftButton);
        QVERIFY(gone(d));
        QVERIFY(rig.main->isEnabled());

        d = edit(rig, 2);
        QVERIFY(d);
        QTest::keyClick(d->REMT, Qt::Key_Escape);
        QVERIFY(gone(d));
        QVERIFY(rig.main->isEnabled());

        d = add(rig);
        QVERIFY(d);
        QVERIFY(!rig.main->isEnabled());
        d->close(); // the close box
        QVERIFY(gone(d));
        QVERIFY(rig.main->isEnabled());
        QCOMPARE(rig.items(), before);
        QVERIFY(rig.plans.empty());
    }

    void aReminderLaterTodayBecomesThePendingOne() {
        Rig rig;
        rig.main->hooks.nextReminder = nullptr; // the scheduler plans
        // Reminders must be on for the search to set PendingReminder.
        rig.main->options().setReminders(true);
        // A full search first gives the value to compare against.
        rig.main->NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread);
        const std::string before = rig.run.PendingReminder;
        QPointer<DNEW> d = add(rig);
        QVERIFY(d);
        // The rig's clock stands at 2026-12-14 10:00.
        d->BRWS->setDate(QDate(2026, 12, 14));
        type(d->DTD, "10:30");
        type(d->REMT, "tea");
        QTest::mouseClick(d->OKK[0], Qt::LeftButton);
        QVERIFY(gone(d));
        QVERIFY(rig.run.PendingReminder != before);
        // The new reminder, 30 minutes after the clock's time on the same day, must become this
        // pending value.
        QCOMPARE(rig.run.PendingReminder, std::string("010:30|tea"));
    }

    // In [Reminder] the first line becomes the title and the second the default text of a new
    // reminder; in [Common] the second line becomes Cancel, the third New and the fourth Update.
    void languageFileGivesTheCaptions() {
        QTemporaryDir dir;
        const QString lng = dir.filePath("jotterix.LNG");
        QFile f(lng);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(langHeaderLine()) +
                "\r\n[Reminder]\r\nErinnerung hinzuf\xfcgen oder bearbeiten\r\nWecker\r\nx\r\ny\r\n"
                "[Common]\r\nJa\r\nVorgang abbrechen und schliessen\r\nNeu\r\n\xc4ndern\r\n");
        f.close();
        Rig rig;
        LangFile texts;
        const CurrentLanguage language(texts);
        texts.setPath(lng.toStdString());
        // Add is opened and closed with the file active, then Edit is opened while it still is;
        // only after that is the path cleared.
        QPointer<DNEW> d = add(rig);
        QPointer<DNEW> e;
        if (d) {
            d->close();
            e = edit(rig, 2);
        }
        texts.setPath({});
        QVERIFY(d && e);
        QCOMPARE(e->windowTitle(), QString::fromLatin1("Erinnerung hinzuf\xfcgen oder bearbeiten"));
        QVERIFY(e->width() >= test::titleNeeds(e->windowTitle())); // the title is whole
        QCOMPARE(e->CCC->text(), QString::fromLatin1("Vorgang abbrechen und schliessen"));
        QCOMPARE(e->OKK[0]->text(), QString("Neu"));
        QCOMPARE(e->OKK[1]->text(), QString::fromLatin1("\xc4ndern"));
        QCOMPARE(test::cutCaption({e->OKK[0], e->OKK[1], e->CCC}), QString());
        QCOMPARE(test::fixedDialogFault(*e), QString()); // wider, and fixed again
        // The default text is for new reminders; Edit shows the item's own.
        QCOMPARE(e->REMT->text(), QString("soon|later"));
        e->close();
        // Opening Add again with the file active shows its default text Wecker in place of
        // Reminder.
        texts.setPath(lng.toStdString());
        d = add(rig);
        texts.setPath({});
        QVERIFY(d);
        QCOMPARE(d->REMT->text(), QString("Wecker"));
    }
};

QTEST_MAIN(DnewTest)
#include "dnew_test.moc"
