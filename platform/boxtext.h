#pragma once

// Text boxes that feed a notebook. A notebook keeps 8-bit Windows-1252 text, so what a box
// holds must reach it unchanged, and a letter it cannot keep must show as the "?" it will be
// stored as the moment it is typed, not at the next start.

#include <QString>

#include <memory>
#include <string>
#include <string_view>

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
// The same letters as a QString, each line and paragraph break a "\n": what a plain text box
// takes of a document.
QString boxLetters(const QTextDocument& document);

// The text that a box which takes no formatting reads from a paste or a drop: its plain text;
// else the letters and line breaks of its formatted text (a program may offer HTML alone); else
// the links it carries, one a line. Empty when it carries no text in any of these forms.
QString readableText(const QMimeData& source);
// Whether `source` carries text in one of those forms, without reading it.
bool carriesText(const QMimeData& source);

// What the text of a box comes back as from its notebook. Every notebook keeps Windows-1252
// text. The notes of the current notebook mark each line break with "|", so a "|" comes back
// as a line break, and "\xFF" and a control character (a tab) as a blank; the earlier
// notebooks give back a blank for every byte outside the printable ASCII letters, and their
// notes (and the body of their items) mark line breaks with "|" as well. A line box has no
// lines: a line break in it is a control character like a tab.
enum class KeptLetters { Windows1252, CurrentNotes, Ascii, AsciiNotes };

// True when a notebook keeps every letter of `text`.
bool keepsAllLetters(const QString& text, KeptLetters kept = KeptLetters::Windows1252);
// `text` as its notebook will give it back: each letter without a byte turned into "?" (a
// letter outside the basic plane, two UTF-16 units, into one), each byte or control character
// the notebook blanks into a blank, a "|" in notes into a line break ("\n"). Line and
// paragraph breaks stay.
QString withKeptLetters(const QString& text, KeptLetters kept = KeptLetters::Windows1252);
// Core text (CR LF line breaks) that the program puts into a box, as its notebook will give
// it back, by the same rule as what is typed there; line breaks stay CR LF.
std::string withKeptLetters(std::string_view coreText, KeptLetters kept);
// The same for a paste or a drop: what a box of that kind would take from `source`, as text,
// or as rich text when `richText` (a picture in it becomes "?" too).
std::unique_ptr<QMimeData> withKeptLetters(const QMimeData& source, bool richText,
                                           KeptLetters kept = KeptLetters::Windows1252);

// From now on, every letter typed or pasted into the line box that it cannot keep becomes
// what it comes back as at once; the rest of the text and the cursor stay. (The multi-line
// boxes that feed a notebook are the notebook boxes of platform/textbox.h.)
void keepNotebookLetters(QLineEdit* box, KeptLetters kept = KeptLetters::Windows1252);

} // namespace jx
