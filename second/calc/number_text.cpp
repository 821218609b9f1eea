#include "second/calc/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace jx {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

std::string CalcNumberText(double value) {
    if (value == 0.0) return "0";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string out;
    out.reserve(static_cast<std::size_t>(res.ptr - buf));
    for (const char* q = buf; q != res.ptr; ++q) {
        const char c = *q;
        // "0.5" -> ".5", "-0.25" -> "-.25"
        if (c == '0' && q + 1 != res.ptr && q[1] == '.' && (q == buf || q[-1] == '-')) continue;
        out.push_back(c == 'e' ? 'E' : c);
    }
    return out;
}

std::optional<double> CalcReadNumber(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    if (i < n && text[i] == '-') ++i;
    const std::size_t intStart = i;
    while (i < n && isDigit(text[i]))
        ++i;
    const std::size_t intEnd = i;
    std::size_t fracStart = i, fracEnd = i;
    if (i < n && text[i] == '.') {
        fracStart = ++i;
        while (i < n && isDigit(text[i]))
            ++i;
        fracEnd = i;
    }
    if (intEnd == intStart && fracEnd == fracStart) return 0.0; // no digit: no number
    std::size_t end = i;
    long long exponent = 0;
    if (i < n && text[i] == 'E') {
        std::size_t k = i + 1;
        bool negative = false;
        if (k < n && (text[k] == '+' || text[k] == '-')) {
            negative = text[k] == '-';
            ++k;
        }
        const std::size_t digits = k;
        while (k < n && isDigit(text[k])) {
            if (exponent < 100000) exponent = exponent * 10 + (text[k] - '0');
            ++k;
        }
        if (k > digits) {
            end = k;
            if (negative) exponent = -exponent;
        }
    }
    double value = 0.0;
    const char* first = text.data();
    const auto res = std::from_chars(first, first + end, value, std::chars_format::general);
    if (res.ec == std::errc()) return value;
    if (res.ec != std::errc::result_out_of_range) return 0.0;
    // Out of range: decide by the decimal magnitude whether it is too big or too small.
    long long magnitude = 0;
    std::size_t k = intStart;
    while (k < intEnd && text[k] == '0')
        ++k;
    if (k < intEnd) {
        magnitude = static_cast<long long>(intEnd - k);
    } else {
        std::size_t f = fracStart;
        while (f < fracEnd && text[f] == '0')
            ++f;
        if (f == fracEnd) return 0.0;
        magnitude = -static_cast<long long>(f - fracStart);
    }
    if (magnitude + exponent > 0) return std::nullopt;
    return text[0] == '-' ? -0.0 : 0.0;
}

namespace {

// The pieces of a text that is one number, as written.
struct WrittenNumber {
    bool negative = false;
    std::string_view whole, fraction; // the digits before and after the point
    bool point = false;
    std::string_view exponentText; // "E" and what follows, as written; empty when none
    long exponent = 0;
};

std::optional<WrittenNumber> written(std::string_view text) {
    WrittenNumber n;
    std::size_t i = 0;
    const std::size_t size = text.size();
    auto digits = [&] {
        const std::size_t from = i;
        while (i < size && isDigit(text[i]))
            ++i;
        return text.substr(from, i - from);
    };
    if (i < size && text[i] == '-') {
        n.negative = true;
        ++i;
    }
    n.whole = digits();
    if (i < size && text[i] == '.') {
        n.point = true;
        ++i;
        n.fraction = digits();
    }
    if (n.whole.empty() && n.fraction.empty()) return std::nullopt;
    if (i < size && text[i] == 'E') {
        const std::size_t from = i++;
        const bool minus = i < size && text[i] == '-';
        if (i < size && (text[i] == '+' || text[i] == '-')) ++i;
        const std::string_view e = digits();
        // More exponent digits than any double needs would only say "huge" or "tiny".
        if (e.empty() || e.size() > 6) return std::nullopt;
        n.exponent = std::strtol(std::string(e).c_str(), nullptr, 10) * (minus ? -1 : 1);
        n.exponentText = text.substr(from);
    }
    if (i != size) return std::nullopt;
    return n;
}

// The exponent as the engine's results write it: no "+", which a term would read as an
// operator, and at least two digits (E18, E-05).
std::string exponentText(int exponent) {
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2) digits.insert(0, "0");
    return (exponent < 0 ? "E-" : "E") + digits;
}

NumberTextParts partsOf(const WrittenNumber& n) {
    NumberTextParts parts;
    parts.negative = n.negative;
    const std::string all = std::string(n.whole) + std::string(n.fraction);
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) return parts; // zero
    const std::size_t last = all.find_last_not_of('0');
    parts.digits = all.substr(first, last - first + 1);
    parts.exponent = static_cast<int>(static_cast<long>(n.whole.size()) - static_cast<long>(first) -
                                      1 + n.exponent);
    return parts;
}

} // namespace

std::optional<NumberTextParts> numberTextParts(std::string_view text) {
    const std::optional<WrittenNumber> n = written(text);
    if (!n) return std::nullopt;
    return partsOf(*n);
}

std::vector<ShortNumberText> shortenedNumberTexts(std::string_view text) {
    const std::optional<WrittenNumber> n = written(text);
    std::vector<ShortNumberText> out;
    if (!n) return out;
    const NumberTextParts parts = partsOf(*n);
    if (parts.digits.empty()) return out; // a zero is as short as it gets
    const std::string sign = n->negative ? "-" : "";
    if (n->exponentText.empty() && n->fraction.size() > 1) {
        // Digits after the point go from the end, but the first significant one stays.
        const std::size_t zeros = n->whole.find_first_not_of('0') == std::string_view::npos
                                      ? n->fraction.find_first_not_of('0')
                                      : 0;
        for (std::size_t keep = n->fraction.size() - 1; keep >= std::max<std::size_t>(1, zeros + 1);
             --keep)
            out.push_back(
                {sign + std::string(n->whole) + "." + std::string(n->fraction.substr(0, keep)),
                 true,
                 {}});
    }
    // One digit before the point, and one exponent form for every number, however it was
    // written ("1.5E+20" too).
    const std::string exponent = exponentText(parts.exponent);
    const std::string& digits = parts.digits;
    for (std::size_t after = digits.size() - 1;; --after) {
        std::string lead = sign + digits[0];
        if (after > 0) lead += "." + digits.substr(1, after);
        out.push_back({std::move(lead), after + 1 < digits.size(), exponent});
        if (after == 0) break;
    }
    return out;
}

} // namespace jx
