// The one boundary between 8-bit core text and QString: characters and line breaks.

#include <gtest/gtest.h>

#include "platform/codec.h"

namespace jx {
namespace {

struct LineCase {
    std::string_view name;
    std::string core;
    QString qt;
};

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
    for (const LineCase& c : cases)
        EXPECT_EQ(fromQtLines(c.qt), c.core) << c.name;
}

TEST(CodecLines, TextWithCrLfBreaksComesBackUnchanged) {
    std::string text;
    for (int c = 1; c < 256; ++c)
        if (c != '\r' && c != '\n') text += static_cast<char>(c);
    text = "\r\n" + text + "\r\n\r\n" + text + "\r\n";
    EXPECT_EQ(fromQtLines(toQtLines(text)), text);
}

} // namespace
} // namespace jx
