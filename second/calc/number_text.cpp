#include "second/calc/number_text.h"

#include <charconv>
#include <cmath>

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

} // namespace jx
