#include "classic/mainwindow/previewbox.h"

#include "classic/mainwindow/previewdoc.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimerEvent>

#include <limits>

namespace jx {
namespace {

// What fits the preview box many times over: the first part written at once, so that the box
// shows its text in the same frame.
constexpr qsizetype kFirstPart = 64 * 1024;
// The text written at each turn of the event loop after that, and laid out with it: some ms
// of work, some tens on a busy machine. A click or a key waits behind one turn at most, and
// more turns cost the whole no more.
constexpr qsizetype kLaterPart = 64 * 1024;

} // namespace

PreviewBox::PreviewBox(QWidget* parent) : TextBox(parent) {
    connect(this, &QTextEdit::selectionChanged, this, [this] { selectionMoved(); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { scrolled(action); });
}

PreviewBox::~PreviewBox() {
    // The text box's own destruction may still signal; the filling is gone by then.
    disconnect(this, nullptr, this, nullptr);
    disconnect(verticalScrollBar(), nullptr, this, nullptr);
}

void PreviewBox::showPreview(PreviewText preview) {
    stop();
    // The box's cursor goes to the start before the layout hears of the new text. The filling
    // pushed the old cursor to the end, and moving it from there once the layout knew the text
    // would lay out all of it at once for the old place.
    auto writer = std::make_unique<PreviewWriter>(std::move(preview));
    QTextDocument& document = *this->document();
    QTextCursor wholeChange(&document);
    wholeChange.beginEditBlock();
    writer->replace(document, kFirstPart);
    setTextCursor(QTextCursor(&document));
    wholeChange.endEditBlock();
    if (writer->done()) return;
    rest_ = std::move(writer);
    revision_ = document.revision();
    characters_ = document.characterCount();
    timer_.start(0, this);
}

void PreviewBox::completeText() {
    write(std::numeric_limits<qsizetype>::max(), true);
}

void PreviewBox::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timer_.timerId()) {
        TextBox::timerEvent(event);
        return;
    }
    if (rest_) write(rest_->written() + kLaterPart, true);
}

void PreviewBox::write(qsizetype limit, bool keepCursor) {
    if (!rest_ || writing_) return;
    QTextDocument& document = *this->document();
    if (document.revision() != revision_ || document.characterCount() != characters_) {
        stop(); // the box shows another text now
        return;
    }
    const QScopedValueRollback<bool> busy(writing_, true);
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();
    rest_->append(document, limit);
    if (keepCursor && (textCursor().anchor() != anchor || textCursor().position() != position))
        placeCursor(anchor, position);
    revision_ = document.revision();
    characters_ = document.characterCount();
    if (rest_->done()) stop();
}

void PreviewBox::stop() {
    timer_.stop();
    rest_.reset();
}

void PreviewBox::placeCursor(int anchor, int position) {
    // Where the user left the view: setting the cursor would scroll to it.
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    QTextCursor cursor(document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setValue(left);
}

void PreviewBox::selectionMoved() {
    if (!rest_ || writing_) return;
    const QTextCursor cursor = textCursor();
    if (cursor.selectionStart() > 0 || cursor.selectionEnd() < document()->characterCount() - 1)
        return;
    // Everything written is selected: all of the text is meant, and the selection's end goes
    // along with the text written after it.
    write(std::numeric_limits<qsizetype>::max(), false);
}

void PreviewBox::scrolled(int action) {
    QScrollBar& bar = *verticalScrollBar();
    if (!rest_ || writing_ || bar.sliderPosition() < bar.maximum()) return;
    // The scroll reaches the end of the written part: it goes on in the whole text.
    const int from = bar.value();
    const int to = bar.sliderPosition();
    completeText();
    if (action == QAbstractSlider::SliderMove || action == QAbstractSlider::SliderNoAction) {
        bar.setSliderPosition(to);
        return;
    }
    bar.setSliderPosition(from);
    bar.triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
}

} // namespace jx
