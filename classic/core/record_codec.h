#pragma once

// The working core of the keyed scrambler: `Code4Encode` and `Code4Decode` are built on it,
// and the document format uses it directly so that records are written straight into the
// file's buffer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

// Scrambles and unscrambles any number of records under one key. What the key and the
// position add repeats every lcm(key length + 1, 7) characters, so it is tabled once; what
// the length adds, (n + 11) mod (salt mod 13 + i + 3), is tabled once per record length and
// kept. A character then costs a few byte additions, done 16 at a time.
class Code4Scrambler {
public:
    // `reach`: how far the key's table runs before it repeats itself (longer records go
    // round it again).
    explicit Code4Scrambler(std::string_view key, std::size_t reach = 4096);

    // Writes the salt character and `text` scrambled at `level` to `dst`, which has room for
    // text.size() + 1 characters. Only bits 2 to 6 of the level count; 0 or less counts as 0.
    void encode(char* dst, std::string_view text, int level, int salt);

    // The same for a record of `length` characters handed over a part at a time: `part` holds
    // its characters from position `at` on (0-based, after the salt character, which the
    // caller writes), and their scrambled bytes go to `dst`, which may be `part` itself. So a
    // record of megabytes is scrambled without a copy of it held whole.
    void encodePart(char* dst, std::string_view part, std::size_t at, std::size_t length, int level,
                    int salt);

    // One record (salt character first) back to its text; empty for an empty record.
    std::string decode(std::string_view record, int level);

private:
    // (n + 11) mod d for the divisors d = 4 .. n + 15, modulo 256, kept for every record of
    // n characters (salt s reads it from index s mod 13); nullptr when not kept.
    const std::uint8_t* keptLengthTerms(std::size_t n);
    // Positions `first` to `first + count - 1` of a record of n characters.
    template <typename Block, typename One>
    void walk(std::size_t n, std::size_t first, std::size_t count, int salt, int level,
              Block&& block, One&& one);

    struct Slot {
        std::size_t length = 0; // the record length + 1; 0 while free
        std::size_t at = 0;     // where its terms start in `pool_`
    };
    std::size_t span_; // whole periods of the running key
    // Three tables of span_ bytes: key character + 3 * (5 (i + 1) mod 7); 0xFF where the
    // running key reaches the salt; length terms not kept, a span at a time.
    std::unique_ptr<std::uint8_t[]> tables_;
    std::vector<Slot> slots_; // by length, modulo their number
    std::vector<std::uint8_t> pool_;
    std::size_t records_ = 0;
};

// One record with its own scrambler, for texts scrambled one at a time.
void writeCode4(char* dst, std::string_view text, std::string_view key, int level, int salt);

// The same, appended to `out`.
void appendCode4(std::string& out, std::string_view text, std::string_view key, int level,
                 int salt);

// `Code4Decode` of one record (salt character first); empty for an empty record.
std::string decodeCode4(std::string_view record, std::string_view key, int level);

} // namespace jx
