/*
 * Converts UTF-8 to single-byte text, checks UTF-8, changes the case of single bytes, and splits,
 * measures and trims text. nextUtf8 decodes one character at a time and underlies both pathAsText
 * and isUtf8. upperChar and lowerChar mirror each other, covering ASCII letters, the 0xC0–0xFE
 * block and four further byte pairs.
 */
#include "base/text.h"

#include <optional>

namespace jx {

// Linear search: table position i stands for byte 0x80 + i, and a character absent from the table
// becomes '?'.
char windows1252HighByte(char32_t u) {
    for (std::size_t i = 0; i < kWindows1252High.size(); ++i)
        if (kWindows1252High[i] == u) return static_cast<char>(0x80 + i);
    return '?';
}

namespace {

// The character of the UTF-8 sequence at `i`, moving `i` past it; nullopt (and `i` one
// byte on) for a byte that starts no valid sequence.
std::optional<char32_t> nextUtf8(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t u = 0;
    // Lead bytes C0, C1 and F5 to FF, and stray continuation bytes, match no branch here; length
    // stays 0 and the byte counts as invalid.
    if (lead < 0x80) {
        length = 1;
        u = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        u = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        u = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        u = lead & 0x07;
    }
    // Comparing length with the bytes left stops a sequence cut off at the end of the text from
    // reading past it.
    bool valid = length != 0 && length <= text.size() - i;
    for (std::size_t k = 1; valid && k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        valid = (b & 0xC0) == 0x80;
        u = (u << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and code points past the last plane are no UTF-8.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // For C3 A9 the lead gives 0x03 and the continuation makes (0x03 << 6) | 0x29 = 0xE9; E0 80 80
    // decodes to 0, below the 0x800 minimum, and is rejected as overlong.
    if (valid && (u < kLeast[length] || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF))
        valid = false;
    if (!valid) {
        ++i;
        return std::nullopt;
    }
    i += length;
    return u;
}

} // namespace

std::string pathAsText(std::string_view fsPath) {
    std::string out;
    out.reserve(fsPath.size());
    for (std::size_t i = 0; i < fsPath.size();) {
        const auto u = nextUtf8(fsPath, i);
        out += u ? windows1252Byte(*u) : '?';
    }
    return out;
}

// Empty text counts as valid.
bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();)
        if (!nextUtf8(text, i)) return false;
    return true;
}

char upperChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    // Lower-case letters move down by 0x20; 0xF7 lies inside the range but is excluded, as 0xD7 is
    // in lowerChar, so those two bytes stay unchanged.
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
        return static_cast<char>(b - 0x20);
    switch (b) {
    case 0x9A:
        return static_cast<char>(0x8A);
    case 0x9C:
        return static_cast<char>(0x8C);
    case 0x9E:
        return static_cast<char>(0x8E);
    case 0xFF:
        return static_cast<char>(0x9F);
    default:
        return c;
    }
}

char lowerChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
        return static_cast<char>(b + 0x20);
    switch (b) {
    case 0x8A:
        return static_cast<char>(0x9A);
    case 0x8C:
        return static_cast<char>(0x9C);
    case 0x8E:
        return static_cast<char>(0x9E);
    case 0x9F:
        return static_cast<char>(0xFF);
    default:
        return c;
    }
}

std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = upperChar(c);
    return out;
}

// "a|b|" becomes "a\r\nb\r\n"; text with no bar is appended unchanged.
void appendBarsAsLineBreaks(std::string& out, std::string_view text) {
    // The runs between bars go across whole: notes of megabytes are copied, not pushed.
    for (auto bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|')) {
        out.append(text.substr(0, bar));
        out += "\r\n";
        text.remove_prefix(bar + 1);
    }
    out.append(text);
}

// Counts steps of richCharBytes across the text, so the result is a number of rich characters, not
// of bytes.
std::size_t richLength(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i += richCharBytes(text, i))
        ++n;
    return n;
}

// Stops after count characters or once the text is used up, whichever comes first.
std::size_t richPrefixBytes(std::string_view text, std::size_t count) {
    std::size_t bytes = 0;
    for (std::size_t n = 0; n < count && bytes < text.size(); ++n)
        bytes += richCharBytes(text, bytes);
    return bytes;
}

// Only the space character is trimmed, so tabs and line breaks stay; text made only of spaces
// gives an empty view.
std::string_view trimLeftBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view trimRightBlanks(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view trimBlanks(std::string_view text) {
    return trimRightBlanks(trimLeftBlanks(text));
}

} // namespace jx
