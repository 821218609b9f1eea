#include "platform/boxtext.h"

#include "base/text.h"
#include "platform/codec.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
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

bool isKept(char16_t ch) {
    return ch == u'?' || windows1252Byte(ch) != '?';
}

// The length of the character that starts at `i` when the notebook cannot keep it (2 for a
// surrogate pair, which is one letter), else 0.
int unkeptLength(const QString& text, qsizetype i) {
    const char16_t ch = text.at(i).unicode();
    if (QChar::isHighSurrogate(ch) && i + 1 < text.size() &&
        QChar::isLowSurrogate(text.at(i + 1).unicode()))
        return 2;
    return isStructure(ch) || isKept(ch) ? 0 : 1;
}

struct Span {
    int position;
    int length;
};

void replaceUnkept(QTextDocument* document, int from, int added) {
    if (added <= 0) return;
    const int end = std::min(from + added, document->characterCount());
    std::vector<Span> spans;
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() < end;
         block = block.next()) {
        const QString text = block.text();
        const int base = block.position();
        for (qsizetype i = std::max(0, from - base); i < text.size() && base + i < end; ++i) {
            const int length = unkeptLength(text, i);
            if (length == 0) continue;
            spans.push_back({base + static_cast<int>(i), length});
            i += length - 1;
        }
    }
    if (spans.empty()) return;
    // One step with the insertion on the undo stack: undo takes both back, and no undo can
    // bring back a letter the notebook would not keep.
    QTextCursor cursor(document);
    cursor.joinPreviousEditBlock();
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        // The "?" goes in behind the letter before the letter goes: a cursor after the letter
        // ends after the "?", one before it stays before it.
        cursor.setPosition(span->position + span->length);
        QTextCharFormat format = cursor.charFormat();
        if (format.objectType() != QTextFormat::NoObject) {
            // A pasted picture: the "?" takes its font, not its picture.
            QTextCharFormat letter;
            letter.setFont(format.font());
            format = letter;
        }
        cursor.insertText(QStringLiteral("?"), format);
        cursor.setPosition(span->position);
        cursor.setPosition(span->position + span->length, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
}

void keepNotebookLetters(QTextDocument* document, QObject* box) {
    QObject::connect(
        document, &QTextDocument::contentsChange, box,
        [document](int from, int, int added) { replaceUnkept(document, from, added); });
}

// A line box's text is fixed as a whole: the letters typed before were kept already.
class NotebookLetters : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override {
        QString kept;
        kept.reserve(input.size());
        int keptPosition = position;
        bool changed = false;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const int length = unkeptLength(input, i);
            if (length == 0) {
                kept.append(input.at(i));
                continue;
            }
            changed = true;
            kept.append(u'?');
            if (i + length <= position) keptPosition -= length - 1;
            i += length - 1;
        }
        if (changed) {
            input = kept;
            position = keptPosition;
        }
        return Acceptable;
    }
};

} // namespace

std::string boxText(const QTextDocument& document) {
    QString text = document.toRawText();
    for (QChar& ch : text) {
        const char16_t u = ch.unicode();
        if (u == QChar::LineSeparator || u == kFrameStart || u == kFrameEnd) ch = u'\n';
    }
    return fromQtLines(text);
}

std::string boxText(const QTextEdit& box) {
    return boxText(*box.document());
}

std::string boxText(const QPlainTextEdit& box) {
    return boxText(*box.document());
}

void keepNotebookLetters(QTextEdit* box) {
    keepNotebookLetters(box->document(), box);
}

void keepNotebookLetters(QPlainTextEdit* box) {
    keepNotebookLetters(box->document(), box);
}

void keepNotebookLetters(QLineEdit* box) {
    box->setValidator(new NotebookLetters(box));
}

} // namespace jx
