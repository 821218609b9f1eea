#pragma once

// Text boxes that feed a notebook. A notebook keeps 8-bit Windows-1252 text, so what a box
// holds must reach it unchanged, and a letter it cannot keep must show as the "?" it will be
// stored as the moment it is typed, not at the next start.

#include <QString>

#include <memory>
#include <string>

class QLineEdit;
class QMimeData;
class QPlainTextEdit;
class QTextDocument;
class QTextEdit;

namespace jx {

// The box's text as core text, lines parted by CR LF. Unlike QTextDocument::toPlainText it
// keeps every character as it stands: that turns each no-break space (0xA0) into a blank,
// and so a single keystroke used to change every one in the notes.
std::string boxText(const QTextDocument& document);
std::string boxText(const QTextEdit& box);
std::string boxText(const QPlainTextEdit& box);

// True when a notebook keeps every letter of `text`.
bool keepsAllLetters(const QString& text);
// `text` with each letter a notebook cannot keep turned into "?" (a letter outside the basic
// plane, two UTF-16 units, into one). Line and paragraph breaks stay.
QString withKeptLetters(const QString& text);
// The same for a paste or a drop: what a box of that kind would take from `source`, as text,
// or as rich text when `richText` (a picture in it becomes "?" too).
std::unique_ptr<QMimeData> withKeptLetters(const QMimeData& source, bool richText);

// From now on, every letter typed or pasted into the line box that it cannot keep becomes "?"
// at once; the rest of the text and the cursor stay. (The multi-line boxes that feed a
// notebook are the notebook boxes of platform/textbox.h.)
void keepNotebookLetters(QLineEdit* box);

} // namespace jx
