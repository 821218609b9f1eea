#pragma once

// Text boxes that feed a notebook. A notebook keeps 8-bit Windows-1252 text, so what a box
// holds must reach it unchanged, and a letter it cannot keep must show as the "?" it will be
// stored as the moment it is typed, not at the next start.

#include <string>

class QLineEdit;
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

// From now on, every character that reaches the box (typed, pasted, dropped, committed by an
// input method, put back by undo) and has no Windows-1252 byte becomes "?" at once, in the
// place it went; the rest of the text and the cursor stay where they were. Composition
// still shows its own letters until it is committed.
void keepNotebookLetters(QTextEdit* box);
void keepNotebookLetters(QPlainTextEdit* box);
void keepNotebookLetters(QLineEdit* box);

} // namespace jx
