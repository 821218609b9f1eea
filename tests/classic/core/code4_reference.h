#pragma once

// The keyed scrambler's sum written out term by term, position by position: an independent
// reference for the stepped loop of the library, which both `Code4Encode` and the record
// codec run on.

#include <string>

namespace jx::testing {

// The term added at 1-based position i of a text of n characters, modulo 256.
inline int referenceCode4Term(long long i, long long n, const std::string& runningKey, int level,
                              int s) {
    const int l = level > 0 ? level % 128 : 0;
    const int d2 = (l % 64) / 16, d3 = (l % 16) / 4, d4 = d2 % 4;
    const long long dTerm = d2 * d2 + 2 * d3 + d4;
    const long long k = static_cast<unsigned char>(runningKey[i % runningKey.size()]);
    const long long p = 3 * ((5 * i) % 7);
    const long long m = (n + 11) % ((s % 13) + i + 3);
    const long long sum = 7 + k + s + p + m - dTerm;
    return static_cast<int>(((sum % 256) + 256) % 256);
}

inline std::string referenceCode4(const std::string& text, const std::string& key, int level,
                                  int s) {
    const std::string runningKey = key + static_cast<char>(s);
    const long long n = static_cast<long long>(text.size());
    std::string out(1, static_cast<char>(s));
    for (long long i = 1; i <= n; ++i) {
        int c = static_cast<unsigned char>(text[i - 1]);
        if (c < 32 || c > 254) c = 32;
        out.push_back(
            static_cast<char>((c + referenceCode4Term(i, n, runningKey, level, s)) % 256));
    }
    return out;
}

// The inverse for any bytes after the salt character (a damaged file decodes too).
inline std::string referenceDecode4(const std::string& record, const std::string& key, int level) {
    if (record.empty()) return {};
    const int s = static_cast<unsigned char>(record[0]);
    const std::string runningKey = key + static_cast<char>(s);
    const long long n = static_cast<long long>(record.size()) - 1;
    std::string out;
    for (long long i = 1; i <= n; ++i) {
        const int e = static_cast<unsigned char>(record[i]);
        out.push_back(
            static_cast<char>((e + 256 - referenceCode4Term(i, n, runningKey, level, s)) % 256));
    }
    return out;
}

} // namespace jx::testing
