#pragma once

// Reads the text back out of a PDF written by Qt's PDF printer, so that printing tests can
// check what was printed: content streams are inflated and glyph codes mapped through each
// font's ToUnicode table. Each text block becomes one line of the result.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <zlib.h>

namespace jx::test {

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

struct PdfObject {
    QByteArray dict;
    QByteArray stream; // inflated
};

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
    for (const QString& section : text.split(QStringLiteral("beginbf"))) {
        if (section.startsWith(QStringLiteral("range"))) {
            auto it = range.globalMatch(section);
            while (it.hasNext()) {
                const auto m = it.next();
                const uint lo = m.captured(1).toUInt(nullptr, 16);
                const uint hi = m.captured(2).toUInt(nullptr, 16);
                const QString dst = m.captured(3);
                if (dst.startsWith(QLatin1Char('['))) {
                    auto items = item.globalMatch(dst);
                    for (uint code = lo; code <= hi && items.hasNext(); ++code)
                        map.insert(code, hexChar(items.next().captured(1)));
                } else {
                    const uint first = dst.mid(1, dst.size() - 2).toUInt(nullptr, 16);
                    for (uint code = lo; code <= hi; ++code)
                        map.insert(code, QString(QChar(static_cast<char16_t>(first + code - lo))));
                }
            }
        } else if (section.startsWith(QStringLiteral("char"))) {
            auto it = single.globalMatch(section.left(section.indexOf(QStringLiteral("endbf"))));
            while (it.hasNext()) {
                const auto m = it.next();
                map.insert(m.captured(1).toUInt(nullptr, 16), hexChar(m.captured(2)));
            }
        }
    }
    return map;
}

// The page objects in page order.
inline QList<int> pdfPages(const QHash<int, PdfObject>& objects) {
    QList<int> pages;
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if (it->dict.contains("/Type /Page\n")) pages.append(it.key());
    std::sort(pages.begin(), pages.end());
    return pages;
}

// What each page draws: its content stream, inflated, in page order.
inline QList<QByteArray> pdfPageStreams(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const auto objects = pdfObjects(file.readAll());
    static const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
    QList<QByteArray> out;
    for (int page : pdfPages(objects)) {
        const auto c = contents.match(QString::fromLatin1(objects.value(page).dict));
        out.append(c.hasMatch() ? objects.value(c.captured(1).toInt()).stream : QByteArray());
    }
    return out;
}

// A glyph drawn on a page: its font size, where (in the page's device pixels) and which.
struct PdfGlyph {
    QString size;
    QPointF at;
    QString glyph;
    // The same glyph at the same place, but for the rounding of the writer's relative moves.
    bool sameAs(const PdfGlyph& other) const {
        return size == other.size && glyph == other.glyph &&
               std::abs(at.x() - other.at.x()) < 0.05 && std::abs(at.y() - other.at.y()) < 0.05;
    }
};

// What each page shows of its text, in page order, one entry per glyph drawn inside the page
// (font names left out), read from content streams as Qt's PDF writer makes them (translations
// only). Glyphs a print draws outside the page, which the page's clip hides, are left out.
inline QList<QList<PdfGlyph>> pdfVisibleGlyphs(const QString& path, qreal pageHeight) {
    static const QRegularExpression token(
        QStringLiteral("<([0-9A-Fa-f]*)>|/[A-Za-z0-9]+|[-+]?[0-9]*\\.?[0-9]+|[A-Za-z*]+"));
    QList<QList<PdfGlyph>> pages;
    for (const QByteArray& stream : pdfPageStreams(path)) {
        QList<PdfGlyph> shown;
        QList<QPointF> saved;
        QPointF shift;  // the translation of the graphics state
        QPointF origin; // the text position, in the page
        qreal flip = 1; // the text matrix's vertical sense
        QString size;
        QStringList operands;
        auto it = token.globalMatch(QString::fromLatin1(stream));
        while (it.hasNext()) {
            const auto m = it.next();
            const QString t = m.captured(0);
            const QChar c = t.at(0);
            if (c == QLatin1Char('<') || c == QLatin1Char('/') || c.isDigit() ||
                c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.')) {
                operands << t;
                continue;
            }
            const auto number = [&](int i) { return operands.value(i).toDouble(); };
            if (t == QLatin1String("q")) {
                saved << shift;
            } else if (t == QLatin1String("Q")) {
                if (!saved.isEmpty()) shift = saved.takeLast();
            } else if (t == QLatin1String("cm") && operands.size() == 6 && number(0) == 1 &&
                       number(3) == 1) {
                shift += QPointF(number(4), number(5));
            } else if (t == QLatin1String("Tf") && operands.size() == 2) {
                size = operands[1];
            } else if (t == QLatin1String("Tm") && operands.size() == 6) {
                flip = number(3);
                origin = shift + QPointF(number(4), number(5));
            } else if (t == QLatin1String("Td") && operands.size() == 2) {
                origin += QPointF(number(0), flip * number(1));
            } else if (t == QLatin1String("Tj") && operands.size() == 1 && origin.y() >= 0 &&
                       origin.y() <= pageHeight) {
                shown << PdfGlyph{size, origin, operands[0]};
            }
            operands.clear();
        }
        pages << shown;
    }
    return pages;
}

// The text of each page, in page order, one line per text block.
inline QStringList pdfPageTexts(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const auto objects = pdfObjects(file.readAll());
    static const QRegularExpression fontRef(QStringLiteral("/(F\\d+) (\\d+) 0 R"));
    static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    static const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
    QHash<QString, QHash<uint, QString>> fonts;
    for (const auto& obj : objects) {
        auto it = fontRef.globalMatch(QString::fromLatin1(obj.dict));
        while (it.hasNext()) {
            const auto m = it.next();
            if (fonts.contains(m.captured(1))) continue;
            const auto font = objects.value(m.captured(2).toInt());
            const auto tu = toUnicode.match(QString::fromLatin1(font.dict));
            if (tu.hasMatch())
                fonts.insert(m.captured(1),
                             toUnicodeMap(objects.value(tu.captured(1).toInt()).stream));
        }
    }
    static const QRegularExpression token(
        QStringLiteral("/(F\\d+) [\\d.]+ Tf|<([0-9A-Fa-f]*)> Tj|\\bET\\b"));
    QStringList out;
    for (int page : pdfPages(objects)) {
        QString text;
        const auto c = contents.match(QString::fromLatin1(objects.value(page).dict));
        if (c.hasMatch()) {
            const QString stream = QString::fromLatin1(objects.value(c.captured(1).toInt()).stream);
            QString font;
            auto it = token.globalMatch(stream);
            while (it.hasNext()) {
                const auto m = it.next();
                if (!m.captured(1).isEmpty()) {
                    font = m.captured(1);
                } else if (m.captured(0) == QLatin1String("ET")) {
                    text.append(QLatin1Char('\n'));
                } else {
                    const QString hex = m.captured(2);
                    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) {
                        const QString ch =
                            fonts.value(font).value(hex.mid(i, 4).toUInt(nullptr, 16));
                        text.append(ch == QLatin1String("\t") ? QStringLiteral(" ") : ch);
                    }
                }
            }
        }
        out.append(text);
    }
    return out;
}

// The text of every page, one line per text block.
inline QString pdfText(const QString& path) {
    return pdfPageTexts(path).join(QString());
}

} // namespace jx::test
