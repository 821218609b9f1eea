#pragma once

// Number text as the calculator writes and reads it, never through the locale.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

// At most 15 significant digits, "." as the point, no zero before it (.5, -.25), fixed
// notation unless the decimal exponent is below -4 or 15 and above (1E-05, 1.5E+20).
// Minus zero is written "0".
std::string CalcNumberText(double value);

// The value of the longest prefix that forms a decimal number ("-", digits, "." and
// digits, "E" with sign and digits); 0 when there is none. nullopt when the number lies
// beyond the double range; a number too small for it reads as 0.
std::optional<double> CalcReadNumber(std::string_view text);

// A whole text that is one number ("-", digits, "." and digits, "E" with sign and digits),
// as a value to compare: its sign, its significant digits (no zero before the first or after
// the last; none for zero) and the decimal exponent of the first of them (-3.5E2 is
// negative, "35", 2). nullopt for any other text.
struct NumberTextParts {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};
std::optional<NumberTextParts> numberTextParts(std::string_view text);

// A shorter form of a number text: lead, then a mark for the digits left out when cut, then
// the exponent.
struct ShortNumberText {
    std::string lead;
    bool cut = false;
    std::string exponent;
};

// The forms a number text can be shortened to without reading as another number, longest
// first: the sign, the first digits and the point always stay. A number without an exponent
// first loses digits after its point (3333333333.33333 to 3333333333.33 and the mark); then,
// and for a number with an exponent, it is written with one digit before the point and loses
// digits after it (3.333 and the mark, then E09), its exponent always in the engine's form
// (no "+", at least two digits: E18, E-05). Empty for a text that is no number.
std::vector<ShortNumberText> shortenedNumberTexts(std::string_view text);

} // namespace jx
