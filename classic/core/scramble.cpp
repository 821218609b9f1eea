/*
 * Gives the record codec its float-level interface and holds the keyless scrambler. The float
 * level is cut to its low seven bits, and a salt is drawn from the clock and the generator before
 * `appendCode4` and `decodeCode4` do the keyed work. Code0 maps each byte linearly with an offset
 * that grows with position, in single precision for the current format and in double for the
 * earlier one.
 */
#include "classic/core/scramble.h"

#include "classic/core/record_codec.h"

#include <cmath>
#include <cstdint>

namespace jx {

namespace {

// The whole-number level without bit 7 and up, which never count, so that huge levels
// cannot overflow an integer. Zero, negative levels, NaN and infinities count as 0.
int code4Level(float level) {
    // `!(level > 0)` also catches NaN. For example, 200.7 floors to 200, and fmod 128 leaves 72.
    if (!(level > 0.0f) || !std::isfinite(level)) return 0;
    return static_cast<int>(std::fmod(std::floor(static_cast<double>(level)), 128.0));
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
template <typename Real> Real roundHalfEven(Real x) {
    const Real lower = std::floor(x);
    const Real diff = x - lower;
    if (diff > Real(0.5)) return lower + 1;
    if (diff < Real(0.5)) return lower;
    return std::fmod(lower, Real(2)) == 0 ? lower : lower + 1;
}

template <typename Real> char clampedByte(Real v) {
    // NaN and negatives give 0.
    if (!(v >= 0)) return 0;
    if (v > 255) return static_cast<char>(255);
    return static_cast<char>(static_cast<unsigned char>(v));
}

template <typename Real>
Real code0Offset(std::size_t i, std::size_t n, Real shape, Real amplitude) {
    if (amplitude == 0) return 0;
    return std::pow(static_cast<Real>(i) / static_cast<Real>(n), shape) * amplitude *
           static_cast<Real>(code0::G);
}

template <typename Real>
std::string code0Encode(std::string_view text, Real shape, Real amplitude) {
    const std::size_t n = text.size();
    std::string out(n, '\0');
    for (std::size_t i = 1; i <= n; ++i) {
        int c = static_cast<unsigned char>(text[i - 1]);
        if (c < 32 || c > 126) c = 32;
        const Real o = code0Offset(i, n, shape, amplitude);
        // With no offset, 'A' (65) gives 255 − 2 · 33 = 189, and a blank gives 255. Results
        // outside 0..255 are clamped.
        const Real v = static_cast<Real>(code0::T) -
                       static_cast<Real>(code0::M) * (static_cast<Real>(c - 32) + o);
        out[i - 1] = clampedByte(roundHalfEven(v));
    }
    return out;
}

template <typename Real>
std::string code0Decode(std::string_view text, Real shape, Real amplitude) {
    const std::size_t n = text.size();
    std::string out(n, '\0');
    for (std::size_t i = 1; i <= n; ++i) {
        const int e = static_cast<unsigned char>(text[i - 1]);
        const Real o = code0Offset(i, n, shape, amplitude);
        // Inverts the encoding rule: 189 gives (255 − 189) / 2 + 32 = 65.
        const Real v =
            (static_cast<Real>(code0::T) - static_cast<Real>(e)) / static_cast<Real>(code0::M) +
            Real(32) - o;
        out[i - 1] = clampedByte(roundHalfEven(v));
    }
    return out;
}

} // namespace

int code4Salt(float level, const Clock& clock, RandomSource& random) {
    // The number is drawn before the level test, so unsalted levels consume one number too.
    const double rnd = random.uniform();
    // 77 = 64 + 13 is salted; 55 is below 64, so it is not.
    if ((code4Level(level) & 64) == 0) return 0;
    const LocalTime t = clock.now();
    const std::int64_t hundredths =
        (static_cast<std::int64_t>(t.hour) * 3600 + t.minute * 60 + t.second) * 100 +
        t.millisecond / 10;
    std::int64_t drawn = static_cast<std::int64_t>(std::floor(rnd * 255.0));
    if (!(rnd >= 0.0) || drawn < 0) drawn = 0;
    // The drawn value is kept within 0..254; the final mod 255 keeps the salt within 0..254.
    if (drawn > 254) drawn = 254;
    const std::int64_t s = (hundredths + drawn) % 255;
    return static_cast<int>(s < 0 ? s + 255 : s);
}

std::string code4EncodeWithSalt(std::string_view text, std::string_view key, float level,
                                int salt) {
    std::string out;
    appendCode4(out, text, key, code4Level(level), salt);
    return out;
}

std::string Code4Encode(std::string_view text, std::string_view key, float level,
                        const Clock& clock, RandomSource& random) {
    return code4EncodeWithSalt(text, key, level, code4Salt(level, clock, random));
}

std::string Code4Decode(std::string_view text, std::string_view key, float level) {
    return decodeCode4(text, key, code4Level(level));
}

std::string passwordDigest(std::string_view password, const Clock& clock, RandomSource& random) {
    // `DigestLevel` has bit 6 clear, so the salt is 0 and the same password always gives the same
    // digest.
    return Code4Encode(password, password, DigestLevel, clock, random);
}

std::string Code0Encode(std::string_view text, float shape, float amplitude) {
    // NaN also counts as 0, because the comparison is false.
    return code0Encode<float>(text, shape > 0.0f ? shape : 0.0f,
                              amplitude > 0.0f ? amplitude : 0.0f);
}

std::string Code0Decode(std::string_view text, float shape, float amplitude) {
    return code0Decode<float>(text, shape > 0.0f ? shape : 0.0f,
                              amplitude > 0.0f ? amplitude : 0.0f);
}

std::string code0EncodeEarlier(std::string_view text, double shape, double amplitude) {
    // No clamping here, so negative settings reach `pow` and the offset as they are.
    return code0Encode<double>(text, shape, amplitude);
}

std::string code0DecodeEarlier(std::string_view text, double shape, double amplitude) {
    return code0Decode<double>(text, shape, amplitude);
}

} // namespace jx
