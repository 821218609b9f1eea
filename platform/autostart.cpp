/*
 * Writes, names and removes XDG autostart desktop entries, one per document key. The file name
 * comes from a 64-bit hash of the key, and the text quotes the program and document paths for the
 * Exec line and ends with a mark line. Every removal goes through removeOwn, which deletes a file
 * only when both its name pattern and the mark line match, so other entries in the same folder
 * stay.
 */
#include "platform/autostart.h"

#include "base/text.h"
#include "platform/privatefile.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace jx {
namespace {

constexpr std::string_view EntryPrefix = "jotterix-";
constexpr std::string_view EntrySuffix = ".desktop";
constexpr std::string_view HashDigits = "0123456789abcdef";
// Marks the entries this program wrote; no other entry is ever removed.
constexpr std::string_view OwnMark = "X-Jotterix-Autostart=true";

// The length check and find_first_not_of together require exactly 16 hex digits between prefix and
// suffix. The first non-digit after the prefix must be the suffix's '.', for example
// "jotterix-0123456789abcdef.desktop".
bool ownEntryName(const std::string& name) {
    return name.size() == EntryPrefix.size() + 16 + EntrySuffix.size() &&
           name.starts_with(EntryPrefix) && name.ends_with(EntrySuffix) &&
           name.find_first_not_of(HashDigits, EntryPrefix.size()) == EntryPrefix.size() + 16;
}

bool ownEntry(const std::filesystem::path& path) {
    // The mark must stand as a whole line, so a line ending in CR or blanks does not count. A file
    // that cannot be opened reads no lines and is not ours.
    if (!ownEntryName(path.filename().string())) return false;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        if (line == OwnMark) return true;
    return false;
}

bool removeOwn(const std::filesystem::path& path) {
    // The error_code form keeps remove from throwing; a failed removal simply returns false.
    std::error_code ec;
    return ownEntry(path) && std::filesystem::remove(path, ec);
}

std::filesystem::path entryPath(std::string_view folder, std::string_view documentKey) {
    return std::filesystem::path(std::string(folder)) / autostartEntryName(documentKey);
}

} // namespace

std::string autostartFolder() {
    // A relative XDG_CONFIG_HOME is ignored, falling back to HOME.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/autostart";
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return std::string(home) + "/.config/autostart";
    return {};
}

std::optional<std::string> desktopExecArgument(std::string_view argument) {
    // A desktop entry is UTF-8 throughout: a name in another encoding has no form in it.
    if (!isUtf8(argument)) return std::nullopt;
    // Escaping runs in two passes. For a\b%c, the first gives "a\\b%c" in quotes, and the second
    // doubles the % and each backslash: "a\\\\b%%c".
    std::string quoted = "\"";
    for (char c : argument) {
        const auto b = static_cast<unsigned char>(c);
        // This refuses every control character, CR and LF included, so an argument can never break
        // the entry's line.
        if (b < 0x20 || b == 0x7F) return std::nullopt;
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    // Field codes start with "%"; then the whole value is a desktop-entry string, in which a
    // backslash is itself escaped.
    std::string out;
    for (char c : quoted) {
        if (c == '%')
            out += "%%";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string autostartEntryName(std::string_view documentKey) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (char c : documentKey) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    std::string name(EntryPrefix);
    // Sixteen nibbles from the top, zero-padded and lowercase, so every name matches ownEntryName.
    for (int shift = 60; shift >= 0; shift -= 4)
        name += HashDigits[(hash >> shift) & 15];
    return name + std::string(EntrySuffix);
}

std::optional<std::string> autostartEntryText(std::string_view programPath,
                                              std::string_view documentPath) {
    const auto program = desktopExecArgument(programPath);
    const auto document = desktopExecArgument(documentPath);
    if (!program || !document) return std::nullopt;
    // The name is shown by session settings; a line break in it was refused above.
    std::string name;
    // Only the backslash needs escaping here, since desktopExecArgument has already refused
    // control characters in documentPath.
    for (char c : documentPath)
        name += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Jotterix - " +
           name +
           "\n"
           "Exec=" +
           *program + " " + *document +
           "\n"
           "Icon=jotterix\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n" +
           std::string(OwnMark) + "\n";
}

bool writeAutostartEntry(std::string_view folder, std::string_view programPath,
                         std::string_view documentPath, std::string_view documentKey) {
    const auto text = autostartEntryText(programPath, documentPath);
    if (folder.empty() || !text) return false;
    // The entry names the notebook: only its owner reads it.
    return writePrivateFile(entryPath(folder, documentKey).string(), *text);
}

bool removeAutostartEntry(std::string_view folder, std::string_view documentKey) {
    if (folder.empty()) return false;
    const auto path = entryPath(folder, documentKey);
    std::error_code ec;
    // A missing entry counts as removed, while an existing file without our name or mark gives
    // false.
    return !std::filesystem::exists(path, ec) || removeOwn(path);
}

int removeAllAutostartEntries(std::string_view folder) {
    int removed = 0;
    std::error_code ec;
    if (folder.empty()) return 0;
    // A missing or unreadable folder sets ec and yields no entries, so the result is 0.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(folder), ec)) {
        if (removeOwn(entry.path())) ++removed;
    }
    return removed;
}

} // namespace jx
