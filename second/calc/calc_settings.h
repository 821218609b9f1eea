#pragma once

// The maker's data the calculator console answers with. One place, so a rebranding or a
// new address touches nothing else.

#include <string_view>

namespace jx::calc_settings {

inline constexpr std::string_view kCopyrightLine = "Copyright (c) 2002-2004 zantel";
inline constexpr std::string_view kContactAddress = "calc@zantel.example";
inline constexpr std::string_view kWebAddress = "http://www.zantel.example/zncalc";

} // namespace jx::calc_settings
