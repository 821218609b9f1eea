#include "second/calc/calc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>

#include "base/services.h"
#include "base/text.h"
#include "second/calc/calc_internal.h"
#include "second/calc/console.h"
#include "second/calc/number_text.h"

namespace jx {

namespace {

constexpr std::string_view kPiText = "3.1415926535";
constexpr std::string_view kMinusPiText = "-3.1415926535";
constexpr double kPi = 3.1415926535;
constexpr std::size_t npos = std::string::npos;
// The working term may exceed the bound by its two wrapping parentheses.
constexpr std::size_t kWorkLimit = kCalcMaxTermLength + 2;
constexpr int kOverflowCode = 6;
constexpr int kInvalidArgumentCode = 5;
constexpr int kSubscriptCode = 9;
constexpr int kDivisionByZeroCode = 11;
// The older engine shows a function result nearer to 0 than this as 0.
constexpr double kOlderSmallValue = 1e-7;
// Guard the older engine adds before rounding in "cnt" and "cur".
constexpr double kOlderRoundingGuard = 0.0000001;

// A failure that ends the evaluation: code 6 is an overflow.
struct CalcFailure {
    int code;
};

[[noreturn]] void fail(int code) {
    throw CalcFailure{code};
}

void applyComparison(std::string& term, std::string_view op);

using CharSet = std::array<bool, 256>;

constexpr CharSet makeSet(std::string_view chars) {
    CharSet set{};
    for (char c : chars)
        set[static_cast<unsigned char>(c)] = true;
    return set;
}

constexpr CharSet kAlphabetCurrent = makeSet("-0123456789.EP");
constexpr CharSet kAlphabetOlder = makeSet("-0123456789.E");
constexpr CharSet kGroupScanOlder = makeSet("-0123456789.E ");
constexpr CharSet kNeighboursCurrent = makeSet("()^*/+-");
constexpr CharSet kNeighboursOlder = makeSet(" ()^*/+-");

bool inSet(const CharSet& set, char c) {
    return set[static_cast<unsigned char>(c)];
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// One left-to-right replacement of every occurrence; the replacement is not searched again.
void replaceOnce(std::string& text, std::string_view find, std::string_view replacement) {
    std::size_t pos = text.find(find);
    if (pos == npos) return;
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    std::size_t from = 0;
    while (pos != npos) {
        out.append(text, from, pos - from);
        out.append(replacement);
        from = pos + find.size();
        pos = text.find(find, from);
    }
    out.append(text, from, npos);
    text.swap(out);
}

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The logic words are looked for in every pass of a long term: there a search that skips
// ahead by the last character of each window reads only a part of the text, where a plain
// scan compares at every character. A short text is scanned plainly, without the table.
// find is lower case.
std::size_t findNoCase(const std::string& text, std::string_view find) {
    const std::size_t m = find.size();
    if (m == 0 || text.size() < m) return npos;
    if (text.size() < 256 || m > 255) {
        for (std::size_t i = 0; i + m <= text.size(); ++i) {
            std::size_t k = 0;
            while (k < m && asciiLower(text[i + k]) == find[k])
                ++k;
            if (k == m) return i;
        }
        return npos;
    }
    std::array<std::uint8_t, 256> skip;
    skip.fill(static_cast<std::uint8_t>(m));
    for (std::size_t k = 0; k + 1 < m; ++k) {
        const auto shift = static_cast<std::uint8_t>(m - 1 - k);
        skip[static_cast<unsigned char>(find[k])] = shift;
        skip[static_cast<unsigned char>(asciiUpper(find[k]))] = shift;
    }
    for (std::size_t i = 0; i + m <= text.size();) {
        std::size_t k = m;
        while (k > 0 && asciiLower(text[i + k - 1]) == find[k - 1])
            --k;
        if (k == 0) return i;
        i += skip[static_cast<unsigned char>(text[i + m - 1])];
    }
    return npos;
}

// ReplaceAll that finds without regard to ASCII letter case (find is lower case). Same
// restart-from-the-start meaning: the text is fed through a stack, so a match that the
// replacement forms with the text before it is found next, exactly as a new search would.
template <bool NoCase>
void replaceAllImpl(std::string& text, std::string_view find, std::string_view replacement) {
    const std::size_t first = NoCase ? findNoCase(text, find) : text.find(find);
    if (find.empty() || first == npos) return;
    std::string out(text, 0, first);
    std::string pending; // replacement characters still to be fed, last first
    std::size_t next = first;
    const auto matchesTail = [&] {
        if (out.size() < find.size()) return false;
        const std::size_t base = out.size() - find.size();
        for (std::size_t k = 0; k < find.size(); ++k) {
            const char c = NoCase ? asciiLower(out[base + k]) : out[base + k];
            if (c != find[k]) return false;
        }
        return true;
    };
    while (!pending.empty() || next < text.size()) {
        if (!pending.empty()) {
            out.push_back(pending.back());
            pending.pop_back();
        } else {
            out.push_back(text[next++]);
        }
        if (matchesTail()) {
            out.resize(out.size() - find.size());
            pending.append(replacement.rbegin(), replacement.rend());
        }
    }
    text.swap(out);
}

// Everything the current engine needs during one call.
struct Context {
    int basicOnly = 0;
    std::span<const std::string> variables;
    int count = 0;
    const CalcOptions* options = nullptr;
    std::optional<std::mt19937> generator;

    double uniform() {
        if (options->random != nullptr) return options->random->uniform();
        if (!generator) {
            // Seeded from the time of day, as every call that needs "rnd" does.
            const SystemClock system;
            const Clock& clock = options->clock != nullptr ? *options->clock : system;
            const double seconds = clock.now().secondsSinceMidnight();
            generator.emplace(static_cast<std::uint32_t>(seconds * 1000.0));
        }
        return static_cast<double>((*generator)() >> 8) / 16777216.0; // 24 bits: a float
    }
};

// A number read from an operand; "P" and "-P" are pi in the current engine.
double operandValue(std::string_view text, bool piMarker) {
    if (piMarker && text.size() <= 2) {
        if (text == "P" || text == "p") return kPi;
        if (text == "-P" || text == "-p") return -kPi;
    }
    const std::optional<double> v = CalcReadNumber(text);
    if (!v) fail(kOverflowCode);
    return *v;
}

// A computed value as it goes into the term: overflow and invalid results fail, and the
// "+" of a positive exponent goes so that it cannot be read as an operator.
std::string placedNumber(double value) {
    if (std::isnan(value)) fail(kInvalidArgumentCode);
    if (std::isinf(value)) fail(kOverflowCode);
    std::string text = CalcNumberText(value);
    const std::size_t e = text.find("E+");
    if (e != npos) text.erase(e + 1, 1);
    return text;
}

double roundHalfEven(double v) {
    return std::nearbyint(v);
}

std::int32_t toLong(double v) {
    const double r = roundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) fail(kOverflowCode);
    return static_cast<std::int32_t>(r);
}

std::int16_t toShort(double v) {
    const double r = roundHalfEven(v);
    if (!(r >= -32768.0 && r <= 32767.0)) fail(kOverflowCode);
    return static_cast<std::int16_t>(r);
}

// A text rewritten from left to right: the part before the last rewrite is settled in a
// new string and the rest still read from the old one, so a pass with many rewrites costs
// the length of the text once, not once per rewrite. Positions count over the whole text;
// searches and rewrites must not reach back before settled() with their right end.
class Rewriter {
public:
    explicit Rewriter(std::string& text) : text_(text) {}
    Rewriter(const Rewriter&) = delete;
    Rewriter& operator=(const Rewriter&) = delete;
    ~Rewriter() { flush(); }

    std::size_t size() const { return out_.size() + text_.size() - c_; }
    std::size_t settled() const { return out_.size(); }
    char at(std::size_t x) const {
        return x < out_.size() ? out_[x] : text_[c_ + (x - out_.size())];
    }
    // from must not lie before settled().
    std::size_t find(std::string_view what, std::size_t from) const {
        const std::size_t k = text_.find(what, c_ + (from - out_.size()));
        return k == npos ? npos : k - c_ + out_.size();
    }
    // The characters [from, to), read in place where they lie in one part; scratch holds
    // them when they straddle both.
    std::string_view slice(std::size_t from, std::size_t to, std::string& scratch) const {
        const std::size_t settled = out_.size();
        if (to <= settled) return std::string_view(out_).substr(from, to - from);
        if (from >= settled)
            return std::string_view(text_).substr(c_ + (from - settled), to - from);
        scratch.assign(out_, from, npos);
        scratch.append(text_, c_, to - settled);
        return scratch;
    }
    // Replaces [from, to); to must not lie before settled().
    void replace(std::size_t from, std::size_t to, std::string_view with) {
        if (!active_) {
            out_.reserve(text_.size() + 16);
            active_ = true;
        }
        const std::size_t resume = c_ + (to - out_.size());
        if (from < out_.size())
            out_.resize(from);
        else
            out_.append(text_, c_, from - out_.size());
        out_.append(with);
        c_ = resume;
    }
    // Joins both parts into the text again.
    void flush() {
        if (!active_) return;
        out_.append(text_, c_, npos);
        text_.swap(out_);
        out_.clear();
        c_ = 0;
        active_ = false;
    }

private:
    std::string& text_;
    std::string out_;
    std::size_t c_ = 0;
    bool active_ = false;
};

struct Level {
    char op;
    std::string_view blocking; // the group text without its operator
    char joins;                // joins the blocking set at the first occurrence past test 3
};

constexpr std::array<Level, 5> kLevels{{
    {'^', "", '^'},
    {'*', "^#", '/'},
    {'/', "^#", 0},
    {'#', "^", 0},
    {'+', "^#*/", 0},
}};
constexpr Level kOlderSubtraction{'-', "^#*/", 0};

// One operator level over the whole term. Returns true when no occurrence is left, false
// when the level is abandoned at an undefined piece. Every occurrence from stableFrom on
// was skipped with the blocking set complete (npos: the set never became complete). The
// last quietTail characters are known to hold only such occurrences. seen counts the
// occurrences looked at. Without Keep none of these is kept or used.
template <bool Keep>
bool scanLevel(std::string& term, const Level& level, bool older, std::size_t quietTail,
               std::size_t& stableFrom, std::size_t& seen) {
    const CharSet& alphabet = older ? kAlphabetOlder : kAlphabetCurrent;
    const CharSet& neighbours = older ? kNeighboursOlder : kNeighboursCurrent;
    CharSet blocking = makeSet(level.blocking);
    bool joined = false;
    if constexpr (Keep) stableFrom = level.joins == 0 ? 0 : npos;
    const char op[1] = {level.op};
    Rewriter w(term);
    std::size_t p = 0;
    for (;;) {
        const std::size_t i = w.find(std::string_view(op, 1), p);
        if (i == npos) return true;
        const std::size_t n = w.size();
        if constexpr (Keep) {
            if (i + quietTail > n && (joined || level.joins == 0)) return true;
            ++seen;
        }
        p = i + 1; // where a skipped occurrence continues
        // Most occurrences in a long term wait for a group beside them: an operand is empty,
        // so they are skipped whatever their neighbours are. Once the blocking set has
        // nothing left to join, the neighbours need not be read for them.
        if (Keep && (joined || level.joins == 0) &&
            (i <= 1 || !inSet(alphabet, w.at(i - 1)) || i + 2 >= n ||
             !inSet(alphabet, w.at(i + 1))))
            continue;
        // A "-" right after the "E" of a number is the exponent's sign, not subtraction.
        if (level.op == '-' && i >= 2 && w.at(i - 1) == 'E' &&
            ((w.at(i - 2) >= '0' && w.at(i - 2) <= '9') || w.at(i - 2) == '.'))
            continue;
        std::size_t l = i; // the left operand never starts at the first character
        while (l > 1 && inSet(alphabet, w.at(l - 1)))
            --l;
        std::size_t r = i + 1; // nor does the right one reach the last character
        while (r + 1 < n && inSet(alphabet, w.at(r)))
            ++r;
        const char before = l >= 1 ? w.at(l - 1) : '\0';
        const char after = r < n ? w.at(r) : '\0';
        if (inSet(blocking, after)) continue;
        if (level.joins != 0 && !joined) {
            blocking[static_cast<unsigned char>(level.joins)] = true;
            joined = true;
            if constexpr (Keep) stableFrom = i + 1;
        }
        if (inSet(blocking, before)) continue;
        if (!inSet(neighbours, before) || !inSet(neighbours, after)) continue;
        std::string leftScratch;
        std::string rightScratch;
        const std::string_view left = w.slice(l, i, leftScratch);
        const std::string_view right = w.slice(i + 1, r, rightScratch);
        if (IsBlankNumber(left) || IsBlankNumber(right)) continue;
        const double a = operandValue(left, !older);
        const double b = operandValue(right, !older);
        double value = 0.0;
        switch (level.op) {
        case '^':
            if (b < 0.0 || (!older && a == 0.0 && b == 0.0)) return false;
            if (a < 0.0 && b != std::floor(b)) fail(kInvalidArgumentCode);
            value = std::pow(a, b);
            break;
        case '*':
            value = a * b;
            break;
        case '/':
            if (b == 0.0) return false;
            value = a / b;
            break;
        case '#': {
            const std::int32_t x = toLong(a);
            const std::int32_t y = toLong(b);
            if (y == 0) fail(kDivisionByZeroCode);
            value = y == -1 ? 0.0 : static_cast<double>(x % y);
            break;
        }
        case '+':
            value = a + b;
            break;
        case '-':
            value = a - b;
            break;
        default:
            return false;
        }
        const std::string text = placedNumber(value);
        // A rewrite in the quiet end (where the blocking set was still being completed)
        // makes it a text of its own.
        if constexpr (Keep) {
            if (l + quietTail > n) quietTail = 0;
            stableFrom = l + text.size();
        }
        w.replace(l, r, text);
        // Occurrences before the new number keep their reasons to be skipped, and the number
        // holds no operator, so the search goes on behind it. Subtraction's operator is an
        // operand character: there the search starts again from the beginning.
        if (level.op == '-') {
            w.flush();
            p = 0;
        } else {
            p = w.settled();
        }
    }
}

// How many characters at the ends of a and b are the same.
std::size_t commonSuffix(std::string_view a, std::string_view b) {
    constexpr std::size_t kBlock = 64;
    std::size_t c = 0;
    const std::size_t most = std::min(a.size(), b.size());
    while (c + kBlock <= most && std::memcmp(a.data() + a.size() - c - kBlock,
                                             b.data() + b.size() - c - kBlock, kBlock) == 0)
        c += kBlock;
    while (c < most && a[a.size() - 1 - c] == b[b.size() - 1 - c])
        ++c;
    return c;
}

// The first position from `from` on (never the first) at which a level's operand windows
// meet no character before it: one that is neither an operand character nor the operator.
std::size_t windowBoundary(std::string_view term, std::size_t from, const CharSet& alphabet,
                           char op) {
    std::size_t q = std::max<std::size_t>(from, 1);
    while (q < term.size() && (inSet(alphabet, term[q]) || term[q] == op))
        ++q;
    return q;
}

// One operator level, passing over the end of the term that the same level found quiet in
// an earlier pass, as far as that end is still the same text: a long term keeps most of its
// text from pass to pass, and most of its occurrences wait there for a group to be reduced.
// Whether an occurrence is skipped depends only on the characters of its window and on
// whether the blocking set is complete, so the same window skips it again.
void operatorLevel(std::string& term, const Level& level, bool older,
                   calc_internal::LevelMemo* memo = nullptr) {
    std::size_t stableFrom = npos;
    std::size_t seen = 0;
    // A short term is read through at once: nothing to keep for it.
    if (memo == nullptr || term.size() < memo->minimum) {
        scanLevel<false>(term, level, older, 0, stableFrom, seen);
        return;
    }
    const CharSet& alphabet = older ? kAlphabetOlder : kAlphabetCurrent;
    std::size_t quietTail = 0;
    if (!memo->tail.empty()) {
        const std::size_t same = commonSuffix(term, memo->tail);
        const std::size_t b = windowBoundary(term, term.size() - same, alphabet, level.op);
        quietTail = term.size() - b;
    }
    const bool finished = scanLevel<true>(term, level, older, quietTail, stableFrom, seen);
    // A level with few occurrences is one quick search: nothing to keep for it.
    if (!finished || stableFrom == npos || (quietTail == 0 && seen < memo->fewOccurrences)) {
        memo->tail.clear();
        return;
    }
    const std::size_t q = windowBoundary(term, stableFrom, alphabet, level.op);
    const std::size_t length = term.size() - q;
    // The kept text still serves; a new copy only pays when it reaches a good piece further.
    if (quietTail != 0 && length < quietTail + memo->minimum) return;
    if (length < memo->minimum)
        memo->tail.clear();
    else
        memo->tail.assign(term, q, npos);
}

// The text a plain group leaves behind: a lone pi marker becomes the value of pi.
std::string_view unwrappedInner(std::string_view inner) {
    if (inner == "P") return kPiText;
    if (inner == "-P") return kMinusPiText;
    return inner;
}

std::string normalise(std::string_view text, bool older);

// The next group "(" operand-characters ")" from p on: i at its "(", j at its ")".
bool findGroup(const std::string& term, std::size_t p, const CharSet& scan, std::size_t& i,
               std::size_t& j) {
    const std::size_t n = term.size();
    for (;;) {
        while (p < n && term[p] != '(')
            ++p;
        if (p >= n) return false;
        j = p + 1;
        while (j < n && inSet(scan, term[j]))
            ++j;
        if (j < n && term[j] == ')') {
            i = p;
            return true;
        }
        p = j; // the search goes on at the character that ended the scan
    }
}

// The group "(inner)" at i..j (j at ")") of the current engine; at most one per pass.
void parenthesisCurrent(std::string& term, Context& ctx) {
    std::size_t p = 0;
    std::size_t i = 0, j = 0;
    while (findGroup(term, p, kAlphabetCurrent, i, j)) {
        const std::string_view inner(term.data() + i + 1, j - i - 1);
        if (i < 4) {
            term.replace(i, j + 1 - i, std::string(unwrappedInner(inner)));
            return;
        }
        const std::string_view name(term.data() + i - 3, 3);
        std::optional<std::string> value;
        bool known = true;
        const auto x = [&] { return operandValue(inner, true); };
        if (name == "log") {
            const double a = x();
            if (a > 0.0) value = placedNumber(std::log(a));
        } else if (name == "sqr") {
            const double a = x();
            if (a >= 0.0) value = placedNumber(std::sqrt(a));
        } else if (name == "sin") {
            value = placedNumber(std::sin(x()));
        } else if (name == "cos") {
            value = placedNumber(std::cos(x()));
        } else if (name == "tan") {
            value = placedNumber(std::tan(x()));
        } else if (name == "atn") {
            value = placedNumber(std::atan(x()));
        } else if (name == "int") {
            value = placedNumber(std::floor(x()));
        } else if (name == "fix") {
            value = placedNumber(std::trunc(x()));
        } else if (name == "cnt") {
            value = placedNumber(toShort(x()));
        } else if (name == "abs") {
            value = placedNumber(std::fabs(x()));
        } else if (name == "sgn") {
            const double a = x();
            value = placedNumber(a > 0.0 ? 1.0 : (a < 0.0 ? -1.0 : 0.0));
        } else if (name == "frc") {
            const double a = x();
            value = placedNumber(a - std::floor(a));
        } else if (name == "rnd") {
            const double a = x();
            float r = static_cast<float>(ctx.uniform());
            if (!(r < 1.0f)) r = std::nextafter(1.0f, 0.0f);
            if (!(r >= 0.0f)) r = 0.0f;
            value = placedNumber(static_cast<double>(r) * a);
        } else if (name == "var") {
            const double a = std::floor(x());
            if (a >= 0.0 && a < static_cast<double>(ctx.count)) {
                const auto index = static_cast<std::size_t>(a);
                if (index >= ctx.variables.size()) fail(kSubscriptCode);
                const std::string& text = ctx.variables[index];
                if (text.size() > kCalcMaxTermLength) fail(kOverflowCode);
                std::string wrapped = "(";
                wrapped += normalise(text, false);
                wrapped += ')';
                if (term.size() - (j + 1 - (i - 3)) + wrapped.size() > kWorkLimit)
                    fail(kOverflowCode);
                value = std::move(wrapped);
            }
        } else {
            known = false;
        }
        if (!known) {
            term.replace(i, j + 1 - i, std::string(unwrappedInner(inner)));
            return;
        }
        if (value) {
            term.replace(i - 3, j + 1 - (i - 3), *value);
            return;
        }
        p = i + 1; // outside the function's domain: the group stays
    }
}

constexpr std::array<std::string_view, 11> kOlderFunctions{"log", "sqr", "sin", "cos", "tan", "atn",
                                                           "int", "cnt", "abs", "sgn", "cur"};

// The older engine's text for "cur": the amount in hundredths with two decimals.
std::string currencyText(double amount) {
    const int hundredths = toShort(amount * 100.0 + kOlderRoundingGuard);
    std::string digits = decimalText(hundredths < 0 ? -hundredths : hundredths);
    while (digits.size() < 3)
        digits.insert(0, 1, '0');
    digits.insert(digits.size() - 2, 1, '.');
    return hundredths < 0 ? "-" + digits : digits;
}

void parenthesisOlder(std::string& term) {
    std::size_t i = 0, j = 0;
    if (findGroup(term, 0, kGroupScanOlder, i, j)) {
        const std::string_view inner(term.data() + i + 1, j - i - 1);
        std::size_t start = i;
        std::string_view name;
        for (std::string_view candidate : kOlderFunctions) {
            if (start >= 4 && term.compare(start - 3, 3, candidate) == 0) {
                start -= 3;
                name = candidate;
            }
        }
        if (name.empty()) {
            term.replace(i, j + 1 - i, std::string(inner));
            return;
        }
        const double a = operandValue(inner, false);
        std::string text;
        if (name == "cur") {
            text = currencyText(a);
        } else {
            double value = 0.0;
            if (name == "log") {
                if (!(a > 0.0)) return;
                value = std::log(a);
            } else if (name == "sqr") {
                if (!(a > 0.0)) return;
                value = std::sqrt(a);
            } else if (name == "sin") {
                value = std::sin(a);
            } else if (name == "cos") {
                value = std::cos(a);
            } else if (name == "tan") {
                value = std::tan(a);
            } else if (name == "atn") {
                value = std::atan(a);
            } else if (name == "int") {
                value = std::floor(a);
            } else if (name == "cnt") {
                value = toShort(a + kOlderRoundingGuard);
            } else if (name == "abs") {
                value = std::fabs(a);
            } else if (name == "sgn") {
                value = a > 0.0 ? 1.0 : (a < 0.0 ? -1.0 : 0.0);
            }
            if (value != 0.0 && std::fabs(value) < kOlderSmallValue) value = 0.0;
            text = placedNumber(value);
        }
        term.replace(start, j + 1 - start, text);
        return;
    }
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kLogicTable{{
    {"0and0", "0"},
    {"0and1", "0"},
    {"1and0", "0"},
    {"1and1", "1"},
    {"0or0", "0"},
    {"0or1", "1"},
    {"1or0", "1"},
    {"1or1", "1"},
    {"0xor0", "0"},
    {"0xor1", "1"},
    {"1xor0", "1"},
    {"1xor1", "0"},
    {"0eqv0", "1"},
    {"0eqv1", "0"},
    {"1eqv0", "0"},
    {"1eqv1", "1"},
    {"not0", "1"},
    {"not1", "0"},
}};

bool holds(const std::string& term, char c) {
    return std::memchr(term.data(), c, term.size()) != nullptr;
}

void comparisonsAndLogic(std::string& term) {
    if (holds(term, '<') || holds(term, '>') || holds(term, '=') || holds(term, '|')) {
        static constexpr std::array<std::string_view, 5> kTwo{">=", "=>", "<=", "=<", "<>"};
        static constexpr std::array<std::string_view, 4> kOne{"=", "<", ">", "|"};
        bool two = false;
        for (std::string_view op : kTwo)
            two = two || term.find(op) != npos;
        if (two) {
            for (std::string_view op : kTwo)
                applyComparison(term, op);
        } else {
            for (std::string_view op : kOne)
                applyComparison(term, op);
        }
    }
    // Every logic word holds an "n", "o" or "q" (after normalisation letters are lower case,
    // only "E" and "P" are not); most terms have none of them.
    const bool n = holds(term, 'n') || holds(term, 'N');
    const bool o = holds(term, 'o') || holds(term, 'O');
    const bool q = holds(term, 'q') || holds(term, 'Q');
    if (!n && !o && !q) return;
    // A word the term does not hold rules out its rows, which are then not searched for one
    // by one. The rows put a digit where digits and a word stood, so they make no new word.
    static constexpr std::array<std::string_view, 5> kWords{"and", "or", "xor", "eqv", "not"};
    std::array<bool, kWords.size()> held{};
    const auto holdsLetter = [&term](char c) {
        return holds(term, c) || holds(term, asciiUpper(c));
    };
    for (std::size_t w = 0; w < kWords.size(); ++w) {
        const std::string_view word = kWords[w];
        const bool possible = word.find('n') != npos ? n : word.find('o') != npos ? o : q;
        held[w] = possible && std::all_of(word.begin(), word.end(), holdsLetter) &&
                  findNoCase(term, word) != npos;
    }
    for (const auto& [find, replacement] : kLogicTable) {
        // The row's word: the row without its digits ("not" has one behind it only).
        const std::string_view word =
            find.front() == 'n' ? find.substr(0, find.size() - 1) : find.substr(1, find.size() - 2);
        const auto w = static_cast<std::size_t>(std::find(kWords.begin(), kWords.end(), word) -
                                                kWords.begin());
        if (held[w]) replaceAllImpl<true>(term, find, replacement);
    }
}

// The normalised term without its wrapping parentheses.
std::string normalise(std::string_view text, bool older) {
    std::string t(text);
    const std::string m1(1, '\x01');
    const std::string m2(1, '\x02');
    const auto all = [&](std::string_view f, std::string_view r) {
        if (older)
            replaceOnce(t, f, r);
        else
            ReplaceAll(t, f, r);
    };
    all("E+", m1);
    if (!older) {
        all("e+", m1);
        all("e", m1);
    }
    all("E", m1);
    if (!older) {
        all("p", m2);
        all("P", m2);
    }
    for (char& c : t)
        c = lowerChar(c);
    all(m1, "E");
    if (!older) all(m2, "P");
    all(",", ".");
    all(":", "/");
    all("--", "+");
    replaceOnce(t, "-", "+-");
    for (std::string_view op : {"#", "^", "*", "/", "+", "(", "E"})
        all(std::string(op) + "+-", std::string(op) + "-");
    all("%", "/100");
    all(" ", "");
    all("{", "(");
    all("[", "(");
    all("]", ")");
    all("}", ")");
    // A leading minus is the sign of the first number, not an addition with nothing.
    if (t.size() >= 2 && t[0] == '+' && t[1] == '-') t.erase(0, 1);
    return t;
}

std::string failureText(int code) {
    if (code == kOverflowCode) return std::string(kCalcOverflow);
    return "Error (" + decimalText(code) + ")";
}

// The rewriting passes until one changes nothing.
template <typename Pass> std::string runPasses(std::string term, bool errorTexts, Pass&& pass) {
    std::string result;
    std::size_t work = 0;
    try {
        for (int passes = 0;; ++passes) {
            if (term == result) return result;
            work += term.size();
            if (passes >= kCalcMaxPasses || term.size() > kWorkLimit || work > kCalcMaxWork)
                fail(kOverflowCode);
            result = term;
            pass(term);
        }
    } catch (const CalcFailure& f) {
        return errorTexts ? failureText(f.code) : result;
    }
}

std::string calcCurrent(std::string_view term, int suppressCommands, int basicOnly,
                        std::span<const std::string> variables, int count,
                        const CalcOptions& options) {
    const std::string_view trimmed = trimBlanks(term);
    if (auto answer = CalcConsoleAnswer(trimmed, basicOnly != 0, count)) {
        if (suppressCommands != 0) return std::string(kCalcVersionCurrent);
        return std::move(*answer);
    }
    if (trimmed.size() > kCalcMaxTermLength)
        return options.errorTexts ? std::string(kCalcOverflow) : std::string(trimmed);
    std::string t = normalise(trimmed, false);
    if (t.empty()) return std::string(kCalcVersionCurrent);
    if (t.size() > kCalcMaxTermLength)
        return options.errorTexts ? std::string(kCalcOverflow) : std::string(trimmed);
    t.insert(0, 1, '(');
    t.push_back(')');
    Context ctx;
    ctx.basicOnly = basicOnly;
    ctx.variables = variables;
    ctx.count = count;
    ctx.options = &options;
    std::array<calc_internal::LevelMemo, kLevels.size()> memos;
    return runPasses(std::move(t), options.errorTexts, [&](std::string& s) {
        for (std::size_t k = 0; k < kLevels.size(); ++k)
            operatorLevel(s, kLevels[k], false, &memos[k]);
        parenthesisCurrent(s, ctx);
        if (ctx.basicOnly == 0) comparisonsAndLogic(s);
    });
}

std::string calcOlder(std::string_view term) {
    const std::string_view trimmed = trimBlanks(term);
    if (trimmed.empty()) return std::string(kCalcVersionOlder);
    if (trimmed.size() > kCalcMaxTermLength) return std::string(kCalcOverflow);
    std::string t = "(" + normalise(trimmed, true) + ")";
    std::array<calc_internal::LevelMemo, kLevels.size() + 1> memos;
    std::string result = runPasses(std::move(t), true, [&](std::string& s) {
        for (std::size_t k = 0; k < kLevels.size(); ++k)
            operatorLevel(s, kLevels[k], true, &memos[k]);
        operatorLevel(s, kOlderSubtraction, true, &memos.back());
        parenthesisOlder(s);
    });
    // The term shows positive exponents with their "+" again.
    for (std::size_t e = result.find('E'); e != npos; e = result.find('E', e + 1)) {
        if (e + 1 < result.size() && result[e + 1] >= '0' && result[e + 1] <= '9')
            result.insert(e + 1, 1, '+');
    }
    return result;
}

} // namespace

void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement) {
    // A replacement that holds its own find text would be found again without end: such a
    // call gets the single left-to-right replacement instead.
    if (replacement.find(find) != npos)
        replaceOnce(text, find, replacement);
    else
        replaceAllImpl<false>(text, find, replacement);
}

bool IsBlankNumber(std::string_view text) {
    for (char c : text) {
        if (c != 'E' && c != '-' && c != '.' && c != ' ') return false;
    }
    return true;
}

void ApplyComparison(std::string& term, std::string_view op) {
    try {
        applyComparison(term, op);
    } catch (const CalcFailure&) {
        // An operand beyond the number range: the comparison stays as it is.
    }
}

namespace {

void applyComparison(std::string& term, std::string_view op) {
    Rewriter w(term);
    std::size_t p = 0;
    for (;;) {
        const std::size_t i = w.find(op, p);
        const std::size_t n = w.size();
        if (i == npos || i == 0 || i + 2 >= n) return;
        std::size_t l = i;
        while (l > 0 && inSet(kAlphabetCurrent, w.at(l - 1)))
            --l;
        std::size_t r = i + op.size();
        while (r < n && inSet(kAlphabetCurrent, w.at(r)))
            ++r;
        if (l == i || r == i + op.size()) {
            p = i + 1;
            continue;
        }
        std::string scratch;
        const double a = operandValue(w.slice(l, i, scratch), true);
        const double b = operandValue(w.slice(i + op.size(), r, scratch), true);
        bool holds = false;
        if (op == ">=" || op == "=>")
            holds = a >= b;
        else if (op == "<=" || op == "=<")
            holds = a <= b;
        else if (op == "<>" || op == "|")
            holds = a != b;
        else if (op == "=")
            holds = a == b;
        else if (op == "<")
            holds = a < b;
        else if (op == ">")
            holds = a > b;
        w.replace(l, r, holds ? "1" : "0");
        // The search goes on at the left operand's first position plus 1: behind the digit.
        p = w.settled();
    }
}

} // namespace

std::string CalcTerm(std::string_view term, int suppressCommands, int basicOnly,
                     std::span<const std::string> variables, int count,
                     const CalcOptions& options) {
    if (options.engine == CalcEngine::Older) return calcOlder(term);
    return calcCurrent(term, suppressCommands, basicOnly, variables, count, options);
}

std::string CalcTerm(std::string_view term, int /*unused*/) {
    return calcOlder(term);
}

namespace calc_internal {

bool OperatorLevel(std::string& term, int level, bool older, LevelMemo* memo) {
    try {
        if (level == 5)
            operatorLevel(term, kOlderSubtraction, true, memo);
        else
            operatorLevel(term, kLevels.at(static_cast<std::size_t>(level)), older, memo);
        return true;
    } catch (const CalcFailure&) {
        return false;
    }
}

} // namespace calc_internal

} // namespace jx
