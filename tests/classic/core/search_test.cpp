#include "base/text.h"
#include "classic/core/document_model.h"
#include "classic/core/search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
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

// Every way of splitting the store over threads gives the single pass's hits, in store
// order; slices without a hit, and more threads than items, included.
TEST(WordSearch, SameHitsInStoreOrderOverAnyThreadCount) {
    std::vector<std::string> store;
    const char* folders[] = {"ROOT\\FRUIT", "ROOT\\WORKSHOP", "TRASH", "SCHEDULER", "ROOT"};
    const char* bodies[] = {"Apple pie|with cream", "Pear and apple", "Bench|vice", "Homework due",
                            "2026-12-14|09:00|Dentist"};
    for (int i = 0; i < 61; ++i)
        store.push_back(std::string(folders[i % 5]) + " " + bodies[(i / 5) % 5] + " #" +
                        std::to_string(i));
    store.insert(store.begin() + 30, "NOBLANK");
    const char* texts[] = {"apple", "+apple -pear", "work", "#6", "#60", "+pear  -and",
                           "+",     "nobody",       "-"};
    for (const char* text : texts) {
        // Item by item in store order is what every split must give; an item text without a
        // blank has no haystack and is never a result.
        Positions expected;
        const jx::SearchWords words = jx::parseSearchWords(text);
        for (std::size_t i = 0; i < store.size(); ++i) {
            const std::string haystack = jx::searchHaystack(store[i]);
            if (!haystack.empty() && jx::matchesWords(words, haystack)) expected.push_back(i + 1);
        }
        for (unsigned threads : {0u, 1u, 2u, 3u, 7u, 8u})
            EXPECT_EQ(jx::wordSearch(store, text, threads), expected)
                << '"' << text << "\" over " << threads << " threads";
    }
    EXPECT_EQ(jx::wordSearch({}, "apple", 4), Positions({}));
    EXPECT_EQ(jx::wordSearch(std::vector<std::string>{"ROOT apple"}, "apple", 4), Positions({1}));
    const std::vector<std::string> three{"ROOT apple", "ROOT pear", "TRASH apple"};
    EXPECT_EQ(jx::wordSearch(three, "apple", 8), Positions({1, 3}));
}

// The threads kept between searches: searches from several threads at once, slices from
// one to more than are ever kept, and threads started ahead give what one thread gives.
TEST(WordSearch, KeptThreadsServeEverySearchAlike) {
    std::vector<std::string> store;
    for (int i = 0; i < 9000; ++i)
        store.push_back("ROOT\\F" + std::to_string(i % 7) + " item " + std::to_string(i) +
                        (i % 11 == 0 ? " apple" : " pear"));
    const Positions apples = jx::wordSearch(store, "apple", 1);
    const Positions pears = jx::wordSearch(store, "+pear -99", 1);
    ASSERT_EQ(apples.size(), 819u);
    ASSERT_FALSE(pears.empty());
    jx::prepareWordSearch(store.size());
    std::vector<std::thread> searchers;
    std::atomic<int> wrong{0};
    for (unsigned t = 0; t < 4; ++t)
        searchers.emplace_back([&, t] {
            for (unsigned round = 0; round < 25; ++round) {
                const unsigned threads = (t * 25 + round) % 13;
                if (jx::wordSearch(store, "apple", threads) != apples) ++wrong;
                if (jx::wordSearch(store, "+pear -99", threads) != pears) ++wrong;
            }
        });
    for (std::thread& s : searchers)
        s.join();
    EXPECT_EQ(wrong.load(), 0);
}

// Each thread keeps its folded text between items and searches: a short item after a long
// one is matched by its own text only, never by what is left of the longer one.
TEST(WordSearch, ShortItemAfterALongOneIsMatchedByItsOwnText) {
    const std::string longItem = "ROOT " + std::string(300, 'a') + " zebra";
    const std::string shortItem = "ROOT " + std::string(300, 'a');
    EXPECT_EQ(jx::wordSearch(std::vector<std::string>{longItem, shortItem}, "zebra", 1),
              Positions{1});
    EXPECT_EQ(jx::wordSearch(std::vector<std::string>{shortItem}, "zebra", 1), Positions{});
}

TEST(WordSearch, SmallStoresStayOnOneThread) {
    EXPECT_EQ(jx::searchThreadCount(0), 1u);
    EXPECT_EQ(jx::searchThreadCount(9), 1u);
    EXPECT_EQ(jx::searchThreadCount(2047), 1u);
    EXPECT_GE(jx::searchThreadCount(65535), 1u);
    EXPECT_LE(jx::searchThreadCount(65535), 8u);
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

// Every byte value at every place of an eight-byte word, in the key and in the body, beside
// plain letters: folded as upperChar folds it, with the key's "\\" and the body's "|" as blanks.
TEST(WordSearch, HaystackFoldsEveryByteInEveryPlace) {
    const auto folded = [](std::string text, char separator) {
        for (char& c : text)
            c = c == separator ? ' ' : jx::upperChar(c);
        return text;
    };
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        for (std::size_t at = 0; at < 19; ++at) {
            std::string key = "rooT\\mixedcase{z}a`~";
            std::string body = "abc|xyz ~AZ@[`{} ab|cd";
            if (c != ' ') key[at] = c;
            body[at] = c;
            SCOPED_TRACE(testing::Message() << "byte " << b << " at " << at);
            EXPECT_EQ(jx::searchHaystack(key + " " + body),
                      folded(key, '\\') + "|" + folded(body, '|'));
        }
    }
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
