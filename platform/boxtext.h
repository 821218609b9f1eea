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

// What the text of a box comes back as from its notebook. Every notebook keeps Windows-1252
// text. The notes of the current notebook mark each line break with "|", so a "|" comes back
// as a line break, and "\xFF" and a control character (a tab) as a blank; the earlier
// notebooks keep the printable ASCII letters alone, and their notes mark line breaks with
// "|" as well and give back a blank for every other byte.
enum class KeptLetters { Windows1252, CurrentNotes, Ascii, AsciiNotes };

// True when a notebook keeps every letter of `text`.
bool keepsAllLetters(const QString& text, KeptLetters kept = KeptLetters::Windows1252);
// `text` as its notebook will give it back: each letter without a byte turned into "?" (a
// letter outside the basic plane, two UTF-16 units, into one), each byte or control character
// the notebook blanks into a blank, a "|" in notes into a line break ("\n"). Line and
// paragraph breaks stay.
QString withKeptLetters(const QString& text, KeptLetters kept = KeptLetters::Windows1252);
// The same for a paste or a drop: what a box of that kind would take from `source`, as text,
// or as rich text when `richText` (a picture in it becomes "?" too).
std::unique_ptr<QMimeData> withKeptLetters(const QMimeData& source, bool richText,
                                           KeptLetters kept = KeptLetters::Windows1252);

// From now on, every letter typed or pasted into the line box that it cannot keep becomes "?"
// at once; the rest of the text and the cursor stay. (The multi-line boxes that feed a
// notebook are the notebook boxes of platform/textbox.h.)
void keepNotebookLetters(QLineEdit* box, KeptLetters kept = KeptLetters::Windows1252);

} // namespace jx
