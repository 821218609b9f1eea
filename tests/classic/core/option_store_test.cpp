/*
 * Tests the two sets of eight on/off options, Layout and Behaviour. It covers how a numeric mode
 * sets a mark, how eight marks pack into one flag byte, and the defaults, texts and pictures for
 * new documents. It also covers how an OptionStore tells the observers added with addObserver
 * about marks and applied effects. Watcher writes each call it receives into one shared log, so a
 * test can compare the exact order of calls across observers, including when an observer removes
 * itself while being told.
 */
#include "classic/core/option_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace jx {
namespace {

// Mode 0 keeps the mark, 1 clears it, 2 sets it and 3 flips it. Any other number, such as 2.5 or
// -1, keeps the mark too, so a false mark under mode -1 stays false.
TEST(OptionMode, ModesFromNumbers) {
    struct Case {
        double mode;
        bool current, expected;
    } cases[] = {
        {0, false, false},
        {0, true, true},
        {1, true, false},
        {1, false, false},
        {2, false, true},
        {2, true, true},
        {3, false, true},
        {3, true, false},
        // Anything else keeps the mark as it is.
        {4, true, true},
        {-1, false, false},
        {2.5, false, false},
        {1.5, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applyOptionMode(c.current, optionModeFrom(c.mode)), c.expected)
            << "mode " << c.mode << " current " << c.current;
}

// Row 1 is bit 7 and row 8 is bit 0, so marks at indices 2 and 5 give 32 + 4 = 36.
TEST(OptionEncoding, OptionOneIsTheHighBit) {
    struct Case {
        OptionMarks marks;
        int flags;
    } cases[] = {
        {{}, 0},
        {{true, false, false, false, false, false, false, false}, 128},
        {{false, false, false, false, false, false, false, true}, 1},
        {{false, false, true, false, false, true, false, false}, 32 + 4},
        {{true, true, true, true, true, true, true, true}, 255},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeOptions(c.marks), c.flags);
        EXPECT_EQ(decodeOptions(static_cast<std::uint8_t>(c.flags)), c.marks);
    }
    // Every byte value comes back unchanged through decode and then encode, so no flag bit is lost
    // or moved.
    for (int f = 0; f < 256; ++f)
        EXPECT_EQ(encodeOptions(decodeOptions(static_cast<std::uint8_t>(f))), f);
}

TEST(OptionDefaults, NewDocumentFlagBytes) {
    // The Layout default 223 sets every row but row 3 (bit value 32); the Behaviour default 82
    // sets rows 2, 4 and 7 (64 + 16 + 2).
    EXPECT_EQ(encodeOptions(newDocumentOptions(OptionSet::Layout)), 128 + 64 + 16 + 8 + 4 + 2 + 1);
    EXPECT_EQ(encodeOptions(newDocumentOptions(OptionSet::Behaviour)), 64 + 16 + 2);
    EXPECT_FALSE(newDocumentOption(OptionSet::Layout, ShowSettingsInMenus));
    EXPECT_TRUE(newDocumentOption(OptionSet::Behaviour, StoreCutItemsInTrash));
    EXPECT_EQ(builtInOptionText(OptionSet::Layout, ShowPreview), "display Preview");
    EXPECT_EQ(builtInOptionText(OptionSet::Behaviour, RegisterFileType), "register JTX-files");
    // Rows outside 1..8 have no built-in text and give an empty string.
    EXPECT_EQ(builtInOptionText(OptionSet::Behaviour, 9), "");
}

TEST(OptionDefaults, RowPictures) {
    EXPECT_EQ(optionPicture(OptionSet::Layout, PermanentSearchBox), 8);
    EXPECT_EQ(optionPicture(OptionSet::Layout, ShowMenus), 0);
    // Only Behaviour rows 3, 4, 7 and 8 have pictures, numbered 8 plus the row; the other rows
    // give 0.
    const int expected[] = {0, 0, 11, 12, 0, 0, 15, 16};
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(optionPicture(OptionSet::Behaviour, i), expected[i - 1]) << i;
}

TEST(OptionStoreTest, ChangeSetsOnlyItsRowAndToggleTwiceRestores) {
    OptionStore store;
    // change returns the new mark; SortFoldersItems is Behaviour row 2, so its flag is 64 and the
    // Layout byte stays 0.
    EXPECT_TRUE(store.change(OptionSet::Behaviour, SortFoldersItems, OptionMode::Toggle));
    EXPECT_EQ(store.behaviourFlags(), 64);
    EXPECT_EQ(store.layoutFlags(), 0);
    EXPECT_FALSE(store.change(OptionSet::Behaviour, SortFoldersItems, OptionMode::Toggle));
    EXPECT_EQ(store.behaviourFlags(), 0);
    // Out-of-range rows are never written.
    store.setMark(OptionSet::Layout, 0, true);
    store.setMark(OptionSet::Layout, 9, true);
    EXPECT_EQ(store.layoutFlags(), 0);
    // Reading row 9 gives false rather than the value of some other bit.
    EXPECT_FALSE(store.mark(OptionSet::Layout, 9));
}

// Writes down what it is told, in one list shared by several observers.
struct Watcher : OptionObserver {
    std::string name;
    // Held by reference, so the vector must outlive every Watcher writing to it; several Watchers
    // sharing it keep their entries in the order the store made the calls.
    std::vector<std::string>& log;
    Watcher(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
    // Formats the set, row and state, as in "B4+" for Behaviour row 4 turned on.
    static std::string what(OptionSet set, int i, bool on) {
        return (set == OptionSet::Layout ? "L" : "B") + std::to_string(i) + (on ? "+" : "-");
    }
    void optionMarked(OptionSet set, int i, bool on) override {
        log.push_back(name + " mark " + what(set, i, on));
    }
    void optionApplied(OptionSet set, int i, bool on) override {
        log.push_back(name + " apply " + what(set, i, on));
    }
    void remindersChanged(bool on) override { log.push_back(name + (on ? " rem+" : " rem-")); }
    void soundChanged(bool on) override { log.push_back(name + (on ? " snd+" : " snd-")); }
    void soundFileShown(std::string_view path) override {
        log.push_back(name + " file " + std::string(path));
    }
};

TEST(OptionStoreTest, EveryApplyMarksThenAppliesForEachObserverInTurn) {
    OptionStore store;
    std::vector<std::string> log;
    Watcher first("a", log), second("b", log);
    // ReverseDate is Behaviour row 4. Every observer is told of the mark before any is told to
    // apply it, and adding first a second time still leaves two entries per step, not three.
    store.addObserver(&first);
    store.addObserver(&second);
    store.addObserver(&first); // added once only
    store.CheckSetts(ReverseDate, OptionMode::On);
    // Mode 0 with the mark unchanged applies the whole effect again.
    store.CheckSetts(double(ReverseDate), 0.0);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a mark B4+", "b mark B4+", "a apply B4+", "b apply B4+",
                                        "a mark B4+", "b mark B4+", "a apply B4+", "b apply B4+"}));
    log.clear();
    // A mark alone is never applied; rows outside 1..8 are never touched.
    store.setMark(OptionSet::Layout, ShowPreview, true);
    // Row 9, and row 0 with mode 2, are refused without any call, so the log holds only the
    // setMark entries and the Layout byte holds only ShowPreview's 16 (row 4).
    store.CheckLayout(9, OptionMode::On);
    store.CheckLayout(0.0, 2.0);
    EXPECT_EQ(log, (std::vector<std::string>{"a mark L4+", "b mark L4+"}));
    EXPECT_EQ(store.layoutFlags(), 16);
}

TEST(OptionStoreTest, ReminderSwitchesTellOnlyChanges) {
    OptionStore store;
    std::vector<std::string> log;
    Watcher w("w", log);
    store.addObserver(&w);
    // Reminders start off, so this false call tells nobody; only the first true call is told, and
    // the repeated true is silent.
    store.setReminders(false);
    store.setReminders(true);
    store.setReminders(true);
    store.setSound(true);
    store.showSoundFile("/bell.wav");
    // After removal the sound change still takes effect, since sound() reads false, but it is no
    // longer logged.
    store.removeObserver(&w);
    store.setSound(false);
    EXPECT_EQ(log, (std::vector<std::string>{"w rem+", "w snd+", "w file /bell.wav"}));
    EXPECT_TRUE(store.reminders());
    EXPECT_FALSE(store.sound());
}

TEST(OptionStoreTest, AnObserverMayLeaveWhileItIsTold) {
    OptionStore store;
    std::vector<std::string> log;
    struct Leaver : Watcher {
        OptionStore& store;
        Leaver(std::vector<std::string>& l, OptionStore& s) : Watcher("leaver", l), store(s) {}
        void optionApplied(OptionSet set, int i, bool on) override {
            Watcher::optionApplied(set, i, on);
            // Removing itself from inside optionApplied must neither skip nor repeat the observer
            // that follows it in the list.
            store.removeObserver(this);
        }
    } leaver(log, store);
    Watcher stays("stays", log);
    store.addObserver(&leaver);
    store.addObserver(&stays);
    // The first toggle sets ShowMenus (Layout row 1), so leaver is applied once and then gone; the
    // second toggle reaches only stays, whose L1- entry ends the log.
    store.CheckLayout(ShowMenus, OptionMode::Toggle);
    store.CheckLayout(ShowMenus, OptionMode::Toggle);
    EXPECT_EQ(std::count(log.begin(), log.end(), "stays apply L1+"), 1);
    EXPECT_EQ(log.back(), "stays apply L1-");
    EXPECT_EQ(std::count(log.begin(), log.end(), "leaver apply L1+"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "leaver apply L1-"), 0);
}

} // namespace
} // namespace jx
