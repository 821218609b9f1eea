#include "classic/core/record_codec.h"

#include "classic/core/scramble.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>

namespace jx {

namespace {

// Sixteen bytes added lane by lane, wrapping modulo 256 as the scrambler's sum does.
using Lanes = std::uint8_t __attribute__((vector_size(16)));
constexpr std::size_t kLanes = sizeof(Lanes);

Lanes load(const void* from) {
    Lanes v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

void store(void* to, Lanes v) {
    std::memcpy(to, &v, sizeof v);
}

Lanes splat(std::uint8_t b) {
    return Lanes{} + b;
}

// Codes outside 32..254 are scrambled as blanks.
std::uint8_t plainCode(std::uint8_t c) {
    return (c < 32 || c > 254) ? 32 : c;
}

Lanes plainCodes(Lanes c) {
    const auto outside = reinterpret_cast<Lanes>(static_cast<Lanes>(c - splat(32)) > 222);
    return (c & ~outside) | (splat(32) & outside);
}

int levelTerm(int level) {
    if (level <= 0) return 0;
    const int l = level % 128;
    const int d2 = (l % 64) / 16;
    const int d3 = (l % 16) / 4;
    return d2 * d2 + code4::U * d3 + d2;
}

int normalSalt(int salt) {
    return ((salt % 256) + 256) % 256;
}

// The first divisor of the length term is salt mod 13 + 4; the table starts at 4.
constexpr std::size_t kFirstDivisor = code4::T + 1;
constexpr std::size_t kSlots = 1024;
constexpr std::size_t kPoolBudget = std::size_t{4} << 20;
constexpr std::size_t kOneOffReach = 1024;

// (n + 11) mod d for `count` divisors from 4 + `first` on, modulo 256. While the divisor
// does not pass n + 11 the remainder shrinks by the quotient a step, so one division serves
// every divisor sharing a quotient. Texts of notebooks are divided in 32 bits, which costs
// a fraction of a 64-bit division.
template <typename Whole>
void fillLengthTermsIn(std::uint8_t* terms, Whole whole, Whole divisor, std::size_t count) {
    // 0, 1, .., 15: a run's terms fall by its quotient from lane to lane.
    Lanes steps{};
    for (std::size_t lane = 0; lane < kLanes; ++lane)
        steps[lane] = static_cast<std::uint8_t>(lane);
    std::size_t k = 0;
    while (k < count && divisor <= whole) {
        const Whole quotient = whole / divisor;
        const Whole last = whole / quotient;
        const auto run = static_cast<std::size_t>(
            std::min<Whole>(static_cast<Whole>(count - k), last - divisor + 1));
        const auto rest = static_cast<std::uint8_t>(whole - quotient * divisor);
        const auto fall = static_cast<std::uint8_t>(quotient);
        // Runs are long where texts are long: the records of megabytes, 16 terms a step.
        Lanes term = splat(rest) - steps * splat(fall);
        const Lanes step = splat(static_cast<std::uint8_t>(fall * kLanes));
        std::size_t j = 0;
        for (; j + kLanes <= run; j += kLanes, term -= step)
            store(terms + k + j, term);
        for (; j < run; ++j)
            terms[k + j] = static_cast<std::uint8_t>(rest - fall * j);
        k += run;
        divisor += static_cast<Whole>(run);
    }
    std::memset(terms + k, static_cast<std::uint8_t>(whole), count - k);
}

void fillLengthTerms(std::uint8_t* terms, std::size_t n, std::size_t first, std::size_t count) {
    const std::size_t whole = n + code4::Q;
    const std::size_t divisor = kFirstDivisor + first;
    if (whole + count < std::numeric_limits<std::uint32_t>::max())
        fillLengthTermsIn<std::uint32_t>(terms, static_cast<std::uint32_t>(whole),
                                         static_cast<std::uint32_t>(divisor), count);
    else
        fillLengthTermsIn<std::size_t>(terms, whole, divisor, count);
}

} // namespace

Code4Scrambler::Code4Scrambler(std::string_view key, std::size_t reach) {
    const std::size_t keyLength = key.size() + 1; // the running key ends in the salt
    const std::size_t period = std::lcm(keyLength, std::size_t{code4::P});
    span_ = period * std::max<std::size_t>(1, (reach + period - 1) / period);
    // One allocation for the three tables: a short one-off text costs little more than
    // its own characters.
    tables_ = std::make_unique_for_overwrite<std::uint8_t[]>(3 * span_);
    std::uint8_t* const keyTerms = tables_.get();
    std::uint8_t* const saltMask = keyTerms + span_;
    std::size_t keyIndex = 1 % keyLength;
    std::size_t position = code4::F % code4::P;
    for (std::size_t i = 0; i < period; ++i) {
        const bool salt = keyIndex == key.size();
        const unsigned keyChar = salt ? 0 : static_cast<unsigned char>(key[keyIndex]);
        keyTerms[i] = static_cast<std::uint8_t>(keyChar + code4::W * position);
        saltMask[i] = salt ? 0xFF : 0;
        if (++keyIndex == keyLength) keyIndex = 0;
        position += code4::F;
        if (position >= code4::P) position -= code4::P;
    }
    // The other periods are copies of the first.
    for (std::size_t done = period; done < span_; done *= 2) {
        const std::size_t more = std::min(done, span_ - done);
        std::memcpy(keyTerms + done, keyTerms, more);
        std::memcpy(saltMask + done, saltMask, more);
    }
}

const std::uint8_t* Code4Scrambler::keptLengthTerms(std::size_t n) {
    // A scrambler made for one record keeps nothing.
    if (++records_ == 1) return nullptr;
    if (slots_.empty()) slots_.resize(kSlots);
    const std::size_t size = n + code4::R - 1;
    Slot& slot = slots_[n % kSlots];
    if (slot.length == n + 1) return pool_.data() + slot.at;
    if (pool_.size() + size > kPoolBudget) return nullptr;
    slot = {n + 1, pool_.size()};
    pool_.resize(pool_.size() + size);
    fillLengthTerms(pool_.data() + slot.at, n, 0, size);
    return pool_.data() + slot.at;
}

// Hands `block` the sum the scrambler adds at 16 positions at a time, and `one` the sum at
// each position left over, for positions first..first+count-1 of a record of n characters;
// each is given the position less `first`.
template <typename Block, typename One>
void Code4Scrambler::walk(std::size_t n, std::size_t first, std::size_t count, int salt, int level,
                          Block&& block, One&& one) {
    const std::uint8_t* kept = keptLengthTerms(n);
    const std::size_t firstLength = static_cast<std::size_t>(salt % code4::R);
    const auto saltByte = static_cast<std::uint8_t>(salt);
    const auto fixed = static_cast<std::uint8_t>(code4::Addend + salt - levelTerm(level));
    const Lanes saltLanes = splat(saltByte);
    const Lanes fixedLanes = splat(fixed);
    std::uint8_t* const scratch = tables_.get() + 2 * span_;
    const std::size_t end = first + count;
    for (std::size_t start = first; start < end;) {
        // The key's tables repeat every span: a run goes to the end of one at most.
        const std::size_t offset = start % span_;
        const std::size_t run = std::min(end - start, span_ - offset);
        const std::uint8_t* key = tables_.get() + offset;
        const std::uint8_t* mask = key + span_;
        // No offset on a null table: a one-off scrambler fills the scratch row instead.
        const std::uint8_t* length = scratch;
        if (kept != nullptr)
            length = kept + firstLength + start;
        else
            fillLengthTerms(scratch, n, firstLength + start, run);
        const std::size_t done = start - first;
        std::size_t j = 0;
        for (; j + kLanes <= run; j += kLanes)
            block(done + j,
                  load(key + j) + (load(mask + j) & saltLanes) + load(length + j) + fixedLanes);
        for (; j < run; ++j)
            one(done + j,
                static_cast<std::uint8_t>(key[j] + (mask[j] & saltByte) + length[j] + fixed));
        start += run;
    }
}

void Code4Scrambler::encode(char* to, std::string_view text, int level, int salt) {
    salt = normalSalt(salt);
    *to = static_cast<char>(static_cast<unsigned char>(salt));
    encodePart(to + 1, text, 0, text.size(), level, salt);
}

void Code4Scrambler::encodePart(char* to, std::string_view part, std::size_t at, std::size_t length,
                                int level, int salt) {
    salt = normalSalt(salt);
    auto* dst = reinterpret_cast<unsigned char*>(to);
    const auto* src = reinterpret_cast<const unsigned char*>(part.data());
    // Each lane is read before it is written: `dst` may be `src`.
    walk(
        length, at, part.size(), salt, level,
        [dst, src](std::size_t i, Lanes term) { store(dst + i, plainCodes(load(src + i)) + term); },
        [dst, src](std::size_t i, std::uint8_t term) {
            dst[i] = static_cast<unsigned char>(plainCode(src[i]) + term);
        });
}

std::string Code4Scrambler::decode(std::string_view record, int level) {
    if (record.empty()) return {};
    const int salt = static_cast<unsigned char>(record[0]);
    std::string out(record.size() - 1, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(record.data() + 1);
    walk(
        out.size(), 0, out.size(), salt, level,
        [dst, src](std::size_t i, Lanes term) { store(dst + i, load(src + i) - term); },
        [dst, src](std::size_t i, std::uint8_t term) {
            dst[i] = static_cast<unsigned char>(src[i] - term);
        });
    return out;
}

void writeCode4(char* dst, std::string_view text, std::string_view key, int level, int salt) {
    Code4Scrambler(key, std::min(text.size(), kOneOffReach)).encode(dst, text, level, salt);
}

void appendCode4(std::string& out, std::string_view text, std::string_view key, int level,
                 int salt) {
    const std::size_t start = out.size();
    out.resize(start + text.size() + 1);
    writeCode4(out.data() + start, text, key, level, salt);
}

std::string decodeCode4(std::string_view record, std::string_view key, int level) {
    if (record.empty()) return {};
    return Code4Scrambler(key, std::min(record.size() - 1, kOneOffReach)).decode(record, level);
}

} // namespace jx
