#include "classic/mainwindow/previewdoc.h"

#include "platform/codec.h"

#include <QBasicTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <limits>
#include <memory>

namespace jx {

void setBaseFont(QTextDocument& document) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(kPreviewBaseSize);
    document.setDefaultFont(font);
}

namespace {

// What fits the preview box many times over: the first part written at once, so that the box
// shows its text in the same frame.
constexpr qsizetype kFirstPart = 64 * 1024;
// The text written at each turn of the event loop after that: some tens of ms of work.
constexpr qsizetype kLaterPart = 256 * 1024;

// The preview text with its runs, written into a document piece by piece in order: a gap
// between runs in the document's own font, then a run in its format. The core text is
// converted a piece at a time, as it is written.
class PieceWriter {
public:
    explicit PieceWriter(PreviewText preview)
        : preview_(std::move(preview)), length_(static_cast<qsizetype>(richLength(preview_.text))) {
    }

    bool done() const { return at_ >= length_; }
    qsizetype written() const { return at_; }

    // Writes whole pieces at the cursor until `limit` characters are written in all.
    void writeUntil(QTextCursor& cursor, qsizetype limit) {
        while (at_ < limit && !done()) {
            if (run_ >= preview_.runs.size()) {
                write(cursor, length_ - at_, plain_);
                return;
            }
            const TextRun& run = preview_.runs[run_];
            const qsizetype start = std::max(at_, clip(run.start));
            const qsizetype stop = clip(run.start + run.length);
            if (start >= stop) {
                ++run_;
            } else if (start > at_) {
                write(cursor, start - at_, plain_);
            } else {
                QTextCharFormat format;
                format.setFontPointSize(run.pointSize);
                format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
                write(cursor, stop - start, format);
                ++run_;
            }
        }
    }

private:
    qsizetype clip(std::size_t position) const {
        return static_cast<qsizetype>(std::min(position, static_cast<std::size_t>(length_)));
    }

    // The next `count` characters (a CR LF is one) as the box takes them.
    void write(QTextCursor& cursor, qsizetype count, const QTextCharFormat& format) {
        const std::string_view rest = std::string_view(preview_.text).substr(byte_);
        std::size_t bytes = 0;
        for (qsizetype n = 0; n < count && bytes < rest.size(); ++n) {
            if (rest[bytes] == '\r' && bytes + 1 < rest.size() && rest[bytes + 1] == '\n') ++bytes;
            ++bytes;
        }
        cursor.insertText(toQtLines(rest.substr(0, bytes)), format);
        byte_ += bytes;
        at_ += count;
    }

    PreviewText preview_;
    qsizetype length_;
    const QTextCharFormat plain_; // the gaps between runs keep the document's own font
    std::size_t run_ = 0;
    std::size_t byte_ = 0;
    qsizetype at_ = 0;
};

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

const QString kFillerName = QStringLiteral("previewFill");

// The rest of a long preview text, written into the box a part at each turn of the event
// loop. Anything that reads the box, and the user's first key, click or drop in it, has the
// rest written at once; whatever else changes the box's text ends the filling.
class PreviewFiller : public QObject {
public:
    PreviewFiller(QTextEdit& box, std::unique_ptr<PieceWriter> writer)
        : QObject(&box), box_(box), writer_(std::move(writer)) {
        setObjectName(kFillerName);
        expect();
        box.installEventFilter(this);
        box.viewport()->installEventFilter(this);
        timer_.start(0, this);
    }

    void finish() { write(std::numeric_limits<qsizetype>::max()); }

    void stop() {
        timer_.stop();
        box_.removeEventFilter(this);
        box_.viewport()->removeEventFilter(this);
        setObjectName(QString());
        deleteLater();
    }

protected:
    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() == timer_.timerId())
            write(writer_->written() + kLaterPart);
        else
            QObject::timerEvent(event);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (userInputInBox(*event)) finish();
        return false;
    }

private:
    void expect() {
        revision_ = box_.document()->revision();
        length_ = box_.document()->characterCount();
    }

    void write(qsizetype limit) {
        if (objectName().isEmpty()) return; // stopped
        QTextDocument& document = *box_.document();
        if (document.revision() != revision_ || document.characterCount() != length_) {
            stop(); // the box shows another text now
            return;
        }
        writeInOneBlock(document, false,
                        [this, limit](QTextCursor& cursor) { writer_->writeUntil(cursor, limit); });
        expect();
        if (writer_->done()) stop();
    }

    QTextEdit& box_;
    std::unique_ptr<PieceWriter> writer_;
    QBasicTimer timer_;
    int revision_ = 0;
    int length_ = 0;
};

} // namespace

bool userInputInBox(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

namespace {

PreviewFiller* pendingFill(QTextEdit& box) {
    return box.findChild<PreviewFiller*>(kFillerName, Qt::FindDirectChildrenOnly);
}

} // namespace

void fillPreviewDocument(QTextDocument& document, const PreviewText& preview) {
    PieceWriter writer(preview);
    writeInOneBlock(document, true, [&writer](QTextCursor& cursor) {
        writer.writeUntil(cursor, std::numeric_limits<qsizetype>::max());
    });
}

void showPreviewText(QTextEdit& target, PreviewText preview) {
    if (PreviewFiller* filler = pendingFill(target)) filler->stop();
    QTextDocument& document = *target.document();
    // The box's cursor goes to the start before the layout hears of the new text. The filling
    // pushed the old cursor to the end, and moving it from there once the layout knew the text
    // would lay out all of it at once for the old place.
    auto writer = std::make_unique<PieceWriter>(std::move(preview));
    QTextCursor wholeChange(&document);
    wholeChange.beginEditBlock();
    writeInOneBlock(document, true,
                    [&writer](QTextCursor& cursor) { writer->writeUntil(cursor, kFirstPart); });
    target.setTextCursor(QTextCursor(&document));
    wholeChange.endEditBlock();
    if (!writer->done()) new PreviewFiller(target, std::move(writer));
}

void completePreviewText(QTextEdit& box) {
    if (PreviewFiller* filler = pendingFill(box)) filler->finish();
}

bool previewFilling(QTextEdit& box) {
    return pendingFill(box) != nullptr;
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

namespace {

template <class Box> void formatSelectionOf(Box& box, int pointSize, bool bold) {
    QTextCursor cursor = box.textCursor();
    if (!cursor.hasSelection()) return;
    QTextCharFormat format;
    format.setFontPointSize(pointSize);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    cursor.mergeCharFormat(format);
}

template <class Box> void selectAllOf(Box& box) {
    QTextCursor cursor(box.document());
    cursor.select(QTextCursor::Document);
    box.setTextCursor(cursor);
}

template <class Box> void collapseSelectionOf(Box& box) {
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(cursor.selectionStart());
    box.setTextCursor(cursor);
}

} // namespace

void formatSelection(QTextEdit& box, int pointSize, bool bold) {
    completePreviewText(box);
    formatSelectionOf(box, pointSize, bold);
}

void formatSelection(QPlainTextEdit& box, int pointSize, bool bold) {
    formatSelectionOf(box, pointSize, bold);
}

void selectAllText(QTextEdit& box) {
    completePreviewText(box);
    selectAllOf(box);
}

void selectAllText(QPlainTextEdit& box) {
    selectAllOf(box);
}

void collapseSelection(QTextEdit& box) {
    collapseSelectionOf(box);
}

void collapseSelection(QPlainTextEdit& box) {
    collapseSelectionOf(box);
}

} // namespace jx
