// The options window over the notebook's option store: marks, modes, the user's clicks, the
// file-type registration and the reminder check boxes.

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "base/desktopservices.h"
#include "base/keystore.h"
#include "base/registry.h"
#include "classic/core/document_model.h"
#include "classic/core/lang.h"
#include "classic/dialogs/filetype.h"
#include "classic/dialogs/settings.h"
#include "tests/classic/dialogs/fixeddialog.h"
#include "tests/support/desktopservices.h"
#include "tests/support/permissions.h"

using namespace jx;

namespace {

// The main window's side: the options' effects and the dialog's closing.
struct RecordingTarget : OptionTarget, OptionObserver {
    // Each call is recorded in order, such as "L7 on" for layout row 7 turned on.
    std::vector<std::string> calls;
    void optionApplied(OptionSet set, int i, bool on) override {
        calls.push_back((set == OptionSet::Layout ? "L" : "B") + std::to_string(i) +
                        (on ? " on" : " off"));
    }
    void remindersChanged(bool on) override {
        // Only turning reminders on is recorded, so turning them off adds no entry.
        if (on) calls.push_back("reminders");
    }
    void optionsDialogClosed() override { calls.push_back("closed"); }
};

// The store with the target watching it, as the main window watches the notebook's store.
struct WatchedStore {
    OptionStore store;
    RecordingTarget target;
    // Registered at construction, so every store change made in a test reaches the target.
    WatchedStore() { store.addObserver(&target); }
};

bool checked(QListWidget* list, int i) {
    // Rows are counted from 1 and list items from 0.
    return list->item(i - 1)->checkState() == Qt::Checked;
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each slot, so a language file set by an earlier test does not carry
    // over to the shared texts.
    void init() { texts.setPath({}); }

    void modesSetTheMarkAndAlwaysApply() {
        WatchedStore w;
        RecordingTarget& target = w.target;
        SETTINGS s(w.store, keys_, entries_, &target);
        struct Step {
            double mode;
            bool expected;
        } steps[] = {{2, true}, {0, true},  {3, false}, {3, true},
                     {7, true}, {1, false}, {-1, false}};
        for (const Step& step : steps) {
            w.store.CheckLayout(double(ShowStatusBar), step.mode);
            QCOMPARE(w.store.layout(ShowStatusBar), step.expected);
            QCOMPARE(checked(s.LAYOUT, ShowStatusBar), step.expected);
            // Every call carries out the effect, changed or not.
            QCOMPARE(target.calls.back(), std::string("L7") + (step.expected ? " on" : " off"));
        }
        // One applied effect per step, even where the mark did not change.
        QCOMPARE(target.calls.size(), std::size(steps));
        // The mark ends off and nothing else was set, so the whole byte is 0.
        QCOMPARE(w.store.layoutFlags(), 0);
    }

    // The rows' pictures and the window's come with its first showing; giving a row its
    // picture is no click on its mark and applies nothing.
    void picturesComeWithTheFirstShowingAndApplyNothing() {
        WatchedStore w;
        SETTINGS s(w.store, keys_, entries_, &w.target);
        // Set by the store before the first show, so the row must stay checked while pictures are
        // added.
        w.store.setMark(OptionSet::Behaviour, ReverseDate, true);
        // Shown twice, so a second showing neither loses the pictures nor applies anything.
        for (int round = 0; round < 2; ++round) {
            s.show();
            QVERIFY(!s.windowIcon().isNull());
            for (int i = 1; i <= 8; ++i) {
                QCOMPARE(!s.LAYOUT->item(i - 1)->icon().isNull(),
                         optionPicture(OptionSet::Layout, i) != 0);
                QCOMPARE(!s.SETTS->item(i - 1)->icon().isNull(),
                         optionPicture(OptionSet::Behaviour, i) != 0);
            }
            s.hide();
        }
        QVERIFY(w.target.calls.empty());
        QVERIFY(checked(s.SETTS, ReverseDate));
    }

    void userClickOnARowAppliesTheNewMark() {
        WatchedStore w;
        RecordingTarget& target = w.target;
        SETTINGS s(w.store, keys_, entries_, &target);
        // Checking the item stands for a user click; AutomaticSearch is behaviour row 3, hence "B3
        // on".
        s.SETTS->item(AutomaticSearch - 1)->setCheckState(Qt::Checked);
        QVERIFY(w.store.behaviour(AutomaticSearch));
        QCOMPARE(target.calls, std::vector<std::string>{"B3 on"});
        s.SETTS->item(AutomaticSearch - 1)->setCheckState(Qt::Unchecked);
        QVERIFY(!w.store.behaviour(AutomaticSearch));
        QCOMPARE(target.calls.back(), std::string("B3 off"));
        // Marks set by the store itself raise no event.
        target.calls.clear();
        // A mark the store sets itself updates the list without calling the target.
        w.store.setMark(OptionSet::Behaviour, SortFoldersItems, true);
        QVERIFY(target.calls.empty());
        QVERIFY(checked(s.SETTS, SortFoldersItems));
    }

    void fileTypeIsRegisteredAndRemovedWithTheOption() {
        OptionStore store;
        RecordingDesktopEntries desktop;
        SETTINGS s(store, keys_, desktop);
        s.setProgramFilePath("/opt/jx/bin/jotterix");
        // Turning the option on writes the file type into the in-memory key store and asks the
        // desktop entries for the file type once.
        store.CheckSetts(RegisterFileType, OptionMode::On);
        QCOMPARE(RegRead(keys_, HKEY_CLASSES_ROOT, ".jtx", ""), std::string("JotterixFile"));
        QCOMPARE(RegRead(keys_, HKEY_CLASSES_ROOT, ".jtx", "Content Type"),
                 std::string("FennickJotterix"));
        QCOMPARE(RegRead(keys_, HKEY_CLASSES_ROOT, "JotterixFile\\Shell\\Open\\Command", ""),
                 std::string("\"/opt/jx/bin/jotterix\" \"%1\""));
        QCOMPARE(RegRead(keys_, HKEY_CLASSES_ROOT, "JotterixFile\\DefaultIcon", ""),
                 std::string("/opt/jx/bin/jotterix,0"));
        const auto empty = keys_.value(HKEY_CLASSES_ROOT, "JotterixFile", "AlwaysShowExt");
        QVERIFY(empty.has_value()); // written as an empty text, not left out
        QCOMPARE(empty->data, std::string());
        QCOMPARE(RegRead(keys_, HKEY_CLASSES_ROOT, "MIME\\Database\\Content Type\\FennickJotterix",
                         "Extension"),
                 std::string(".jtx"));
        QCOMPARE(desktop.calls, std::vector<std::string>{"file type /opt/jx/bin/jotterix"});

        store.CheckSetts(RegisterFileType, OptionMode::Off);
        QVERIFY(!keys_.keyExists(HKEY_CLASSES_ROOT, ".jtx"));
        QVERIFY(!keys_.keyExists(HKEY_CLASSES_ROOT, "JotterixFile"));
        QVERIFY(
            !keys_.keyExists(HKEY_CLASSES_ROOT, "MIME\\Database\\Content Type\\FennickJotterix"));
        // Applying "off" again removes again, and fails silently on nothing.
        store.CheckSetts(RegisterFileType, OptionMode::Keep);
        QCOMPARE(desktop.calls, (std::vector<std::string>{"file type /opt/jx/bin/jotterix",
                                                          "no file type", "no file type"}));
    }

    // The desktop reads the type and the entry; nobody but their owner may change what opens
    // a notebook. Folders made for them are private; the entries readable, whatever the umask.
    void fileTypeEntriesAreWrittenByTheirOwnerOnly() {
        const std::filesystem::path home =
            std::filesystem::temp_directory_path() / ("jx-filetype-" + std::to_string(::getpid()));
        // Clears what an earlier, broken run may have left.
        std::filesystem::remove_all(home);
        const std::string data = (home / ".local" / "share").string();
        {
            // With the umask at 0, any narrower modes seen below come from the writer itself.
            const test::UmaskScope open(0);
            QVERIFY(writeDesktopFileType(data, "/opt/jx/bin/jotterix"));
        }
        for (const std::string& folder :
             {home.string(), data, data + "/applications", data + "/mime", data + "/mime/packages"})
            QCOMPARE(test::modeOf(folder), mode_t{0700});
        QCOMPARE(test::modeOf(mimePackagePath(data)), mode_t{0644});
        QCOMPARE(test::modeOf(desktopEntryPath(data)), mode_t{0644});
        // Written again over wider files, they are narrowed again.
        std::filesystem::permissions(desktopEntryPath(data), std::filesystem::perms(0666));
        QVERIFY(writeDesktopFileType(data, "/opt/jx/bin/jotterix"));
        QCOMPARE(test::modeOf(desktopEntryPath(data)), mode_t{0644});
        std::filesystem::remove_all(home);
    }

    // The options reach the desktop's folders through the entries they were given alone: with
    // the double that writes nothing (a test run by hand), every request reaches it and none
    // of the desktop's folders is written.
    void desktopFoldersAreWrittenThroughTheGivenEntriesAlone() {
        const auto home = std::filesystem::temp_directory_path() /
                          ("jx_settings_home" + std::to_string(::getpid()));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        // The home and XDG variables point into an empty folder, so a write outside the given
        // entries would leave something there.
        const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
        QByteArray saved[std::size(names)];
        for (std::size_t i = 0; i < std::size(names); ++i) {
            saved[i] = qgetenv(names[i]);
            qputenv(names[i], QByteArray::fromStdString((home / names[i]).string()));
        }
        {
            RunState run;
            run.DocumentPath() = "/home/ann/a.jtx";
            OptionStore store;
            RecordingDesktopEntries desktop;
            SETTINGS s(store, keys_, desktop, nullptr, &run);
            s.setProgramFilePath("/usr/bin/jotterix");
            s.setAutorunChecked(true);
            store.CheckSetts(RegisterFileType, OptionMode::On);
            QVERIFY(s.AUTORUN->isChecked());
            QCOMPARE(RegRead(keys_, HKEY_CLASSES_ROOT, ".jtx", ""), std::string("JotterixFile"));
            QCOMPARE(desktop.calls, (std::vector<std::string>{"autostart /home/ann/a.jtx",
                                                              "file type /usr/bin/jotterix"}));
        }
        for (std::size_t i = 0; i < std::size(names); ++i) {
            // A null value means the variable was not set before, so it is unset again rather than
            // set empty.
            if (saved[i].isNull())
                qunsetenv(names[i]);
            else
                qputenv(names[i], saved[i]);
        }
        // Read before the folder is removed but checked afterwards, so the cleanup runs even when
        // the check fails.
        const bool untouched = std::filesystem::is_empty(home);
        std::filesystem::remove_all(home);
        QVERIFY(untouched);
    }

    void desktopEntryQuotesTheProgramPath() {
        const std::string entry = desktopEntryText("/tmp/a \"b\"/$x/jotterix");
        // The path is quoted, with its quote and dollar signs escaped by backslashes, and %f
        // follows it.
        QVERIFY(entry.find("Exec=\"/tmp/a \\\"b\\\"/\\$x/jotterix\" %f\n") != std::string::npos);
    }

    void reminderBoxesEnableEachOtherAndPlan() {
        WatchedStore w;
        RecordingTarget& target = w.target;
        RunState run;
        SETTINGS s(w.store, keys_, entries_, &target, &run);
        // As designed only the sound-file button starts disabled.
        QVERIFY(s.SOUNDTERMIN->isEnabled());
        QVERIFY(!s.SNDFILE->isEnabled());
        QVERIFY(s.SNDPLAY->isEnabled());
        // Turning reminders on checks the box, tells the target once and enables the sound box;
        // turning them off disables both the sound box and the file button.
        w.store.setReminders(true);
        QVERIFY(s.REMINDTERMIN->isChecked());
        QCOMPARE(target.calls, std::vector<std::string>{"reminders"});
        QVERIFY(s.SOUNDTERMIN->isEnabled());
        // Sound on sets the run state's flag and enables the file button.
        w.store.setSound(true);
        QVERIFY(run.ReminderSoundOn);
        QVERIFY(s.SNDFILE->isEnabled());
        w.store.setReminders(false);
        QVERIFY(!s.SOUNDTERMIN->isEnabled());
        QVERIFY(!s.SNDFILE->isEnabled());
        // Still one entry, because turning reminders off is not recorded.
        QCOMPARE(target.calls.size(), 1u);
        // The user's click on the box reaches the store, which plans again.
        s.show();
        // The click falls inside the box near its left edge, at half its height.
        QTest::mouseClick(s.REMINDTERMIN, Qt::LeftButton, {},
                          QPoint(8, s.REMINDTERMIN->height() / 2));
        QVERIFY(w.store.reminders());
        // The click reached the store, which told the target a second time.
        QCOMPARE(target.calls.size(), 2u);
        QVERIFY(s.SOUNDTERMIN->isEnabled());
    }

    void closingOnlyHidesAndGivesMainBack() {
        OptionStore store;
        RecordingTarget target;
        SETTINGS s(store, keys_, entries_, &target);
        s.show();
        // close returns false: the window is only hidden and the target is told it closed.
        QVERIFY(!s.close());
        QVERIFY(!s.isVisible());
        QCOMPARE(target.calls, std::vector<std::string>{"closed"});
    }

    void rowTextsFromTheLanguageFileWithBuiltInsForMissingLines() {
        const auto path = std::filesystem::temp_directory_path() / "jx_settings_test.LNG";
        {
            std::ofstream out(path, std::ios::binary);
            // The layout section holds only two lines, and there is no behaviour section.
            out << langHeaderLine() << "\r\n[OMLayout]\r\nMenus\r\nButtons\r\n";
        }
        texts.setPath(path.string());
        OptionStore store;
        SETTINGS s(store, keys_, entries_);
        QCOMPARE(s.rowText(OptionSet::Layout, 1), std::string("Menus"));
        QCOMPARE(s.rowText(OptionSet::Layout, 2), std::string("Buttons"));
        // Row 3 has no line in the file and falls back to the built-in text, as does the whole
        // behaviour set.
        QCOMPARE(s.rowText(OptionSet::Layout, 3), std::string("show settings in menus"));
        QCOMPARE(s.rowText(OptionSet::Behaviour, 5), std::string("register JTX-files"));
        texts.setPath({});
        std::filesystem::remove(path);
    }

    void builtInCaptions() {
        OptionStore store;
        SETTINGS s(store, keys_, entries_);
        QCOMPARE(s.windowTitle(), QString("Preferences"));
        s.show();
        // Checked after show, so the fixed size holds for the shown window.
        QCOMPARE(test::fixedDialogFault(s), QString());
        QCOMPARE(s.REMINDTERMIN->text(), QString("Schedular reminder"));
        QCOMPARE(s.SOUNDTERMIN->text(), QString("Use sound"));
        QCOMPARE(s.SNDFILE->text(), QString("File..."));
        QCOMPARE(s.SNDPLAY->text(), QString(">"));
        QCOMPARE(s.AUTORUN->text(), QString("Autorun on windows startup"));
        QCOMPARE(s.NOAUTORUN->text(), QString("Remove all startups"));
        QCOMPARE(s.CLOSEBTN->text(), QString("Close"));
    }

    void soundFileIsChosenAndPlayed() {
        RunState run;
        run.ReminderSoundFile = "/old.wav";
        RecordingSoundPlayer sound;
        // The first answer is empty, which stands for a cancelled choice; the second is the file
        // to keep.
        std::deque<std::string> answers{"", "/home/ann/bell.wav"};
        OptionStore store;
        SETTINGS s(store, keys_, entries_, nullptr, &run);
        s.setSoundPlayer(&sound);
        s.chooseSoundFile = [&answers] {
            const std::string a = answers.front();
            answers.pop_front();
            return a;
        };
        store.setReminders(true);
        store.setSound(true);
        // Sound on and then off leaves the flag off before any file is chosen.
        store.setSound(false);
        QVERIFY(!run.ReminderSoundOn);

        s.SNDFILE_Click(); // cancelled: nothing changes
        QCOMPARE(run.ReminderSoundFile, std::string("/old.wav"));
        QVERIFY(!run.ReminderSoundOn);
        s.SNDFILE_Click();
        QCOMPARE(run.ReminderSoundFile, std::string("/home/ann/bell.wav"));
        QCOMPARE(s.SNDNAME->text(), QString("/home/ann/bell.wav"));
        // Choosing a file turns the sound on, even though the sound box was not touched.
        QVERIFY(run.ReminderSoundOn); // before the sound box is touched again
        QVERIFY(s.SNDPLAY->isEnabled());
        QTest::mouseClick(s.SNDPLAY, Qt::LeftButton);
        QCOMPARE(sound.played, std::vector<std::string>{"/home/ann/bell.wav"});
    }

    // The key-store value and the autostart entry per document; "Remove all startups" takes
    // every value and entry of ours and nothing else.
    void startWithTheDesktop() {
        const auto config = std::filesystem::temp_directory_path() /
                            ("jx_settings_autostart" + std::to_string(::getpid()));
        std::filesystem::remove_all(config);
        // Real entries under a temporary folder, so the files in the autostart folder can be
        // counted.
        XdgDesktopEntries desktop((config / "autostart").string(), (config / "data").string());
        const std::string runKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
        // A value and an entry that are not ours must survive "Remove all startups".
        RegSave(keys_, HKEY_LOCAL_MACHINE, runKey, 2, "Other", "keep");
        std::filesystem::create_directories(config / "autostart");
        std::ofstream(config / "autostart" / "other.desktop") << "[Desktop Entry]\n";

        RunState run;
        OptionStore store;
        SETTINGS s(store, keys_, desktop, nullptr, &run);
        s.setProgramFilePath("/usr/bin/jotterix");
        auto entries = [&] {
            int n = 0;
            // Counts only the entries whose names start with "jotterix-", ignoring other.desktop.
            for (const auto& e : std::filesystem::directory_iterator(config / "autostart"))
                n += e.path().filename().string().starts_with("jotterix-");
            return n;
        };
        for (const char* path : {"/home/ann/a notes.jtx", "/home/ann/b.jtx"}) {
            run.DocumentPath() = path;
            // Unchecked and then checked for each document, so each gets its own value and entry.
            s.setAutorunChecked(false);
            s.setAutorunChecked(true);
        }
        // The value is named after the document's path in upper case, and its data quotes both the
        // program and the document.
        QCOMPARE(RegRead(keys_, HKEY_LOCAL_MACHINE, runKey, "Jotterix - /HOME/ANN/A NOTES.JTX"),
                 std::string("\"/usr/bin/jotterix\" \"/home/ann/a notes.jtx\""));
        QCOMPARE(entries(), 2);
        // Unchecking affects only the current document: b.jtx loses its value and entry, while a
        // notes.jtx keeps both.
        s.setAutorunChecked(false); // the current document, b.jtx
        // A missing value reads as an empty string.
        QCOMPARE(RegRead(keys_, HKEY_LOCAL_MACHINE, runKey, "Jotterix - /HOME/ANN/B.JTX"),
                 std::string());
        QCOMPARE(entries(), 1);

        s.setAutorunChecked(true);
        // Unchecks the box and removes every value and entry of ours, here the one left for a
        // notes.jtx.
        QTest::mouseClick(s.NOAUTORUN, Qt::LeftButton);
        QVERIFY(!s.AUTORUN->isChecked());
        QCOMPARE(RegRead(keys_, HKEY_LOCAL_MACHINE, runKey, "Jotterix - /HOME/ANN/A NOTES.JTX"),
                 std::string());
        QCOMPARE(RegRead(keys_, HKEY_LOCAL_MACHINE, runKey, "Other"), std::string("keep"));
        QCOMPARE(entries(), 0);
        QVERIFY(std::filesystem::exists(config / "autostart" / "other.desktop"));
        std::filesystem::remove_all(config);
    }

private:
    // One test object serves every slot, so this key store keeps what earlier tests wrote.
    MemoryKeyStore keys_;
    RecordingDesktopEntries entries_; // for the tests that look at the key store alone
    LangFile texts;
    // Declared after texts, so the member it takes is already built.
    const CurrentLanguage currentTexts_{texts};
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
