#pragma once

// The classic organiser's command line: an optional document path and the switches "/?",
// "/browse" and "/mini", and where the document lives when none is named.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

// --- The rule of the desktop of origin, on one command-line text ---

// Every switch word (from a "/" up to the next blank) is dropped, whatever follows stays;
// the pieces are trimmed of blanks and joined without a blank between them.
std::string stripSwitchWords(std::string_view commandLine);
// Removes enclosing double quotes from a text longer than 2 characters.
std::string removeEnclosingQuotes(std::string_view path);
// The switches dropped; the default path when nothing is left; enclosing quotes removed.
std::string documentPathFromCommandLine(std::string_view commandLine, std::string_view defaultPath);
// Folder, "\", the program's name up to its first "." and `extension` (".JTX", ".CHM");
// a drive root such as "C:\" is cut to "C:" first so the path never holds "\\".
std::string windowsProgramFilePath(std::string_view programFolder, std::string_view programName,
                                   std::string_view extension);
// True when the upper-cased command line contains `upperSwitch` ("/?", "/BROWSE", "/MINI").
bool commandLineContains(std::string_view commandLine, std::string_view upperSwitch);

// --- The rule on this desktop, on the program's arguments ---

// The arguments after the program's own name, byte for byte: a path argument is the file
// system's name of the file, whatever its letters, and is never decoded.
std::vector<std::string> programArguments(int argc, const char* const* argv);

// An argument that begins with "/" and holds no further "/" and no "." is a switch word;
// every other argument is part of the path, so "/home/ann/notes.jtx" is a path.
bool isSwitchWord(std::string_view arg);

struct CommandLine {
    std::string pathText; // the other arguments joined by blanks, file-system bytes
    bool help = false;    // "/?"
    bool browse = false;  // "/browse"
    bool mini = false;    // "/mini": the reduced mode, asked again wherever it matters
};

// `args` without the program's own name. Switches match whole words, ignoring letter case.
CommandLine parseCommandLine(std::span<const std::string> args);
// The path text with enclosing quotes removed, or `defaultPath` when it is empty.
std::string documentPath(const CommandLine& commandLine, std::string_view defaultPath);

// The program's name up to its first ".".
std::string programStem(std::string_view programName);
// "<dataHome>/jotterix/<stem>.JTX".
std::string defaultDocumentPath(std::string_view dataHome, std::string_view programName);
// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::string xdgDataHome();
// The default document of this user; its folder is created when missing. Every path here
// is the file system's bytes.
std::string userDefaultDocumentPath(std::string_view programName);

} // namespace jx
