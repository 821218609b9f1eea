#pragma once

// The notes pad `JTT`: the box that edits the notebook's notes. The notebook takes the pad's
// text only when something reads its notes (NotesText), so a key costs the same whatever the
// pad holds. The box lays out only what it shows: a rich text box lays out every line after
// the cursor at each key, and all of them when it is first shown, seconds in a pad of
// megabytes. The pad keeps no formatting of its own: a text set whole, appended or loaded
// takes the own font, and a print lays the text out on a page of its own, at the print's size,
// leaving the pad as it is.

#include <QBasicTimer>
#include <QObject>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "classic/core/document_model.h"
#include "classic/mainwindow/textinparts.h"
#include "platform/boxtext.h"

class QPlainTextEdit;
class QWidget;

namespace jx {

class PadBox;

// What the pad keeps: the notes record of the current notebook.
inline constexpr KeptLetters kNotesLetters = KeptLetters::CurrentNotes;

class NotesPad : public QObject, public NotesText::Editor {
public:
    // The box is a child of `boxParent`, hidden; the pad edits `notes` from now until detach().
    NotesPad(NotesText& notes, QWidget* boxParent, QObject* owner);
    ~NotesPad() override;
    NotesPad(const NotesPad&) = delete;
    NotesPad& operator=(const NotesPad&) = delete;

    // The box, its text whole (see append).
    QPlainTextEdit* box();

    // Shows the notes when they were set from outside the pad (a load, a new notebook) since
    // it last showed them; otherwise the pad keeps its text, cursor and history.
    void showNotes();
    // The length of the pad's whole text, each line break one.
    std::size_t length();
    // Appends core text at the end as the notes will give it back (a "|" a line break), without
    // formatting, then selects `selectLength` positions from `selectStart`. The undo history
    // ends before it, as when a text is set whole. A long text is written a part at each turn
    // of the event loop after the first: the window answers meanwhile, and whatever reads the
    // pad (box(), length(), the notes) and the user's input in it has the rest written first.
    void append(std::string coreText, std::size_t selectStart, std::size_t selectLength);
    // Replaces the whole text with core text, as the notes will give it back.
    void replace(std::string_view coreText);
    // Writes what append has still to write, at once.
    void complete();
    // Hands the text over one last time and edits the notes no more.
    void detach();

    // ---- NotesText::Editor ----
    std::string editedNotes() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    struct Appending {
        std::string text;        // core text, turned into the box's letters a part at a time
        std::size_t written = 0; // bytes of it written
        qsizetype shown = 0;     // positions they took in the box
        std::size_t selectStart = 0, selectLength = 0;
    };

    void boxChanged();
    // Writes about `count` more bytes of what append has still to write; true when all is.
    bool write(Appending& appending, QTextDocument& document, std::size_t count);
    void stopAppending();
    void appendingEnded();
    // Gives the lines written since the last warming their layouts, a part at each idle turn.
    void warmLayouts();
    void warmPart();

    NotesText* notes_;
    PadBox* box_;
    bool filling_ = false;
    // The notes revision the box was last filled from; an edit of an older text is no edit of
    // the notes (the box is filled anew before anyone sees it).
    std::optional<std::uint64_t> shownRevision_;
    TextInParts appending_;
    // The box lays out its lines again whenever its width changes, and the first time it
    // gives each line a layout of its own: a second or more in a pad of a million lines,
    // which the first click on the notes folder would wait for. The layouts are made while
    // the window waits for input instead, from this line on.
    QBasicTimer warmTimer_;
    int warmFrom_ = 0;
};

} // namespace jx
