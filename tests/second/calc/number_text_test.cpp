// Number text in and out, and its independence of the locale.

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "second/calc/calc.h"
#include "second/calc/number_text.h"

namespace jx {
namespace {

TEST(NumberText, WritesLikeTheGeneralFormatWithoutLeadingZero) {
    const std::vector<std::pair<double, const char*>> cases{
        {0.5, ".5"},
        {-0.25, "-.25"},
        {1e-5, "1E-05"},
        {1.5e20, "1.5E+20"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {0.0001, ".0001"},
        {0.00001234, "1.234E-05"},
        {-0.0, "0"},
        {0.0, "0"},
        {1.0 / 3.0, ".333333333333333"},
        {2.0 / 3.0, ".666666666666667"},
        {-7.0, "-7"},
        {1e300, "1E+300"},
        {1e-300, "1E-300"},
        {32767.0, "32767"},
        {1.25, "1.25"},
        {-1e-5, "-1E-05"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CalcNumberText(value), text) << value;
}

TEST(NumberText, ReadsTheLongestNumberPrefix) {
    const std::vector<std::pair<const char*, double>> cases{
        {"12", 12.0},   {"-.5", -0.5},  {".5", 0.5},   {"5.", 5.0},     {"1E5", 1e5},
        {"1E+5", 1e5},  {"1E-5", 1e-5}, {"1E", 1.0},   {"1E-", 1.0},    {"1E5E3", 1e5},
        {"3-2", 3.0},   {"E", 0.0},     {"P", 0.0},    {"-", 0.0},      {"", 0.0},
        {".", 0.0},     {"-E5", 0.0},   {"5.E3", 5e3}, {"1E-400", 0.0}, {"0.0E999", 0.0},
        {"1.5.5", 1.5}, {"--1", 0.0},
    };
    for (const auto& [text, value] : cases) {
        const auto read = CalcReadNumber(text);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_DOUBLE_EQ(*read, value) << text;
    }
    EXPECT_FALSE(CalcReadNumber("1E400").has_value());
    EXPECT_FALSE(CalcReadNumber("-1E309").has_value());
    EXPECT_FALSE(CalcReadNumber(std::string(400, '9')).has_value());
}

TEST(NumberText, DoesNotDependOnTheLocale) {
    // A decimal comma in the C++ global locale, and in the C locale when one is installed.
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    const std::locale saved =
        std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    const char* cLocale = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"}) {
        if ((cLocale = std::setlocale(LC_ALL, name)) != nullptr) break;
    }
    EXPECT_EQ(CalcTerm("1,5*2.5", 0, 0, {}, 0), "3.75");
    EXPECT_EQ(CalcTerm("1/4", 0, 0, {}, 0), ".25");
    EXPECT_EQ(CalcTerm("1,5*2.5", 0), "3.75");
    EXPECT_EQ(CalcTerm("cur(1.5)", 0), "1.50");
    EXPECT_EQ(CalcNumberText(1.5e20), "1.5E+20");
    std::setlocale(LC_ALL, "C");
    std::locale::global(saved);
}

TEST(NumberTextParts, SignDigitsAndExponentOfTheFirstDigit) {
    const struct {
        const char* text;
        bool negative;
        const char* digits;
        int exponent;
    } cases[] = {
        {"-3.5E2", true, "35", 2},    {".0012", false, "12", -3},    {"1200", false, "12", 3},
        {"0012.50", false, "125", 1}, {"4.2E-11", false, "42", -11}, {"12.5E+3", false, "125", 4},
        {"0", false, "", 0},          {"-.000", true, "", 0},
    };
    for (const auto& c : cases) {
        const std::optional<NumberTextParts> parts = numberTextParts(c.text);
        ASSERT_TRUE(parts) << c.text;
        EXPECT_EQ(parts->negative, c.negative) << c.text;
        EXPECT_EQ(parts->digits, c.digits) << c.text;
        EXPECT_EQ(parts->exponent, c.exponent) << c.text;
    }
    for (const char* text : {"", "-", ".", "E5", "1E", "1E+", "1.2.3", "12 34", "(2/0)", "1e3",
                             "+5", "znCalc 2.01.03", "Error (11)", "1E1234567"})
        EXPECT_FALSE(numberTextParts(text)) << text;
}

// The form a number takes in a box of `room` characters ("…" one of them): the first of its
// shorter forms that fits, or nothing.
std::string shortenedTo(std::string_view text, std::size_t room) {
    for (const ShortNumberText& s : shortenedNumberTexts(text)) {
        const std::size_t length = s.lead.size() + (s.cut ? 1 : 0) + s.exponent.size();
        if (length <= room) return s.lead + (s.cut ? "\u2026" : "") + s.exponent;
    }
    return {};
}

// A number too long for its box keeps its sign, its first digits and where its point is: it
// loses its last digits, and moves to an exponent form only when its point would go.
TEST(NumberTextShortened, KeepsThePointAndTheFirstDigits) {
    const struct {
        const char* name;
        const char* text;
        std::size_t room;
        const char* shown;
    } cases[] = {
        {"long fraction", "3333333333.33333", 14, "3333333333.33\u2026"},
        {"long fraction, one digit after the point", "3333333333.33333", 13, "3333333333.3\u2026"},
        {"long fraction, no room for its point", "3333333333.33333", 11, "3.33333\u2026E09"},
        {"negative fraction", "-3333333333.33333", 12, "-3.33333\u2026E09"},
        {"fraction without a whole part", ".333333333333333", 6, ".3333\u2026"},
        {"small fraction keeps its first digit", "-.000123456789012345", 7, "-.0001\u2026"},
        {"long integer", "123456789012345", 10, "1.2345\u2026E14"},
        {"negative integer", "-123456789012345", 9, "-1.23\u2026E14"},
        {"round integer, nothing left out", "100000000000000", 5, "1E14"},
        {"integer with trailing zeros", "120000000000000", 7, "1.2E14"},
        {"exponent form keeps its exponent", "4.22550200076077E29", 8, "4.22\u2026E29"},
        {"negative exponent form", "-3.33333333333333E-11", 9, "-3.3\u2026E-11"},
        {"exponent form, first digit only", "4.22550200076077E29", 5, "4\u2026E29"},
        {"exponent form written otherwise", "123.456E10", 9, "1.234\u2026E12"},
        {"too narrow for any form", "123456789012345", 4, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortenedTo(c.text, c.room), c.shown) << c.name;
}

// Every shortened number shows its exponent in the one form of the engine's results, whether
// it had one or not and however it was written: no "+", at least two digits.
TEST(NumberTextShortened, ExponentTakesTheEngineForm) {
    const struct {
        const char* name;
        const char* text;
        std::size_t room;
        const char* shown;
    } cases[] = {
        {"large result of the engine", "1.15292150460685E18", 12, "1.152921\u2026E18"},
        {"large integer beside it", "123456789012345", 12, "1.234567\u2026E14"},
        {"large number written with a plus", "1.26765060022823E+30", 9, "1.267\u2026E30"},
        {"exponent with three digits", "-1.79769313486232E308", 10, "-1.79\u2026E308"},
        {"small result of the engine", "1.42857142857143E-05", 9, "1.42\u2026E-05"},
        {"small number written short", "-2.5E-7", 8, "-2.5E-07"},
        {"small number written otherwise", ".000123456789E-3", 9, "1.23\u2026E-07"},
        {"positive exponent below ten", "3333333333.5", 8, "3.33\u2026E09"},
        {"written exponent of one digit", "1.5E5", 6, "1.5E05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortenedTo(c.text, c.room), c.shown) << c.name;
}

// Only numbers are shortened so; a text that is no number keeps its own elision.
TEST(NumberTextShortened, NothingForTextsThatAreNoNumber) {
    for (const char* text : {"znCalc 2.01.03", "Error (11)", "Overflow", "(2/0)", "((2/0)+(4/2))",
                             "Usage: help [topic]", "1E", "", "0", "-0"})
        EXPECT_TRUE(shortenedNumberTexts(text).empty()) << text;
}

} // namespace
} // namespace jx
