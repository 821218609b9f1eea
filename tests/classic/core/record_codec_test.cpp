#include "classic/core/record_codec.h"
#include "classic/core/scramble.h"

#include "code4_reference.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

namespace jx {
namespace {

using testing::referenceCode4;
using testing::referenceDecode4;

std::string randomBytes(std::mt19937& rng, std::size_t n) {
    std::string t(n, '\0');
    for (char& c : t)
        c = static_cast<char>(rng() & 0xFF);
    return t;
}

// The record codec is what every stored notebook is written and read with: it must give
// exactly what the scrambler's sum, worked term by term, gives.
TEST(RecordCodec, MatchesTheTermByTermSumByteForByte) {
    std::mt19937 rng(7);
    auto randomText = [&rng](std::size_t n) { return randomBytes(rng, n); };
    const std::size_t lengths[] = {0, 1, 2, 3, 7, 13, 40, 255, 256, 1000, 65535, 70000};
    const int levels[] = {
        DigestLevel, EmailLevel, FolderRecordLevel, ItemRecordLevel, SoundPathLevel, 0, -5,
        127,         200};
    int cases = 0;
    for (std::size_t n : lengths) {
        for (int level : levels) {
            for (int salt : {0, 1, 12, 13, 200, 254, 255}) {
                const std::string text = randomText(n);
                const std::string key = randomText(rng() % 18);
                const std::string want = referenceCode4(text, key, level, salt);
                std::string got = "prefix";
                appendCode4(got, text, key, level, salt);
                ASSERT_EQ(got.substr(6), want) << n << " " << level << " " << salt;
                ASSERT_EQ(decodeCode4(want, key, level), referenceDecode4(want, key, level));
                // Decoding arbitrary bytes (damaged files) agrees as well.
                const std::string noise = randomText(n + 1);
                ASSERT_EQ(decodeCode4(noise, key, level), referenceDecode4(noise, key, level));
                // The scrambler's own functions are this codec under their float levels.
                ASSERT_EQ(code4EncodeWithSalt(text, key, static_cast<float>(level), salt), want);
                ASSERT_EQ(Code4Decode(noise, key, static_cast<float>(level)),
                          decodeCode4(noise, key, level));
                ++cases;
            }
        }
    }
    EXPECT_GT(cases, 0);
    EXPECT_EQ(decodeCode4("", "key", ItemRecordLevel), "");
}

// Keys longer than the codec's table on the stack take the other path.
TEST(RecordCodec, LongKeysMatchTheTermByTermSum) {
    std::string key;
    for (int i = 0; i < 300; ++i)
        key.push_back(static_cast<char>((i * 53 + 7) % 256));
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text.push_back(static_cast<char>((i * 31 + 3) % 256));
    for (std::size_t keyLength : {62u, 63u, 64u, 65u, 300u}) {
        const std::string k = key.substr(0, keyLength);
        std::string got;
        appendCode4(got, text, k, ItemRecordLevel, 77);
        ASSERT_EQ(got, referenceCode4(text, k, ItemRecordLevel, 77)) << keyLength;
        ASSERT_EQ(decodeCode4(got, k, ItemRecordLevel), referenceDecode4(got, k, ItemRecordLevel));
    }
}

// One scrambler serves a whole notebook: lengths sharing a slot of its table, records
// running past its key table, every level and salt must give the term-by-term sum, and
// lengths past what it keeps (4 MiB of terms) what a scrambler made for the record alone
// gives.
TEST(RecordCodec, OneScramblerForManyRecordsMatchesTheTermByTermSum) {
    std::mt19937 rng(11);
    auto randomText = [&rng](std::size_t n) { return randomBytes(rng, n); };
    const std::size_t lengths[] = {0,    1,    15,   16,   17,   31,   200,  1224, 200,
                                   2248, 4095, 4096, 4097, 9000, 1224, 4097, 65535};
    const int levels[] = {FolderRecordLevel, ItemRecordLevel, SoundPathLevel, 0};
    for (std::size_t keyLength : {0u, 1u, 6u, 17u}) {
        const std::string key = randomText(keyLength);
        Code4Scrambler scrambler(key);
        for (std::size_t k = 0; k < std::size(lengths); ++k) {
            const std::size_t n = lengths[k];
            const int level = levels[k % std::size(levels)];
            const int salt = static_cast<int>(rng() % 256);
            const std::string text = randomText(n);
            std::string got(n + 1, '\0');
            scrambler.encode(got.data(), text, level, salt);
            ASSERT_EQ(got, referenceCode4(text, key, level, salt))
                << keyLength << " " << n << " " << salt;
            const std::string noise = randomText(n + 1);
            ASSERT_EQ(scrambler.decode(noise, level), referenceDecode4(noise, key, level))
                << keyLength << " " << n;
        }
    }

    const std::string key = randomText(9);
    Code4Scrambler scrambler(key);
    for (std::size_t n = 2000; n < 4200; ++n) {
        const int salt = static_cast<int>(n % 256);
        const std::string text = randomText(n);
        std::string got(n + 1, '\0');
        scrambler.encode(got.data(), text, ItemRecordLevel, salt);
        std::string alone;
        appendCode4(alone, text, key, ItemRecordLevel, salt);
        ASSERT_EQ(got, alone) << n;
        ASSERT_EQ(scrambler.decode(got, ItemRecordLevel), decodeCode4(got, key, ItemRecordLevel));
    }
}
} // namespace
} // namespace jx
