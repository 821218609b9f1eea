#pragma once

// Core text is 8-bit, one byte per character in Windows-1252, exactly as stored in the
// document; these helpers never depend on the locale.

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace jx {

// Bytes 0x80 to 0x9F of Windows-1252 as Unicode; every other byte is its own code point.
inline constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
// The Unicode character of a Windows-1252 byte.
constexpr char16_t windows1252Char(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t{b};
}
// The byte of one of the characters that only Windows-1252 holds at 0x80 to 0x9F; "?" for
// one it does not hold at all.
char windows1252HighByte(char32_t u);
// The Windows-1252 byte of a Unicode character; "?" when it has none. Most text is Latin-1
// as it stands and needs no table.
inline char windows1252Byte(char32_t u) {
    return u < 0x80 || (u >= 0xA0 && u <= 0xFF) ? static_cast<char>(u) : windows1252HighByte(u);
}

// A file path is the file system's bytes and is only ever opened as such. For a message it
// is shown as core text: read as UTF-8, as this desktop names files, each character its
// Windows-1252 byte, "?" for a character without one and for every byte that is no UTF-8.
std::string pathAsText(std::string_view fsPath);
// True when every byte belongs to a valid UTF-8 sequence.
bool isUtf8(std::string_view text);

// Upper case byte by byte, keeping the length: QString::toUpper would turn the sharp s
// into two letters and move every offset behind it.
char upperChar(char c);
std::string upperCase(std::string_view text);
// The reverse mapping: every capital that upperChar gives becomes its small letter again.
char lowerChar(char c);

// Stored texts mark their line breaks with "|": appends `text` to `out` with every "|" made
// a CR LF.
void appendBarsAsLineBreaks(std::string& out, std::string_view text);

// Core text breaks its lines with CR LF, a text box with one character, and a lone CR or LF is
// a break of its own: positions and lengths in a box count each break once. The bytes of the
// box character that begins at `at` (below the size): 2 for a CR LF, else 1.
constexpr std::size_t richCharBytes(std::string_view text, std::size_t at) {
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}
// The box characters of the text.
std::size_t richLength(std::string_view text);
// The bytes of the first `count` box characters (all of the text when it holds fewer).
std::size_t richPrefixBytes(std::string_view text, std::size_t count);

// A whole number in decimal digits, whatever the locale; zeros are put in front up to
// `width` characters.
template <std::integral Int> std::string decimalText(Int value, std::size_t width = 0) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string digits(buf, res.ptr);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

// Trimming removes blanks (code 32) only, never tabs or line breaks.
std::string_view trimBlanks(std::string_view text);
std::string_view trimLeftBlanks(std::string_view text);
std::string_view trimRightBlanks(std::string_view text);

} // namespace jx
