#pragma once

// Core text is 8-bit, one byte per character in Windows-1252, exactly as stored in the
// document; these helpers never depend on the locale.

#include <string>
#include <string_view>

namespace jx {

// Upper case byte by byte, keeping the length: QString::toUpper would turn the sharp s
// into two letters and move every offset behind it.
char upperChar(char c);
std::string upperCase(std::string_view text);
// The reverse mapping: every capital that upperChar gives becomes its small letter again.
char lowerChar(char c);

// Trimming removes blanks (code 32) only, never tabs or line breaks.
std::string_view trimBlanks(std::string_view text);
std::string_view trimLeftBlanks(std::string_view text);
std::string_view trimRightBlanks(std::string_view text);

} // namespace jx
