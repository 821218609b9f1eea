#include "classic/mainwindow/padbox.h"

#include <QAbstractUndoItem>
#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTextDocument>

#include <utility>

namespace jx {

namespace {

// A document the box can show in place of `like`: empty, with its font, options and undo.
std::unique_ptr<QTextDocument> emptyDocumentLike(const QTextDocument& like) {
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
    document->setDefaultFont(like.defaultFont());
    document->setDefaultTextOption(like.defaultTextOption());
    document->setDocumentMargin(like.documentMargin());
    document->setUndoRedoEnabled(like.isUndoRedoEnabled());
    return document;
}

// The first undo step of a document that replaced the whole text of another: it holds that
// earlier document, and its undo shows it again. The document's history holds this step, so
// the earlier document goes when that history goes (a new text set whole, a clear).
class EarlierDocument : public QAbstractUndoItem {
public:
    EarlierDocument(PadBox& box, std::unique_ptr<QTextDocument> earlier)
        : box_(&box), earlier_(std::move(earlier)) {}

    void undo() override {
        if (box_ && earlier_) box_->goBackTo(std::move(earlier_));
    }
    void redo() override {
        if (box_ && !earlier_) earlier_ = box_->takeLeftBehind();
    }

private:
    QPointer<PadBox> box_;
    std::unique_ptr<QTextDocument> earlier_;
};

bool editsText(QKeyEvent& event) {
    static constexpr QKeySequence::StandardKey kEdits[] = {
        QKeySequence::Delete,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
        QKeySequence::InsertParagraphSeparator,
        QKeySequence::InsertLineSeparator,
    };
    for (const auto key : kEdits)
        if (event.matches(key)) return true;
    if (event.key() == Qt::Key_Backspace && !(event.modifiers() & ~Qt::ShiftModifier)) return true;
    // The text of a key the box inserts; a key with Ctrl is a command (copy, paste, undo).
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QString text = event.text();
    return !text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\t');
}

} // namespace

PadBox::PadBox(QWidget* parent) : NotebookPlainTextBox(parent) {
    // The box's own document belongs to its control, which deletes it when it shows another.
    show(emptyDocumentLike(*document()));
}

PadBox::~PadBox() {
    // The control goes after the documents: it shows one of its own until then.
    disconnect(document(), nullptr, this, nullptr);
    setDocument(nullptr);
}

bool PadBox::wholeTextSelected() const {
    const QTextCursor cursor = textCursor();
    return cursor.hasSelection() && cursor.selectionStart() == 0 &&
           cursor.selectionEnd() == document()->characterCount() - 1;
}

template <class Edit> void PadBox::replaceWholeText(Edit&& edit) {
    if (aboutToShowAnother) aboutToShowAnother();
    later_.reset(); // a new edit: nothing to redo
    std::unique_ptr<QTextDocument> earlier = std::move(shown_);
    QTextDocument& whole = *earlier;
    show(emptyDocumentLike(whole));
    QTextCursor step(shown_.get());
    step.beginEditBlock();
    shown_->appendUndoItem(new EarlierDocument(*this, std::move(earlier)));
    edit();
    step.endEditBlock();
}

void PadBox::show(std::unique_ptr<QTextDocument> document) {
    // The document shown until now, wherever it is kept, says nothing to the box any more.
    disconnect(this->document(), nullptr, this, nullptr);
    setDocument(document.get());
    shown_ = std::move(document);
    // A change in it that is no redo ends what a redo could bring back.
    connect(shown_.get(), &QTextDocument::contentsChange, this, [this] {
        if (!redoing_ && !shown_->isRedoAvailable()) later_.reset();
    });
    if (documentShown) documentShown();
}

void PadBox::goBackTo(std::unique_ptr<QTextDocument> earlier) {
    // The undo is still working in the shown document: it is let go once that undo has ended.
    inTransit_ = std::move(earlier);
    QMetaObject::invokeMethod(
        this, [this] { showEarlier(); }, Qt::QueuedConnection);
}

std::unique_ptr<QTextDocument> PadBox::takeLeftBehind() {
    return std::move(inTransit_);
}

void PadBox::showEarlier() {
    if (!inTransit_) return;
    if (aboutToShowAnother) aboutToShowAnother();
    std::unique_ptr<QTextDocument> later = std::move(shown_);
    show(std::move(inTransit_));
    later_ = std::move(later);
    moveCursor(QTextCursor::End);
}

void PadBox::redoAcross() {
    if (aboutToShowAnother) aboutToShowAnother();
    inTransit_ = std::move(shown_);
    show(std::move(later_));
    const QScopedValueRollback<bool> redoing(redoing_, true);
    redo(); // its first step takes the earlier document back
    inTransit_.reset();
}

void PadBox::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        NotebookPlainTextBox::keyPressEvent(event);
    } else if (event->matches(QKeySequence::Redo)) {
        if (!document()->isRedoAvailable() && later_) {
            redoAcross();
            event->accept();
            return;
        }
        const QScopedValueRollback<bool> redoing(redoing_, true);
        NotebookPlainTextBox::keyPressEvent(event);
    } else if (wholeTextSelected() && event->matches(QKeySequence::Cut)) {
        copy();
        replaceWholeText([] {});
        event->accept();
    } else if (wholeTextSelected() && editsText(*event)) {
        replaceWholeText([this, event] { NotebookPlainTextBox::keyPressEvent(event); });
    } else {
        NotebookPlainTextBox::keyPressEvent(event);
    }
}

void PadBox::inputMethodEvent(QInputMethodEvent* event) {
    const bool typing = !event->commitString().isEmpty() || !event->preeditString().isEmpty() ||
                        event->replacementLength() > 0;
    if (!isReadOnly() && typing && wholeTextSelected())
        replaceWholeText([this, event] { NotebookPlainTextBox::inputMethodEvent(event); });
    else
        NotebookPlainTextBox::inputMethodEvent(event);
}

void PadBox::insertFromMimeData(const QMimeData* source) {
    if (!isReadOnly() && wholeTextSelected() && pasteSourceUsable(source))
        replaceWholeText([this, source] { NotebookPlainTextBox::insertFromMimeData(source); });
    else
        NotebookPlainTextBox::insertFromMimeData(source);
}

} // namespace jx
