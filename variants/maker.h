#pragma once

// The maker's data that the programs show or open: the copyright line, the contact and web
// addresses and the download page. Settings of the product, in one place, so a new address
// touches nothing else; no stored file holds them.

#include <string_view>

namespace jx::maker {

inline constexpr std::string_view kCopyrightLine = "Copyright (c) 2002-2004 zantel";
// The calculator console's answers to "EMAIL" and "HOMEPAGE".
inline constexpr std::string_view kContactAddress = "calc@jotterix.org";
inline constexpr std::string_view kWebAddress = "https://jotterix.org/zncalc";
// The product homepage of the options menu.
inline constexpr std::string_view kHomepage = "https://jotterix.org/";
// Where the version error's Yes leads.
inline constexpr std::string_view kDownloadPage = "https://jotterix.org/download";

} // namespace jx::maker
