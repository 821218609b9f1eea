#pragma once

// The calculator engine of both organisers: one line of text in, one result text out.
// Toolkit-free. Two versions live here: the current engine ("znCalc 2.01.03", with its
// console, comparisons, logic and variables) and the classic organiser's older engine
// ("znCalc 1.00.07"). The call never fails: errors come back as result texts.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "variants/calc_engine.h"

namespace jx {

class Clock;
class RandomSource;

inline constexpr std::string_view kCalcVersionCurrent = "znCalc 2.01.03";
inline constexpr std::string_view kCalcVersionOlder = "znCalc 1.00.07";

// Result texts of failures.
inline constexpr std::string_view kCalcOverflow = "Overflow";

// Bounds that keep every call short: a term (or a variable's text) longer than
// kCalcMaxTermLength, a term still changing after kCalcMaxPasses rewriting passes, or one
// whose passes together have read more than kCalcMaxWork characters, gives "Overflow".
// The last one caps the time of a long term with many groups (a pass per group) and of
// variables that keep inserting each other, to a fraction of a second.
inline constexpr std::size_t kCalcMaxTermLength = 65536;
inline constexpr int kCalcMaxPasses = 10000;
inline constexpr std::size_t kCalcMaxWork = std::size_t{8} << 20;

struct CalcOptions {
    // Which engine answers. CalcEngine::None counts as the current engine.
    CalcEngine engine = CalcEngine::Current;
    // The first second-generation beta has no error texts: a failing operation leaves the
    // term as it stood before the pass that failed.
    bool errorTexts = true;
    // "rnd": the random source to draw from. nullptr: a generator seeded from the time of
    // day of `clock` (nullptr: the system clock) on every call that needs one.
    RandomSource* random = nullptr;
    const Clock* clock = nullptr;
};

// The calculator call. suppressCommands: console answers become the version text.
// basicOnly: no comparisons and logic, and the console's professional answers give the
// version text. variables: read only; "var(n)" reaches variables[n] for n in 0..count-1
// (a count beyond variables.size() gives "Error (9)" when such an index is used).
// Both flags: 0 off, anything else on.
std::string CalcTerm(std::string_view term, int suppressCommands, int basicOnly,
                     std::span<const std::string> variables, int count,
                     const CalcOptions& options = {});

// The classic organiser's two-argument call: the older engine; the second argument is
// ignored (callers pass 0). An empty term gives "znCalc 1.00.07".
std::string CalcTerm(std::string_view term, int unused);

// The engine's own text routines, public for the tests.

// Replaces the first occurrence of find, then looks again from the start, until none is
// left. A replacement that contains find is made once, left to right, instead.
void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement);

// True when nothing but "E", "-", "." and blanks make up the text: no operand to evaluate.
bool IsBlankNumber(std::string_view text);

// Evaluates the op comparisons that have a number on both sides into "1" or "0", from left
// to right; the search stops at an op in the first or the last two characters.
void ApplyComparison(std::string& term, std::string_view op);

} // namespace jx
