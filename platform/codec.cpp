#include "platform/codec.h"

#include "base/text.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstring>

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

namespace {

// Eight UTF-16 units at a time: a text of megabytes is mostly plain ASCII, which needs no
// more than narrowing.
using Units = std::uint16_t __attribute__((vector_size(16)));
using Narrow = std::uint8_t __attribute__((vector_size(8)));
using Halves = std::uint64_t __attribute__((vector_size(16)));
constexpr std::size_t kUnits = sizeof(Units) / sizeof(char16_t);

Units loadUnits(const char16_t* from) {
    Units v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

// Lanes where `v` holds `unit` (all bits set), the others 0.
Units lanesOf(Units v, char16_t unit) {
    return reinterpret_cast<Units>(v == (Units{} + static_cast<std::uint16_t>(unit)));
}

bool anyLane(Units mask) {
    const auto halves = reinterpret_cast<Halves>(mask);
    return (halves[0] | halves[1]) != 0;
}

enum class Breaks { Text, Document };

constexpr char16_t kLineSeparator = 0x2028, kParagraphSeparator = 0x2029;
constexpr char16_t kFrameStart = 0xFDD0, kFrameEnd = 0xFDD1;

template <Breaks breaks> Units breakLanes(Units v) {
    Units mask = lanesOf(v, u'\n') | lanesOf(v, kParagraphSeparator);
    if constexpr (breaks == Breaks::Document)
        mask |= lanesOf(v, kLineSeparator) | lanesOf(v, kFrameStart) | lanesOf(v, kFrameEnd);
    return mask;
}

// The line breaks of a text, which each take two bytes in core text: the size of the string
// to hold it is known before the one pass that writes it.
template <Breaks breaks> std::size_t countBreaks(std::u16string_view text) {
    const char16_t* from = text.data();
    const std::size_t n = text.size();
    std::size_t count = 0, i = 0;
    while (i + kUnits <= n) {
        // Each lane counts up to 65,535 before it is added up.
        Units lanes{};
        const std::size_t end = std::min(n - n % kUnits, i + kUnits * 65535);
        for (; i < end; i += kUnits)
            lanes -= breakLanes<breaks>(loadUnits(from + i));
        for (std::size_t k = 0; k < kUnits; ++k)
            count += lanes[k];
    }
    for (; i < n; ++i)
        count += from[i] == u'\n' || from[i] == kParagraphSeparator ||
                         (breaks == Breaks::Document && isDocumentBreak(from[i]))
                     ? 1
                     : 0;
    return count;
}

} // namespace

bool isDocumentBreak(char16_t ch) {
    return ch == kParagraphSeparator || ch == kLineSeparator || ch == kFrameStart ||
           ch == kFrameEnd;
}

CoreTextWriter::CoreTextWriter(bool documentBreaks, std::size_t sizeHint)
    : documentBreaks_(documentBreaks) {
    // Sized once: the string is written once and never filled first.
    out_.reserve(sizeHint);
}

bool CoreTextWriter::isBreak(char16_t ch) const {
    return ch == u'\n' || ch == kParagraphSeparator || (documentBreaks_ && isDocumentBreak(ch));
}

std::size_t CoreTextWriter::add(std::u16string_view text, bool last) {
    const char16_t* from = text.data();
    std::size_t n = text.size();
    // A CR or a high surrogate at the end is read with what follows it.
    if (!last && n > 0 && (from[n - 1] == u'\r' || QChar::isHighSurrogate(from[n - 1]))) --n;
    for (std::size_t i = 0; i < n;) {
        if (used_ + kUnits > sizeof part_) {
            out_.append(part_, used_);
            used_ = 0;
        }
        if (i + kUnits <= n) {
            const Units v = loadUnits(from + i);
            const Units special = reinterpret_cast<Units>(v >= (Units{} + std::uint16_t{0x80})) |
                                  lanesOf(v, u'\r') | lanesOf(v, u'\n');
            if (!anyLane(special)) {
                const Narrow bytes = __builtin_convertvector(v, Narrow);
                std::memcpy(part_ + used_, &bytes, sizeof bytes);
                used_ += kUnits;
                i += kUnits;
                continue;
            }
        }
        const char16_t ch = from[i];
        if (ch == u'\r' && i + 1 < text.size() && isBreak(from[i + 1])) {
            ++i;
        } else if (isBreak(ch)) {
            part_[used_++] = '\r';
            part_[used_++] = '\n';
            ++i;
        } else if (QChar::isHighSurrogate(ch) && i + 1 < text.size() &&
                   QChar::isLowSurrogate(from[i + 1])) {
            part_[used_++] = '?';
            i += 2;
        } else {
            part_[used_++] = windows1252Byte(ch);
            ++i;
        }
    }
    return n;
}

std::string CoreTextWriter::take() {
    out_.append(part_, used_);
    used_ = 0;
    return std::move(out_);
}

namespace {

template <Breaks breaks> std::string coreTextOf(const QString& text) {
    const std::u16string_view units = qtUnits(text);
    CoreTextWriter out(breaks == Breaks::Document, units.size() + countBreaks<breaks>(units));
    out.add(units, true);
    return out.take();
}

} // namespace

std::string fromQtLines(const QString& text) {
    return coreTextOf<Breaks::Text>(text);
}

std::string fromQtDocumentText(const QString& rawText) {
    return coreTextOf<Breaks::Document>(rawText);
}

QString qtPath(std::string_view fsPath) {
    return QFile::decodeName(QByteArray(fsPath.data(), static_cast<qsizetype>(fsPath.size())));
}

std::string fsPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace jx
