// The operator levels go on searching after a rewrite from where it happened, where the
// rules say to search again from the start. Both readings must give the same text: here a
// plain, literal reading of the rules is held against the engine on many generated terms.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "second/calc/calc.h"
#include "second/calc/calc_internal.h"
#include "second/calc/number_text.h"

namespace jx {
namespace {

struct LevelRule {
    char op;
    std::string blocking;
    char joins;
};

const LevelRule kRules[] = {
    {'^', "", '^'}, {'*', "^#", '/'}, {'/', "^#", 0},
    {'#', "^", 0},  {'+', "^#*/", 0}, {'-', "^#*/", 0},
};

bool in(std::string_view set, char c) {
    return c != '\0' && set.find(c) != std::string::npos;
}

struct Failed {};

double value(std::string_view text, bool older) {
    if (!older && (text == "P" || text == "-P"))
        return text[0] == '-' ? -3.1415926535 : 3.1415926535;
    const auto v = CalcReadNumber(text);
    if (!v) throw Failed{};
    return *v;
}

// 1-based positions as the rules count them; every rewrite starts the search again at 1.
bool literalLevel(std::string& t, int levelIndex, bool older) {
    const LevelRule& rule = kRules[levelIndex];
    const std::string alphabet = older ? "-0123456789.E" : "-0123456789.EP";
    const std::string neighbours = older ? " ()^*/+-" : "()^*/+-";
    std::string blocking = rule.blocking;
    bool joined = false;
    const auto at = [&](long pos) { return pos >= 1 && pos <= long(t.size()) ? t[pos - 1] : '\0'; };
    long p = 1;
    try {
        for (;;) {
            const auto found = t.find(rule.op, static_cast<std::size_t>(p - 1));
            if (found == std::string::npos) return true;
            const long i = long(found) + 1;
            const long n = long(t.size());
            if (rule.op == '-' && at(i - 1) == 'E' &&
                ((at(i - 2) >= '0' && at(i - 2) <= '9') || at(i - 2) == '.')) {
                p = i + 1;
                continue;
            }
            long l = i;
            while (l - 1 >= 2 && in(alphabet, at(l - 1)))
                --l;
            long r = i;
            while (r + 1 <= n - 1 && in(alphabet, at(r + 1)))
                ++r;
            const char before = at(l - 1), after = at(r + 1);
            const std::string left = t.substr(std::size_t(l - 1), std::size_t(i - l));
            const std::string right = t.substr(std::size_t(i), std::size_t(r - i));
            if (in(blocking, after)) {
                p = i + 1;
                continue;
            }
            if (rule.joins != 0 && !joined) {
                blocking += rule.joins;
                joined = true;
            }
            if (in(blocking, before) || !in(neighbours, before) || !in(neighbours, after) ||
                IsBlankNumber(left) || IsBlankNumber(right)) {
                p = i + 1;
                continue;
            }
            const double a = value(left, older), b = value(right, older);
            double v = 0;
            switch (rule.op) {
            case '^':
                if (b < 0 || (!older && a == 0 && b == 0)) return true;
                if (a < 0 && b != std::floor(b)) throw Failed{};
                v = std::pow(a, b);
                break;
            case '*':
                v = a * b;
                break;
            case '/':
                if (b == 0) return true;
                v = a / b;
                break;
            case '#': {
                const double x = std::nearbyint(a), y = std::nearbyint(b);
                if (std::fabs(x) > 2147483647.0 || std::fabs(y) > 2147483647.0) throw Failed{};
                if (y == 0) throw Failed{};
                v = std::fmod(x, y);
                break;
            }
            case '+':
                v = a + b;
                break;
            case '-':
                v = a - b;
                break;
            }
            if (!std::isfinite(v)) throw Failed{};
            std::string text = CalcNumberText(v);
            const auto e = text.find("E+");
            if (e != std::string::npos) text.erase(e + 1, 1);
            t.replace(std::size_t(l - 1), std::size_t(r - l + 1), text);
            p = 1;
        }
    } catch (const Failed&) {
        return false;
    }
}

TEST(OperatorLevels, AgreeWithALiteralReadingOnGeneratedTerms) {
    std::mt19937 gen(20021120);
    const std::string pieces[] = {"1", "2", "3", "0", "7", ".5", "-",  "+",  "*", "/",    "^",
                                  "#", "(", ")", "E", "P", "12", "-3", "+-", "x", "1E-5", "2.5"};
    int rewritten = 0;
    for (int round = 0; round < 40000; ++round) {
        const bool older = round % 2 == 1;
        std::string term = "(";
        const int length = 1 + int(gen() % 14);
        for (int k = 0; k < length; ++k)
            term += pieces[gen() % std::size(pieces)];
        if (gen() % 4 != 0) term += ')';
        const int levels = older ? 6 : 5;
        std::string expected = term, actual = term;
        for (int level = 0; level < levels; ++level) {
            const bool okExpected = literalLevel(expected, level, older);
            const bool okActual = calc_internal::OperatorLevel(actual, level, older);
            ASSERT_EQ(okActual, okExpected) << term << " level " << level;
            if (!okExpected) break;
            ASSERT_EQ(actual, expected) << term << " level " << level << (older ? " older" : "");
        }
        rewritten += expected != term ? 1 : 0;
    }
    EXPECT_GT(rewritten, 3000); // the generated terms do reach the rewrites
}

// A level passes over the end of the term it found quiet in the pass before, as far as
// that end is unchanged. Here each level runs with a memo over a chain of edited terms (as
// the passes of one call edit them: mostly in front, sometimes anywhere) and must give
// what a fresh scan of the same text gives.
TEST(OperatorLevels, KeepingTheQuietEndAgreesWithAFreshScan) {
    std::mt19937 gen(4711);
    const std::string pieces[] = {"1", "2", "0", ".5", "-",  "+",  "*",  "/",   "^",  "#",
                                  "(", ")", "E", "P",  "-3", "+-", "12", "sqr", "(4)"};
    const auto randomText = [&](int count) {
        std::string text;
        for (int k = 0; k < count; ++k)
            text += pieces[gen() % std::size(pieces)];
        return text;
    };
    // Long runs of waiting occurrences, as in a long term, with random text between.
    const std::string chunks[] = {"+sqr(4)*(4)^2/1#(3)", "+2^3^2*4/2-1", "*2#(3)^(2)+1/-(4)"};
    int passedOver = 0;
    for (int round = 0; round < 1500; ++round) {
        const bool older = round % 2 == 1;
        const int level = int(gen() % (older ? 6 : 5));
        calc_internal::LevelMemo memo;
        memo.minimum = 1 + gen() % 8;
        memo.fewOccurrences = gen() % 4;
        std::string term = "(" + randomText(4);
        for (int k = 0; k < 30; ++k)
            term += gen() % 3 == 0 ? randomText(3) : chunks[gen() % std::size(chunks)];
        term += ")";
        for (int pass = 0; pass < 12; ++pass) {
            std::string fresh = term, kept = term;
            const std::size_t before = memo.tail.size();
            const bool okFresh = calc_internal::OperatorLevel(fresh, level, older);
            const bool okKept = calc_internal::OperatorLevel(kept, level, older, &memo);
            ASSERT_EQ(okKept, okFresh) << term << " level " << level;
            if (!okFresh) break;
            ASSERT_EQ(kept, fresh) << term << " level " << level << (older ? " older" : "");
            passedOver += before > 0 ? 1 : 0;
            // The next pass's text: an edit near the front, one anywhere, or a long front
            // part gone (with the occurrences that completed the blocking set there).
            term = fresh;
            if (term.size() < 3) break;
            const int kind = int(gen() % 4);
            const std::size_t at = kind < 2 ? 1 + gen() % 12 : 1 + gen() % (term.size() - 2);
            const std::size_t length = kind == 3 ? at : gen() % 6;
            const std::size_t from = kind == 3 ? 1 : at;
            if (from < term.size())
                term.replace(from, std::min(length, term.size() - from),
                             randomText(int(gen() % 3)));
        }
    }
    EXPECT_GT(passedOver, 5000); // the memo was there to be used
}

// ReplaceAll feeds the text through a stack instead of searching again from the start.
TEST(ReplaceAllRoutine, AgreesWithSearchingAgainFromTheStart) {
    const std::pair<std::string, std::string> rules[] = {
        {"++-", "+-"}, {"--", "+"},    {"(+-", "(-"}, {"E+-", "E-"}, {" ", ""},
        {"%", "/100"}, {"0and1", "0"}, {"ab", "b"},   {"aa", "ba"},
    };
    std::mt19937 gen(7);
    const std::string chars = "+-(E %0and1ab";
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int length = int(gen() % 16);
        for (int k = 0; k < length; ++k)
            text += chars[gen() % chars.size()];
        for (const auto& [find, replacement] : rules) {
            std::string expected = text;
            for (auto pos = expected.find(find); pos != std::string::npos;
                 pos = expected.find(find))
                expected.replace(pos, find.size(), replacement);
            std::string actual = text;
            ReplaceAll(actual, find, replacement);
            ASSERT_EQ(actual, expected) << '"' << text << "\" " << find;
        }
    }
}

} // namespace
} // namespace jx
