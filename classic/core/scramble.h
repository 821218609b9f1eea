#pragma once

// The two text scramblers of the classic organiser. The document format depends on their
// exact structure and constants: every program uses this one header, and no constant here
// may change without breaking every stored notebook.
//
// Texts are 8-bit, length-counted (scrambled output holds zero bytes).

#include "base/services.h"

#include <string>
#include <string_view>

namespace jx {

// Fixed numbers of the keyed scrambler.
namespace code4 {
constexpr int Addend = 7;
constexpr int W = 3; // position term: W * ((F * i) mod P)
constexpr int F = 5;
constexpr int P = 7;
constexpr int Q = 11; // length term: (n + Q) mod ((s mod R) + i + T)
constexpr int R = 13;
constexpr int T = 3;
constexpr int U = 2; // level term: d2 * d2 + U * d3 + d4
} // namespace code4

// Levels. Bit 6 set means salted: a fresh salt character at every encoding.
constexpr int DigestLevel = 55; // unsalted: the digest depends on the password alone
constexpr int EmailLevel = 77;
constexpr int FolderRecordLevel = 101;
constexpr int ItemRecordLevel = 122;
constexpr int SoundPathLevel = 84; // also the notes text

// Key of the block game's high score (unsalted, DigestLevel).
constexpr std::string_view HighScoreKey = "Tamborine";

// Fixed numbers of the keyless scrambler: code = T - M * (c - 32 + offset).
namespace code0 {
constexpr double T = 255;
constexpr double M = 2;
constexpr double G = 1; // gain of the position offset
} // namespace code0

struct Code0Setting {
    float shape;
    float amplitude;
};
// Document counts of the current format, and the header of the earlier format.
constexpr Code0Setting DocumentCountsCode0{0.0f, 0.0f};
constexpr Code0Setting EarlierHeaderCode0{0.0f, 0.0f};
constexpr Code0Setting EarlierFolderCode0{1.0f, 12.0f};
constexpr Code0Setting EarlierItemCode0{2.0f, 16.0f};
constexpr Code0Setting EarlierNotesCode0{0.5f, 8.0f};

// The salt for `level`: 0 when bit 6 of the level is clear, else (hundredths of the time of
// day + floor(rnd * 255)) mod 255. Always draws exactly one number from `random`.
int code4Salt(float level, const Clock& clock, RandomSource& random);

// `Code4Encode` with a given salt (0..255): the pure core, for tests and checks.
std::string code4EncodeWithSalt(std::string_view text, std::string_view key, float level, int salt);

// Salt character followed by one scrambled character per input character. Codes outside
// 32..254 are scrambled as blanks.
std::string Code4Encode(std::string_view text, std::string_view key, float level,
                        const Clock& clock, RandomSource& random);

// Inverse of `Code4Encode` for the same key and level; one character shorter (empty for
// an empty input). A wrong key or level gives wrong characters, never an error.
std::string Code4Decode(std::string_view text, std::string_view key, float level);

// The digest of a password: `Code4Encode`(password, password, `DigestLevel`); one character
// longer than the password, never salted. Still draws one number from the generator, as
// every encoding does.
std::string passwordDigest(std::string_view password, const Clock& clock, RandomSource& random);

// Keyless, length-keeping scrambler of the current format (single precision; a shape or
// amplitude of 0 or less counts as 0). Codes outside 32..126 are scrambled as blanks.
std::string Code0Encode(std::string_view text, float shape, float amplitude);
std::string Code0Decode(std::string_view text, float shape, float amplitude);

// The earlier builds' copy of the same rule: double precision, a negative shape or
// amplitude used as it is.
std::string code0EncodeEarlier(std::string_view text, double shape, double amplitude);
std::string code0DecodeEarlier(std::string_view text, double shape, double amplitude);

} // namespace jx
