#include "classic/game/model/highscore.h"

#include "base/registry.h"
#include "classic/core/scramble.h"

#include <cmath>
#include <limits>

namespace jx::game {

namespace {

// Unsalted, so the record of a score is always the same bytes.
constexpr float HighScoreLevel = DigestLevel;

// The number at the start of the text: blanks skipped, an optional sign, digits and a
// decimal part; nothing usable gives nullopt-like 0 through `ok`.
double leadingNumber(std::string_view text, bool& ok) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    double value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) {
            value += (text[i] - '0') * scale;
            digits = true;
        }
    }
    ok = digits;
    return negative ? -value : value;
}

} // namespace

std::string encodeHighScoreRecord(std::int32_t score) {
    const std::string plain = (score < 0 ? "" : " ") + std::to_string(score);
    return code4EncodeWithSalt(plain, HighScoreKey, HighScoreLevel, 0);
}

std::int32_t decodeHighScoreRecord(std::string_view record) {
    if (record.empty()) return 0;
    bool ok = false;
    const double value =
        std::nearbyint(leadingNumber(Code4Decode(record, HighScoreKey, HighScoreLevel), ok));
    if (!ok || value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min())
        return 0;
    return static_cast<std::int32_t>(value);
}

std::int32_t KeyStoreHighScore::load() {
    return decodeHighScoreRecord(
        RegRead(keys_, HKEY_CURRENT_USER, HighScoreKeyPath, HighScoreValueName));
}

void KeyStoreHighScore::store(std::int32_t score) {
    // Kind 4: a binary value, written byte for byte.
    RegSave(keys_, HKEY_CURRENT_USER, HighScoreKeyPath, 4, HighScoreValueName,
            encodeHighScoreRecord(score));
}

} // namespace jx::game
