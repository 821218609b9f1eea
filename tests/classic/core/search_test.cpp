#include "classic/core/document_model.h"
#include "classic/core/search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Positions = std::vector<std::size_t>;

const std::vector<std::string> kStore = {
    "ROOT\\FRUIT Apple pie|with cream",   // 1
    "ROOT\\FRUIT Pear and apple",         // 2
    "ROOT\\FRUIT Pear",                   // 3
    "ROOT\\WORKSHOP Bench|vice",          // 4
    "ROOT Homework due",                  // 5
    "TRASH old apple",                    // 6
    "SCHEDULER 2026-12-14|09:00|Dentist", // 7
    "COLLECT $Col one|Col two",           // 8
    "NOBLANK",                            // 9: never a result
};

TEST(WordSearch, WordRulesTable) {
    struct Case {
        const char* text;
        Positions hits;
    };
    const Case cases[] = {
        {"+apple -pear", {1, 6}},
        {"apple pear", {1, 2, 3, 6}},
        {"APPLE", {1, 2, 6}},
        {"-pear", {}},    // at least one plain or required word
        {"work", {4, 5}}, // folder path and inside a longer word
        {"trash", {6}},   // special folder key is searchable
        {"dentist", {7}},
        {"+pear  -and", {3}},            // empty plain word occurs everywhere
        {"-", {}},                       // empty excluded word removes every item
        {"+", {1, 2, 3, 4, 5, 6, 7, 8}}, // empty required word is in every item
        {"   ", {}},
        {"", {}},
        {"  apple  ", {1, 2, 6}},        // leading and trailing blanks are dropped
        {"FRUIT|APPLE", {1}},            // key and body are joined by "|"
        {"pie with", {1}},               // body lines are parted by blanks
        {"ROOT FRUIT", {1, 2, 3, 4, 5}}, // "\" of the key is a blank
        {"+cream apple", {1}},
        {"nobody", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jx::wordSearch(kStore, c.text), c.hits) << '"' << c.text << '"';
}

TEST(WordSearch, Windows1252CaseFolding) {
    const std::vector<std::string> store = {"ROOT \xC4pfel", "ROOT Stra\xDF"
                                                             "e"};
    EXPECT_EQ(jx::wordSearch(store, "\xE4PFEL"), Positions({1}));
    EXPECT_EQ(jx::wordSearch(store, "STRASSE"), Positions({})); // sharp s stays one letter
    EXPECT_EQ(jx::wordSearch(store, "stra\xDF"), Positions({2}));
}

TEST(WordSearch, HaystackForm) {
    EXPECT_EQ(jx::searchHaystack("ROOT\\A_B x|y\\z"), "ROOT A_B|X Y\\Z");
    EXPECT_EQ(jx::searchHaystack("NOBLANK"), "");
}

TEST(BrowseFolder, SubtreeButNotSiblingWithLongerName) {
    const std::vector<std::string> store = {"ROOT\\A one", "ROOT\\AB two", "ROOT\\A\\B three",
                                            "ROOT\\A",     "root\\a four", "ROOT\\A\\B\\C five",
                                            "ROOT six"};
    EXPECT_EQ(jx::browseFolder(store, "ROOT\\A"), Positions({1, 3, 5, 6}));
    EXPECT_EQ(jx::browseFolder(store, "root\\a"), Positions({1, 3, 5, 6}));
    EXPECT_EQ(jx::browseFolder(store, "ROOT"), Positions({1, 2, 3, 4, 5, 6, 7}));
}

TEST(GameTrigger, AnyLetterCaseButWholeText) {
    EXPECT_TRUE(jx::isGameTriggerWord("bricks"));
    EXPECT_TRUE(jx::isGameTriggerWord("BrIcKs"));
    EXPECT_FALSE(jx::isGameTriggerWord("bricks "));
    EXPECT_FALSE(jx::isGameTriggerWord("brick"));
    EXPECT_FALSE(jx::isGameTriggerWord(""));
}

TEST(BodyColumns, SevenOfNineLines) {
    const auto parts = jx::bodyColumns("1|2|3|4|5|6|7|8|9", 7);
    EXPECT_EQ(parts, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(jx::bodyColumns("", 7), std::vector<std::string>{""});
    EXPECT_EQ(jx::itemBody("ROOT\\A x y"), "x y");
    EXPECT_EQ(jx::itemFolderKey("ROOT\\A x y"), "ROOT\\A");
}

} // namespace
