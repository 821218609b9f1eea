#include "base/text.h"

#include <gtest/gtest.h>

namespace {

TEST(UpperCase, KeepsLengthAndFollowsWindows1252) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"archive\\sub folder", "ARCHIVE\\SUB FOLDER"},
        {"\xDF", "\xDF"},                 // sharp s has no one-byte capital
        {"\xE4\xF6\xFC", "\xC4\xD6\xDC"}, // umlauts
        {"\xF7", "\xF7"},                 // division sign is not a letter
        {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},
        {std::string("a\0b", 3), std::string("A\0B", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jx::upperCase(c.in), c.out) << c.in;
}

TEST(LowerChar, UndoesUpperCaseAndLeavesTheRestAlone) {
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const char up = jx::upperChar(c);
        if (up != c) {
            EXPECT_EQ(jx::lowerChar(up), c) << b; // every small letter comes back
        } else if (jx::lowerChar(c) != c) {
            EXPECT_EQ(jx::upperChar(jx::lowerChar(c)), c) << b; // a capital goes down and up
        }
    }
    EXPECT_EQ(jx::lowerChar('\xDF'), '\xDF'); // sharp s stays
    EXPECT_EQ(jx::lowerChar('\xD7'), '\xD7'); // multiplication sign is not a letter
    EXPECT_EQ(jx::lowerChar('\x9F'), '\xFF');
    EXPECT_EQ(jx::lowerChar('Q'), 'q');
    EXPECT_EQ(jx::lowerChar('1'), '1');
}

TEST(BarsAsLineBreaks, EveryBarBecomesCrLfAndTheRestStays) {
    std::string out = "kept ";
    jx::appendBarsAsLineBreaks(out, "a||b|");
    EXPECT_EQ(out, "kept a\r\n\r\nb\r\n");
    out.clear();
    jx::appendBarsAsLineBreaks(out, std::string("\0\r\n", 3)); // other bytes pass unchanged
    EXPECT_EQ(out, std::string("\0\r\n", 3));
}

// A box counts each line break once: a CR LF, a lone CR, a lone LF; a CR LF cut at the end
// of a text is a lone CR there.
TEST(RichText, EachLineBreakIsOneCharacterOfTheBox) {
    struct Case {
        std::string_view text;
        std::size_t length;
        std::size_t firstThreeBytes; // the bytes of the first three characters
    };
    const Case cases[] = {
        {"", 0, 0},     {"ab", 2, 2},   {"a\r\nb\rc\nd", 7, 4}, {"\r\n\r\n\r\n\r\n", 4, 6},
        {"\n\r", 2, 2}, {"ab\r", 3, 3}, {"\r\r\n", 2, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jx::richLength(c.text), c.length) << c.text;
        EXPECT_EQ(jx::richPrefixBytes(c.text, 3), c.firstThreeBytes) << c.text;
        EXPECT_EQ(jx::richPrefixBytes(c.text, c.length), c.text.size()) << c.text;
    }
}

TEST(DecimalText, DigitsWithoutLocaleAndZerosInFrontUpToTheWidth) {
    EXPECT_EQ(jx::decimalText(0), "0");
    EXPECT_EQ(jx::decimalText(7, 2), "07");
    EXPECT_EQ(jx::decimalText(123, 2), "123");
    EXPECT_EQ(jx::decimalText(-5), "-5");
    EXPECT_EQ(jx::decimalText(1234567), "1234567");                      // no group separators
    EXPECT_EQ(jx::decimalText(static_cast<unsigned char>(0xFF)), "255"); // a byte as a number
    EXPECT_EQ(jx::decimalText(std::int64_t{-9223372036854775807} - 1), "-9223372036854775808");
    EXPECT_EQ(jx::decimalText(std::uint64_t{18446744073709551615u}, 4), "18446744073709551615");
    EXPECT_EQ(jx::decimalText(std::size_t{42}, 5), "00042");
}

TEST(PathAsText, ShowsUtf8NamesInWindows1252AndMarksTheRest) {
    struct Case {
        std::string path, shown;
        bool utf8;
    };
    const Case cases[] = {
        {"/home/ann/notes.jtx", "/home/ann/notes.jtx", true},
        {"/tmp/Caf\xC3\xA9 notes/caf\xC3\xA9.jtx", "/tmp/Caf\xE9 notes/caf\xE9.jtx", true},
        {"/tmp/\xE2\x82\xAC\xC5\xA0.jtx", "/tmp/\x80\x8A.jtx", true}, // euro, S caron
        {"/tmp/\xE6\x97\xA5\xE8\xA8\x98.jtx", "/tmp/??.jtx", true},   // CJK: no byte
        {"/tmp/\xF0\x9F\x93\x9D.jtx", "/tmp/?.jtx", true},            // beyond the BMP
        {"/tmp/caf\xE9.jtx", "/tmp/caf?.jtx", false},                 // Latin-1 bytes
        {"/tmp/\xC3", "/tmp/?", false},                               // cut short
        {"/tmp/\xC0\xAF", "/tmp/??", false},                          // overlong "/"
        {"/tmp/\xED\xA0\x80", "/tmp/???", false},                     // a surrogate
        {"/tmp/\xE6\x97.jtx", "/tmp/??.jtx", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jx::pathAsText(c.path), c.shown) << c.path;
        EXPECT_EQ(jx::isUtf8(c.path), c.utf8) << c.path;
    }
}

TEST(Windows1252Byte, EveryByteComesBackFromItsCharacter) {
    for (int b = 0; b < 256; ++b) {
        const char32_t u = b >= 0x80 && b < 0xA0 ? jx::kWindows1252High[b - 0x80] : char32_t(b);
        EXPECT_EQ(jx::windows1252Byte(u), static_cast<char>(b)) << b;
    }
    EXPECT_EQ(jx::windows1252Byte(0x65E5), '?');
}

TEST(TrimBlanks, RemovesOnlyCode32) {
    EXPECT_EQ(jx::trimBlanks("  a b  "), "a b");
    EXPECT_EQ(jx::trimBlanks("\ta\t"), "\ta\t");
    EXPECT_EQ(jx::trimBlanks("   "), "");
    EXPECT_EQ(jx::trimLeftBlanks("  x "), "x ");
    EXPECT_EQ(jx::trimRightBlanks("  x "), "  x");
}

} // namespace
