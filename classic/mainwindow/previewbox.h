#pragma once

// The preview box `PREV`: a rich-text box that takes a long preview in parts. The first part
// shows at once and the rest is written at the next turns of the event loop, while the window
// answers. A click, a scroll or a selection inside the written part needs none of the rest, and
// what lies there is whole already: a copy, a drag or a print of it reads only written text.
// What reaches past the written part has the rest written at once first: selecting all of it
// (a key, the menu, the mouse or the program), a scroll that reaches its end (End, Page Down,
// the wheel, the scroll bar, a selection dragged past the bottom), and the program's own reads
// of the whole text (completeText).

#include "classic/core/preview.h"
#include "classic/mainwindow/textinparts.h"
#include "platform/textbox.h"

namespace jx {

class PreviewBox : public TextBox {
public:
    explicit PreviewBox(QWidget* parent = nullptr);
    ~PreviewBox() override;
    PreviewBox(const PreviewBox&) = delete;
    PreviewBox& operator=(const PreviewBox&) = delete;

    // Replaces the text with a preview text (modes 1 and 2), the cursor at its start.
    void showPreview(PreviewText preview);
    // Writes the rest of the text at once, if any is still to come.
    void completeText();
    // Whether part of the text is still to come.
    bool filling() const { return rest_.writing(); }

private:
    // Writes the rest of the text at once; the selection's end goes along with it.
    void completeSelected();
    void placeCursor(int anchor, int position);
    void selectionMoved();
    void scrolled(int action);

    TextInParts rest_;
    // While the rest is written whole for a selection of all of it, the cursor goes along.
    bool cursorFollows_ = false;
};

} // namespace jx
