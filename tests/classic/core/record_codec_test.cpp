#include "classic/core/record_codec.h"
#include "classic/core/scramble.h"

#include <gtest/gtest.h>

#include <random>

namespace jx {
namespace {

// The fast record codec must give exactly what the scrambler gives: every stored notebook
// depends on it.
TEST(RecordCodec, MatchesTheScramblerByteForByte) {
    std::mt19937 rng(7);
    auto randomText = [&](std::size_t n) {
        std::string t(n, '\0');
        for (char& c : t)
            c = static_cast<char>(rng() & 0xFF);
        return t;
    };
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
                const std::string want =
                    code4EncodeWithSalt(text, key, static_cast<float>(level), salt);
                std::string got = "prefix";
                appendCode4(got, text, key, level, salt);
                ASSERT_EQ(got.substr(6), want) << n << " " << level << " " << salt;
                ASSERT_EQ(decodeCode4(want, key, level),
                          Code4Decode(want, key, static_cast<float>(level)));
                // Decoding arbitrary bytes (damaged files) agrees as well.
                const std::string noise = randomText(n + 1);
                ASSERT_EQ(decodeCode4(noise, key, level),
                          Code4Decode(noise, key, static_cast<float>(level)));
                ++cases;
            }
        }
    }
    EXPECT_GT(cases, 0);
    EXPECT_EQ(decodeCode4("", "key", ItemRecordLevel), "");
}

} // namespace
} // namespace jx
