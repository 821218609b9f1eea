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
#include "platform/textbox.h"

#include <QBasicTimer>

#include <memory>

namespace jx {

class PreviewWriter;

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
    bool filling() const { return rest_ != nullptr; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // Writes the rest up to `limit` characters in all. The box's cursor and selection stay
    // where they are unless `keepCursor` is false: text appended where the cursor stands would
    // push it along.
    void write(qsizetype limit, bool keepCursor);
    void stop();
    void placeCursor(int anchor, int position);
    void selectionMoved();
    void scrolled(int action);

    std::unique_ptr<PreviewWriter> rest_;
    QBasicTimer timer_;
    int revision_ = 0;   // the document as the last part left it: any other change of the
    int characters_ = 0; // text ends the filling
    bool writing_ = false;
};

} // namespace jx
