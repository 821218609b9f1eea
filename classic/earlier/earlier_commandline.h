#pragma once

// Where the earlier classic builds find their notebook: the later one drops only the first
// switch word, the first one knows no switches and strips every double quote. The current
// rule (classic/core/commandline.h) serves the current build unchanged.

#include "variants/profile.h"

#include <span>
#include <string>
#include <string_view>

namespace jx {

// --- The rules of the desktop of origin, on one command-line text ---

// Only the first "/" is looked at: the word from it up to the next blank is dropped, and the
// pieces before and after are trimmed of blanks and joined without a blank between them.
std::string dropFirstSwitchWord(std::string_view commandLine);
// Every double quote removed, wherever it stands.
std::string removeDoubleQuotes(std::string_view text);
// The rule's path, `defaultPath` when nothing is left.
std::string earlierPathFromCommandLine(ClassicFeatures::CommandLineRule rule,
                                       std::string_view commandLine, std::string_view defaultPath);

// --- The rules on this desktop, on the program's arguments ---

// A path such as "/home/ann/notes.JTX" is an argument of its own here, so only a whole
// argument that is a switch word (isSwitchWord) is dropped, and only the first one; the other
// arguments, joined by blanks, are the path. Without switches every double quote goes.
std::string earlierDocumentPath(ClassicFeatures::CommandLineRule rule,
                                std::span<const std::string> args, std::string_view defaultPath);

} // namespace jx
