#include "classic/core/record_codec.h"

#include "classic/core/scramble.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace jx {

namespace {

int levelTerm(int level) {
    if (level <= 0) return 0;
    const int l = level % 128;
    const int d2 = (l % 64) / 16;
    const int d3 = (l % 16) / 4;
    return d2 * d2 + code4::U * d3 + d2;
}

// Calls emit(i, term) for the positions i = 0..n-1 of a text of n characters, term being
// everything the scrambler adds to the character there: the fixed addend, the running key,
// the salt, the position term and the length term, minus the level term. The key and
// position terms are carried round their cycles, and the length term (n + Q) mod d, with d
// growing by one a position, is worked out once per run of divisors sharing a quotient.
// Terms are summed in unsigned 32 bits: only their value modulo 256 counts, and wrapping
// keeps that right for texts of any length.
template <typename Emit>
void walkTerms(std::size_t n, std::string_view key, int salt, int level, Emit&& emit) {
    const auto base = static_cast<std::uint32_t>(code4::Addend + salt - levelTerm(level));
    const std::size_t keyLength = key.size() + 1; // the running key ends in the salt
    std::array<std::uint32_t, 64> small{};
    std::vector<std::uint32_t> large;
    std::uint32_t* keyTerm = small.data();
    if (keyLength > small.size()) {
        large.resize(keyLength);
        keyTerm = large.data();
    }
    for (std::size_t j = 0; j < key.size(); ++j)
        keyTerm[j] = base + static_cast<unsigned char>(key[j]);
    keyTerm[key.size()] = base + static_cast<std::uint32_t>(salt);

    const std::size_t lengthTerm = n + code4::Q;
    const std::size_t firstDivisor = static_cast<std::size_t>(salt % code4::R) + code4::T + 1;
    std::size_t keyIndex = 1 % keyLength;
    std::uint32_t position = code4::F % code4::P;
    auto step = [&] {
        if (++keyIndex == keyLength) keyIndex = 0;
        position += code4::F;
        if (position >= code4::P) position -= code4::P;
    };

    std::size_t i = 0;
    // While the divisor does not pass n + Q the remainder shrinks by the quotient a step.
    while (i < n && firstDivisor + i <= lengthTerm) {
        const std::size_t divisor = firstDivisor + i;
        const std::size_t quotient = lengthTerm / divisor;
        const std::size_t runEnd = std::min(lengthTerm / quotient - firstDivisor + 1, n);
        auto rest = static_cast<std::uint32_t>(lengthTerm - quotient * divisor);
        const auto q = static_cast<std::uint32_t>(quotient);
        for (; i < runEnd; ++i, rest -= q) {
            emit(i, keyTerm[keyIndex] + code4::W * position + rest);
            step();
        }
    }
    const auto whole = static_cast<std::uint32_t>(lengthTerm);
    for (; i < n; ++i) {
        emit(i, keyTerm[keyIndex] + code4::W * position + whole);
        step();
    }
}

} // namespace

void writeCode4(char* to, std::string_view text, std::string_view key, int level, int salt) {
    salt = ((salt % 256) + 256) % 256;
    auto* dst = reinterpret_cast<unsigned char*>(to);
    *dst++ = static_cast<unsigned char>(salt);
    const auto* src = reinterpret_cast<const unsigned char*>(text.data());
    walkTerms(text.size(), key, salt, level, [dst, src](std::size_t i, std::uint32_t term) {
        const std::uint32_t c = (src[i] < 32 || src[i] > 254) ? 32 : src[i];
        // Conversion to an unsigned byte is the reduction modulo 256.
        dst[i] = static_cast<unsigned char>(c + term);
    });
}

void appendCode4(std::string& out, std::string_view text, std::string_view key, int level,
                 int salt) {
    const std::size_t start = out.size();
    out.resize(start + text.size() + 1);
    writeCode4(out.data() + start, text, key, level, salt);
}

std::string decodeCode4(std::string_view record, std::string_view key, int level) {
    if (record.empty()) return {};
    const int salt = static_cast<unsigned char>(record[0]);
    std::string out(record.size() - 1, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(record.data() + 1);
    walkTerms(out.size(), key, salt, level, [dst, src](std::size_t i, std::uint32_t term) {
        dst[i] = static_cast<unsigned char>(src[i] - term);
    });
    return out;
}

} // namespace jx
