#pragma once

// Writes a long text into a text box in parts: the first part at once, so that the box shows
// it in the same frame, the rest a part at each turn of the event loop while the window
// answers. The preview and the notes pad both write so. Anything else that changes the
// document meanwhile (a clear, a new text, an edit) ends the writing; what needs the whole text
// has the rest written at once first (complete).

#include <QBasicTimer>
#include <QObject>
#include <QPointer>
#include <QTextDocument>

#include <functional>

namespace jx {

class TextInParts : public QObject {
public:
    // The first part, written by the caller before the rest follows: some tens of ms of work,
    // and what fills a box many times over.
    static constexpr qsizetype kFirstPart = 64 * 1024;
    // The text written at each later turn, and laid out with it: some ms of work, some tens on
    // a busy machine. A click or a key waits behind one turn at most, and more turns cost the
    // whole no more.
    static constexpr qsizetype kLaterPart = 64 * 1024;

    // Writes about `count` more characters of the text at the end of the document; returns
    // whether all of it is written.
    using WritePart = std::function<bool(QTextDocument& document, qsizetype count)>;

    explicit TextInParts(QObject* parent = nullptr) : QObject(parent) {}

    // The rest of a text whose first part the document has just taken follows, a part at each
    // turn. Ends any writing before.
    void follow(QTextDocument& document, WritePart write);
    // Writes the rest at once, if any is still to come (nothing while a part is being written).
    void complete();
    // Writes nothing more.
    void stop();
    // Whether part of the text is still to come.
    bool writing() const { return static_cast<bool>(write_); }
    // Whether a part is being written now.
    bool inPart() const { return inPart_; }

    // Called once the whole text is written.
    std::function<void()> finished;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void writePart(qsizetype count);

    QPointer<QTextDocument> document_;
    WritePart write_;
    QBasicTimer timer_;
    // The document as the last part left it: any other change of the text ends the writing.
    int revision_ = 0;
    int characters_ = 0;
    bool inPart_ = false;
};

} // namespace jx
