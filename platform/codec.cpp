#include "platform/codec.h"

#include "base/text.h"

#include <QFile>

namespace jx {

QString toQt(std::string_view cp1252) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1252.size()));
    for (char c : cp1252) {
        const auto b = static_cast<unsigned char>(c);
        out.append(QChar(b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t(b)));
    }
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
    QString out = toQt(cp1252);
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

std::string fromQtLines(const QString& text) {
    QString unified = text;
    unified.replace(QChar(0x2029), QChar('\n'));
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::string out;
    for (char c : fromQt(unified)) {
        if (c == '\n')
            out += "\r\n";
        else
            out.push_back(c);
    }
    return out;
}

QString qtPath(std::string_view fsPath) {
    return QFile::decodeName(QByteArray(fsPath.data(), static_cast<qsizetype>(fsPath.size())));
}

std::string fsPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace jx
