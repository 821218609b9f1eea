// The notes pad as the main window makes it: a key, a paste or a cut over the whole of its
// text, the undo that brings the text back and the redo, with the history before them.

#include "classic/mainwindow/notespad.h"
#include "platform/codec.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextDocument>

#include <string>

using namespace jx;

namespace {

// Notes of two lines, one with a no-break space, as the notebook keeps them.
const std::string kNotes = "first line\r\nsecond\xA0line";

// The pad over the notes, shown, with one edit in its history: "!" typed at the end.
struct Pad {
    NotesText notes{kNotes};
    QWidget parent;
    NotesPad pad{notes, &parent, nullptr};
    QPlainTextEdit& box = *pad.box();

    Pad() {
        pad.showNotes();
        parent.show();
        box.show();
        box.setFocus();
        box.moveCursor(QTextCursor::End);
        QTest::keyClicks(&box, "!");
    }
    // The pad's letters as they stand (toPlainText would make the no-break space a blank).
    QString text() const {
        return box.document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&box, key, modifiers);
        // What a key leaves for the next turn of the event loop.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }
    void undo() { key(Qt::Key_Z, Qt::ControlModifier); }
    void redo() { key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
};

const QString kShown = toQtLines(kNotes) + QStringLiteral("!");

enum class Over { Letter, Bar, Backspace, Delete, Enter, Paste, Cut, InputMethod };

void replaceAll(Pad& p, Over how) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    switch (how) {
    case Over::Letter:
        p.key(Qt::Key_X);
        break;
    case Over::Bar:
        QTest::keyClicks(&p.box, "|");
        break;
    case Over::Backspace:
        p.key(Qt::Key_Backspace);
        break;
    case Over::Delete:
        p.key(Qt::Key_Delete);
        break;
    case Over::Enter:
        p.key(Qt::Key_Return);
        break;
    case Over::Paste:
        clipboard.setText(QStringLiteral("p|q"));
        p.key(Qt::Key_V, Qt::ControlModifier);
        break;
    case Over::Cut:
        clipboard.clear();
        p.key(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(clipboard.text(), kShown);
        break;
    case Over::InputMethod: {
        QInputMethodEvent committed;
        committed.setCommitString(QString::fromUtf8("\u00E9"));
        QCoreApplication::sendEvent(&p.box, &committed);
        break;
    }
    }
}

} // namespace

class NotesPadTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QGuiApplication::clipboard()->clear(); }

    // Whatever takes the place of the whole text, one undo gives the text back as it was,
    // the cursor at its end; the edits before are still there to undo, and the redos go the
    // same way forward. The notes follow the pad at every step.
    void editOverTheWholeTextUndoesAndRedoes_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("result");
        QTest::newRow("a letter") << int(Over::Letter) << QStringLiteral("x");
        QTest::newRow("a bar, which the notes keep as a line break")
            << int(Over::Bar) << QStringLiteral("\n");
        QTest::newRow("Backspace") << int(Over::Backspace) << QString();
        QTest::newRow("Delete") << int(Over::Delete) << QString();
        QTest::newRow("Enter") << int(Over::Enter) << QStringLiteral("\n");
        QTest::newRow("a paste") << int(Over::Paste) << QStringLiteral("p\nq");
        QTest::newRow("a cut") << int(Over::Cut) << QString();
        QTest::newRow("an input method's letter")
            << int(Over::InputMethod) << QString::fromUtf8("\u00E9");
    }
    void editOverTheWholeTextUndoesAndRedoes() {
        QFETCH(int, how);
        QFETCH(QString, result);
        Pad p;
        QCOMPARE(p.text(), kShown);
        p.key(Qt::Key_A, Qt::ControlModifier);
        replaceAll(p, Over(how));
        QCOMPARE(p.text(), result);
        QCOMPARE(p.notes.text(), fromQtLines(result));

        p.undo();
        QCOMPARE(p.text(), kShown);
        QCOMPARE(p.notes.text(), kNotes + "!");
        QVERIFY(!p.box.textCursor().hasSelection());
        QCOMPARE(p.box.textCursor().position(), kShown.size());
        p.undo();
        QCOMPARE(p.text(), toQtLines(kNotes));
        QCOMPARE(p.notes.text(), kNotes);

        p.redo();
        QCOMPARE(p.text(), kShown);
        p.redo();
        QCOMPARE(p.text(), result);
        QCOMPARE(p.notes.text(), fromQtLines(result));
        p.undo();
        QCOMPARE(p.text(), kShown);
    }

    // Typing goes on in the new text and comes back with it; an edit after the undo ends
    // what a redo could bring back, as in any text.
    void editAfterTheUndoEndsTheRedo() {
        Pad p;
        p.key(Qt::Key_A, Qt::ControlModifier);
        p.key(Qt::Key_X);
        p.key(Qt::Key_Y);
        QCOMPARE(p.text(), QStringLiteral("xy"));
        p.undo();
        QCOMPARE(p.text(), kShown);
        p.key(Qt::Key_Z);
        p.redo();
        QCOMPARE(p.text(), kShown + QStringLiteral("z"));
        QCOMPARE(p.notes.text(), kNotes + "!z");
    }

    // The text an undo could bring back is kept only while it can: a text the program sets
    // whole ends the history, and an edit after the undo ends the redo.
    void replacedTextGoesWithItsHistory() {
        Pad p;
        const QPointer<QTextDocument> earlier = p.box.document();
        p.key(Qt::Key_A, Qt::ControlModifier);
        p.key(Qt::Key_X);
        QVERIFY(!earlier.isNull());
        p.notes.assign("loaded");
        p.pad.showNotes();
        QCOMPARE(p.text(), QStringLiteral("loaded"));
        QVERIFY(earlier.isNull());
        p.undo();
        QCOMPARE(p.text(), QStringLiteral("loaded"));

        p.key(Qt::Key_A, Qt::ControlModifier);
        p.key(Qt::Key_X);
        const QPointer<QTextDocument> later = p.box.document();
        p.undo();
        QCOMPARE(p.text(), QStringLiteral("loaded"));
        QVERIFY(!later.isNull());
        p.key(Qt::Key_Y);
        QVERIFY(later.isNull());
    }
};

QTEST_MAIN(NotesPadTest)
#include "notespad_test.moc"
