#pragma once

// Puts preview texts into the rich-text boxes: the text at the preview's own font (Arial 8),
// its title and text runs written in their sizes as it goes. A text is written in one edit block,
// except a long one in the preview box, which goes in in parts: one edit block each (see
// PreviewBox).

#include "classic/core/preview.h"

#include <QtGlobal>

class QFont;
class QPlainTextEdit;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;
class QTextEdit;

namespace jx {

class PrintProgress;

// The own font of the preview and the notes pad.
void setBaseFont(QTextDocument& document);

// A preview text with its runs, written into a document piece by piece in order: a gap
// between runs in the document's own font, then a run in its format. The core text is
// converted a piece at a time, as it is written.
class PreviewWriter {
public:
    explicit PreviewWriter(PreviewText preview);

    bool done() const { return at_ >= length_; }
    // The characters of the whole text, as the box counts them.
    qsizetype length() const { return length_; }
    // The characters written so far, as the box counts them.
    qsizetype written() const { return at_; }

    // Replaces the document's text with the first pieces, until `limit` characters are
    // written in all.
    void replace(QTextDocument& document, qsizetype limit);
    // Appends the next pieces, until `limit` characters are written in all.
    void append(QTextDocument& document, qsizetype limit);

private:
    void writeUntil(QTextCursor& cursor, qsizetype limit);
    void write(QTextCursor& cursor, qsizetype count, const QTextCharFormat& format);
    qsizetype clip(std::size_t position) const;

    PreviewText preview_;
    qsizetype length_;
    std::size_t run_ = 0;
    std::size_t byte_ = 0;
    qsizetype at_ = 0;
};

// Replaces the document's text with the preview text and formats its runs.
void fillPreviewDocument(QTextDocument& document, const PreviewText& preview);
// The same a piece at a time, asking `progress` between the pieces: the page of a long print
// keeps the window answering while it is made, and can be stopped. False once stopped.
bool fillPreviewDocument(QTextDocument& document, PreviewText preview, PrintProgress& progress);

// Replaces the preview box's text with a preview of mode 1 or 2 (the notes pad appends mode 3
// itself, see NotesPad). A long text shows its first part at once and the rest follows at the
// next turns of the event loop, when the target is a PreviewBox; any other box takes it whole.
void showPreviewText(QTextEdit& target, PreviewText preview);

// Writes the rest of a text that a PreviewBox is still taking in, at once: before the program
// reads the box's text. Nothing to do for any other box.
void completePreviewText(QTextEdit& box);

// Loads the fonts of the preview, and the list's, and draws their common letters once off
// the screen: the first preview then waits for no font file and no letter's picture.
void warmPreviewFonts(const QFont& listFont);

// Sets the size and weight of the selection of a rich-text box (the print commands).
void formatSelection(QTextEdit& box, int pointSize, bool bold);
// Selects the whole text of the notes pad.
void selectAllText(QPlainTextEdit& box);
// Collapses the selection to its start.
void collapseSelection(QTextEdit& box);
void collapseSelection(QPlainTextEdit& box);

} // namespace jx
