/*
 * Drives a caller's WritePart from a timer, one part at each turn of the event loop, until it
 * reports that all is written. Between parts it keeps the document's revision and character count;
 * a change to either that no part made stops the writing, and so does a missing document.
 */
#include "classic/mainwindow/textinparts.h"

#include <QScopedValueRollback>
#include <QTimerEvent>

#include <limits>
#include <utility>

namespace jx {

void TextInParts::follow(QTextDocument& document, WritePart write) {
    stop();
    document_ = &document;
    write_ = std::move(write);
    revision_ = document.revision();
    characters_ = document.characterCount();
    // Interval 0: a part at each turn of the event loop.
    timer_.start(0, this);
}

void TextInParts::complete() {
    // No limit, so this one write takes the whole rest.
    writePart(std::numeric_limits<qsizetype>::max());
}

void TextInParts::stop() {
    timer_.stop();
    write_ = nullptr;
    document_ = nullptr;
}

void TextInParts::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timer_.timerId())
        writePart(kLaterPart);
    else
        QObject::timerEvent(event);
}

void TextInParts::writePart(qsizetype count) {
    if (!write_ || inPart_) return;
    QTextDocument* document = document_;
    if (document == nullptr || document->revision() != revision_ ||
        document->characterCount() != characters_) {
        stop(); // the box holds another text now
        return;
    }
    // The part may end the writing itself (a signal that reaches stop): the call keeps its own.
    const WritePart write = write_;
    bool done = false;
    {
        const QScopedValueRollback<bool> busy(inPart_, true);
        done = write(*document, count);
    }
    // A stop reached from inside the part leaves nothing more to record.
    if (!write_) return;
    if (!done) {
        revision_ = document->revision();
        characters_ = document->characterCount();
        return;
    }
    stop();
    if (finished) finished();
}

} // namespace jx
