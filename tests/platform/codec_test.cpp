// The one boundary between 8-bit core text and QString: characters and line breaks.

#include <gtest/gtest.h>

#include "platform/codec.h"

namespace jx {
namespace {

// One case read both ways: core is the 8-bit text and qt its QString form, so the same table shape
// serves toQtLines and fromQtLines; name labels a failing case.
struct LineCase {
    std::string_view name;
    std::string core;
    QString qt;
};

// CR LF, a lone CR and a lone LF each become one "\n". In "a\r\r\nb" the first CR stands alone and
// "\r\n" follows it, which makes two breaks. LF then CR is also two, since only CR followed by LF
// pairs up.
TEST(CodecLines, EveryKindOfLineBreakShowsAsOneBreak) {
    const LineCase cases[] = {
        {"CR LF", "a\r\nb", "a\nb"},
        {"lone LF", "a\nb", "a\nb"},
        {"lone CR", "a\rb", "a\nb"},
        {"CR LF at both ends", "\r\na\r\n", "\na\n"},
        {"lone CR at both ends", "\ra\r", "\na\n"},
        {"lone LF at both ends", "\na\n", "\na\n"},
        {"CR before CR LF", "a\r\r\nb", "a\n\nb"},
        {"LF CR is two breaks", "a\n\rb", "a\n\nb"},
        {"breaks only", "\r\n\r\n", "\n\n"},
        {"empty", "", ""},
        {"Windows-1252 beside a break", "\x80\r\n\x9f\xe9",
         QString::fromUtf8("\u20AC\n\u0178\u00E9")},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(toQtLines(c.core), c.qt) << c.name;
}

// Going back, "\n" and U+2029 become CR LF, while "\r\n" stays one CR LF rather than CR CR LF. A
// CR standing before U+2029 joins it as a single break. A lone CR is kept as it is.
TEST(CodecLines, BreaksFromTheBoxesBecomeCrLfAndALoneCrStays) {
    const LineCase cases[] = {
        {"LF", "a\r\nb", "a\nb"},
        {"CR LF", "a\r\nb", "a\r\nb"},
        {"paragraph separator", "a\r\nb", QString("a") + QChar(0x2029) + "b"},
        {"CR before a separator", "a\r\nb", QString("a\r") + QChar(0x2029) + "b"},
        {"lone CR", "a\rb", "a\rb"},
        {"LF at both ends", "\r\na\r\n", "\na\n"},
        {"CR at the end", "a\r", "a\r"},
        {"empty", "", ""},
        {"no byte for it", "?\r\n?", QString::fromUtf8("\u4E2D\n\U0001F600")},
    };
    // A character with no Windows-1252 byte becomes "?", and a surrogate pair such as U+1F600
    // counts as one character.
    for (const LineCase& c : cases)
        EXPECT_EQ(fromQtLines(c.qt), c.core) << c.name;
}

// Long texts are converted many characters at a step: each kind of character must come back
// the same wherever it stands, at the start, the middle or the end of a step or across two.
TEST(CodecLines, EveryCharacterComesBackTheSameWhereverItStandsInALongText) {
    // text and document differ only where the two functions disagree. For example, U+2028 gives
    // "?" from fromQtLines but CR LF from fromQtDocumentText.
    struct Piece {
        std::string_view name;
        QString qt;
        std::string text, document; // from fromQtLines, from fromQtDocumentText
    };
    // These are the two halves of U+1F600. Paired they give one "?"; apart, each gives its own
    // "?".
    const QChar high(0xD83D), low(0xDE00);
    const Piece pieces[] = {
        {"LF", "\n", "\r\n", "\r\n"},
        {"CR LF", "\r\n", "\r\n", "\r\n"},
        {"lone CR", "\r", "\r", "\r"},
        {"CR before a paragraph separator", QString("\r") + QChar(0x2029), "\r\n", "\r\n"},
        {"paragraph separator", QString(QChar(0x2029)), "\r\n", "\r\n"},
        {"line separator", QString(QChar(0x2028)), "?", "\r\n"},
        {"CR before a line separator", QString("\r") + QChar(0x2028), "\r?", "\r\n"},
        {"frame marks", QString(QChar(0xFDD0)) + QChar(0xFDD1), "??", "\r\n\r\n"},
        {"two breaks", "\n\n", "\r\n\r\n", "\r\n\r\n"},
        {"surrogate pair", QString(high) + low, "?", "?"},
        {"lone high surrogate", QString(high) + "b", "?b", "?b"},
        {"lone low surrogate", QString(low), "?", "?"},
        {"Windows-1252 only", QString::fromUtf8("\u20AC\u0178"), "\x80\x9F", "\x80\x9F"},
        {"Latin-1", QString::fromUtf8("\u00E9\u00A0\u00FF"), "\xE9\xA0\xFF", "\xE9\xA0\xFF"},
        {"no byte for it", QString::fromUtf8("\u4E2D"), "?", "?"},
        {"control and delete", QString("\t") + QChar(0x7F) + QChar(0x81), "\t\x7F\x81",
         "\t\x7F\x81"},
    };
    // With 40 ASCII letters and at going up to 20, at least 20 letters always follow the piece.
    // Each of the 21 offsets therefore places it at a different spot in the text.
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    for (const Piece& p : pieces) {
        for (std::size_t at = 0; at <= 20; ++at) {
            const std::string before = letters.substr(0, at), after = letters.substr(at);
            const QString qt = QString::fromLatin1(before) + p.qt + QString::fromLatin1(after);
            EXPECT_EQ(fromQtLines(qt), before + p.text + after) << p.name << " at " << at;
            EXPECT_EQ(fromQtDocumentText(qt), before + p.document + after)
                << p.name << " at " << at;
            // At the very end, where no step of many characters is left.
            EXPECT_EQ(fromQtLines(QString::fromLatin1(before) + p.qt), before + p.text)
                << p.name << " at the end after " << at;
        }
    }
}

// Every byte except CR and LF survives the round trip. A lone CR or LF would come back as CR LF,
// so breaks here are all CR LF.
TEST(CodecLines, TextWithCrLfBreaksComesBackUnchanged) {
    std::string text;
    for (int c = 1; c < 256; ++c)
        if (c != '\r' && c != '\n') text += static_cast<char>(c);
    text = "\r\n" + text + "\r\n\r\n" + text + "\r\n";
    EXPECT_EQ(fromQtLines(toQtLines(text)), text);
}

} // namespace
} // namespace jx
