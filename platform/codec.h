#pragma once

// The one place where 8-bit core text (Windows-1252) meets QString.

#include <QString>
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

// File paths stay the file system's bytes; a QString of one is for showing, or comes from
// Qt (a chosen file, the program's folder) and is turned into bytes at once.
QString qtPath(std::string_view fsPath);
std::string fsPath(const QString& path);

} // namespace jx
