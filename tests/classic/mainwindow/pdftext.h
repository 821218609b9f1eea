/*
 * Reads Qt's PDF output back as plain text. pdfObjects cuts the file into numbered objects and
 * inflates Flate streams. pdfText then builds one glyph map per font resource name with
 * toUnicodeMap. It walks each page's content stream, switching maps at Tf and decoding Tj strings
 * four hex digits at a time.
 */
#pragma once

// Reads the text back out of a PDF written by Qt's PDF printer, so that printing tests can
// check what was printed: content streams are inflated and glyph codes mapped through each
// font's ToUnicode table. Each text block becomes one line of the result.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <zlib.h>

namespace jx::test {

// Calls inflate until it stops returning Z_OK, which happens at the stream's end, on an error or
// when no progress is possible. Each round's output, up to 64 KiB, is appended, so corrupt data
// yields whatever decoded before the error; a failed init yields an empty array.
inline QByteArray inflateStream(const QByteArray& data) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return {};
    QByteArray out;
    char buffer[65536];
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - zs.avail_out));
    }
    inflateEnd(&zs);
    return out;
}

// `dict` holds the object's bytes before the "stream\n" keyword, or its whole body when it has no
// stream.
struct PdfObject {
    QByteArray dict;
    QByteArray stream; // inflated
};

// Only generation-0 headers are matched. A body runs to the next "endobj", and a missing one ends
// the scan. Latin-1 keeps one character per byte, so match offsets index `pdf` directly. A
// repeated object number replaces the earlier entry.
inline QHash<int, PdfObject> pdfObjects(const QByteArray& pdf) {
    QHash<int, PdfObject> objects;
    static const QRegularExpression head(QStringLiteral("(\\d+) 0 obj"));
    const QString text = QString::fromLatin1(pdf);
    auto it = head.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const qsizetype start = m.capturedEnd();
        const qsizetype end = pdf.indexOf("endobj", start);
        if (end < 0) break;
        QByteArray body = pdf.mid(start, end - start);
        PdfObject obj;
        const qsizetype s = body.indexOf("stream\n");
        if (s >= 0) {
            obj.dict = body.left(s);
            // 7 is the length of "stream\n".
            QByteArray raw = body.mid(s + 7);
            raw.truncate(raw.lastIndexOf("endstream"));
            obj.stream = obj.dict.contains("/FlateDecode") ? inflateStream(raw) : raw;
        } else {
            obj.dict = body;
        }
        objects.insert(m.captured(1).toInt(), obj);
    }
    return objects;
}

// Glyph code -> text, from a ToUnicode CMap.
inline QHash<uint, QString> toUnicodeMap(const QByteArray& cmap) {
    QHash<uint, QString> map;
    const QString text = QString::fromLatin1(cmap);
    // Turns each four hex digits into one UTF-16 unit, so "00410042" gives "AB"; a tail shorter
    // than four digits is dropped.
    auto hexChar = [](const QString& hex) {
        QString s;
        for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
            s.append(QChar(static_cast<char16_t>(hex.mid(i, 4).toUInt(nullptr, 16))));
        return s;
    };
    static const QRegularExpression single(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    static const QRegularExpression range(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]+>|\\[[^\\]]*\\])"));
    static const QRegularExpression item(QStringLiteral("<([0-9A-Fa-f]+)>"));
    // Splitting on "beginbf" leaves each beginbfrange section starting with "range" and each
    // beginbfchar section starting with "char". The text before the first marker matches neither.
    for (const QString& section : text.split(QStringLiteral("beginbf"))) {
        if (section.startsWith(QStringLiteral("range"))) {
            auto it = range.globalMatch(section);
            while (it.hasNext()) {
                const auto m = it.next();
                const uint lo = m.captured(1).toUInt(nullptr, 16);
                const uint hi = m.captured(2).toUInt(nullptr, 16);
                const QString dst = m.captured(3);
                // An array destination gives each code in lo..hi the next array entry, stopping
                // early if the array runs out.
                if (dst.startsWith(QLatin1Char('['))) {
                    auto items = item.globalMatch(dst);
                    for (uint code = lo; code <= hi && items.hasNext(); ++code)
                        map.insert(code, hexChar(items.next().captured(1)));
                } else {
                    const uint first = dst.mid(1, dst.size() - 2).toUInt(nullptr, 16);
                    // A single destination counts up from its value: <0003> <0005> <0041> maps 3,
                    // 4 and 5 to A, B and C.
                    for (uint code = lo; code <= hi; ++code)
                        map.insert(code, QString(QChar(static_cast<char16_t>(first + code - lo))));
                }
            }
        } else if (section.startsWith(QStringLiteral("char"))) {
            // Cut at "endbf" so that hex pairs in later sections are not read as mappings.
            auto it = single.globalMatch(section.left(section.indexOf(QStringLiteral("endbf"))));
            while (it.hasNext()) {
                const auto m = it.next();
                map.insert(m.captured(1).toUInt(nullptr, 16), hexChar(m.captured(2)));
            }
        }
    }
    return map;
}

// The text of every page, one line per text block.
inline QString pdfText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const auto objects = pdfObjects(file.readAll());
    static const QRegularExpression fontRef(QStringLiteral("/(F\\d+) (\\d+) 0 R"));
    static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    static const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
    // Keyed by resource name alone, such as F7, gathered from every object's dictionary, so one
    // name maps to one table for all pages.
    QHash<QString, QHash<uint, QString>> fonts;
    for (const auto& obj : objects) {
        auto it = fontRef.globalMatch(QString::fromLatin1(obj.dict));
        while (it.hasNext()) {
            const auto m = it.next();
            const auto font = objects.value(m.captured(2).toInt());
            const auto tu = toUnicode.match(QString::fromLatin1(font.dict));
            if (tu.hasMatch())
                fonts.insert(m.captured(1),
                             toUnicodeMap(objects.value(tu.captured(1).toInt()).stream));
        }
    }
    QString out;
    static const QRegularExpression token(
        QStringLiteral("/(F\\d+) [\\d.]+ Tf|<([0-9A-Fa-f]*)> Tj|\\bET\\b"));
    QList<int> pages;
    // The trailing newline keeps "/Type /Pages" from matching. Pages are then read in
    // object-number order.
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if (it->dict.contains("/Type /Page\n")) pages.append(it.key());
    std::sort(pages.begin(), pages.end());
    for (int page : pages) {
        const auto c = contents.match(QString::fromLatin1(objects.value(page).dict));
        if (!c.hasMatch()) continue;
        const QString stream = QString::fromLatin1(objects.value(c.captured(1).toInt()).stream);
        QString font;
        auto it = token.globalMatch(stream);
        while (it.hasNext()) {
            const auto m = it.next();
            // Group 1 is set only by a Tf operator. A bare ET ends a line. Anything else is a Tj,
            // whose hex may be empty.
            if (!m.captured(1).isEmpty()) {
                font = m.captured(1);
            } else if (m.captured(0) == QLatin1String("ET")) {
                out.append(QLatin1Char('\n'));
            } else {
                const QString hex = m.captured(2);
                for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) {
                    const QString ch = fonts.value(font).value(hex.mid(i, 4).toUInt(nullptr, 16));
                    // A code missing from the font's map adds nothing, and a tab glyph is written
                    // as a space.
                    out.append(ch == QLatin1String("\t") ? QStringLiteral(" ") : ch);
                }
            }
        }
    }
    return out;
}

} // namespace jx::test
