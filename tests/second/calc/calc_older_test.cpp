// The classic organiser's older engine: its levels (with subtraction), functions, "cur",
// the small-value rule and its error texts.

#include <gtest/gtest.h>

#include <string>

#include "second/calc/calc.h"
#include "tests/support/casenames.h"

namespace jx {
namespace {

struct Case {
    const char* term;
    const char* expected;
};

class OlderEngine : public ::testing::TestWithParam<Case> {};

TEST_P(OlderEngine, GivesTheResultText) {
    EXPECT_EQ(CalcTerm(GetParam().term, 0), GetParam().expected) << "term: " << GetParam().term;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Operators, OlderEngine, ::testing::Values(
    Case{"", "znCalc 1.00.07"},
    Case{"   ", "znCalc 1.00.07"},
    Case{"1+1+2*3/4", "3.5"},
    Case{"2*3+4*5", "26"},
    Case{"8/2*2", "8"},
    Case{"2^3^2", "64"},
    Case{"2*3^2", "18"},
    Case{"0^0", "1"},
    Case{"2^-1", "(2^-1)"},
    Case{"7#3", "1"},
    Case{"0-7#3", "-1"},
    Case{"5-3", "2"},
    Case{"-3+5", "2"},
    Case{"0*-1", "0"},
    Case{"1-2-3", "-4"},
    Case{"3sgn(-2)", "2"},        // the function's value meets "3" and is subtracted
    Case{"50%", ".5"},
    Case{"1,5*2", "3"},
    Case{"[2+3]*{2}", "10"},
    Case{"2/0", "(2/0)"},
    Case{"1/100000", "1E-05"},    // the exponent's "-" is no subtraction
    Case{"1E-5", "1E-5"},
    Case{"1E-5*2", "2E-05"},
    Case{"1E20*10", "1E+21"},
    Case{"1E3", "1E+3"},
    Case{"1e3", "(1e3)"},         // lower-case "e" is no operand character here
    Case{"2*p", "(2*p)"},         // no pi marker
    Case{"1/3*3", ".999999999999999"}), test::caseNames(&Case::term));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Functions, OlderEngine, ::testing::Values(
    Case{"log(1)", "0"},
    Case{"log(0)", "(log(0))"},
    Case{"log(0)+sqr(4)", "(log(0)+sqr(4))"},  // groups after a failing one wait
    Case{"sqr(16)", "4"},
    Case{"sqr(0)", "(sqr(0))"},
    Case{"sqrlog(16)", "4"},
    Case{"sin(3.1415926535)", "0"},            // below the small-value threshold
    Case{"abs(.0000002)", "2E-07"},
    Case{"abs(-.00000009)", "0"},
    Case{".00000009*1", "9E-08"},               // operator results keep small values
    Case{"cos(0)", "1"},
    Case{"tan(1)", "1.5574077246549"},
    Case{"atn(1)*4", "3.14159265358979"},
    Case{"int(-2.7)", "-3"},
    Case{"cnt(2.5)", "3"},
    Case{"cnt(-2.5)", "-2"},
    Case{"abs(-4)", "4"},
    Case{"sgn(-3)", "-1"},
    Case{"cur(3.14159)", "3.14"},
    Case{"cur(.05)", "0.05"},
    Case{"cur(0)", "0.00"},
    Case{"cur(-.05)", "-0.05"},
    Case{"cur(-3.14159)", "-3.14"},
    Case{"cur(2)*2", "4"},
    Case{"fix(2.5)", "(fix2.5)"},
    Case{"(5)", "5"}), test::caseNames(&Case::term));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(ErrorTexts, OlderEngine, ::testing::Values(
    Case{"7#0", "Error (11)"},
    Case{"-8^(1/3)", "Error (5)"},
    Case{"10^400", "Overflow"},
    Case{"cnt(40000)", "Overflow"},
    Case{"cur(400)", "Overflow"},
    Case{"3E9#2", "Overflow"}), test::caseNames(&Case::term));
// clang-format on

TEST(OlderEngineCall, TooLongGivesOverflow) {
    EXPECT_EQ(CalcTerm(std::string(kCalcMaxTermLength + 1, '1'), 0), "Overflow");
    std::string term = "1";
    while (term.size() + 2 <= kCalcMaxTermLength)
        term += "+1";
    EXPECT_EQ(CalcTerm(term, 0), std::to_string((term.size() + 1) / 2));
}

} // namespace
} // namespace jx
