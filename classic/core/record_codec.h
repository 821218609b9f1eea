#pragma once

// The keyed scrambler applied to whole document records at speed: the same rule and
// constants as `Code4Encode` and `Code4Decode`, with the position, key and length terms
// carried from one character to the next instead of divided out anew, and the output
// written straight into the file's buffer. Gives byte for byte what they give.

#include <string>
#include <string_view>

namespace jx {

// Appends the salt character and `text` scrambled with `key` at `level` to `out`.
void appendCode4(std::string& out, std::string_view text, std::string_view key, int level,
                 int salt);

// `Code4Decode` of one record (salt character first); empty for an empty record.
std::string decodeCode4(std::string_view record, std::string_view key, int level);

} // namespace jx
