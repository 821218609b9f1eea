#include "classic/game/model/highscore.h"

#include "base/keystore.h"
#include "classic/core/scramble.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace jx::game {
namespace {

constexpr std::uint32_t User = HKEY_CURRENT_USER;

std::string scrambled(std::string_view plain) {
    return code4EncodeWithSalt(plain, "Tamborine", 55, 0);
}

TEST(HighScoreRecord, IsTheScrambledBlankAndDigitsOneByteLonger) {
    const std::string record = encodeHighScoreRecord(3400);
    EXPECT_EQ(record, scrambled(" 3400"));
    EXPECT_EQ(record.size(), std::string(" 3400").size() + 1);
    EXPECT_EQ(Code4Decode(record, "Tamborine", 55), " 3400");
}

// The key store keeps the record as a binary value under the program's key, and a second
// store over the same keys (the next run) reads it back.
TEST(HighScoreRecord, RoundTripsThroughTheKeyStore) {
    for (const std::int32_t score :
         {1, 50, 3400, 123456, std::numeric_limits<std::int32_t>::max()}) {
        MemoryKeyStore keys;
        KeyStoreHighScore(keys).store(score);
        const auto value = keys.value(User, "Software\\zantel\\Jotterix", "HighScore");
        ASSERT_TRUE(value);
        EXPECT_EQ(value->kind, ValueKind::Binary);
        EXPECT_EQ(value->data, encodeHighScoreRecord(score));
        EXPECT_EQ(KeyStoreHighScore(keys).load(), score) << score;
    }
}

// The record holds zero bytes (the unsalted record begins with one, and a record may end in
// one); a text value would lose a trailing zero, and a shorter record decodes to garbage.
TEST(HighScoreRecord, RecordWithZeroBytesComesBackWhole) {
    EXPECT_EQ(encodeHighScoreRecord(3400).front(), '\0');
    std::string record;
    for (int c = 32; c <= 254 && record.empty(); ++c) {
        const std::string candidate = scrambled(" 3400" + std::string(1, char(c)));
        if (candidate.back() == '\0') record = candidate;
    }
    ASSERT_FALSE(record.empty()) << "no text of this length scrambles to a trailing zero";
    const std::int32_t expected = decodeHighScoreRecord(record);
    EXPECT_GE(expected, 3400);
    MemoryKeyStore keys;
    keys.createKey(User, "Software\\zantel\\Jotterix");
    keys.setValue(User, "Software\\zantel\\Jotterix", "HighScore", ValueKind::Binary, record);
    EXPECT_EQ(KeyStoreHighScore(keys).load(), expected);
}

TEST(HighScoreRecord, UnusableRecordsReadAsZero) {
    const struct {
        const char* what;
        std::string record;
        std::int32_t score;
    } cases[] = {
        {"empty", "", 0},
        {"not a number", scrambled("high"), 0},
        {"raw bytes", std::string("\x01\xff\x00\x7f", 4), 0},
        {"beyond 32 bits", scrambled(" 2147483648"), 0},
        {"far beyond", scrambled(" 99999999999999999999999999"), 0},
        {"below 32 bits", scrambled("-2147483649"), 0},
        {"digits then text", scrambled(" 120abc"), 120},
        {"decimal rounds", scrambled(" 12.5"), 12},
        {"largest", scrambled(" 2147483647"), 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeHighScoreRecord(c.record), c.score) << c.what;
}

TEST(HighScoreRecord, MissingRecordOrTextValueOfTheWrongKindIsHandled) {
    MemoryKeyStore keys;
    EXPECT_EQ(KeyStoreHighScore(keys).load(), 0);
    keys.createKey(User, "Software\\zantel\\Jotterix");
    keys.setValue(User, "Software\\zantel\\Jotterix", "HighScore", ValueKind::Text,
                  encodeHighScoreRecord(700));
    EXPECT_EQ(KeyStoreHighScore(keys).load(), 700);
}

} // namespace
} // namespace jx::game
