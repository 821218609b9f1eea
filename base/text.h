#pragma once

// Core text is 8-bit, one byte per character in Windows-1252, exactly as stored in the
// document; these helpers never depend on the locale.

#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace jx {

// Upper case byte by byte, keeping the length: QString::toUpper would turn the sharp s
// into two letters and move every offset behind it.
char upperChar(char c);
std::string upperCase(std::string_view text);
// The reverse mapping: every capital that upperChar gives becomes its small letter again.
char lowerChar(char c);

// Stored texts mark their line breaks with "|": appends `text` to `out` with every "|" made
// a CR LF.
void appendBarsAsLineBreaks(std::string& out, std::string_view text);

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
