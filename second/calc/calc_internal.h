#pragma once

// Single steps of the rewriting passes, for tests that hold them against a plain reading
// of the rules. Not for callers: CalcTerm is the entry.

#include <string>

namespace jx::calc_internal {

// Operator level 0 "^", 1 "*", 2 "/", 3 "#", 4 "+", or 5 (the older engine's "-"), once
// over the whole term. false when the evaluation failed (an error text would follow).
bool OperatorLevel(std::string& term, int level, bool older);

} // namespace jx::calc_internal
