#pragma once

// The language file: every visible text of the classic organiser can be replaced through one
// 8-bit text file. Texts are found by position within their section, never by key, and each
// reader carries the built-in English of every line it reads.

#include <cstddef>
#include <initializer_list>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

struct ProgramVersion {
    int major = 1, minor = 0, revision = 0;
};
// The version the language file's header line must name.
constexpr ProgramVersion ClassicProgramVersion{1, 0, 0};

// "[Jotterix 1.00]"; the revision appears only when it is 1 or more ("[Jotterix 1.00.03]").
std::string langHeaderLine(ProgramVersion version = ClassicProgramVersion);

// No text of a window or message comes near this; a longer line is no language file's.
inline constexpr std::size_t kMaxLangLineLength = 8192;

// One line of a language file. Lines end with CR LF; a lone LF or CR also ends a line, so a
// file edited on this desktop still reads. nullopt at the end of the input, and at a line
// longer than kMaxLangLineLength: reading stops there (failbit set), so the readers fall
// back on their built-in texts without reading the rest.
std::optional<std::string> readLangLine(std::istream& in);

// Positions `in` (at its start) after the line of `section`, or after the header line for an
// empty section. False for a wrong header, a missing section, or a section line that is the
// last line. An empty input has no header to compare: only the unnamed section is found.
bool seekLangSection(std::istream& in, std::string_view section, std::string_view header);

// The program's one language-file handle. Opening a section closes what it held before.
class LangFile {
public:
    explicit LangFile(std::string path = {}) : path_(std::move(path)) {}
    void setPath(std::string path);
    const std::string& path() const { return path_; }

    bool OpenLangSection(std::string_view section);
    // The next line after the open section's line (readers may run on past the section's
    // end, as they always have); nullopt when nothing is open or the file has ended.
    std::optional<std::string> readLine();
    void close();

private:
    std::string path_;
    std::unique_ptr<std::istream> in_;
};

// The language the windows read their texts in, made current for a run by the program's root
// (for a case by a test) and read everywhere, as a translator is. Guards nest: the previous
// language returns when the inner guard goes.
class CurrentLanguage {
public:
    explicit CurrentLanguage(LangFile& file);
    // One guard, one restore.
    CurrentLanguage(const CurrentLanguage&) = delete;
    CurrentLanguage& operator=(const CurrentLanguage&) = delete;
    ~CurrentLanguage();

private:
    LangFile* previous_;
};

// The shared handle: the current language's file, else one without a file (built-in texts).
LangFile& langFile();

// `OpenLangSection` on the shared handle.
bool OpenLangSection(std::string_view section);

// Lines 1..count of `section`: nullopt where the file, its header, the section or the line
// itself is missing. Each window reads its section once while it loads.
std::vector<std::optional<std::string>> readLangLines(std::string_view section, std::size_t count);

// Lines of `section` with the caller's built-in English filling every gap.
std::vector<std::string> LangSection(std::string_view section,
                                     std::span<const std::string_view> builtIn);
std::vector<std::string> LangSection(std::string_view section,
                                     std::initializer_list<std::string_view> builtIn);
// Line `line` (1-based) of `section`, or `builtIn`.
std::string LangLine(std::string_view section, std::size_t line, std::string_view builtIn);

// Where the language file lives: beside the program first, then in the installed data
// folder. `programName` is cut at its first "." and gets ".LNG". Returns the first existing
// candidate, or an empty text.
std::string languageFileName(std::string_view programName);
std::vector<std::string> languageFileCandidates(std::string_view programDir,
                                                std::string_view programName,
                                                std::span<const std::string> dataDirs);
std::string findLanguageFile(std::string_view programDir, std::string_view programName,
                             std::span<const std::string> dataDirs);

// The desktop of origin's rule, kept for its own sake: folder, "\", name and ".LNG", a drive
// root such as "C:\" cut to "C:" first.
std::string windowsLanguageFilePath(std::string_view programFolder, std::string_view programName);

} // namespace jx
