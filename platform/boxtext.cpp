#include "platform/boxtext.h"

#include "base/text.h"
#include "platform/codec.h"

#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>
#include <vector>

namespace jx {

namespace {

constexpr char16_t kFrameStart = 0xFDD0, kFrameEnd = 0xFDD1;

// Line and paragraph breaks and the marks around a pasted table are the document's structure:
// they are stored as line breaks, not as letters.
bool isStructure(char16_t ch) {
    return ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator || ch == kFrameStart ||
           ch == kFrameEnd;
}

// What `ch` comes back as from a notebook that keeps `kept`: itself, "?" for a letter without
// a byte, a blank for a byte the notebook's scrambler blanks, a line break for a "|" in notes.
char16_t keptAs(char16_t ch, KeptLetters kept) {
    if (ch == u'?' || (kept == KeptLetters::Windows1252 && ch < 0x20)) return ch;
    const bool notes = kept == KeptLetters::CurrentNotes || kept == KeptLetters::AsciiNotes;
    const bool ascii = kept == KeptLetters::Ascii || kept == KeptLetters::AsciiNotes;
    if (ch < 0x20 || ch == 0x7F) {
        // Enter types a carriage return: a line break, which the notebook keeps (a line box
        // has none: see keptInBoxAs).
        if (ch == u'\r' || ch == u'\n') return ch;
        // The scramblers blank every control character; the current one keeps code 127.
        return ch == 0x7F && !ascii ? ch : u' ';
    }
    // The notes file marks a line break with "|": one typed reads back as a break.
    if (notes && ch == u'|') return u'\n';
    if (windows1252Byte(ch) == '?') return u'?';
    // The earlier notebooks' scrambler blanks every byte above 126, the current one "\xFF".
    if (ascii) return ch < 0x7F ? ch : u' ';
    return kept != KeptLetters::Windows1252 && ch == 0xFF ? u' ' : ch;
}

enum class Lines { Kept, AreLetters };

// The same in a box with or without lines. A line box has no lines: a break pasted into it
// is a control character like any other, which every scrambler blanks.
char16_t keptInBoxAs(char16_t ch, KeptLetters kept, Lines lines) {
    if (lines == Lines::AreLetters && kept != KeptLetters::Windows1252 &&
        (ch == u'\r' || ch == u'\n'))
        return u' ';
    return keptAs(ch, kept);
}

// The length of the character that starts at `i` when the notebook cannot keep it (2 for a
// surrogate pair, which is one letter), else 0.
int unkeptLength(const QString& text, qsizetype i, KeptLetters kept, Lines lines = Lines::Kept) {
    const char16_t ch = text.at(i).unicode();
    if (QChar::isHighSurrogate(ch) && i + 1 < text.size() &&
        QChar::isLowSurrogate(text.at(i + 1).unicode()))
        return 2;
    if (lines == Lines::Kept && isStructure(ch)) return 0;
    return keptInBoxAs(ch, kept, lines) == ch ? 0 : 1;
}

// What the character of `length` units at `i` comes back as.
QChar replacementAt(const QString& text, qsizetype i, int length, KeptLetters kept,
                    Lines lines = Lines::Kept) {
    return length == 2 ? QChar(u'?') : QChar(keptInBoxAs(text.at(i).unicode(), kept, lines));
}

QString withKeptLetters(const QString& text, KeptLetters kept, Lines lines) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int length = unkeptLength(text, i, kept, lines);
        out.append(length == 0 ? text.at(i) : replacementAt(text, i, length, kept, lines));
        i += std::max(length, 1) - 1;
    }
    return out;
}

struct Span {
    int position;
    int length;
    QChar replacement;
};

// Every letter of the document the notebook cannot keep becomes what it comes back as, in
// place. Only for a document of its own (a paste on its way in): it records no undo step.
void keepLettersIn(QTextDocument& document, KeptLetters kept) {
    std::vector<Span> spans;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const int length = unkeptLength(text, i, kept);
            if (length == 0) continue;
            spans.push_back({block.position() + static_cast<int>(i), length,
                             replacementAt(text, i, length, kept)});
            i += length - 1;
        }
    }
    QTextCursor cursor(&document);
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        cursor.setPosition(span->position + span->length);
        QTextCharFormat format = cursor.charFormat();
        if (format.objectType() != QTextFormat::NoObject) {
            // A picture: the "?" takes its font, not its picture.
            QTextCharFormat letter;
            letter.setFont(format.font());
            format = letter;
        }
        cursor.setPosition(span->position, QTextCursor::KeepAnchor);
        cursor.insertText(QString(span->replacement), format);
    }
}

// A line box's text is checked as a whole on every change; typed, pasted or committed by an
// input method, a letter is fixed before the box shows it.
class NotebookLetters : public QValidator {
public:
    NotebookLetters(KeptLetters kept, QObject* parent) : QValidator(parent), kept_(kept) {}
    State validate(QString& input, int& position) const override {
        const QString kept = withKeptLetters(input, kept_, Lines::AreLetters);
        if (kept == input) return Acceptable;
        // A letter of two UTF-16 units before the cursor becomes one "?".
        position = static_cast<int>(
            withKeptLetters(input.left(position), kept_, Lines::AreLetters).size());
        input = kept;
        return Acceptable;
    }

private:
    KeptLetters kept_;
};

} // namespace

QString boxLetters(const QTextDocument& document) {
    QString text = document.toRawText();
    for (QChar& ch : text) {
        const char16_t u = ch.unicode();
        if (u == QChar::LineSeparator || u == QChar::ParagraphSeparator || u == kFrameStart ||
            u == kFrameEnd)
            ch = u'\n';
    }
    return text;
}

std::string boxText(const QTextDocument& document) {
    return fromQtLines(boxLetters(document));
}

std::string boxText(const QTextEdit& box) {
    return boxText(*box.document());
}

std::string boxText(const QPlainTextEdit& box) {
    return boxText(*box.document());
}

bool keepsAllLetters(const QString& text, KeptLetters kept) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (unkeptLength(text, i, kept) != 0) return false;
    return true;
}

QString withKeptLetters(const QString& text, KeptLetters kept) {
    return keepsAllLetters(text, kept) ? text : withKeptLetters(text, kept, Lines::Kept);
}

std::string withKeptLetters(std::string_view coreText, KeptLetters kept) {
    return fromQtLines(withKeptLetters(toQtLines(coreText), kept));
}

namespace {

const QString& qtRichTextFormat() {
    static const QString format = QStringLiteral("application/x-qrichtext");
    return format;
}

bool carriesFormattedText(const QMimeData& source) {
    return source.hasFormat(qtRichTextFormat()) || source.hasHtml();
}

// The formatted text of the source as a document, in the order a rich text box reads the formats.
void readFormattedText(const QMimeData& source, QTextDocument& document) {
    const QString html = source.hasFormat(qtRichTextFormat())
                             ? QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />") +
                                   QString::fromUtf8(source.data(qtRichTextFormat()))
                             : source.html();
    document.setUndoRedoEnabled(false);
    QTextCursor(&document).insertFragment(QTextDocumentFragment::fromHtml(html));
}

} // namespace

bool carriesText(const QMimeData& source) {
    // QMimeData::hasText counts links as text.
    return source.hasText() || carriesFormattedText(source);
}

QString readableText(const QMimeData& source) {
    QString text = source.text();
    if (!text.isEmpty() || !carriesFormattedText(source)) return text;
    QTextDocument document;
    readFormattedText(source, document);
    return boxLetters(document);
}

std::unique_ptr<QMimeData> withKeptLetters(const QMimeData& source, bool richText,
                                           KeptLetters keptLetters) {
    auto kept = std::make_unique<QMimeData>();
    if (!richText || !carriesFormattedText(source)) {
        kept->setText(withKeptLetters(readableText(source), keptLetters));
        return kept;
    }
    QTextDocument document;
    readFormattedText(source, document);
    keepLettersIn(document, keptLetters);
    const QTextDocumentFragment whole(&document);
    kept->setHtml(whole.toHtml());
    kept->setText(whole.toPlainText());
    return kept;
}

void keepNotebookLetters(QLineEdit* box, KeptLetters kept) {
    box->setValidator(new NotebookLetters(kept, box));
}

} // namespace jx
