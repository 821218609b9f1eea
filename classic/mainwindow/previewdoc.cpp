#include "classic/mainwindow/previewdoc.h"

#include "base/text.h"
#include "classic/mainwindow/previewbox.h"
#include "platform/codec.h"
#include "platform/printing.h"

#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <limits>

namespace jx {

void setBaseFont(QTextDocument& document) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(kPreviewBaseSize);
    document.setDefaultFont(font);
}

namespace {

// Writes into the document in one edit block and with no undo steps, as setPlainText does:
// the layout hears of the change once. A format set on text already laid out would lay the
// document out again for every run. `replace` empties the document first, inside the block,
// so that the layout takes the text as a new document: it lays out the part it shows and the
// rest in pieces while the window answers.
template <class Write> void writeInOneBlock(QTextDocument& document, bool replace, Write&& write) {
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    if (replace) {
        document.clear();
        setBaseFont(document);
    } else {
        cursor.movePosition(QTextCursor::End);
    }
    write(cursor);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

} // namespace

PreviewWriter::PreviewWriter(PreviewText preview)
    : preview_(std::move(preview)), length_(static_cast<qsizetype>(richLength(preview_.text))) {}

void PreviewWriter::replace(QTextDocument& document, qsizetype limit) {
    writeInOneBlock(document, true, [this, limit](QTextCursor& c) { writeUntil(c, limit); });
}

void PreviewWriter::append(QTextDocument& document, qsizetype limit) {
    writeInOneBlock(document, false, [this, limit](QTextCursor& c) { writeUntil(c, limit); });
}

void PreviewWriter::writeUntil(QTextCursor& cursor, qsizetype limit) {
    const QTextCharFormat plain; // the gaps between runs keep the document's own font
    while (at_ < limit && !done()) {
        if (run_ >= preview_.runs.size()) {
            write(cursor, length_ - at_, plain);
            return;
        }
        const TextRun& run = preview_.runs[run_];
        const qsizetype start = std::max(at_, clip(run.start));
        const qsizetype stop = clip(run.start + run.length);
        if (start >= stop) {
            ++run_;
        } else if (start > at_) {
            write(cursor, start - at_, plain);
        } else {
            QTextCharFormat format;
            format.setFontPointSize(run.pointSize);
            format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            write(cursor, stop - start, format);
            ++run_;
        }
    }
}

qsizetype PreviewWriter::clip(std::size_t position) const {
    return static_cast<qsizetype>(std::min(position, static_cast<std::size_t>(length_)));
}

// The next `count` characters as the box takes them.
void PreviewWriter::write(QTextCursor& cursor, qsizetype count, const QTextCharFormat& format) {
    const std::string_view rest = std::string_view(preview_.text).substr(byte_);
    const std::size_t bytes = richPrefixBytes(rest, static_cast<std::size_t>(count));
    cursor.insertText(toQtLines(rest.substr(0, bytes)), format);
    byte_ += bytes;
    at_ += count;
}

void fillPreviewDocument(QTextDocument& document, const PreviewText& preview) {
    PreviewWriter(preview).replace(document, std::numeric_limits<qsizetype>::max());
}

bool fillPreviewDocument(QTextDocument& document, PreviewText preview, PrintProgress& progress) {
    // A few milliseconds of writing between two questions.
    constexpr qsizetype kPiece = 64 * 1024;
    PreviewWriter writer(std::move(preview));
    writer.replace(document, kPiece);
    while (!writer.done()) {
        if (!progress.progress(writer.written(), writer.length())) return false;
        writer.append(document, writer.written() + kPiece);
    }
    return true;
}

void showPreviewText(QTextEdit& target, PreviewText preview) {
    if (auto* box = dynamic_cast<PreviewBox*>(&target)) {
        box->showPreview(std::move(preview));
        return;
    }
    fillPreviewDocument(*target.document(), preview);
    target.setTextCursor(QTextCursor(target.document()));
}

void completePreviewText(QTextEdit& box) {
    if (auto* preview = dynamic_cast<PreviewBox*>(&box)) preview->completeText();
}

void warmPreviewFonts(const QFont& listFont) {
    const std::string letters =
        "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 .,:;!?-+()/";
    // A preview of one item as the preview shows it: its title run and its text run.
    const std::vector<std::string> store{"ROOT " + letters + "|" + letters};
    const std::size_t first[] = {1};
    QTextDocument document;
    fillPreviewDocument(document, buildItemPreview(store, first, PreviewShow, false));
    // Glyphs are drawn only where they are seen: the picture takes the whole text.
    QImage picture(1200, 120, QImage::Format_RGB32);
    QPainter painter(&picture);
    document.drawContents(&painter);
    painter.setFont(listFont);
    painter.drawText(QPoint(0, 100), toQt(letters));
}

void formatSelection(QTextEdit& box, int pointSize, bool bold) {
    completePreviewText(box);
    QTextCursor cursor = box.textCursor();
    if (!cursor.hasSelection()) return;
    QTextCharFormat format;
    format.setFontPointSize(pointSize);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    cursor.mergeCharFormat(format);
}

namespace {

template <class Box> void collapseSelectionOf(Box& box) {
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(cursor.selectionStart());
    box.setTextCursor(cursor);
}

} // namespace

void selectAllText(QPlainTextEdit& box) {
    QTextCursor cursor(box.document());
    cursor.select(QTextCursor::Document);
    box.setTextCursor(cursor);
}

void collapseSelection(QTextEdit& box) {
    collapseSelectionOf(box);
}

void collapseSelection(QPlainTextEdit& box) {
    collapseSelectionOf(box);
}

} // namespace jx
