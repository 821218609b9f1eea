#pragma once

// The multi-line text boxes of every window. Qt 6.4's text controls read the first entry of
// a source's format list without looking whether there is one, so a paste while no program
// owns the clipboard (Ctrl+V, Shift+Insert, a middle click) or a drop of nothing ended the
// program, and with it everything typed since the last save. These boxes refuse such a
// source. A box that takes no formatting takes the letters and line breaks of formatted text
// offered alone (a Qt box pastes nothing of it); anything else is pasted as the Qt box would.
//
// Select all offers the selection to the display's selection clipboard (X11's primary
// selection) as its text is when a program asks for it: the Qt box copies all of it at the key,
// seconds in a text of megabytes. A box that takes no formatting gives its selection to a copy
// or a drag as plain text alone, not as a copy of the document with its formats.

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/boxtext.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace jx {

// True when `source` holds something a text box can take: at least one format, and not only
// an empty text.
bool pasteSourceUsable(const QMimeData* source);

// The selection of a box as plain text, read now: each line break a "\n", every other letter
// as it stands (a copy of a no-break space stays one).
std::unique_ptr<QMimeData> plainSelection(const QTextCursor& selection);
// What `selection` gives while `box` lives, read when a program asks for it: its plain text,
// and its formatted text too when `formatted`. An empty selection by then gives nothing.
std::unique_ptr<QMimeData> liveSelection(QObject* box, std::function<QTextCursor()> selection,
                                         bool formatted);
// Puts that on the display's selection clipboard, where the display has one.
void offerSelection(QObject* box, std::function<QTextCursor()> selection, bool formatted);

template <class Box> class PasteSafe : public Box {
public:
    using Box::Box;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return pasteSourceUsable(source) &&
               (Box::canInsertFromMimeData(source) || carriesText(*source));
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (!pasteSourceUsable(source)) return;
        if (takesFormats() || source->hasText() || !carriesText(*source)) {
            Box::insertFromMimeData(source);
            return;
        }
        QMimeData letters;
        letters.setText(readableText(*source));
        Box::insertFromMimeData(&letters);
    }
    QMimeData* createMimeDataFromSelection() const override {
        if (takesFormats()) return Box::createMimeDataFromSelection();
        return plainSelection(this->textCursor()).release();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (!event->matches(QKeySequence::SelectAll)) {
            Box::keyPressEvent(event);
            return;
        }
        this->selectAll();
        offerSelection(
            this, [box = this] { return box->textCursor(); }, takesFormats());
        event->accept();
    }

    // Whether the box takes formatted text as such.
    bool takesFormats() const {
        if constexpr (std::is_base_of_v<QTextEdit, Box>)
            return this->acceptRichText();
        else
            return false;
    }
};

// A rich text box whose text goes into no notebook (a preview, a help text).
using TextBox = PasteSafe<QTextEdit>;
// A plain text box whose text goes into no notebook.
using PlainTextBox = PasteSafe<QPlainTextEdit>;

// A text box whose text goes into a notebook: every letter the notebook cannot keep becomes
// what the notebook will give back ("?", a blank, or a line break for a "|" in notes) on its
// way in, typed, pasted, dropped or committed by an input method, so that the box shows what
// will come back. The text never holds such a letter, so undo cannot bring one
// back either. Letters being composed show as they are until they are committed.
template <class Box> class NotebookBox : public PasteSafe<Box> {
public:
    using PasteSafe<Box>::PasteSafe;
    // What the notebook behind this box keeps (Windows-1252 text unless set).
    void keepLetters(KeptLetters kept) { kept_ = kept; }

protected:
    void insertFromMimeData(const QMimeData* source) override {
        if (!pasteSourceUsable(source)) return;
        PasteSafe<Box>::insertFromMimeData(
            withKeptLetters(*source, this->takesFormats(), kept_).get());
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (keepsAllLetters(event->text(), kept_)) {
            PasteSafe<Box>::keyPressEvent(event);
            return;
        }
        const QString text = withKeptLetters(event->text(), kept_);
        if (text.contains(u'\n')) {
            // A key event carrying a line break inserts nothing: the box would drop a typed
            // "|" that the notes read back as a break, so the break goes in as typed text.
            if (this->isReadOnly()) return;
            QTextCursor cursor = this->textCursor();
            cursor.insertText(text);
            this->setTextCursor(cursor);
            this->ensureCursorVisible();
            event->accept();
            return;
        }
        QKeyEvent kept(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                       event->nativeVirtualKey(), event->nativeModifiers(), text,
                       event->isAutoRepeat(), static_cast<quint16>(event->count()));
        PasteSafe<Box>::keyPressEvent(&kept);
        event->setAccepted(kept.isAccepted());
    }
    void inputMethodEvent(QInputMethodEvent* event) override {
        if (keepsAllLetters(event->commitString(), kept_)) {
            PasteSafe<Box>::inputMethodEvent(event);
            return;
        }
        QInputMethodEvent kept(event->preeditString(), event->attributes());
        kept.setCommitString(withKeptLetters(event->commitString(), kept_),
                             event->replacementStart(), event->replacementLength());
        PasteSafe<Box>::inputMethodEvent(&kept);
        event->setAccepted(kept.isAccepted());
    }

private:
    KeptLetters kept_ = KeptLetters::Windows1252;
};

// The notes pad, the item editors' text.
using NotebookTextBox = NotebookBox<QTextEdit>;
// The second-generation item text and day text.
using NotebookPlainTextBox = NotebookBox<QPlainTextEdit>;

} // namespace jx
