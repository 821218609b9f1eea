#pragma once

// Names for the cases of a parameterised table, made from what each case holds, so that a
// case has the same name in every build and the name says what failed. Letters and digits
// stay, the usual signs and brackets are spelt out ("(1+2)" is "lparen_1_plus_2_rparen"), and
// so are leading blanks ("blank"); other blanks, "_" and "\" part the words, other bytes are
// written in hex ("xE9"). A name the table gave before gets "_2", "_3" and so on, but then the
// case's name hangs on its place in the table: scripts/check-test-names.sh refuses those.
//
//   INSTANTIATE_TEST_SUITE_P(Sums, Engine, Values(...), jx::test::caseNames(&Case::term));
//   INSTANTIATE_TEST_SUITE_P(Moves, Copy, Values(...),
//                            jx::test::caseNames([](const Move& m) { return m.from + " to"; }));

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace jx::test {

// Longer names are cut there: a name is for finding the case, the failure shows the rest.
inline constexpr std::size_t kMaxCaseNameLength = 60;

// Signs that part words, and signs spelt out as words of their own. Brackets are words: "(x"
// and "[x" are different cases.
inline constexpr std::string_view kCaseNameBreaks = " _\\";
inline constexpr std::pair<char, std::string_view> kCaseNameSigns[] = {
    {'+', "plus"},      {'-', "minus"},    {'*', "times"},    {'/', "slash"},    {':', "colon"},
    {'^', "pow"},       {'#', "hash"},     {'%', "percent"},  {'<', "lt"},       {'>', "gt"},
    {'=', "eq"},        {'|', "bar"},      {'.', "dot"},      {',', "comma"},    {'?', "query"},
    {'!', "bang"},      {'@', "at"},       {'$', "dollar"},   {'&', "amp"},      {'~', "tilde"},
    {';', "semicolon"}, {'\'', "quote"},   {'"', "dquote"},   {'`', "backtick"}, {'(', "lparen"},
    {')', "rparen"},    {'[', "lbracket"}, {']', "rbracket"}, {'{', "lbrace"},   {'}', "rbrace"},
};

// A valid GoogleTest name (letters, digits and "_", never empty, never digits alone) that
// reads like `text`.
inline std::string caseName(std::string_view text) {
    static constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string name;
    bool breakPending = false; // a "_" goes between two words, never first or last
    const auto append = [&](std::string_view part) {
        if (breakPending && !name.empty()) name += '_';
        breakPending = false;
        name += part;
    };
    // " 6:30" is not the case "6:30".
    if (text.starts_with(' ') && text.find_first_not_of(' ') != std::string_view::npos) {
        append("blank");
        breakPending = true;
    }
    for (const char ch : text) {
        if (name.size() >= kMaxCaseNameLength) break;
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            append(std::string_view(&ch, 1));
            continue;
        }
        breakPending = true;
        if (kCaseNameBreaks.find(ch) != std::string_view::npos) continue;
        std::string word = {'x', kHex[c >> 4], kHex[c & 15]};
        for (const auto& [sign, spelt] : kCaseNameSigns)
            if (sign == ch) word = spelt;
        append(word);
        breakPending = true;
    }
    if (name.size() > kMaxCaseNameLength) name.resize(kMaxCaseNameLength);
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    if (name.empty()) return text.empty() ? "empty" : "blank";
    // Digits alone would read like the case's position in its table.
    if (name.find_first_not_of("0123456789") == std::string::npos) name.insert(0, "n");
    return name;
}

// `name`, or `name` with the first free "_2", "_3", ... when the table gave it before.
// GoogleTest asks for one table's names in case order from case 0, so case 0 starts the
// table afresh.
inline std::string uniqueCaseName(const std::string& name, std::size_t caseIndex) {
    thread_local std::set<std::string> given;
    if (caseIndex == 0) given.clear();
    std::string unique = name;
    for (int n = 2; given.count(unique) != 0; ++n)
        unique = name + "_" + std::to_string(n);
    given.insert(unique);
    return unique;
}

// The name generator of a table whose cases `textOf` turns into a text: a member pointer or
// anything callable with a case.
template <class TextOf> auto caseNames(TextOf textOf) {
    return [textOf](const auto& info) {
        const auto text = std::invoke(textOf, info.param);
        return uniqueCaseName(caseName(std::string_view(text)), info.index);
    };
}

} // namespace jx::test
