#pragma once

// The calculator console: command words and help topics the current engine answers
// before it evaluates anything.

#include <optional>
#include <string>
#include <string_view>

namespace jx {

// term: already trimmed of blanks; compared in upper case, inner blanks exactly.
// No key matched: nullopt (the term is then evaluated).
std::optional<std::string> CalcConsoleAnswer(std::string_view term, bool basicOnly, int count);

} // namespace jx
