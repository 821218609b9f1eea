#pragma once

// The password and e-mail of the open notebook, as the password dialog sets them. The
// digest keys every record of the next save; the file itself is not touched here.

#include "base/services.h"
#include "classic/core/document_model.h"

#include <string>
#include <string_view>

namespace jx {

inline constexpr std::size_t kPasswordLength = 16;
inline constexpr std::size_t kEmailLength = 40;

// The stored e-mail without its padding; empty while there is no e-mail block.
std::string storedEmail(const RunState& run);

// Codes 255, 127 and below 32 cannot be stored in a password or the e-mail.
bool storableSetupText(std::string_view text);

enum class PasswordSetupResult { Accepted, EntriesDiffer, EmailRefused, PasswordRefused };

// Checks the entries and, when they pass, sets `PasswordDigest` (the password keyed with
// itself, unsalted) and `EmailBlock` (the e-mail padded to 40 blanks, keyed with the new
// digest). A refusal changes nothing.
PasswordSetupResult acceptPasswordSetup(std::string_view pw1, std::string_view pw2,
                                        std::string_view email, RunState& run, const Clock& clock,
                                        RandomSource& random);

} // namespace jx
