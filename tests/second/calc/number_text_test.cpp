// Number text in and out, and its independence of the locale.

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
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

} // namespace
} // namespace jx
