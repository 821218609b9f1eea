/*
 * Checks the option helpers against tables of cases: how a number chooses a mode, how eight marks
 * pack into one flag byte, the defaults, texts and pictures for a new document's rows, and how an
 * OptionStore changes and guards its marks. Every case is pure arithmetic on the shown values, so
 * a failure names the mode, the marks or the row at fault.
 */
#include "classic/dialogs/optionstore.h"

#include <gtest/gtest.h>

namespace jx {
namespace {

// Read across the pairs, 0 keeps the mark, 1 clears it, 2 sets it and 3 flips it; 4, -1 and the
// fractions 2.5 and 1.5 leave it as it was.
TEST(OptionMode, ModesFromNumbers) {
    struct Case {
        double mode;
        bool current, expected;
    } cases[] = {
        {0, false, false}, {0, true, true},   {1, true, false},  {1, false, false},
        {2, false, true},  {2, true, true},   {3, false, true},  {3, true, false},
        // Anything else keeps the mark as it is.
        {4, true, true},   {-1, false, false}, {2.5, false, false}, {1.5, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applyOptionMode(c.current, optionModeFrom(c.mode)), c.expected)
            << "mode " << c.mode << " current " << c.current;
}

// Option i lands on bit 8 - i, so options 3 and 6 give 32 + 4 = 36; the loop then proves that
// decoding and encoding round-trip for all 256 bytes.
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
    for (int f = 0; f < 256; ++f)
        EXPECT_EQ(encodeOptions(decodeOptions(static_cast<std::uint8_t>(f))), f);
}

TEST(OptionDefaults, NewDocumentFlagBytes) {
    // 223 is every layout option but option 3 (32), which the next line names ShowSettingsInMenus;
    // behaviour starts with options 2, 4 and 7 only.
    EXPECT_EQ(encodeOptions(newDocumentOptions(OptionSet::Layout)), 128 + 64 + 16 + 8 + 4 + 2 + 1);
    EXPECT_EQ(encodeOptions(newDocumentOptions(OptionSet::Behaviour)), 64 + 16 + 2);
    EXPECT_FALSE(newDocumentOption(OptionSet::Layout, ShowSettingsInMenus));
    EXPECT_TRUE(newDocumentOption(OptionSet::Behaviour, StoreCutItemsInTrash));
    EXPECT_EQ(builtInOptionText(OptionSet::Layout, ShowPreview), "display Preview");
    EXPECT_EQ(builtInOptionText(OptionSet::Behaviour, RegisterFileType), "register JTX-files");
    // Row 9 lies outside the eight rows and has no built-in text.
    EXPECT_EQ(builtInOptionText(OptionSet::Behaviour, 9), "");
}

TEST(OptionDefaults, RowPictures) {
    EXPECT_EQ(optionPicture(OptionSet::Layout, PermanentSearchBox), 8);
    EXPECT_EQ(optionPicture(OptionSet::Layout, ShowMenus), 0);
    // Only behaviour rows 3, 4, 7 and 8 carry a picture; the others give 0.
    const int expected[] = {0, 0, 11, 12, 0, 0, 15, 16};
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(optionPicture(OptionSet::Behaviour, i), expected[i - 1]) << i;
}

TEST(OptionStoreTest, ChangeSetsOnlyItsRowAndToggleTwiceRestores) {
    OptionStore store;
    // change returns the new mark: true after the first toggle, false after the second, and bit 64
    // (option 2) is the only one it touches.
    EXPECT_TRUE(store.change(OptionSet::Behaviour, SortFoldersItems, OptionMode::Toggle));
    EXPECT_EQ(store.behaviourFlags(), 64);
    EXPECT_EQ(store.layoutFlags(), 0);
    EXPECT_FALSE(store.change(OptionSet::Behaviour, SortFoldersItems, OptionMode::Toggle));
    EXPECT_EQ(store.behaviourFlags(), 0);
    // Out-of-range rows are never written.
    store.setMark(OptionSet::Layout, 0, true);
    store.setMark(OptionSet::Layout, 9, true);
    EXPECT_EQ(store.layoutFlags(), 0);
    EXPECT_FALSE(store.mark(OptionSet::Layout, 9));
}

} // namespace
} // namespace jx
