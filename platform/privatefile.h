#pragma once

// Files of ours that are only their user's business (the key store with login data, start-up
// entries naming notebooks): created 0600, and put back to 0600 when something widened them.

#include <string>
#include <string_view>

namespace jx {

// Creates `path` empty when it is missing (folders included) and makes it 0600; false when
// it cannot be made or is not a regular file.
bool makeFilePrivate(const std::string& path);

// The whole of `path` becomes `text`, in a file only its owner can read, written beside it and
// renamed over it so that a failure leaves the old file whole; false on any failure.
bool writePrivateFile(const std::string& path, std::string_view text);

} // namespace jx
