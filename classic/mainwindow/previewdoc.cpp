#include "classic/mainwindow/previewdoc.h"

#include "platform/codec.h"

#include <QImage>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace jx {

void setBaseFont(QTextDocument& document) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(kPreviewBaseSize);
    document.setDefaultFont(font);
}

void fillPreviewDocument(QTextDocument& document, const PreviewText& preview) {
    setBaseFont(document);
    document.setPlainText(toQtLines(preview.text));
    QTextCursor cursor(&document);
    const int end = document.characterCount() - 1;
    for (const TextRun& run : preview.runs) {
        const int start = static_cast<int>(run.start);
        const int stop = std::min(end, static_cast<int>(run.start + run.length));
        if (start >= stop) continue;
        cursor.setPosition(start);
        cursor.setPosition(stop, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontPointSize(run.pointSize);
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        cursor.mergeCharFormat(format);
    }
}

void showPreviewText(QTextEdit& target, const PreviewText& preview, int mode) {
    fillPreviewDocument(*target.document(), preview);
    QTextCursor cursor(target.document());
    if (mode >= PreviewToNotes) {
        cursor.setPosition(static_cast<int>(preview.selectStart));
        cursor.setPosition(static_cast<int>(preview.selectStart + preview.selectLength),
                           QTextCursor::KeepAnchor);
    }
    target.setTextCursor(cursor);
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
    QTextCursor cursor = box.textCursor();
    if (!cursor.hasSelection()) return;
    QTextCharFormat format;
    format.setFontPointSize(pointSize);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    cursor.mergeCharFormat(format);
}

void selectAllText(QTextEdit& box) {
    QTextCursor cursor(box.document());
    cursor.select(QTextCursor::Document);
    box.setTextCursor(cursor);
}

void collapseSelection(QTextEdit& box) {
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(cursor.selectionStart());
    box.setTextCursor(cursor);
}

} // namespace jx
