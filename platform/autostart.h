#pragma once

// Starting with the desktop: besides the key-store value, one XDG autostart entry per
// document, which starts the program on that document. Paths here are the file system's
// bytes, written into the entry as they are; a desktop entry is UTF-8, so a path that is not
// has no entry.

#include <optional>
#include <string>
#include <string_view>

namespace jx {

// $XDG_CONFIG_HOME/autostart when that is an absolute path, else ~/.config/autostart;
// empty when neither is known.
std::string autostartFolder();

// One argument of an Exec line, quoted so that no character of it can act as a field code,
// a second argument or shell syntax; nullopt for text an entry cannot hold (line breaks,
// control characters, bytes that are no UTF-8).
std::optional<std::string> desktopExecArgument(std::string_view argument);

// "jotterix-<16 hex digits>.desktop", one name per document key (the upper-cased path, as
// the key-store value names it).
std::string autostartEntryName(std::string_view documentKey);
std::optional<std::string> autostartEntryText(std::string_view programPath,
                                              std::string_view documentPath);

// False when the entry could not be written or removed; a missing entry is removed already.
bool writeAutostartEntry(std::string_view folder, std::string_view programPath,
                         std::string_view documentPath, std::string_view documentKey);
bool removeAutostartEntry(std::string_view folder, std::string_view documentKey);
// Only entries this program wrote are removed (their name and their mark line); every
// entry of ours for `removeAllAutostartEntries`, which returns the number removed.
int removeAllAutostartEntries(std::string_view folder);

} // namespace jx
