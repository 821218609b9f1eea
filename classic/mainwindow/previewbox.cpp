#include "classic/mainwindow/previewbox.h"

#include "classic/mainwindow/previewdoc.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <limits>
#include <memory>

namespace jx {

PreviewBox::PreviewBox(QWidget* parent) : TextBox(parent), rest_(this) {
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
    rest_.stop();
    // The box's cursor goes to the start before the layout hears of the new text. The filling
    // pushed the old cursor to the end, and moving it from there once the layout knew the text
    // would lay out all of it at once for the old place.
    auto writer = std::make_shared<PreviewWriter>(std::move(preview));
    QTextDocument& document = *this->document();
    QTextCursor wholeChange(&document);
    wholeChange.beginEditBlock();
    writer->replace(document, TextInParts::kFirstPart);
    setTextCursor(QTextCursor(&document));
    wholeChange.endEditBlock();
    if (writer->done()) return;
    rest_.follow(document, [this, writer](QTextDocument& into, qsizetype count) {
        // Text appended where the cursor stands would push it along: the box's cursor and
        // selection stay where they are, unless they follow a selection of everything.
        const int anchor = textCursor().anchor();
        const int position = textCursor().position();
        const qsizetype written = writer->written();
        writer->append(into, count > std::numeric_limits<qsizetype>::max() - written
                                 ? std::numeric_limits<qsizetype>::max()
                                 : written + count);
        if (!cursorFollows_ &&
            (textCursor().anchor() != anchor || textCursor().position() != position))
            placeCursor(anchor, position);
        return writer->done();
    });
}

void PreviewBox::completeText() {
    rest_.complete();
}

void PreviewBox::completeSelected() {
    const QScopedValueRollback<bool> follows(cursorFollows_, true);
    rest_.complete();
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
    if (!rest_.writing() || rest_.inPart()) return;
    const QTextCursor cursor = textCursor();
    if (cursor.selectionStart() > 0 || cursor.selectionEnd() < document()->characterCount() - 1)
        return;
    // Everything written is selected: all of the text is meant, and the selection's end goes
    // along with the text written after it.
    completeSelected();
}

void PreviewBox::scrolled(int action) {
    QScrollBar& bar = *verticalScrollBar();
    if (!rest_.writing() || rest_.inPart() || bar.sliderPosition() < bar.maximum()) return;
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
