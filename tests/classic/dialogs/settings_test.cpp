// The option store window: marks, modes, the user's clicks, the file-type registration and
// the reminder check boxes.

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "classic/core/document_model.h"
#include "classic/core/lang.h"
#include "classic/dialogs/filetype.h"
#include "classic/dialogs/settings.h"
#include "platform/keystore.h"
#include "platform/registry.h"

using namespace jx;

namespace {

struct RecordingTarget : OptionTarget {
    std::vector<std::string> calls;
    void applyLayoutOption(int i, bool on) override {
        calls.push_back("L" + std::to_string(i) + (on ? " on" : " off"));
    }
    void applyBehaviourOption(int i, bool on) override {
        calls.push_back("B" + std::to_string(i) + (on ? " on" : " off"));
    }
    void remindersSwitchedOn() override { calls.push_back("reminders"); }
    void optionsDialogClosed() override { calls.push_back("closed"); }
};

bool checked(QListWidget* list, int i) {
    return list->item(i - 1)->checkState() == Qt::Checked;
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        setKeyStore(&keys_);
        setLanguageFilePath({});
    }
    void cleanup() { setKeyStore(nullptr); }

    void modesSetTheMarkAndAlwaysApply() {
        RecordingTarget target;
        SETTINGS s(&target);
        struct Step {
            double mode;
            bool expected;
        } steps[] = {{2, true}, {0, true}, {3, false}, {3, true}, {7, true}, {1, false},
                     {-1, false}};
        for (const Step& step : steps) {
            s.CheckLayout(double(ShowStatusBar), step.mode);
            QCOMPARE(s.layoutChecked(ShowStatusBar), step.expected);
            QCOMPARE(checked(s.LAYOUT, ShowStatusBar), step.expected);
            // Every call carries out the effect, changed or not.
            QCOMPARE(target.calls.back(),
                     std::string("L7") + (step.expected ? " on" : " off"));
        }
        QCOMPARE(target.calls.size(), std::size(steps));
        QCOMPARE(s.store().layoutFlags(), 0);
    }

    void userClickOnARowAppliesTheNewMark() {
        RecordingTarget target;
        SETTINGS s(&target);
        s.SETTS->item(AutomaticSearch - 1)->setCheckState(Qt::Checked);
        QVERIFY(s.behaviourChecked(AutomaticSearch));
        QCOMPARE(target.calls, std::vector<std::string>{"B3 on"});
        s.SETTS->item(AutomaticSearch - 1)->setCheckState(Qt::Unchecked);
        QVERIFY(!s.behaviourChecked(AutomaticSearch));
        QCOMPARE(target.calls.back(), std::string("B3 off"));
        // Marks set by the store itself raise no event.
        target.calls.clear();
        s.setBehaviourMark(SortFoldersItems, true);
        QVERIFY(target.calls.empty());
        QVERIFY(checked(s.SETTS, SortFoldersItems));
    }

    void reverseDateKeepsTheRunFlag() {
        RunState run;
        SETTINGS s(nullptr, &run);
        s.CheckSetts(ReverseDate, OptionMode::On);
        QVERIFY(run.ReverseDateFlag);
        s.CheckSetts(ReverseDate, OptionMode::Toggle);
        QVERIFY(!run.ReverseDateFlag);
    }

    void fileTypeIsRegisteredAndRemovedWithTheOption() {
        SETTINGS s;
        s.setProgramFilePath("/opt/jx/bin/jotterix");
        s.CheckSetts(RegisterFileType, OptionMode::On);
        QCOMPARE(RegRead(HKEY_CLASSES_ROOT, ".jtx", ""), std::string("JotterixFile"));
        QCOMPARE(RegRead(HKEY_CLASSES_ROOT, ".jtx", "Content Type"),
                 std::string("FennickJotterix"));
        QCOMPARE(RegRead(HKEY_CLASSES_ROOT, "JotterixFile\\Shell\\Open\\Command", ""),
                 std::string("\"/opt/jx/bin/jotterix\" \"%1\""));
        QCOMPARE(RegRead(HKEY_CLASSES_ROOT, "JotterixFile\\DefaultIcon", ""),
                 std::string("/opt/jx/bin/jotterix,0"));
        const auto empty = keys_.value(HKEY_CLASSES_ROOT, "JotterixFile", "AlwaysShowExt");
        QVERIFY(empty.has_value());  // written as an empty text, not left out
        QCOMPARE(empty->data, std::string());
        QCOMPARE(RegRead(HKEY_CLASSES_ROOT, "MIME\\Database\\Content Type\\FennickJotterix",
                         "Extension"),
                 std::string(".jtx"));
        const std::string home = userDataHome();
        QVERIFY(std::filesystem::exists(mimePackagePath(home)));
        QVERIFY(std::filesystem::exists(desktopEntryPath(home)));

        s.CheckSetts(RegisterFileType, OptionMode::Off);
        QVERIFY(!keys_.keyExists(HKEY_CLASSES_ROOT, ".jtx"));
        QVERIFY(!keys_.keyExists(HKEY_CLASSES_ROOT, "JotterixFile"));
        QVERIFY(!keys_.keyExists(HKEY_CLASSES_ROOT,
                                 "MIME\\Database\\Content Type\\FennickJotterix"));
        QVERIFY(!std::filesystem::exists(desktopEntryPath(home)));
        // Applying "off" again removes again, and fails silently on nothing.
        s.CheckSetts(RegisterFileType, OptionMode::Keep);
    }

    void desktopEntryQuotesTheProgramPath() {
        const std::string entry = desktopEntryText("/tmp/a \"b\"/$x/jotterix");
        QVERIFY(entry.find("Exec=\"/tmp/a \\\"b\\\"/\\$x/jotterix\" %f\n") != std::string::npos);
    }

    void reminderBoxesEnableEachOtherAndPlan() {
        RecordingTarget target;
        RunState run;
        SETTINGS s(&target, &run);
        QVERIFY(!s.SOUNDTERMIN->isEnabled());
        s.setRemindersChecked(true);
        QCOMPARE(target.calls, std::vector<std::string>{"reminders"});
        QVERIFY(s.SOUNDTERMIN->isEnabled());
        s.setSoundChecked(true);
        QVERIFY(run.ReminderSoundOn);
        QVERIFY(s.SNDFILE->isEnabled());
        s.setRemindersChecked(false);
        QVERIFY(!s.SOUNDTERMIN->isEnabled());
        QVERIFY(!s.SNDFILE->isEnabled());
        QCOMPARE(target.calls.size(), 1u);
    }

    void closingOnlyHidesAndGivesMainBack() {
        RecordingTarget target;
        SETTINGS s(&target);
        s.show();
        QVERIFY(!s.close());
        QVERIFY(!s.isVisible());
        QCOMPARE(target.calls, std::vector<std::string>{"closed"});
    }

    void rowTextsFromTheLanguageFileWithBuiltInsForMissingLines() {
        const auto path = std::filesystem::temp_directory_path() / "jx_settings_test.LNG";
        {
            std::ofstream out(path, std::ios::binary);
            out << langHeaderLine() << "\r\n[OMLayout]\r\nMenus\r\nButtons\r\n";
        }
        setLanguageFilePath(path.string());
        SETTINGS s;
        QCOMPARE(s.rowText(OptionSet::Layout, 1), std::string("Menus"));
        QCOMPARE(s.rowText(OptionSet::Layout, 2), std::string("Buttons"));
        QCOMPARE(s.rowText(OptionSet::Layout, 3), std::string("show settings in menus"));
        QCOMPARE(s.rowText(OptionSet::Behaviour, 5), std::string("register JTX-files"));
        setLanguageFilePath({});
        std::filesystem::remove(path);
    }

private:
    MemoryKeyStore keys_;
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
