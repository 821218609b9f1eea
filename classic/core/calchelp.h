#pragma once

// The classic calculator's help line, shown under the term in the main window's calculator
// bar and in the item editor's.

#include <string_view>

namespace jx {

inline constexpr std::string_view ClassicCalcHelpLine =
    "-0123456789.,E   ( )^#*/:+-   sqr/log(...)   int/cint/abs(...)     "
    "sin/cos/tan/atn/sgn/cur(...)";

} // namespace jx
