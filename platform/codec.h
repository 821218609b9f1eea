#pragma once

// The one place where 8-bit core text (Windows-1252) meets QString.

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

namespace jx {

QString toQt(std::string_view cp1252);
// A character with no Windows-1252 byte becomes "?".
std::string fromQt(const QString& text);

// Line breaks: core text uses CR LF, Qt gives "\n" and U+2029 in selections. Towards Qt,
// CR LF, a lone CR and a lone LF each become "\n" (the text boxes break at each alike);
// back, "\n", U+2029 and CR LF become CR LF and a lone CR stays. Both run in linear time.
QString toQtLines(std::string_view cp1252);
std::string fromQtLines(const QString& text);

// What breaks a line in a text document's raw text besides "\n": the paragraph separator
// (U+2029), a line separator (U+2028) and the marks around a frame (U+FDD0, U+FDD1).
bool isDocumentBreak(char16_t ch);
// The whole text of a text document (QTextDocument::toRawText) as core text, each of those a
// line break as well. Every other character stays as it stands (toPlainText turns a no-break
// space into a blank).
std::string fromQtDocumentText(const QString& rawText);

// The UTF-16 units of a QString.
inline std::u16string_view qtUnits(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.constData()),
            static_cast<std::size_t>(text.size())};
}

// Core text of Qt text handed over a part at a time, as fromQtLines (or, with `documentBreaks`,
// fromQtDocumentText) gives it for the whole: a text of megabytes need not be one string first.
class CoreTextWriter {
public:
    // `sizeHint`: the bytes the text will likely take, reserved at once.
    explicit CoreTextWriter(bool documentBreaks, std::size_t sizeHint = 0);
    // Converts the next part and returns how many of its units it took: all of them for the
    // `last` part, otherwise all but a CR or a high surrogate at its end, which must start the
    // next part (what follows decides what they are).
    std::size_t add(std::u16string_view part, bool last);
    // The text so far; the writer is empty afterwards.
    std::string take();

private:
    bool isBreak(char16_t ch) const;

    bool documentBreaks_;
    std::string out_;
    // What is written goes through here, which stays in the processor's cache.
    char part_[4096];
    std::size_t used_ = 0;
};

// File paths stay the file system's bytes; a QString of one is for showing, or comes from
// Qt (a chosen file, the program's folder) and is turned into bytes at once.
QString qtPath(std::string_view fsPath);
std::string fsPath(const QString& path);

} // namespace jx
