#pragma once

// Single steps of the rewriting passes, for tests that hold them against a plain reading
// of the rules. Not for callers: CalcTerm is the entry.

#include <cstddef>
#include <string>

namespace jx::calc_internal {

// What one operator level keeps from pass to pass of one call: the end of the term in which
// it found nothing to rewrite. Kept only when at least `minimum` characters long and the
// level looked at `fewOccurrences` or more occurrences.
struct LevelMemo {
    std::string tail;
    std::size_t minimum = 256;
    std::size_t fewOccurrences = 32;
};

// Operator level 0 "^", 1 "*", 2 "/", 3 "#", 4 "+", or 5 (the older engine's "-"), once
// over the whole term. false when the evaluation failed (an error text would follow).
// memo: the same level's memo from the earlier passes over this term, or nullptr.
bool OperatorLevel(std::string& term, int level, bool older, LevelMemo* memo = nullptr);

} // namespace jx::calc_internal
