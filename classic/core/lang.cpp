/*
 * Reads the language file straight from the stream buffer. The first line must equal the version
 * header, then the file is scanned for the section line, and the lines after it are taken by
 * position. A process-wide pointer names the current LangFile and is swapped by nested
 * CurrentLanguage guards. langFile falls back to a handle without a path. readLangLines opens,
 * reads and closes on each call, so readers never share a read position.
 */
#include "classic/core/lang.h"

#include "base/files.h"
#include "base/text.h"

#include <fstream>

namespace jx {

std::string langHeaderLine(ProgramVersion version) {
    std::string line =
        "[Jotterix " + decimalText(version.major) + "." + decimalText(version.minor, 2);
    if (version.revision >= 1) line += "." + decimalText(version.revision, 2);
    line += "]";
    return line;
}

std::optional<std::string> readLangLine(std::istream& in) {
    std::streambuf* buf = in.rdbuf();
    // A stream that has already failed or ended yields nullopt before anything is read.
    if (!buf || !in.good()) return std::nullopt;
    using Traits = std::streambuf::traits_type;
    int ch = buf->sbumpc();
    // End of input on the first character gives nullopt, while an empty line still gives "".
    if (ch == Traits::eof()) {
        in.setstate(std::ios::eofbit);
        return std::nullopt;
    }
    std::string line;
    while (ch != Traits::eof()) {
        if (ch == '\n') return line;
        if (ch == '\r') {
            // sgetc only peeks, so an LF that follows is consumed only when it pairs with this CR;
            // a lone CR still ends the line.
            if (buf->sgetc() == '\n') buf->sbumpc();
            return line;
        }
        // A line of exactly 8192 characters is read; one character more sets failbit.
        if (line.size() == kMaxLangLineLength) {
            in.setstate(std::ios::failbit);
            return std::nullopt;
        }
        line.push_back(static_cast<char>(ch));
        ch = buf->sbumpc();
    }
    // A last line with no line end is still returned, and the eofbit makes the next call return
    // nullopt.
    in.setstate(std::ios::eofbit);
    return line;
}

bool seekLangSection(std::istream& in, std::string_view section, std::string_view header) {
    const auto first = readLangLine(in);
    // An empty file gives no first line without failing, so it passes the header test; only the
    // unnamed section is then found.
    if (in.fail() || (first && *first != header)) return false;
    if (section.empty()) return true;
    if (!first) return false; // an empty file holds no named section
    const std::string wanted = upperCase(section);
    while (const auto line = readLangLine(in)) {
        // A section line with nothing after it does not count as a find.
        if (upperCase(*line) == wanted)
            return in.rdbuf()->sgetc() != std::streambuf::traits_type::eof();
    }
    return false;
}

void LangFile::setPath(std::string path) {
    close();
    path_ = std::move(path);
}

bool LangFile::OpenLangSection(std::string_view section) {
    // Closing first means that after a failed open nothing is held, and readLine returns nullopt.
    close();
    // A folder or device under the file's name is no language file.
    if (!isRegularFile(path_)) return false;
    // Binary mode lets CR reach readLangLine unchanged.
    auto file = std::make_unique<std::ifstream>(path_, std::ios::binary);
    if (!file->is_open()) return false;
    if (!seekLangSection(*file, section, langHeaderLine())) {
        return false;
    }
    in_ = std::move(file);
    return true;
}

std::optional<std::string> LangFile::readLine() {
    if (!in_) return std::nullopt;
    return readLangLine(*in_);
}

void LangFile::close() {
    in_.reset();
}

namespace {
LangFile*& currentLanguageFile() {
    static LangFile* file = nullptr;
    return file;
}
} // namespace

// The guard keeps the pointer it replaced; guards must end in reverse order for each to restore
// the right one.
CurrentLanguage::CurrentLanguage(LangFile& file) : previous_(currentLanguageFile()) {
    currentLanguageFile() = &file;
}

CurrentLanguage::~CurrentLanguage() {
    currentLanguageFile() = previous_;
}

LangFile& langFile() {
    if (LangFile* current = currentLanguageFile()) return *current;
    static LangFile none;
    return none;
}

bool OpenLangSection(std::string_view section) {
    return langFile().OpenLangSection(section);
}

std::vector<std::optional<std::string>> readLangLines(std::string_view section, std::size_t count) {
    std::vector<std::optional<std::string>> lines(count);
    LangFile& file = langFile();
    // If the file, header or section is missing, every entry stays nullopt.
    if (!file.OpenLangSection(section)) return lines;
    for (auto& line : lines) {
        line = file.readLine();
        // After the first missing line the rest stay nullopt.
        if (!line) break;
    }
    // Closed so the next reader starts again from the header.
    file.close();
    return lines;
}

std::vector<std::string> LangSection(std::string_view section,
                                     std::span<const std::string_view> builtIn) {
    const auto fromFile = readLangLines(section, builtIn.size());
    std::vector<std::string> lines;
    lines.reserve(builtIn.size());
    for (std::size_t i = 0; i < builtIn.size(); ++i)
        lines.push_back(fromFile[i] ? *fromFile[i] : std::string(builtIn[i]));
    return lines;
}

std::vector<std::string> LangSection(std::string_view section,
                                     std::initializer_list<std::string_view> builtIn) {
    const std::span<const std::string_view> lines(builtIn.begin(), builtIn.size());
    return LangSection(section, lines);
}

std::string LangLine(std::string_view section, std::size_t line, std::string_view builtIn) {
    if (line == 0) return std::string(builtIn);
    const auto lines = readLangLines(section, line);
    return lines.back() ? *lines.back() : std::string(builtIn);
}

std::string languageFileName(std::string_view programName) {
    // "JX.EXE" gives "JX.LNG", and a name without "." keeps all of it.
    return std::string(programName.substr(0, programName.find('.'))) + ".LNG";
}

std::vector<std::string> languageFileCandidates(std::string_view programDir,
                                                std::string_view programName,
                                                std::span<const std::string> dataDirs) {
    const std::string name = languageFileName(programName);
    std::vector<std::string> out;
    const auto join = [&](std::string_view dir) {
        std::string path(dir);
        // A "/" is added only when the folder lacks one; empty folders are skipped.
        if (!path.empty() && path.back() != '/') path += '/';
        return path + name;
    };
    if (!programDir.empty()) out.push_back(join(programDir));
    for (const auto& dir : dataDirs)
        if (!dir.empty()) out.push_back(join(dir));
    return out;
}

std::string findLanguageFile(std::string_view programDir, std::string_view programName,
                             std::span<const std::string> dataDirs) {
    for (auto& path : languageFileCandidates(programDir, programName, dataDirs))
        if (isRegularFile(path)) return path;
    return {};
}

std::string windowsLanguageFilePath(std::string_view programFolder, std::string_view programName) {
    std::string folder(programFolder);
    // "C:\" is cut to "C:", so joining with "\" gives "C:\JX.LNG".
    if (folder.size() == 3) folder.resize(2); // "C:\" would give "C:\\name"
    return folder + "\\" + languageFileName(programName);
}

} // namespace jx
