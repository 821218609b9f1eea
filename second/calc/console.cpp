/*
 * Answers the console's command words and help topics by looking the term up in a fixed table, the
 * first key that equals the term in upper case winning. Each entry's Kind decides whether its
 * stored answer is returned as it stands or is swapped for a text built from the basic-mode flag
 * and the variable count. No match gives nullopt, and the caller then evaluates the term. The
 * maker's lines come from maker.h and the version text from calc.h.
 */
#include "second/calc/console.h"

#include <array>

#include "second/calc/calc.h"
#include "variants/maker.h"

namespace jx {

namespace {

// What an answer depends on besides its fixed text.
enum class Kind {
    Fixed,        // the text as it stands
    Commands,     // the list of topics, without "professional" in basic mode
    Professional, // the relational and logical list, "var()" when variables exist
    NotBasic,     // the text, or the version in basic mode
    Var,          // the text, or the version in basic mode or without variables
};

// One table row. answer is read only for Fixed, NotBasic and Var; the Commands and Professional
// rows leave it empty and CalcConsoleAnswer builds their text.
struct Entry {
    std::string_view key;
    Kind kind;
    std::string_view answer;
};

// Shared by the "HELP", "?" and "/?" rows.
constexpr std::string_view kUsage =
    "Type \"help [<expression>/example/console] \" to get specific help";
constexpr std::string_view kIfTrue = "If true, result is 1, otherwise 0";

// Every key is written in upper case because equalsKey upper-cases only the term: a key holding a
// lower-case letter could never match.
constexpr std::array kTable{
    Entry{"COMMANDS", Kind::Commands, ""},
    Entry{"HELP COMMANDS", Kind::Commands, ""},
    Entry{"BASIC", Kind::Fixed, "0123456789-.,E   P   +-*/#^()"},
    Entry{"HELP BASIC", Kind::Fixed, "Shows allowed characters and arithmetic operations"},
    Entry{"ADVANCED", Kind::Fixed, "log sqr int cnt abs frc rnd sgn sin cos tan atn"},
    Entry{"HELP ADVANCED", Kind::Fixed, "shows additional operations"},
    Entry{"PROFESSIONAL", Kind::Professional, ""},
    Entry{"HELP PROFESSIONAL", Kind::NotBasic, "shows relational and logical operations"},
    Entry{"HELP CONSOLE", Kind::Fixed,
          "Commands: help[...] commands copyright homepage email new version"},
    Entry{"HELP EXAMPLE", Kind::Fixed,
          "Simply enter your term (e.g. 1+1+2*3/4) and you'll get your result."},
    Entry{"HELP", Kind::Fixed, kUsage},
    Entry{"?", Kind::Fixed, kUsage},
    Entry{"/?", Kind::Fixed, kUsage},
    Entry{"HELP P", Kind::Fixed, "pi (3.1415926536)"},
    Entry{"HELP +", Kind::Fixed, "Addition"},
    Entry{"HELP -", Kind::Fixed, "Substraction."},
    Entry{"HELP *", Kind::Fixed, "Multiplication"},
    Entry{"HELP /", Kind::Fixed, "Division"},
    Entry{"HELP #", Kind::Fixed, "Returns the remainder of an integer division"},
    Entry{"HELP ^", Kind::Fixed, "Exponentiation"},
    Entry{"HELP ABS", Kind::Fixed, "Returns the absolute value"},
    Entry{"HELP ATN", Kind::Fixed, "Returns the arctangent of an angle given in radians"},
    Entry{"HELP COS", Kind::Fixed, "Returns the cosine of an angle given in radians"},
    Entry{"HELP SIN", Kind::Fixed, "Returns the sine of an angle given in radians"},
    Entry{"HELP TAN", Kind::Fixed, "Returns the tangent of an angle given in radians"},
    Entry{"HELP LOG", Kind::Fixed, "Returns the natural logarithm"},
    Entry{"HELP SQR", Kind::Fixed, "Returns the square root"},
    Entry{"HELP INT", Kind::Fixed,
          "Returns the largest integer less than or equal to your numeric-expression"},
    Entry{"HELP CNT", Kind::Fixed, "Converts to an integer by rounding the fractional part"},
    Entry{"HELP FIX", Kind::Fixed, "Returns the truncated integer part"},
    Entry{"HELP FRC", Kind::Fixed, "Returns the fractional part"},
    Entry{"HELP RND", Kind::Fixed,
          "Returns a single-precision random number between 0 and your numeric-expression"},
    Entry{"HELP SGN", Kind::Fixed, "Indicates the sign of a numeric expression (-1,0,1)"},
    Entry{"COPYRIGHT", Kind::Fixed, maker::kCopyrightLine},
    Entry{"EMAIL", Kind::Fixed, maker::kContactAddress},
    Entry{"HOMEPAGE", Kind::Fixed, maker::kWebAddress},
    Entry{"NEW", Kind::Fixed, "< <= = => > => <> <= = | and or xor eqv not"},
    Entry{"VERSION", Kind::Fixed, kCalcVersionCurrent},
    Entry{"HELP >", Kind::NotBasic, kIfTrue},
    Entry{"HELP >=", Kind::NotBasic, kIfTrue},
    Entry{"HELP =>", Kind::NotBasic, kIfTrue},
    Entry{"HELP <", Kind::NotBasic, kIfTrue},
    Entry{"HELP <=", Kind::NotBasic, kIfTrue},
    Entry{"HELP =<", Kind::NotBasic, kIfTrue},
    Entry{"HELP =", Kind::NotBasic, kIfTrue},
    Entry{"HELP <>", Kind::NotBasic, kIfTrue},
    Entry{"HELP |", Kind::NotBasic, "Not equal operation. If true, result is 1, otherwise 0"},
    Entry{"HELP AND", Kind::NotBasic, "Returns 1 if both values are 1"},
    Entry{"HELP OR", Kind::NotBasic, "Returns 1 if any value is 1"},
    Entry{"HELP XOR", Kind::NotBasic, "Returns 1 if ONE! value is 1"},
    Entry{"HELP EQV", Kind::NotBasic, "Returns 1 if values are equivalent"},
    Entry{"HELP NOT", Kind::NotBasic, "NOT0 returns 1, NOT1 returns 0"},
    Entry{"HELP VAR", Kind::Var, "Uses Variable according to result"},
};

// Keys are plain ASCII, so an ASCII upper case decides every match.
bool equalsKey(std::string_view term, std::string_view key) {
    // Blanks count like any other character, so "HELP  +" with two blanks matches no key.
    if (term.size() != key.size()) return false;
    for (std::size_t i = 0; i < term.size(); ++i) {
        char c = term[i];
        // Only a to z are mapped. Any other byte is compared as it stands, so a byte outside ASCII
        // never matches a key.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != key[i]) return false;
    }
    return true;
}

} // namespace

// A linear scan of kTable. basicOnly and count change only the non-Fixed kinds; for example,
// "professional" with basicOnly false and count 3 gives the list ending in "var()".
std::optional<std::string> CalcConsoleAnswer(std::string_view term, bool basicOnly, int count) {
    for (const Entry& e : kTable) {
        if (!equalsKey(term, e.key)) continue;
        switch (e.kind) {
        case Kind::Fixed:
            return std::string(e.answer);
        case Kind::Commands:
            // The topic list depends only on basic mode and never on count.
            return std::string(basicOnly ? "Please choose: basic advanced"
                                         : "Please choose: basic advanced professional");
        case Kind::Professional:
            if (basicOnly) return std::string(kCalcVersionCurrent);
            return std::string(count > 0 ? "< <= = => > <> | and or xor eqv not var()"
                                         : "< <= = => > <> | and or xor eqv not");
        case Kind::NotBasic:
            return std::string(basicOnly ? kCalcVersionCurrent : e.answer);
        case Kind::Var:
            // Both conditions must hold: "help var" with count 0 gives the version text even
            // outside basic mode.
            return std::string(basicOnly || count <= 0 ? kCalcVersionCurrent : e.answer);
        }
    }
    return std::nullopt;
}

} // namespace jx
