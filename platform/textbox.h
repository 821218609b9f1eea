#pragma once

// The multi-line text boxes of every window. Qt 6.4's text controls read the first entry of
// a source's format list without looking whether there is one, so a paste while no program
// owns the clipboard (Ctrl+V, Shift+Insert, a middle click) or a drop of nothing ended the
// program, and with it everything typed since the last save. These boxes refuse such a
// source; anything else is pasted as the Qt box would.

#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace jx {

// True when `source` holds something a text box can take: at least one format, and not only
// an empty text.
bool pasteSourceUsable(const QMimeData* source);

template <class Box> class PasteSafe : public Box {
public:
    using Box::Box;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return pasteSourceUsable(source) && Box::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (pasteSourceUsable(source)) Box::insertFromMimeData(source);
    }
};

// A rich text box (the preview, the notes pad, the item editor).
using TextBox = PasteSafe<QTextEdit>;
// A plain text box (the second-generation item text and day text).
using PlainTextBox = PasteSafe<QPlainTextEdit>;

} // namespace jx
