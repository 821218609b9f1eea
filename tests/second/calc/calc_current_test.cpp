// The current engine: every operator level, function, comparison, logic row and error text
// as one-line cases, then the flags, the variables, "rnd" and the bounds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/services.h"
#include "second/calc/calc.h"
#include "tests/support/casenames.h"
#include "tests/support/services.h"

namespace jx {
namespace {

// A term as typed and the exact result text the engine must return; the term also names each
// parameterised case.
struct Case {
    const char* term;
    const char* expected;
};

// Every case here evaluates against the same 32-slot variable table; basicOnly is passed through
// so one helper serves both modes.
std::string calc(std::string_view term, int basicOnly = 0) {
    // Built once for all calls, since it is static; the size 32 matches the count given to
    // CalcTerm, so var(32) is out of range while slots 0 to 31 are in range.
    static const std::vector<std::string> vars = [] {
        std::vector<std::string> v(32);
        v[3] = "12";
        // Slot 5 holds a term rather than a number, so var(5)*2 is 2*2 = 4, not 5-3*2.
        v[5] = "5-3";
        v[6] = "2*p";
        // A negative slot: var(7)*var(7) gives 1, showing the sign stays with the variable's
        // value.
        v[7] = "-1";
        return v;
    }();
    return CalcTerm(term, 0, basicOnly, vars, 32);
}

// One parameterised test; each INSTANTIATE_TEST_SUITE_P below supplies a group of cases named by
// their terms.
class CurrentEngine : public ::testing::TestWithParam<Case> {};

// The term is also streamed on failure, because a generated case name may not show it exactly.
TEST_P(CurrentEngine, GivesTheResultText) {
    EXPECT_EQ(calc(GetParam().term), GetParam().expected) << "term: " << GetParam().term;
}

// Operator levels, precedence and the normalisation of what is typed.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Operators, CurrentEngine, ::testing::Values(
    Case{"1+1+2*3/4", "3.5"},
    Case{"2*3+4*5", "26"},
    Case{"8/2*2", "8"},
    Case{"2*3/4", "1.5"},
    Case{"2/3*4", "2.66666666666667"},
    Case{"2^3^2", "64"},
    Case{"2*3^2", "18"},
    Case{"2^.5", "1.4142135623731"},
    Case{"0^2", "0"},
    Case{"7#3", "1"},
    Case{"0-7#3", "-1"},
    Case{"7.5#2", "0"},           // 7.5 rounds to 8 (halves to even)
    Case{"2*7#4", "6"},           // "#" before "*"
    Case{"1+-2+-3", "-4"},
    Case{"5-3", "2"},
    Case{"5--3", "8"},
    Case{"2*-3", "-6"},
    Case{"-3+5", "2"},            // a leading minus is a sign
    Case{"-3", "-3"},
    Case{"0*-1", "0"},            // never "-0"
    Case{"50%", ".5"},
    Case{"1,5*2", "3"},
    Case{"6:4", "1.5"},
    Case{"[2+3]*{2}", "10"},
    Case{"(2+3)*2", "10"},
    Case{"  2 * 3  ", "6"},
    Case{"1e3", "1E3"},           // a plain number comes back as written
    Case{"1E+3", "1E3"},
    Case{"1e3*1", "1000"},
    Case{"1/100000", "1E-05"},
    Case{"1E-5*2", "2E-05"},
    Case{"1E10*1E10", "1E20"},
    Case{"1E15*1", "1E15"},
    Case{"1E14*1", "100000000000000"},
    Case{"1/3*3", ".999999999999999"},
    Case{"-.5*.5", "-.25"},
    Case{"10*(1e5)", "1000000"},  // an unknown name keeps its group's inner text
    Case{"((2+3", "((5"}), test::caseNames(&Case::term));
// clang-format on

// Undefined pieces stay in the text; division abandons its level at the first one.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Undefined, CurrentEngine, ::testing::Values(
    Case{"2/0", "(2/0)"},
    Case{"2^-1", "(2^-1)"},
    Case{"0^0", "(0^0)"},
    Case{"(2/0)+(4/2)", "((2/0)+(4/2))"},
    Case{"1#2#3", "(1#2#3)"},
    Case{"2+", "(2+)"},
    Case{"abc", "(abc)"},
    Case{"+3", "(+3)"}), test::caseNames(&Case::term));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Functions, CurrentEngine, ::testing::Values(
    Case{"log(1)", "0"},
    Case{"log(0)", "(log(0))"},
    Case{"log(-1)", "(log(-1))"},
    Case{"sqr(16)", "4"},
    Case{"sqr(0)", "0"},
    Case{"sqr(-4)", "(sqr(-4))"},
    Case{"sqr(-4)+sqr(4)", "(sqr(-4)+2)"},  // the search goes on after a failing group
    Case{"sin(0)", "0"},
    Case{"sin(p)", "8.97931843395232E-11"},
    Case{"cos(0)", "1"},
    Case{"tan(1)", "1.5574077246549"},
    Case{"atn(1)*4", "3.14159265358979"},
    Case{"int(-2.7)", "-3"},
    Case{"int(2.7)", "2"},
    Case{"fix(-2.7)", "-2"},
    Case{"cnt(2.5)", "2"},
    Case{"cnt(3.5)", "4"},
    Case{"cnt(-2.5)", "-2"},
    Case{"cnt(32767)", "32767"},
    Case{"abs(-4)", "4"},
    Case{"sgn(-3)", "-1"},
    Case{"sgn(0)", "0"},
    Case{"sgn(7)", "1"},
    Case{"frc(2.75)", ".75"},
    Case{"frc(-2.25)", ".75"},
    Case{"sqr(sqr(16))", "2"},
    Case{"2*p", "6.283185307"},
    Case{"p", "3.1415926535"},
    Case{"-p", "-3.1415926535"},
    Case{"2*-p", "-6.283185307"},
    Case{"abs(-p)", "3.1415926535"},
    Case{"xyz(4)", "(xyz4)"}), test::caseNames(&Case::term));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Variables, CurrentEngine, ::testing::Values(
    Case{"var(3)*2", "24"},
    Case{"var(3.9)*2", "24"},
    Case{"var(5)*2", "4"},        // the text is a term of its own
    Case{"var(6)", "6.283185307"},
    Case{"var(7)*var(7)", "1"},
    Case{"var(0)", ""},
    Case{"var(32)", "(var(32))"},
    Case{"var(-1)", "(var(-1))"},
    Case{"var(1+2)", "12"}), test::caseNames(&Case::term));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Comparisons, CurrentEngine, ::testing::Values(
    Case{"1<2", "1"},
    Case{"2<1", "0"},
    Case{"2>1", "1"},
    Case{"1>2", "0"},
    Case{"2=2", "1"},
    Case{"2=3", "0"},
    Case{"1|2", "1"},
    Case{"2|2", "0"},
    Case{"3>=4", "0"},
    Case{"4>=4", "1"},
    Case{"4=>3", "1"},
    Case{"3=>4", "0"},
    Case{"3<=4", "1"},
    Case{"5<=4", "0"},
    Case{"4=<4", "1"},
    Case{"5=<4", "0"},
    Case{"1<>2", "1"},
    Case{"2<>2", "0"},
    Case{"2+2=4", "2"},          // "=" is no neighbour of "+": compared first,
    Case{"p>3", "1"},
    Case{"-p<3", "1"},
    Case{"1<-2", "(1<+-2)"},      // a sign after a comparison is not taken,
    Case{"1<2<3", "1"},
    Case{"1==1", "(1==1)"}), test::caseNames(&Case::term));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Logic, CurrentEngine, ::testing::Values(
    Case{"0and0", "0"}, Case{"0and1", "0"}, Case{"1and0", "0"}, Case{"1and1", "1"},
    Case{"0or0", "0"}, Case{"0or1", "1"}, Case{"1or0", "1"}, Case{"1or1", "1"},
    Case{"0xor0", "0"}, Case{"0xor1", "1"}, Case{"1xor0", "1"}, Case{"1xor1", "0"},
    Case{"0eqv0", "1"}, Case{"0eqv1", "0"}, Case{"1eqv0", "0"}, Case{"1eqv1", "1"},
    Case{"not0", "1"}, Case{"not1", "0"},
    Case{"1 AND 1", "1"},
    Case{"1 Eqv 0", "0"},
    Case{"(1<2)and(3>2)", "1"},
    Case{"not(2>1)", "0"},
    Case{"2and1", "(2and1)"}), test::caseNames(&Case::term));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(ErrorTexts, CurrentEngine, ::testing::Values(
    Case{"7#0", "Error (11)"},
    Case{"7#.4", "Error (11)"},
    Case{"-8^(1/3)", "Error (5)"},
    Case{"10^400", "Overflow"},
    Case{"1E308*10", "Overflow"},
    Case{"1E308+1E308", "Overflow"},
    Case{"1E400*1", "Overflow"},
    Case{"cnt(40000)", "Overflow"},
    Case{"cnt(-32769)", "Overflow"},
    Case{"3E9#2", "Overflow"},
    Case{"1E-400*1", "0"}), test::caseNames(&Case::term));
// clang-format on

TEST(CurrentEngineCall, EmptyAndBlankTermsGiveTheVersion) {
    // Spaces alone make a blank term, but " , " does not: its comma is read as a decimal point, as
    // in "1,5*2", and the lone point comes back as it was written.
    for (const char* term : {"", "   ", " , "}) {
        const std::string result = CalcTerm(term, 0, 0, {}, 0);
        if (std::string_view(term) == " , ")
            EXPECT_EQ(result, ".");
        else
            EXPECT_EQ(result, "znCalc 2.01.03") << '"' << term << '"';
    }
    // The version text comes back for an empty term even with the second and third arguments set
    // to 1.
    EXPECT_EQ(CalcTerm("", 1, 1, {}, 0), "znCalc 2.01.03");
}

// With basicOnly 1 comparisons and logic words stay unevaluated, and the sum beside such a
// comparison stays in the text with it; a term of arithmetic alone still evaluates.
TEST(CurrentEngineCall, BasicOnlyLeavesComparisonsAndLogic) {
    EXPECT_EQ(calc("1<2", 1), "(1<2)");
    EXPECT_EQ(calc("1and1", 1), "(1and1)");
    EXPECT_EQ(calc("2+3<9", 1), "(2+3<9)"); // "<" is no neighbour of "+"
    EXPECT_EQ(calc("2+3", 1), "5");
}

// With the second argument 1, each command key answers with the version text; an ordinary term
// still evaluates, here even with basicOnly 1.
TEST(CurrentEngineCall, SuppressCommandsAnswersEveryKeyWithTheVersion) {
    for (const char* key : {"help +", "help", "commands", "copyright", "basic", "?"})
        EXPECT_EQ(CalcTerm(key, 1, 0, {}, 32), "znCalc 2.01.03") << key;
    EXPECT_EQ(CalcTerm("2+2", 1, 1, {}, 32), "4");
}

// The count 5 claims more slots than the two the vector has. Index 1 reads the vector; indices 2
// and 4 are below the count but past the vector and give Error (9). Index 5 equals the count and
// stays undefined, like var(32) above; with a count of 0 even var(0) is undefined.
TEST(CurrentEngineCall, VariableCountBeyondTheArrayIsError9) {
    const std::vector<std::string> vars{"1", "2"};
    EXPECT_EQ(CalcTerm("var(1)", 0, 0, vars, 5), "2");
    EXPECT_EQ(CalcTerm("var(2)", 0, 0, vars, 5), "Error (9)");
    EXPECT_EQ(CalcTerm("var(4)", 0, 0, vars, 5), "Error (9)");
    EXPECT_EQ(CalcTerm("var(5)", 0, 0, vars, 5), "(var(5))");
    EXPECT_EQ(CalcTerm("var(0)", 0, 0, vars, 0), "(var(0))");
}

// Each self-reference ends in Overflow rather than looping: a direct one, a mutual one (slot 0 to
// slot 1 and back) and one that doubles at each step.
TEST(CurrentEngineCall, VariablesThatReferToThemselvesEndInOverflow) {
    EXPECT_EQ(CalcTerm("var(0)", 0, 0, std::vector<std::string>{"var(0)"}, 1), "Overflow");
    EXPECT_EQ(CalcTerm("var(0)", 0, 0, std::vector<std::string>{"var(1)", "1+var(0)"}, 2),
              "Overflow");
    EXPECT_EQ(CalcTerm("var(0)", 0, 0, std::vector<std::string>{"var(0)*var(0)"}, 1), "Overflow");
    // A variable text beyond the length bound is not even read.
    const std::vector<std::string> huge{std::string(kCalcMaxTermLength + 1, '1')};
    // The text is one character over kCalcMaxTermLength, so Overflow comes before the text is
    // evaluated.
    EXPECT_EQ(CalcTerm("var(0)", 0, 0, huge, 1), "Overflow");
}

// The results carry the reduced forms of the variable texts, while the vector keeps its spaces and
// letter case unchanged.
TEST(CurrentEngineCall, VariablesAreOnlyRead) {
    std::vector<std::string> vars{"2 + 3", "help"};
    EXPECT_EQ(CalcTerm("var(0)*var(1)", 0, 0, vars, 2), "(5*(hElP))");
    EXPECT_EQ(vars[0], "2 + 3");
    EXPECT_EQ(vars[1], "help");
}

// FixedRandom hands out its values in order, and each is scaled by the argument: 0.5*10 = 5, then
// 0.25*10 = 2.5; rnd(0) is 0 whatever is drawn.
TEST(CurrentEngineCall, RndDrawsFromTheRandomSource) {
    FixedRandom random({0.5, 0.25});
    CalcOptions options;
    options.random = &random;
    EXPECT_EQ(CalcTerm("rnd(10)", 0, 0, {}, 0, options), "5");
    EXPECT_EQ(CalcTerm("rnd(10)", 0, 0, {}, 0, options), "2.5");
    EXPECT_EQ(CalcTerm("rnd(0)", 0, 0, {}, 0, options), "0");
    // Single precision, and never the argument itself.
    FixedRandom nearOne({0.99999999999});
    options.random = &nearOne;
    const std::string top = CalcTerm("rnd(1)", 0, 0, {}, 0, options);
    EXPECT_LT(std::stod(top), 1.0);
    EXPECT_GT(std::stod(top), 0.9999);
}

// The same clock gives the same draw on a repeated call, so each call seeds afresh instead of
// continuing a sequence; moving the second by one changes the draw.
TEST(CurrentEngineCall, RndIsSeededFromTheClockOnEveryCall) {
    FixedClock clock({2002, 11, 20, 13, 14, 15, 160});
    CalcOptions options;
    options.clock = &clock;
    const std::string first = CalcTerm("rnd(1000)", 0, 0, {}, 0, options);
    EXPECT_EQ(CalcTerm("rnd(1000)", 0, 0, {}, 0, options), first);
    const double v = std::stod(first);
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1000.0);
    clock.time.second = 16;
    EXPECT_NE(CalcTerm("rnd(1000)", 0, 0, {}, 0, options), first);
}

// Without error texts a failing piece leaves the whole term in parentheses, as an undefined piece
// does, while terms that succeed are unaffected.
TEST(CurrentEngineCall, TheFirstBetaHasNoErrorTexts) {
    CalcOptions beta;
    beta.errorTexts = false;
    EXPECT_EQ(CalcTerm("7#0", 0, 0, {}, 0, beta), "(7#0)");
    EXPECT_EQ(CalcTerm("1+1+7#0", 0, 0, {}, 0, beta), "(1+1+7#0)");
    EXPECT_EQ(CalcTerm("cnt(40000)", 0, 0, {}, 0, beta), "(cnt(40000))");
    EXPECT_EQ(CalcTerm("2*3", 0, 0, {}, 0, beta), "6");
}

// The older engine has its own version text, gives 1 for 0^0 where the current one leaves it
// undefined, and does not know "help"; CalcEngine::None answers with the current engine's version
// text.
TEST(CurrentEngineCall, OlderEngineIsSelectable) {
    CalcOptions older;
    older.engine = CalcEngine::Older;
    EXPECT_EQ(CalcTerm("", 0, 0, {}, 0, older), "znCalc 1.00.07");
    EXPECT_EQ(CalcTerm("0^0", 0, 0, {}, 0, older), "1");
    EXPECT_EQ(CalcTerm("help", 0, 0, {}, 0, older), "(help)");
    CalcOptions none;
    none.engine = CalcEngine::None;
    EXPECT_EQ(CalcTerm("", 0, 0, {}, 0, none), "znCalc 2.01.03");
}

// The loop keeps the term within the bound. A sum of L characters has (L+1)/2 ones, for example
// "1+1+1" has 5 characters and gives 3.
TEST(CurrentEngineBounds, LongSumsStillEvaluate) {
    std::string term = "1";
    while (term.size() + 2 <= kCalcMaxTermLength)
        term += "+1";
    EXPECT_EQ(CalcTerm(term, 0, 0, {}, 0), std::to_string((term.size() + 1) / 2));
}

// Terms near the length bound: the costliest one (every level, a group and a function in each
// repeat, reaching the work bound), and long ones whose logic words, in any letter case, are
// looked for in every pass.
TEST(CurrentEngineBounds, LongestTermsWithLogicWords) {
    // Appends piece only while the whole still fits in upTo, so the result never exceeds it; start
    // is taken by value and returned grown.
    const auto repeat = [](std::string_view piece, std::size_t upTo, std::string start) {
        while (start.size() + piece.size() <= upTo)
            start += piece;
        return start;
    };
    // Slot 0 is a plain number and slot 1 a term using p, with the count 2 covering both.
    const std::vector<std::string> vars{"12", "2*p"};
    const struct {
        std::string term;
        const char* result;
    } cases[] = {
        {repeat("+sqr(4)*(3+1)^2/4#3", kCalcMaxTermLength, "1"), "Overflow"},
        {repeat("+sqr(16)or1", kCalcMaxTermLength, "0"), "Overflow"},
        {repeat("+1", 60000, "1") + ">1and1", "29999"},
        {repeat("+0", 60000, "0") + "=0Eqv(2<1)", "(0+1qv0)"},
        {"not(" + repeat("+1", 60000, "1") + "<1)", "(not29999)"},
        {repeat("+1", 60000, "1") + "=30000xor1OR0", "30000"},
        {repeat("+sqr(4)", 3000, "0") + "+(1<2)eqv(3>2)", "857"},
        {"(" + repeat("+var(0)", 3000, "0") + "<>0)nOt1", "51250"},
    };
    // Only the first 40 characters go into a failure message, since the terms run to tens of
    // thousands.
    for (const auto& c : cases)
        EXPECT_EQ(CalcTerm(c.term, 0, 0, vars, 2), c.result) << c.term.substr(0, 40);
}

TEST(CurrentEngineBounds, TooLongOrTooDeepGivesOverflow) {
    // One character past kCalcMaxTermLength is enough for Overflow.
    EXPECT_EQ(CalcTerm(std::string(kCalcMaxTermLength + 1, '1'), 0, 0, {}, 0), "Overflow");
    // "%" grows the term fourfold past the bound.
    EXPECT_EQ(CalcTerm(std::string(20000, '%'), 0, 0, {}, 0), "Overflow");
    // One pass per group: deeper than the pass bound never finishes.
    const std::size_t depth = kCalcMaxPasses + 10;
    const std::string deep = std::string(depth, '(') + "1" + std::string(depth, ')');
    EXPECT_EQ(CalcTerm(deep, 0, 0, {}, 0), "Overflow");
    const std::size_t shallow = 2000;
    EXPECT_EQ(CalcTerm(std::string(shallow, '(') + "1" + std::string(shallow, ')'), 0, 0, {}, 0),
              "1");
}

// Each of the thousand sqr(4) groups costs a pass and gives 2, so the sum is 2000.
TEST(CurrentEngineBounds, PassesOverLongTermsAreBoundedTogether) {
    // A pass per group: a thousand groups in a short term evaluate...
    std::string term = "0";
    for (int k = 0; k < 1000; ++k)
        term += "+sqr(4)";
    EXPECT_EQ(CalcTerm(term, 0, 0, {}, 0), "2000");
    // ...but not in a term so long that all its passes together read past the work bound.
    const std::string padding(60000, '1');
    // The same groups after 60000 digits make every pass read the long term, and the total work
    // passes the bound, even though "*0" would zero the product.
    EXPECT_EQ(CalcTerm(padding + "*0" + term, 0, 0, {}, 0), "Overflow");
}

// Each search starts again from the beginning after a replacement: "+++-" becomes "++-" at index 1
// and then "+-"; "----" becomes "+--" and then "++".
TEST(ReplaceAllRoutine, SearchesAgainFromTheStartAfterEachReplacement) {
    std::string s = "+++-";
    ReplaceAll(s, "++-", "+-");
    EXPECT_EQ(s, "+-");
    s = "aXbXc";
    ReplaceAll(s, "X", "");
    EXPECT_EQ(s, "abc");
    s = "----";
    ReplaceAll(s, "--", "+");
    EXPECT_EQ(s, "++");
    s = "abc";
    ReplaceAll(s, "x", "y");
    EXPECT_EQ(s, "abc");
    s = "%%";
    // The replacement holds no "%", so the repeated search ends once both are replaced.
    ReplaceAll(s, "%", "/100");
    EXPECT_EQ(s, "/100/100");
    // "E+" contains "E", so searching again from the start would find it forever.
    s = "1E5"; // would never end: replaced once instead
    ReplaceAll(s, "E", "E+");
    EXPECT_EQ(s, "1E+5");
    s = "((((+-1";
    ReplaceAll(s, "(+-", "(-");
    EXPECT_EQ(s, "((((-1");
}

// Only signs, points, exponent markers and spaces, in any mix and including none, count as blank;
// "P" counts as a number, and any other character such as "x" makes the text non-blank.
TEST(IsBlankNumberRoutine, OnlySignsPointsAndExponentMarkersAreBlank) {
    for (const char* blank : {"", "E", "-", ".", "-.E", " - "})
        EXPECT_TRUE(IsBlankNumber(blank)) << '"' << blank << '"';
    for (const char* number : {"0", "P", "-P", "1E", ".5", "x"})
        EXPECT_FALSE(IsBlankNumber(number)) << '"' << number << '"';
}

// Each comparison with a number on both sides becomes 1 or 0: 1<2 gives 1 and 3<2 gives 0.
TEST(ApplyComparisonRoutine, ReplacesEachComparisonOfTwoNumbers) {
    std::string s = "(1<2)and(3<2)";
    ApplyComparison(s, "<");
    EXPECT_EQ(s, "(1)and(0)");
    // No left operand, so the comparison is left as it stands.
    s = "(<2)";
    ApplyComparison(s, "<");
    EXPECT_EQ(s, "(<2)");
    s = "2<3"; // within the last two characters: not looked at
    ApplyComparison(s, "<");
    EXPECT_EQ(s, "2<3");
    // An operand past the double range is not compared, and the text stays unchanged.
    s = "(1E400<2)";
    ApplyComparison(s, "<");
    EXPECT_EQ(s, "(1E400<2)");
}

} // namespace
} // namespace jx
