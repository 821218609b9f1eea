#include "classic/mainwindow/notespad.h"

#include <QEvent>
#include <QFont>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimerEvent>

#include <algorithm>
#include <memory>

#include "base/text.h"
#include "classic/mainwindow/padbox.h"
#include "platform/codec.h"

namespace jx {

namespace {

// Lines given their layouts at each idle turn: some tens of ms of work.
constexpr int kWarmLines = 16384;

// A key, click, drop or input method's text in the box (or its viewport): what the pad
// appends a part at a time is written whole before it.
bool userInputInBox(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Core text as the pad shows it: as the notes will give it back.
QString keptNotes(std::string_view coreText) {
    return withKeptLetters(toQtLines(coreText), kNotesLetters);
}

} // namespace

NotesPad::NotesPad(NotesText& notes, QWidget* boxParent, QObject* owner)
    : QObject(owner), notes_(&notes), box_(new PadBox(boxParent)), appending_(this) {
    box_->keepLetters(kNotesLetters);
    box_->setObjectName("JTT");
    box_->setFont(QFont("Arial", 8));
    box_->hide();
    // The box shows another document for a letter over all of the text and its undo: what
    // is being appended goes whole into the one shown, and the other has lines to lay out.
    const QPointer<NotesPad> pad(this);
    box_->aboutToShowAnother = [pad] {
        if (pad) pad->complete();
    };
    box_->documentShown = [pad] {
        if (pad) pad->warmLayouts();
    };
    appending_.finished = [this] {
        appendingEnded();
        warmLayouts();
    };
    connect(box_, &QPlainTextEdit::textChanged, this, [this] { boxChanged(); });
    notes.attach(*this);
    // An empty box shows empty notes already.
    if (notes.text().empty()) shownRevision_ = notes.revision();
}

NotesPad::~NotesPad() {
    detach();
}

QPlainTextEdit* NotesPad::box() {
    complete();
    return box_;
}

void NotesPad::detach() {
    if (notes_ == nullptr) return;
    complete();
    warmTimer_.stop();
    notes_->detach(*this);
    notes_ = nullptr;
}

void NotesPad::boxChanged() {
    if (filling_ || notes_ == nullptr || shownRevision_ != notes_->revision()) return;
    notes_->edited();
}

std::string NotesPad::editedNotes() {
    complete();
    return boxText(*box_);
}

void NotesPad::showNotes() {
    if (notes_ == nullptr || shownRevision_ == notes_->revision()) return;
    stopAppending();
    const std::string& text = notes_->text();
    filling_ = true;
    box_->setPlainText(toQtLines(text));
    filling_ = false;
    notes_->inStep();
    shownRevision_ = notes_->revision();
    warmLayouts();
}

std::size_t NotesPad::length() {
    complete();
    return static_cast<std::size_t>(box_->document()->characterCount() - 1);
}

void NotesPad::replace(std::string_view coreText) {
    stopAppending();
    box_->setPlainText(keptNotes(coreText));
    warmLayouts();
}

void NotesPad::append(std::string coreText, std::size_t selectStart, std::size_t selectLength) {
    complete();
    auto appending = std::make_shared<Appending>(
        Appending{std::move(coreText), 0, 0, selectStart, selectLength});
    QTextDocument& document = *box_->document();
    if (write(*appending, document, TextInParts::kFirstPart)) {
        warmLayouts();
        return;
    }
    appending_.follow(document, [this, appending](QTextDocument& into, qsizetype count) {
        return write(*appending, into, static_cast<std::size_t>(count));
    });
    box_->installEventFilter(this);
    box_->viewport()->installEventFilter(this);
}

void NotesPad::complete() {
    appending_.complete();
    if (!appending_.writing()) appendingEnded();
}

bool NotesPad::write(Appending& a, QTextDocument& document, std::size_t count) {
    // Switching the history off empties it: an undo never reaches back into a fill.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    std::size_t part = std::min(count, a.text.size() - a.written);
    // A CR LF is one line break: never cut between its two bytes.
    const std::size_t cut = a.written + part;
    if (part > 0 && cut < a.text.size() && richCharBytes(a.text, cut - 1) == 2) ++part;
    const QString letters = keptNotes(std::string_view(a.text).substr(a.written, part));
    end.insertText(letters, QTextCharFormat());
    document.setUndoRedoEnabled(undo);
    // The selection grows with the text written, so that what shows selected is what a key
    // would replace; a cursor put elsewhere in between stays there.
    const auto selectedUpTo = [&a](qsizetype written) {
        return static_cast<int>(a.selectStart +
                                std::min(a.selectLength, static_cast<std::size_t>(written)));
    };
    const QTextCursor shown = box_->textCursor();
    const bool untouched = a.written == 0 || (shown.anchor() == static_cast<int>(a.selectStart) &&
                                              shown.position() == selectedUpTo(a.shown));
    a.written += part;
    a.shown += letters.size();
    if (untouched) {
        QTextCursor selection(&document);
        selection.setPosition(static_cast<int>(a.selectStart));
        selection.setPosition(selectedUpTo(a.shown), QTextCursor::KeepAnchor);
        box_->setTextCursor(selection);
    }
    return a.written >= a.text.size();
}

void NotesPad::stopAppending() {
    appending_.stop();
    appendingEnded();
}

void NotesPad::appendingEnded() {
    box_->removeEventFilter(this);
    box_->viewport()->removeEventFilter(this);
}

void NotesPad::warmLayouts() {
    // Lines that have their layout cost a look each: starting again from the first is cheap.
    warmFrom_ = 0;
    warmTimer_.start(0, this);
}

void NotesPad::warmPart() {
    QTextBlock line = box_->document()->findBlockByNumber(warmFrom_);
    for (int n = 0; n < kWarmLines && line.isValid(); ++n, line = line.next())
        (void)line.layout();
    if (line.isValid())
        warmFrom_ = line.blockNumber();
    else
        warmTimer_.stop();
}

void NotesPad::timerEvent(QTimerEvent* event) {
    if (event->timerId() == warmTimer_.timerId() && !appending_.writing())
        warmPart();
    else if (event->timerId() != warmTimer_.timerId())
        QObject::timerEvent(event);
}

bool NotesPad::eventFilter(QObject*, QEvent* event) {
    if (userInputInBox(*event)) complete();
    return false;
}

} // namespace jx
