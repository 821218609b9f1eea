#pragma once

// The game's high score, kept through the key store as the scrambled text of a blank and the
// score's digits. The record is binary: its last byte may be zero and must come back whole.

#include <cstdint>
#include <string>
#include <string_view>

namespace jx {
class KeyStore;
}

namespace jx::game {

constexpr std::string_view HighScoreKeyPath = "Software\\zantel\\Jotterix";
constexpr std::string_view HighScoreValueName = "HighScore";

class HighScoreStore {
public:
    virtual ~HighScoreStore() = default;
    // 0 when there is no record or it does not hold a usable number.
    virtual std::int32_t load() = 0;
    // Failures are silent.
    virtual void store(std::int32_t score) = 0;
};

// The stored bytes for a score, and back. A record that is not a number, or one beyond the
// 32-bit range, reads as 0.
std::string encodeHighScoreRecord(std::int32_t score);
std::int32_t decodeHighScoreRecord(std::string_view record);

// The record as the binary value "HighScore" under HKEY_CURRENT_USER.
class KeyStoreHighScore : public HighScoreStore {
public:
    explicit KeyStoreHighScore(KeyStore& keys) : keys_(keys) {}
    std::int32_t load() override;
    void store(std::int32_t score) override;

private:
    KeyStore& keys_;
};

} // namespace jx::game
