#pragma once

// The organiser's registry routines over a key store. They report no errors: a failure
// writes nothing, reads "" or is ignored.

#include "base/keystore.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace jx {

// kind: 0 or below chooses from the texts (empty text: key only; empty name: 2; else 3),
// 1 key only, 2 and 3 text value, 4 binary value, 5 and above key only.
void RegSave(KeyStore& store, std::uint32_t root, std::string_view key, std::int32_t kind,
             std::string_view name, std::string_view text);
// The value's bytes; a text value loses one trailing zero byte, a binary one comes back whole.
std::string RegRead(const KeyStore& store, std::uint32_t root, std::string_view key,
                    std::string_view name);
// An empty name deletes the key itself (with the keys below it); otherwise the named value.
void RegDelete(KeyStore& store, std::uint32_t root, std::string_view key, std::string_view name);
// Deletes every value whose name's first 11 characters are exactly `prefix`.
void RegDeleteNames(KeyStore& store, std::uint32_t root, std::string_view key,
                    std::string_view prefix);

} // namespace jx
