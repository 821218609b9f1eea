#pragma once

// Puts preview texts into the rich-text boxes: the text at the boxes' own font (Arial 8),
// its title and text runs written in their sizes as it goes, in one edit block.

#include "classic/core/preview.h"

class QEvent;
class QFont;
class QPlainTextEdit;
class QTextDocument;
class QTextEdit;

namespace jx {

// The own font of the preview and the notes pad.
void setBaseFont(QTextDocument& document);

// Replaces the document's text with the preview text and formats its runs.
void fillPreviewDocument(QTextDocument& document, const PreviewText& preview);

// Replaces the preview box's text with a preview of mode 1 or 2 (the notes pad appends mode 3
// itself, see NotesPad). A long text shows its first part at once and the rest follows at the
// next turns of the event loop (see completePreviewText).
void showPreviewText(QTextEdit& target, PreviewText preview);

// Writes the rest of a text that showPreviewText is still writing into the box, at once:
// before anything reads the box's text or selection. The user's key, click or drop in the box
// does it too.
void completePreviewText(QTextEdit& box);
// Whether showPreviewText is still writing into the box.
bool previewFilling(QTextEdit& box);

// A key, click, drop or input method's text in a box (or its viewport): what the box writes a
// part at a time is written whole before it.
bool userInputInBox(const QEvent& event);

// Loads the fonts of the preview, and the list's, and draws their common letters once off
// the screen: the first preview then waits for no font file and no letter's picture.
void warmPreviewFonts(const QFont& listFont);

// Sets the size and weight of the selection of a rich-text box or the notes pad (the print
// commands).
void formatSelection(QTextEdit& box, int pointSize, bool bold);
void formatSelection(QPlainTextEdit& box, int pointSize, bool bold);
// Selects the whole text of the box.
void selectAllText(QTextEdit& box);
void selectAllText(QPlainTextEdit& box);
// Collapses the selection to its start.
void collapseSelection(QTextEdit& box);
void collapseSelection(QPlainTextEdit& box);

} // namespace jx
