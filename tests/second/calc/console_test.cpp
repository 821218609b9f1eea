// Every console key and its answer, in each flag state that changes it.

#include <gtest/gtest.h>

#include <string>

#include "second/calc/calc.h"
#include "tests/support/casenames.h"
#include "variants/maker.h"

namespace jx {
namespace {

// The text every console key gets when the second argument is 1, whatever the other arguments are.
// The professional keys also get it once the third argument is 1 or the count is 0.
constexpr const char* kVersion = "znCalc 2.01.03";
// Shared answer for all eight relational help keys when the third argument is 0.
constexpr const char* kIfTrue = "If true, result is 1, otherwise 0";
// Shared answer for the three ways of asking for general help: "HELP", "?" and "/?".
constexpr const char* kUsage = "Type \"help [<expression>/example/console] \" to get specific help";

// One table row: a key and what it answers in the two flag states that differ. The other two
// states always give the version text.
struct Key {
    const char* key;
    std::string full;  // basicOnly off, count 32
    std::string basic; // basicOnly on, count 0
};

// Each row of the table below runs through the one test here, and the test name comes from the key
// text.
class ConsoleKey : public ::testing::TestWithParam<Key> {};

// Tries all four combinations of the second and third arguments, then the lower-cased key padded
// with blanks. So a row checks both the flag handling and the key matching.
TEST_P(ConsoleKey, AnswersInEachMode) {
    const Key& k = GetParam();
    // Second argument 0, third 0 and a count of 32 is the state that shows the professional texts.
    EXPECT_EQ(CalcTerm(k.key, 0, 0, {}, 32), k.full) << k.key;
    EXPECT_EQ(CalcTerm(k.key, 0, 1, {}, 0), k.basic) << k.key;
    // With the second argument 1, no key is answered by its table text. The count and the third
    // argument then make no difference.
    EXPECT_EQ(CalcTerm(k.key, 1, 0, {}, 32), kVersion) << k.key;
    EXPECT_EQ(CalcTerm(k.key, 1, 1, {}, 0), kVersion) << k.key;
    // Any letter case, blanks around it.
    std::string lower = k.key;
    // Cast to unsigned char first, since std::tolower on a negative char value is undefined.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Two blanks in front and one behind still match, so outer blanks are dropped before the
    // lookup. Inner blanks are not, as InnerBlanksMustMatchExactly shows.
    EXPECT_EQ(CalcTerm("  " + lower + " ", 0, 0, {}, 32), k.full) << lower;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ConsoleKey, ::testing::Values(
    Key{"COMMANDS", "Please choose: basic advanced professional",
        "Please choose: basic advanced"},
    Key{"HELP COMMANDS", "Please choose: basic advanced professional",
        "Please choose: basic advanced"},
    Key{"BASIC", "0123456789-.,E   P   +-*/#^()", "0123456789-.,E   P   +-*/#^()"},
    Key{"HELP BASIC", "Shows allowed characters and arithmetic operations",
        "Shows allowed characters and arithmetic operations"},
    Key{"ADVANCED", "log sqr int cnt abs frc rnd sgn sin cos tan atn",
        "log sqr int cnt abs frc rnd sgn sin cos tan atn"},
    Key{"HELP ADVANCED", "shows additional operations", "shows additional operations"},
    Key{"PROFESSIONAL", "< <= = => > <> | and or xor eqv not var()", kVersion},
    Key{"HELP PROFESSIONAL", "shows relational and logical operations", kVersion},
    Key{"HELP CONSOLE", "Commands: help[...] commands copyright homepage email new version",
        "Commands: help[...] commands copyright homepage email new version"},
    Key{"HELP EXAMPLE", "Simply enter your term (e.g. 1+1+2*3/4) and you'll get your result.",
        "Simply enter your term (e.g. 1+1+2*3/4) and you'll get your result."},
    Key{"HELP", kUsage, kUsage},
    Key{"?", kUsage, kUsage},
    Key{"/?", kUsage, kUsage},
    Key{"HELP P", "pi (3.1415926536)", "pi (3.1415926536)"},
    Key{"HELP +", "Addition", "Addition"},
    Key{"HELP -", "Substraction.", "Substraction."},
    Key{"HELP *", "Multiplication", "Multiplication"},
    Key{"HELP /", "Division", "Division"},
    Key{"HELP #", "Returns the remainder of an integer division",
        "Returns the remainder of an integer division"},
    Key{"HELP ^", "Exponentiation", "Exponentiation"},
    Key{"HELP ABS", "Returns the absolute value", "Returns the absolute value"},
    Key{"HELP ATN", "Returns the arctangent of an angle given in radians",
        "Returns the arctangent of an angle given in radians"},
    Key{"HELP COS", "Returns the cosine of an angle given in radians",
        "Returns the cosine of an angle given in radians"},
    Key{"HELP SIN", "Returns the sine of an angle given in radians",
        "Returns the sine of an angle given in radians"},
    Key{"HELP TAN", "Returns the tangent of an angle given in radians",
        "Returns the tangent of an angle given in radians"},
    Key{"HELP LOG", "Returns the natural logarithm", "Returns the natural logarithm"},
    Key{"HELP SQR", "Returns the square root", "Returns the square root"},
    Key{"HELP INT", "Returns the largest integer less than or equal to your numeric-expression",
        "Returns the largest integer less than or equal to your numeric-expression"},
    Key{"HELP CNT", "Converts to an integer by rounding the fractional part",
        "Converts to an integer by rounding the fractional part"},
    Key{"HELP FIX", "Returns the truncated integer part", "Returns the truncated integer part"},
    Key{"HELP FRC", "Returns the fractional part", "Returns the fractional part"},
    Key{"HELP RND",
        "Returns a single-precision random number between 0 and your numeric-expression",
        "Returns a single-precision random number between 0 and your numeric-expression"},
    Key{"HELP SGN", "Indicates the sign of a numeric expression (-1,0,1)",
        "Indicates the sign of a numeric expression (-1,0,1)"},
    Key{"COPYRIGHT", std::string(maker::kCopyrightLine),
        std::string(maker::kCopyrightLine)},
    Key{"EMAIL", std::string(maker::kContactAddress),
        std::string(maker::kContactAddress)},
    Key{"HOMEPAGE", std::string(maker::kWebAddress),
        std::string(maker::kWebAddress)},
    Key{"NEW", "< <= = => > => <> <= = | and or xor eqv not",
        "< <= = => > => <> <= = | and or xor eqv not"},
    Key{"VERSION", kVersion, kVersion},
    Key{"HELP >", kIfTrue, kVersion},
    Key{"HELP >=", kIfTrue, kVersion},
    Key{"HELP =>", kIfTrue, kVersion},
    Key{"HELP <", kIfTrue, kVersion},
    Key{"HELP <=", kIfTrue, kVersion},
    Key{"HELP =<", kIfTrue, kVersion},
    Key{"HELP =", kIfTrue, kVersion},
    Key{"HELP <>", kIfTrue, kVersion},
    Key{"HELP |", "Not equal operation. If true, result is 1, otherwise 0", kVersion},
    Key{"HELP AND", "Returns 1 if both values are 1", kVersion},
    Key{"HELP OR", "Returns 1 if any value is 1", kVersion},
    Key{"HELP XOR", "Returns 1 if ONE! value is 1", kVersion},
    Key{"HELP EQV", "Returns 1 if values are equivalent", kVersion},
    Key{"HELP NOT", "NOT0 returns 1, NOT1 returns 0", kVersion},
    Key{"HELP VAR", "Uses Variable according to result", kVersion}), test::caseNames(&Key::key));
// clang-format on

TEST(Console, AnswersThatDependOnTheVariableCount) {
    // A count of 0 leaves "var()" off the professional list, and a count of 1 already adds it.
    EXPECT_EQ(CalcTerm("professional", 0, 0, {}, 0), "< <= = => > <> | and or xor eqv not");
    EXPECT_EQ(CalcTerm("professional", 0, 0, {}, 1), "< <= = => > <> | and or xor eqv not var()");
    // "help var" needs both a count above 0 and the third argument 0; failing either gives the
    // version text.
    EXPECT_EQ(CalcTerm("help var", 0, 0, {}, 0), kVersion);
    EXPECT_EQ(CalcTerm("help var", 0, 0, {}, 1), "Uses Variable according to result");
    EXPECT_EQ(CalcTerm("help var", 0, 1, {}, 32), kVersion);
}

// Each of the three list keys is checked here in one flag state: two with the third argument 1,
// and professional with a count of 1.
TEST(Console, StartUpHelpLines) {
    EXPECT_EQ(CalcTerm("basic", 0, 1, {}, 0), "0123456789-.,E   P   +-*/#^()");
    EXPECT_EQ(CalcTerm("advanced", 0, 1, {}, 0), "log sqr int cnt abs frc rnd sgn sin cos tan atn");
    EXPECT_EQ(CalcTerm("professional", 0, 0, {}, 1), "< <= = => > <> | and or xor eqv not var()");
}

// A near-miss of a key is handled as a term, not as a key. The blank is removed, and lower-case
// "e" and "p" come back as the markers "E" and "P".
TEST(Console, InnerBlanksMustMatchExactly) {
    // No key: evaluated, and an unevaluable word comes back in parentheses (with its
    // exponent and pi letters turned into markers).
    EXPECT_EQ(CalcTerm("help  +", 0, 0, {}, 32), "(hElP+)");
    // With no blank after "help", the text is no key either. The rest of the word is kept as it
    // was typed.
    EXPECT_EQ(CalcTerm("helpsqr", 0, 0, {}, 32), "(hElPsqr)");
    // A trailing digit also breaks the match, so "help sqr" is only recognised as the whole text.
    EXPECT_EQ(CalcTerm("help sqr2", 0, 0, {}, 32), "(hElPsqr2)");
}

// Called with two arguments, even exact keys are evaluated as terms and come back in parentheses.
TEST(Console, TheOlderEngineHasNone) {
    EXPECT_EQ(CalcTerm("help", 0), "(help)");
    // Upper-case "E" is kept, while the other letters come back lower-case, and "P" is not turned
    // into a pi marker.
    EXPECT_EQ(CalcTerm("HELP", 0), "(hElp)");
    EXPECT_EQ(CalcTerm("version", 0), "(version)");
}

} // namespace
} // namespace jx
