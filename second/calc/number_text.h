#pragma once

// Number text as the calculator writes and reads it, never through the locale.

#include <optional>
#include <string>
#include <string_view>

namespace jx {

// At most 15 significant digits, "." as the point, no zero before it (.5, -.25), fixed
// notation unless the decimal exponent is below -4 or 15 and above (1E-05, 1.5E+20).
// Minus zero is written "0".
std::string CalcNumberText(double value);

// The value of the longest prefix that forms a decimal number ("-", digits, "." and
// digits, "E" with sign and digits); 0 when there is none. nullopt when the number lies
// beyond the double range; a number too small for it reads as 0.
std::optional<double> CalcReadNumber(std::string_view text);

} // namespace jx
