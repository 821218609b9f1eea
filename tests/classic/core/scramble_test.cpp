/*
 * Pins the Code4 and Code0 scramblers to exact outputs. Code4 encodes with a key, a float level
 * and a salt, gives one byte more than the text with the salt as the leading byte, and decodes
 * back to bytes 32 to 254 with every other byte turned into a blank. A hand-worked table and a
 * term-by-term reference sum fix its output. When the level's bit 6 is set, the salt comes from
 * the clock and one random draw per encode. Code0 takes no key but a shape and an amplitude, and
 * comes in a current and an earlier variant whose rounding and treatment of negative settings are
 * compared.
 */
#include "classic/core/scramble.h"

#include "code4_reference.h"
#include "tests/support/services.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using jx::Code0Decode;
using jx::Code0Encode;
using jx::Code4Decode;
using jx::Code4Encode;

// All 256 byte values in order, from 0 up.
std::string allBytes() {
    std::string s;
    for (int c = 0; c < 256; ++c)
        s.push_back(static_cast<char>(c));
    return s;
}

// What a decoder must give back: the accepted range kept, everything else a blank.
std::string blanked(const std::string& s, int low, int high) {
    std::string out = s;
    for (char& c : out) {
        const int b = static_cast<unsigned char>(c);
        // The compare goes through unsigned char so that bytes above 127 are not negative; bytes
        // outside low to high become blanks.
        if (b < low || b > high) c = ' ';
    }
    return out;
}

// Hand-worked values pin the structure and the constants: the document format depends on
// them, so a change here breaks every stored notebook.
TEST(Code4, FixedSaltOutputs) {
    // Each row fixes the text, key, level, salt and exact output. Passing the salt directly
    // bypasses the clock and the random draw.
    struct Case {
        std::string text, key;
        float level;
        int salt;
        std::string expected;
    };
    const Case cases[] = {
        {"A", "", 0.0f, 0, std::string("\x00W", 2)},
        {"ab", "ab", jx::DigestLevel, 0, std::string("\x00\xCCg", 3)},
        {"Hi", "k", jx::FolderRecordLevel, 87, std::string("\x57\x04@", 3)},
        {"", "anything", jx::ItemRecordLevel, 200, std::string("\xC8", 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jx::code4EncodeWithSalt(c.text, c.key, c.level, c.salt), c.expected) << c.text;
}

using jx::testing::referenceCode4;

// Short and long prefixes of a 700-byte text are checked against referenceCode4 for each key,
// integer level and salt; ASSERT stops at the first mismatch.
TEST(Code4, MatchesTheTermByTermSumOverLengthsKeysAndSalts) {
    std::string text;
    for (int i = 0; i < 700; ++i)
        text.push_back(static_cast<char>((i * 37 + 11) % 256));
    const std::string keys[] = {"", "k", "seven77", "a much longer key than most"};
    for (const auto& key : keys)
        for (int level : {0, 55, 77, 84, 101, 122})
            for (int salt : {0, 1, 12, 13, 200, 254, 255})
                for (std::size_t len : {0, 1, 2, 6, 7, 8, 13, 14, 15, 100, 700}) {
                    const std::string part = text.substr(0, len);
                    ASSERT_EQ(jx::code4EncodeWithSalt(part, key, static_cast<float>(level), salt),
                              referenceCode4(part, key, level, salt))
                        << "level " << level << " salt " << salt << " len " << len;
                }
}

TEST(Code4, SaltComesFromClockAndOneDrawPerCall) {
    jx::FixedClock clock({2026, 1, 1, 10, 0, 0, 500}); // 3600050 hundredths
    jx::FixedRandom random({0.5});                     // floor(0.5 * 255) = 127
    // With this clock and draw, FolderRecordLevel reproduces the table row salted with 87, which
    // pins how the salt is taken from those two values.
    EXPECT_EQ(jx::Code4Encode("Hi", "k", jx::FolderRecordLevel, clock, random),
              std::string("\x57\x04@", 3));
    // next counts the draws taken from FixedRandom.
    EXPECT_EQ(random.next, 1u);
    // Unsalted levels still take their number from the generator.
    EXPECT_EQ(jx::Code4Encode("x", "x", jx::DigestLevel, clock, random)[0], '\0');
    EXPECT_EQ(random.next, 2u);
    EXPECT_EQ(jx::Code4Decode("\x57\x04@", "k", jx::FolderRecordLevel), "Hi");
    EXPECT_EQ(random.next, 2u); // decoding draws nothing

    // A generator value at the top of its range cannot push the salt out of 0..254.
    jx::FixedClock midnight;
    jx::FixedRandom top({0.9999999999});
    EXPECT_EQ(jx::code4Salt(jx::EmailLevel, midnight, top), 254);
}

// Two copies of every byte are encoded with keys including an empty one and all 256 bytes, with
// levels that are negative, fractional or large, and with every 17th salt. The output is always
// one byte longer and decodes to the blanked text.
TEST(Code4, RoundTripsEveryByteWithEveryLevelAndSalt) {
    const std::string text = allBytes() + allBytes();
    // Code4 keeps bytes 32 to 254.
    const std::string expected = blanked(text, 32, 254);
    const std::string keys[] = {"", "k", "pass word", allBytes()};
    const float levels[] = {-3.0f, 0.0f, 55.0f, 77.0f, 84.0f, 101.0f, 122.0f, 127.9f, 1000.0f};
    for (const auto& key : keys)
        for (float level : levels)
            for (int salt = 0; salt < 256; salt += 17) {
                const std::string enc = jx::code4EncodeWithSalt(text, key, level, salt);
                ASSERT_EQ(enc.size(), text.size() + 1);
                ASSERT_EQ(Code4Decode(enc, key, level), expected)
                    << "level " << level << " salt " << salt << " key " << key.size();
            }
}

// Two EmailLevel encodes with draws 0.1 and 0.7 differ, yet both decode to the same text.
TEST(Code4, SaltedLevelsVaryUnsaltedDoNot) {
    jx::FixedClock clock;
    jx::FixedRandom random({0.1, 0.7});
    const std::string a = Code4Encode("same text", "key", jx::EmailLevel, clock, random);
    const std::string b = Code4Encode("same text", "key", jx::EmailLevel, clock, random);
    EXPECT_NE(a, b);
    EXPECT_EQ(Code4Decode(a, "key", jx::EmailLevel), "same text");
    EXPECT_EQ(Code4Decode(b, "key", jx::EmailLevel), "same text");

    // passwordDigest uses an unsalted level, so the same password always gives the same digest,
    // and letter case changes it.
    const std::string d1 = jx::passwordDigest("secret", clock, random);
    const std::string d2 = jx::passwordDigest("secret", clock, random);
    EXPECT_EQ(d1, d2);
    // Seven bytes: the leading byte plus one for each of the six characters.
    EXPECT_EQ(d1.size(), 7u);
    EXPECT_NE(jx::passwordDigest("Secret", clock, random), d1);
    EXPECT_EQ(jx::passwordDigest("", clock, random), std::string(1, '\0'));
}

TEST(Code4, LevelDigitsIgnoreLowAndHighBits) {
    const std::string text = "level digits";
    // Bits 0, 1 and 7 and up have no effect; zero, negative and NaN levels count as 0.
    const auto enc = [&](float level) { return jx::code4EncodeWithSalt(text, "k", level, 9); };
    EXPECT_EQ(enc(52.0f), enc(55.0f));
    EXPECT_EQ(enc(55.0f), enc(55.0f + 128.0f));
    EXPECT_EQ(enc(55.7f), enc(55.0f));
    EXPECT_EQ(enc(0.0f), enc(-7.0f));
    EXPECT_EQ(enc(0.0f), enc(3.0f));
    EXPECT_EQ(enc(0.0f), enc(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_NE(enc(55.0f), enc(0.0f));

    // Bit 6 alone decides on the salt.
    jx::FixedClock clock({2026, 5, 5, 13, 14, 15, 160});
    jx::FixedRandom random({0.3});
    // Levels with bit 6 clear give salt 0, including negative ones; 128 plus 63 shows that bits
    // above 6 do not count.
    for (float level : {0.0f, -1.0f, 55.0f, 63.0f, 128.0f + 63.0f})
        EXPECT_EQ(jx::code4Salt(level, clock, random), 0) << level;
    for (float level : {64.0f, 77.0f, 84.0f, 101.0f, 122.0f})
        EXPECT_NE(jx::code4Salt(level, clock, random), 0) << level;
}

TEST(Code4, EdgeTexts) {
    // An empty text and a lone salt byte both decode to an empty text.
    EXPECT_EQ(Code4Decode("", "k", 55.0f), "");
    EXPECT_EQ(Code4Decode(std::string(1, '\x40'), "k", 101.0f), "");
    // An empty key leaves only the salt character as running key.
    const std::string enc = jx::code4EncodeWithSalt("open text", "", jx::ItemRecordLevel, 33);
    EXPECT_EQ(Code4Decode(enc, "", jx::ItemRecordLevel), "open text");
    // A wrong key gives a text of the right length, not an error.
    EXPECT_EQ(Code4Decode(enc, "wrong", jx::ItemRecordLevel).size(), 9u);
}

TEST(Code0, DocumentCountsAreReplacedCharacterByCharacter) {
    // DocumentCountsCode0 is a shape and amplitude pair, unpacked by the structured binding.
    const auto [shape, amp] = jx::DocumentCountsCode0;
    const std::string enc = Code0Encode("0000000600000000", shape, amp);
    ASSERT_EQ(enc.size(), 16u);
    EXPECT_EQ(static_cast<unsigned char>(enc[0]), 0xDF); // 255 - 2 * ('0' - 32)
    EXPECT_EQ(static_cast<unsigned char>(enc[7]), 0xD3);
    for (int i : {1, 2, 8, 15})
        EXPECT_EQ(enc[i], enc[0]); // no position term at amplitude 0
    // Digits lie inside the kept range, so the counts come back exactly.
    EXPECT_EQ(Code0Decode(enc, shape, amp), "0000000600000000");
}

// Code0 keeps only bytes 32 to 126. Each used setting round-trips texts of length 1, 7 and 256
// through both the current and the earlier variant.
TEST(Code0, RoundTripsAllBytesForEveryUsedSetting) {
    const std::string text = allBytes();
    const std::string expected = blanked(text, 32, 126);
    const jx::Code0Setting settings[] = {jx::DocumentCountsCode0, jx::EarlierHeaderCode0,
                                         jx::EarlierFolderCode0, jx::EarlierItemCode0,
                                         jx::EarlierNotesCode0};
    for (const auto& s : settings) {
        for (std::size_t len : {std::size_t{1}, std::size_t{7}, text.size()}) {
            // Tails rather than heads put the highest bytes into the short texts.
            const std::string part = text.substr(text.size() - len);
            const std::string exp = expected.substr(text.size() - len);
            EXPECT_EQ(Code0Decode(Code0Encode(part, s.shape, s.amplitude), s.shape, s.amplitude),
                      exp);
            EXPECT_EQ(jx::code0DecodeEarlier(jx::code0EncodeEarlier(part, s.shape, s.amplitude),
                                             s.shape, s.amplitude),
                      exp);
        }
    }
}

TEST(Code0, OffsetGrowsTowardsTheEndAndRoundsHalfToEven) {
    // Folder setting of the earlier format: offset (i / n) * 12.
    EXPECT_EQ(jx::code0EncodeEarlier("AB", 1.0, 12.0), "\xB1\xA3");
    const std::string same(8, 'x');
    // With a nonzero amplitude, the position term makes equal characters encode differently at the
    // two ends.
    const std::string enc = Code0Encode(same, 2.0f, 16.0f);
    EXPECT_NE(enc.front(), enc.back());
    // Offset (1/8)^2 * 16 = 0.25 gives 254.5 for a blank: half to even is 254.
    EXPECT_EQ(static_cast<unsigned char>(jx::code0EncodeEarlier("        ", 2.0, 16.0)[0]), 254);
    EXPECT_EQ(static_cast<unsigned char>(Code0Encode("        ", 2.0f, 16.0f)[0]), 254);
}

TEST(Code0, NegativeSettingsCountAsZeroOnlyInTheCurrentBuild) {
    // The current encoder treats a negative shape and amplitude as zero. The earlier one uses them
    // and still round-trips, and an empty text gives an empty result.
    const std::string text = "negative";
    EXPECT_EQ(Code0Encode(text, -1.0f, -5.0f), Code0Encode(text, 0.0f, 0.0f));
    EXPECT_NE(jx::code0EncodeEarlier(text, 1.0, -5.0), jx::code0EncodeEarlier(text, 0.0, 0.0));
    EXPECT_EQ(jx::code0DecodeEarlier(jx::code0EncodeEarlier(text, 1.0, -5.0), 1.0, -5.0), text);
    EXPECT_EQ(Code0Encode("", 1.0f, 1.0f), "");
}

} // namespace
