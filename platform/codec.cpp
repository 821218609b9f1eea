#include "platform/codec.h"

#include "base/text.h"

#include <QFile>

namespace jx {

QString toQt(std::string_view cp1252) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1252.size()));
    for (char c : cp1252)
        out.append(QChar(windows1252Char(c)));
    return out;
}

std::string fromQt(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(windows1252Byte(ch.unicode()));
    }
    return out;
}

QString toQtLines(std::string_view cp1252) {
    // One pass straight into the string: a replace per kind of break would move the rest of
    // the text at every match, and an append per character costs a call each.
    QString out(static_cast<qsizetype>(cp1252.size()), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    char16_t* const begin = to;
    for (std::size_t i = 0; i < cp1252.size(); i += richCharBytes(cp1252, i))
        *to++ = cp1252[i] == '\r' ? u'\n' : windows1252Char(cp1252[i]);
    out.truncate(to - begin);
    return out;
}

std::string fromQtLines(const QString& text) {
    const char16_t* from = reinterpret_cast<const char16_t*>(text.constData());
    const auto n = static_cast<std::size_t>(text.size());
    auto lineBreak = [from, n](std::size_t i) {
        return i < n && (from[i] == u'\n' || from[i] == QChar::ParagraphSeparator);
    };
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < n; ++i)
        breaks += lineBreak(i) ? 1 : 0;
    std::string out(n + breaks, '\0');
    char* to = out.data();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t ch = from[i];
        if (ch == u'\r' && lineBreak(i + 1)) continue;
        if (lineBreak(i)) {
            *to++ = '\r';
            *to++ = '\n';
        } else if (QChar::isHighSurrogate(ch) && i + 1 < n && QChar::isLowSurrogate(from[i + 1])) {
            *to++ = '?';
            ++i;
        } else {
            *to++ = windows1252Byte(ch);
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

QString qtPath(std::string_view fsPath) {
    return QFile::decodeName(QByteArray(fsPath.data(), static_cast<qsizetype>(fsPath.size())));
}

std::string fsPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace jx
