#pragma once

// The working core of the keyed scrambler: `Code4Encode` and `Code4Decode` are built on it,
// and the document format calls it directly so that records are written straight into the
// file's buffer. The position, key and length terms are carried from one character to the
// next instead of divided out anew, and nothing is allocated per character.

#include <string>
#include <string_view>

namespace jx {

// Writes the salt character and `text` scrambled with `key` at `level` to `dst`, which has
// room for text.size() + 1 characters. Only bits 2 to 6 of the level count; 0 or less counts
// as 0.
void writeCode4(char* dst, std::string_view text, std::string_view key, int level, int salt);

// The same, appended to `out`.
void appendCode4(std::string& out, std::string_view text, std::string_view key, int level,
                 int salt);

// `Code4Decode` of one record (salt character first); empty for an empty record.
std::string decodeCode4(std::string_view record, std::string_view key, int level);

} // namespace jx
