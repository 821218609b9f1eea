#include "classic/core/scramble.h"

#include <cmath>
#include <cstdint>

namespace jx {

namespace {

struct LevelDigits {
    int d1 = 0, d2 = 0, d3 = 0, d4 = 0;
};

LevelDigits levelDigits(float level) {
    // Only bits 2 to 6 of the whole-number level matter; reduce first so that huge levels
    // cannot overflow an integer. NaN and infinities count as 0.
    if (!(level > 0.0f) || !std::isfinite(level)) return {};
    const int l = static_cast<int>(std::fmod(std::floor(static_cast<double>(level)), 128.0));
    LevelDigits d;
    d.d1 = (l % 128) / 64;
    d.d2 = (l % 64) / 16;
    d.d3 = (l % 16) / 4;
    d.d4 = d.d2 % 4;
    return d;
}

int levelTerm(const LevelDigits& d) {
    return d.d2 * d.d2 + code4::U * d.d3 + d.d4;
}

// Calls emit(i, t) for text positions i = 1..n (1-based), t being the terms of position i
// that do not depend on the character itself, reduced modulo 256: the addend, the key
// character, the salt, the position and length terms, less the level term. The position
// and key index are stepped instead of divided; only the length term needs a division,
// done in 32 bits when the text allows it.
template <typename UInt, typename Emit>
void code4WalkAs(std::uint64_t n, std::string_view key, int salt, int d, Emit&& emit) {
    const std::size_t keyLen = key.size() + 1; // the running key ends in the salt
    const UInt lengthDividend = static_cast<UInt>(n + code4::Q);
    const UInt divisorBase = static_cast<UInt>(salt % code4::R + code4::T);
    const int fixed = code4::Addend + salt - d;
    std::size_t ki = keyLen > 1 ? 1 : 0;
    int fi = code4::F % code4::P;
    for (std::uint64_t i = 1; i <= n; ++i) {
        const int k = ki < key.size() ? static_cast<unsigned char>(key[ki]) : salt;
        const UInt m = lengthDividend % (divisorBase + static_cast<UInt>(i));
        const int t = fixed + k + code4::W * fi + static_cast<int>(m % 256u);
        emit(i, static_cast<unsigned>(t) & 0xFFu);
        if (++ki == keyLen) ki = 0;
        fi += code4::F;
        if (fi >= code4::P) fi -= code4::P;
    }
}

template <typename Emit>
void code4Walk(std::uint64_t n, std::string_view key, int salt, int d, Emit&& emit) {
    if (n + code4::Q + code4::R + code4::T < 0xFFFFFFFFull)
        code4WalkAs<std::uint32_t>(n, key, salt, d, emit);
    else
        code4WalkAs<std::uint64_t>(n, key, salt, d, emit);
}

const Clock* gClock = nullptr;
RandomSource* gRandom = nullptr;

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}

RandomSource& systemRandom() {
    static SystemRandom random;
    return random;
}

template <typename Real> Real roundHalfEven(Real x) {
    const Real lower = std::floor(x);
    const Real diff = x - lower;
    if (diff > Real(0.5)) return lower + 1;
    if (diff < Real(0.5)) return lower;
    return std::fmod(lower, Real(2)) == 0 ? lower : lower + 1;
}

template <typename Real> char clampedByte(Real v) {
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
        const Real v =
            (static_cast<Real>(code0::T) - static_cast<Real>(e)) / static_cast<Real>(code0::M) +
            Real(32) - o;
        out[i - 1] = clampedByte(roundHalfEven(v));
    }
    return out;
}

} // namespace

int code4Salt(float level, const Clock& clock, RandomSource& random) {
    const double rnd = random.uniform();
    if (levelDigits(level).d1 == 0) return 0;
    const LocalTime t = clock.now();
    const std::int64_t hundredths =
        (static_cast<std::int64_t>(t.hour) * 3600 + t.minute * 60 + t.second) * 100 +
        t.millisecond / 10;
    std::int64_t drawn = static_cast<std::int64_t>(std::floor(rnd * 255.0));
    if (!(rnd >= 0.0) || drawn < 0) drawn = 0;
    if (drawn > 254) drawn = 254;
    const std::int64_t s = (hundredths + drawn) % 255;
    return static_cast<int>(s < 0 ? s + 255 : s);
}

std::string code4EncodeWithSalt(std::string_view text, std::string_view key, float level,
                                int salt) {
    const int s = ((salt % 256) + 256) % 256;
    const int d = levelTerm(levelDigits(level));
    std::string out;
    out.resize(text.size() + 1);
    out[0] = static_cast<char>(static_cast<unsigned char>(s));
    code4Walk(text.size(), key, s, d, [&](std::uint64_t i, unsigned t) {
        unsigned c = static_cast<unsigned char>(text[i - 1]);
        if (c < 32 || c > 254) c = 32;
        out[i] = static_cast<char>(static_cast<unsigned char>((c + t) & 0xFFu));
    });
    return out;
}

std::string Code4Encode(std::string_view text, std::string_view key, float level,
                        const Clock& clock, RandomSource& random) {
    return code4EncodeWithSalt(text, key, level, code4Salt(level, clock, random));
}

std::string Code4Encode(std::string_view text, std::string_view key, float level) {
    return Code4Encode(text, key, level, scrambleClock(), scrambleRandom());
}

std::string Code4Decode(std::string_view text, std::string_view key, float level) {
    if (text.empty()) return {};
    const int s = static_cast<unsigned char>(text[0]);
    const std::string_view body = text.substr(1);
    const int d = levelTerm(levelDigits(level));
    std::string out;
    out.resize(body.size());
    code4Walk(body.size(), key, s, d, [&](std::uint64_t i, unsigned t) {
        const unsigned e = static_cast<unsigned char>(body[i - 1]);
        out[i - 1] = static_cast<char>(static_cast<unsigned char>((e + 256u - t) & 0xFFu));
    });
    return out;
}

std::string passwordDigest(std::string_view password, const Clock& clock, RandomSource& random) {
    return Code4Encode(password, password, DigestLevel, clock, random);
}

std::string passwordDigest(std::string_view password) {
    return passwordDigest(password, scrambleClock(), scrambleRandom());
}

void setScrambleServices(const Clock& clock, RandomSource& random) {
    gClock = &clock;
    gRandom = &random;
}

void resetScrambleServices() {
    gClock = nullptr;
    gRandom = nullptr;
}

const Clock& scrambleClock() {
    return gClock ? *gClock : systemClock();
}

RandomSource& scrambleRandom() {
    return gRandom ? *gRandom : systemRandom();
}

std::string Code0Encode(std::string_view text, float shape, float amplitude) {
    return code0Encode<float>(text, shape > 0.0f ? shape : 0.0f,
                              amplitude > 0.0f ? amplitude : 0.0f);
}

std::string Code0Decode(std::string_view text, float shape, float amplitude) {
    return code0Decode<float>(text, shape > 0.0f ? shape : 0.0f,
                              amplitude > 0.0f ? amplitude : 0.0f);
}

std::string code0EncodeEarlier(std::string_view text, double shape, double amplitude) {
    return code0Encode<double>(text, shape, amplitude);
}

std::string code0DecodeEarlier(std::string_view text, double shape, double amplitude) {
    return code0Decode<double>(text, shape, amplitude);
}

} // namespace jx
