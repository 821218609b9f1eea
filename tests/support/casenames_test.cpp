/*
 * Checks that caseName turns any text into a name of letters, digits and underscores that reads
 * like the text, cut to kMaxCaseNameLength, and that uniqueCaseName numbers repeats within one
 * table, starting over when the index given is 0.
 */
#include "tests/support/casenames.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace jx::test {
namespace {

// A valid name is non-empty and holds only letters, digits and underscores; the cast to unsigned
// char keeps isalnum defined for bytes above 0x7F.
bool validName(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

TEST(CaseName, ReadsLikeTheCase) {
    const std::pair<std::string, std::string> cases[] = {
        {"1+1+2*3/4", "1_plus_1_plus_2_times_3_slash_4"},
        {"sqr(-4)", "sqr_lparen_minus_4_rparen"},
        {"1<>2", "1_lt_gt_2"},
        {"ROOT\\A\\SUB", "ROOT_A_SUB"},
        {"  HELP  P ", "blank_HELP_P"},
        {"HELP P ", "HELP_P"},
        {"caf\xE9 \x80", "caf_xE9_x80"},
        {"a\tb", "a_x09_b"},
        {std::string("a\0b", 3), "a_x00_b"},
        {"", "empty"},
        {" _ \\ ", "blank"},
        // Brackets and a leading blank make cases of their own.
        {"_x", "x"},
        {"[x", "lbracket_x"},
        {"{x", "lbrace_x"},
        {"(2+3)*2", "lparen_2_plus_3_rparen_times_2"},
        {"2+3*2", "2_plus_3_times_2"},
        {" 6:30", "blank_6_colon_30"},
        {"6:30", "6_colon_30"},
        {"7", "n7"},
        {"12", "n12"},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(caseName(text), name) << text;
}

TEST(CaseName, EveryByteGivesAValidName) {
    // Each of the 256 byte values, alone and between two letters, must give a valid name.
    for (int c = 0; c < 256; ++c) {
        const std::string text(1, static_cast<char>(c));
        EXPECT_TRUE(validName(caseName(text))) << c;
        EXPECT_TRUE(validName(caseName("a" + text + "b"))) << c;
    }
}

TEST(CaseName, LongTextsAreCut) {
    // The "+" lies beyond the cut, so only the first kMaxCaseNameLength x's remain.
    const std::string name = caseName(std::string(500, 'x') + "+");
    EXPECT_EQ(name, std::string(kMaxCaseNameLength, 'x'));
    const std::string signs = caseName(std::string(100, '%'));
    EXPECT_LE(signs.size(), kMaxCaseNameLength);
    EXPECT_TRUE(validName(signs));
    // A cut must not leave a trailing underscore.
    EXPECT_NE(signs.back(), '_');
}

TEST(CaseName, RepeatsInOneTableAreNumberedAndANewTableStartsAfresh) {
    std::vector<std::string> names;
    const char* const table[] = {"a", "a", "a_2", "a", "b"};
    for (std::size_t i = 0; i < std::size(table); ++i)
        names.push_back(uniqueCaseName(table[i], i));
    // Trace: "a", the second "a" becomes "a_2", the table's own "a_2" then clashes and becomes
    // "a_2_2", the fourth "a" takes "a_3", and "b" is untouched.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a_2", "a_2_2", "a_3", "b"}));
    EXPECT_EQ(uniqueCaseName("a", 0), "a");
    EXPECT_EQ(uniqueCaseName("a", 1), "a_2");
}

} // namespace
} // namespace jx::test
