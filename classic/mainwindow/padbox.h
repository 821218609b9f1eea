#pragma once

// The text box of the notes pad. A key, a paste or an input method's text over the whole of
// the text (select all, then a letter) had the box take its document apart line by line and
// keep every line for the undo, and the undo put each back: about a second each in a pad of
// megabytes. Here the new text goes into a document of its own and the old one is kept as it
// is: the undo shows it again, the cursor at its end as after any undo, with its own history
// behind it, and a redo shows the new one again. Everything else the box does as before.

#include "platform/textbox.h"

#include <functional>
#include <memory>

class QTextDocument;

namespace jx {

class PadBox : public NotebookPlainTextBox {
public:
    explicit PadBox(QWidget* parent = nullptr);
    ~PadBox() override;
    PadBox(const PadBox&) = delete;
    PadBox& operator=(const PadBox&) = delete;

    // Called before the box shows another document, and after.
    std::function<void()> aboutToShowAnother;
    std::function<void()> documentShown;

    // ---- for the undo step that leads back to the earlier document ----
    // The earlier document is to show again once the undo in the shown one has ended.
    void goBackTo(std::unique_ptr<QTextDocument> earlier);
    // The earlier document that a redo has just left.
    std::unique_ptr<QTextDocument> takeLeftBehind();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool wholeTextSelected() const;
    // Shows an empty document like the shown one and runs `edit` in it; one undo step with it
    // shows the shown document again.
    template <class Edit> void replaceWholeText(Edit&& edit);
    void show(std::unique_ptr<QTextDocument> document);
    void showEarlier();
    void redoAcross();

    std::unique_ptr<QTextDocument> shown_;
    // The document an undo went back from, while a redo can still show it.
    std::unique_ptr<QTextDocument> later_;
    // The earlier document between the undo step and the box (see goBackTo, takeLeftBehind).
    std::unique_ptr<QTextDocument> inTransit_;
    bool redoing_ = false;
};

} // namespace jx
