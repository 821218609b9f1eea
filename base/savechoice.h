#pragma once

// Choosing a file to write, the same for every program: a name typed without an extension
// gets the one of its kind, and a file that is there already is written over only when the
// user says so; No shows the dialog again on that name.

#include <optional>
#include <string>
#include <string_view>

namespace jx {

// The question's built-in words: the title, and the line above the path.
inline constexpr std::string_view OverwriteTitle = "Warning";
inline constexpr std::string_view OverwriteLine = "File exists. Do you want to overwrite it?";

// path with "." and extension added when its name (after the last "/") holds no "." at all.
std::string withDefaultExtension(std::string path, std::string_view extension);

// What the choice needs of the desktop.
class SaveChoiceHost {
public:
    virtual ~SaveChoiceHost() = default;
    // The save dialog; start is empty at first, then the name the user said No to. nullopt
    // (or an empty path) when cancelled.
    virtual std::optional<std::string> choose(const std::string& start) = 0;
    // Something is at the path (a file that cannot be read still counts).
    virtual bool exists(const std::string& path) = 0;
    // Whether to write over the file at path: AnswerYes, AnswerNo, or anything else to give up.
    virtual int askOverwrite(const std::string& path) = 0;
};

// The path to write, extension added; nullopt when the user gave up. lastChosen, when
// given, holds the last path considered, extension added, also when the user gave up on it at
// the overwrite question; a chooser cancelled at once leaves it as it was.
std::optional<std::string> chooseFileToWrite(SaveChoiceHost& host, std::string_view extension,
                                             std::string* lastChosen = nullptr);

} // namespace jx
