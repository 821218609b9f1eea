/*
 * Checks how the earlier build stores items and reminders as single texts: the upper-case folder
 * key, a space, then fields joined by '|'. Items are built from the editor's title and body, split
 * back into fields and rekeyed into other folders. Reminders sit under "#SHEDULER" as date, time
 * and text. The tests also check which rows belong to a folder and how row numbers shift after
 * records are removed.
 */
#include "classic/earlier/item_rules.h"

#include <gtest/gtest.h>

namespace jx {
namespace {

TEST(EarlierItemText, EditorRulesPerBuild) {
    const std::string longTitle(1024 - 5, 'x'); // "WORK " + title is exactly 1,024
    // Each line break, whether CRLF, LF or CR alone, becomes one '|'; an empty body adds none, and
    // a whole text over 1,024 characters is refused.
    const struct {
        const char* title;
        std::string body;
        bool titleRequired;
        std::optional<std::string> expected;
    } cases[] = {
        {"Title", "line 1\r\nline 2", true, "WORK Title|line 1|line 2"},
        {"Title", "a\nb\rc", false, "WORK Title|a|b|c"},
        {"Title", "", true, "WORK Title"},
        {"", "body", true, std::nullopt},  // a title is needed
        {"", "body", false, "WORK |body"}, // title and body not both empty
        {"", "", false, std::nullopt},
        {"a|b", "", false, std::nullopt},     // "|" would split the title
        {"caf\xe9", "", false, std::nullopt}, // outside 32..126
        {"ok", "tab\there", false, std::nullopt},
        {longTitle.c_str(), "", true, "WORK " + longTitle},
        {longTitle.c_str(), "b", true, std::nullopt}, // 1,026 characters
    };
    for (const auto& c : cases)
        EXPECT_EQ(earlierItemText("Work", c.title, c.body, c.titleRequired), c.expected)
            << c.title << " / " << c.body;
}

TEST(EarlierItemText, FieldsForTheEditorRoundTrip) {
    // Parsing splits off the title at the first '|' and rejoins the body lines with LF, so the
    // CRLF input comes back as "l1\nl2" and rebuilds the same text.
    const std::string text = *earlierItemText("Work\\Mail", "Dear", "l1\r\nl2", true);
    EXPECT_EQ(text, "WORK\\MAIL Dear|l1|l2");
    const EarlierItemFields f = earlierItemFields(text);
    EXPECT_EQ(f.title, "Dear");
    EXPECT_EQ(f.body, "l1\nl2");
    EXPECT_EQ(earlierItemText("Work\\Mail", f.title, f.body, true), text);
    // A text with no space has an empty title.
    EXPECT_EQ(earlierItemFields("WORK").title, "");
}

TEST(EarlierItemText, RekeyingForCopyMoveAndCollect) {
    EXPECT_EQ(earlierRekeyed("WORK Title|x", "Home\\Attic"), "HOME\\ATTIC Title|x");
    EXPECT_EQ(earlierRekeyed("WORK Title", kEarlierExportFolder), "#EXPORT Title");
    // 2 + 1022 = 1,024 characters: a one-letter key keeps that length, while a two-letter key
    // makes 1,025 and is refused.
    const std::string full = "A " + std::string(1022, 'x');
    EXPECT_EQ(earlierRekeyed(full, "B"), "B " + std::string(1022, 'x'));
    EXPECT_EQ(earlierRekeyed(full, "BB"), std::nullopt);
}

TEST(EarlierReminders, StoredFormAndFields) {
    EXPECT_EQ(earlierReminderText(2026, 3, 9, "08:15", "Dentist"),
              "#SHEDULER 2026-03-09|08:15|Dentist");
    // Month and day are zero-padded, and the time field takes any printable text.
    EXPECT_EQ(earlierReminderText(2026, 3, 9, "later", ""), "#SHEDULER 2026-03-09|later|");
    EXPECT_EQ(earlierReminderText(2026, 3, 9, " ", "  "), std::nullopt);
    EXPECT_EQ(earlierReminderText(2026, 3, 9, "", "caf\xe9"), std::nullopt);
    // The fixed part "#SHEDULER 2026-03-09||" is 22 characters, so 1010 more make 1032, and the
    // text is refused.
    EXPECT_EQ(earlierReminderText(2026, 3, 9, "", std::string(1010, 'x')), std::nullopt);
    const EarlierReminderFields f = earlierReminderFields("#SHEDULER 2026-03-09|08:15|Dentist");
    EXPECT_EQ(f.year, 2026);
    EXPECT_EQ(f.month, 3);
    EXPECT_EQ(f.day, 9);
    EXPECT_EQ(f.time, "08:15");
    EXPECT_EQ(f.text, "Dentist");
    // A month of 13 fails the parse and leaves year 0.
    EXPECT_EQ(earlierReminderFields("#SHEDULER 2026-13-09|x|y").year, 0);
    EXPECT_EQ(earlierReminderFields("#SHEDULER").time, "");
    EXPECT_EQ(earlierReminderDue("2026-03-08", "2026-03-09"), ReminderDue::Past);
    EXPECT_EQ(earlierReminderDue("2026-03-09", "2026-03-09"), ReminderDue::Today);
    EXPECT_EQ(earlierReminderDue("2026-04-01", "2026-03-09"), ReminderDue::Future);
}

TEST(EarlierRows, FolderRowsTakeOnlyTheFolderItself) {
    ItemStore items;
    for (const char* t : {"WORK a", "WORKSHOP b", "WORK\\SUB c", "WORK d", "#EXPORT e"})
        items.append(t);
    // Rows are 1-based and must match the whole prefix, so the WORKSHOP and WORK\SUB rows are left
    // out.
    EXPECT_EQ(earlierFolderRows(items, earlierItemPrefix("Work")), (std::vector<int>{1, 4}));
    EXPECT_EQ(earlierFolderRows(items, earlierItemPrefix("#Export")), (std::vector<int>{5}));
}

// Each row drops by the number of removed rows below it, and a removed row becomes 0: removing 7,
// 1 and 3 from rows 2, 5 and 7 gives 1, 3 and 0.
TEST(EarlierRows, PositionsAfterRemovingRawRecords) {
    const struct {
        std::vector<int> rows, removed, expected;
    } cases[] = {
        {{2, 5, 7}, {}, {2, 5, 7}},        {{2, 5, 7}, {5}, {2, 0, 6}},
        {{2, 5, 7}, {7, 1, 3}, {1, 3, 0}}, {{2, 5, 7}, {1, 2, 3, 4, 5, 6, 7, 8}, {0, 0, 0}},
        {{4, 4, 0}, {1, 1}, {3, 3, 0}}, // duplicates count once; a dead row stays dead
    };
    for (const auto& c : cases)
        EXPECT_EQ(positionsAfterRemoval(c.rows, c.removed), c.expected);
}

} // namespace
} // namespace jx
