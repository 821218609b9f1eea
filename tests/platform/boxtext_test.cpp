// Text boxes that feed a notebook: their text comes back byte for byte, and a letter that
// Windows-1252 cannot hold shows as "?" the moment it arrives, in every kind of box.

#include "platform/boxtext.h"
#include "platform/codec.h"
#include "platform/textbox.h"
#include "tests/support/letters.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QtTest>

#include <functional>
#include <memory>

using namespace jx;

namespace {

const QString kTyped = test::unkeptSample();
const QString kKept = test::keptSample();

// One box of each kind, read and driven alike.
struct Box {
    std::unique_ptr<QWidget> widget;
    std::function<QString()> text;
    std::function<int()> cursor;
    std::function<void(int)> setCursor;
    std::function<void()> undo;
};

// A multi-line box, rich or plain.
template <class TextBoxKind> Box makeTextBox() {
    auto* box = new TextBoxKind;
    Box b;
    b.widget.reset(box);
    b.text = [box] { return box->document()->toRawText(); };
    b.cursor = [box] { return box->textCursor().position(); };
    b.setCursor = [box](int at) {
        QTextCursor c = box->textCursor();
        c.setPosition(at);
        box->setTextCursor(c);
    };
    b.undo = [box] { box->undo(); };
    return b;
}

Box makeLineBox() {
    auto* box = new QLineEdit;
    keepNotebookLetters(box);
    Box b;
    b.widget.reset(box);
    b.text = [box] { return box->text(); };
    b.cursor = [box] { return box->cursorPosition(); };
    b.setCursor = [box](int at) { box->setCursorPosition(at); };
    b.undo = [box] { box->undo(); };
    return b;
}

Box makeBox(const QString& kind) {
    Box b = kind == "rich"    ? makeTextBox<NotebookTextBox>()
            : kind == "plain" ? makeTextBox<NotebookPlainTextBox>()
                              : makeLineBox();
    b.widget->show();
    b.widget->setFocus();
    return b;
}

void addBoxKinds() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("rich text box") << QStringLiteral("rich");
    QTest::newRow("plain text box") << QStringLiteral("plain");
    QTest::newRow("line box") << QStringLiteral("line");
}

} // namespace

class BoxTextTest : public QObject {
    Q_OBJECT
private slots:
    void typedLettersShowAsKept_data() { addBoxKinds(); }
    void typedLettersShowAsKept() {
        QFETCH(QString, kind);
        Box box = makeBox(kind);
        test::typeLetters(box.widget.get(), kTyped);
        QCOMPARE(box.text(), kKept);
        QCOMPARE(box.cursor(), kKept.size());
    }

    void pastedLettersShowAsKeptAndTheCursorFollowsThem_data() { addBoxKinds(); }
    void pastedLettersShowAsKeptAndTheCursorFollowsThem() {
        QFETCH(QString, kind);
        Box box = makeBox(kind);
        QTest::keyClicks(box.widget.get(), "[]");
        box.setCursor(1);
        // A letter outside the basic plane is one "?", not two.
        test::pasteLetters(box.widget.get(), kTyped + QString::fromUtf8("\U0001F600!"));
        QCOMPARE(box.text(), "[" + kKept + "?!]");
        QCOMPARE(box.cursor(), 1 + kKept.size() + 2);
    }

    void undoNeverBringsBackALetterThatIsNotKept_data() { addBoxKinds(); }
    void undoNeverBringsBackALetterThatIsNotKept() {
        QFETCH(QString, kind);
        Box box = makeBox(kind);
        QTest::keyClicks(box.widget.get(), "ab");
        test::pasteLetters(box.widget.get(), QString::fromUtf8("\u65E5"));
        QCOMPARE(box.text(), QStringLiteral("ab?"));
        box.undo();
        // A line box forgets its undo steps when it fixes a letter; a text box takes the
        // paste back whole.
        QCOMPARE(box.text(), kind == "line" ? QStringLiteral("ab?") : QStringLiteral("ab"));
        test::typeLetters(box.widget.get(), QString::fromUtf8("c\u65E5d"));
        for (int i = 0; i < 4; ++i) {
            box.undo();
            QVERIFY2(!box.text().contains(QChar(0x65E5)), qPrintable(box.text()));
        }
        if (kind != "line") QCOMPARE(box.text(), QString());
    }

    void compositionShowsItsLettersUntilCommitted_data() { addBoxKinds(); }
    void compositionShowsItsLettersUntilCommitted() {
        QFETCH(QString, kind);
        Box box = makeBox(kind);
        QTest::keyClicks(box.widget.get(), "a");
        QInputMethodEvent composing(QString::fromUtf8("\u65E5\u672C"), {});
        QCoreApplication::sendEvent(box.widget.get(), &composing);
        // The letters being composed are no text of the box yet.
        QCOMPARE(box.text(), QStringLiteral("a"));
        QInputMethodEvent committed;
        committed.setCommitString(QString::fromUtf8("\u65E5\u672C\u00E9"));
        QCoreApplication::sendEvent(box.widget.get(), &committed);
        QCOMPARE(box.text(), QString::fromUtf8("a??\u00E9"));
        QCOMPARE(box.cursor(), 4);
    }

    // Rich text keeps its look; a letter or a picture the notebook cannot keep becomes "?".
    void pastedRichTextShowsAsKept() {
        NotebookTextBox box;
        box.show();
        box.setFocus();
        auto* source = new QMimeData;
        source->setHtml(QString::fromUtf8("<p>a<b>&#26085;\u00E9</b><img src=\"x.png\">b</p>"));
        source->setText(QStringLiteral("ignored"));
        QGuiApplication::clipboard()->setMimeData(source);
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        QGuiApplication::clipboard()->clear();
        QCOMPARE(box.document()->toRawText(), QString::fromUtf8("a?\u00E9?b"));
        QCOMPARE(boxText(box), std::string("a?\xE9?b"));
        QTextCursor bold(box.document());
        bold.setPosition(2);
        QVERIFY(bold.charFormat().fontWeight() >= QFont::Bold);
        QCOMPARE(box.textCursor().position(), 5);
    }

    // Each notebook gives its text back by its own rules; a box shows a letter as it will
    // come back, typed into a text box or a line box alike, and so does text the program
    // puts into a box. A line box has no lines: a line break pasted into it is a control
    // character.
    void eachNotebookShowsWhatItGivesBack_data() {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("del");
        QTest::addColumn<QString>("lineInLineBox");
        const auto row = [](const char* name, KeptLetters rule, const char* shown, const char* del,
                            const char* lineInLineBox) {
            QTest::newRow(name) << int(rule) << QString::fromUtf8(shown) << QString(del)
                                << QString(lineInLineBox);
        };
        row("Windows-1252", KeptLetters::Windows1252, "a|b\tc\u00FF\u20AC?", "\x7F", "x\ny");
        row("current notes", KeptLetters::CurrentNotes, "a\nb c \u20AC?", "\x7F", "x y");
        row("printable ASCII", KeptLetters::Ascii, "a|b c  ?", " ", "x y");
        row("printable ASCII notes", KeptLetters::AsciiNotes, "a\nb c  ?", " ", "x y");
    }
    void eachNotebookShowsWhatItGivesBack() {
        QFETCH(int, rule);
        QFETCH(QString, shown);
        QFETCH(QString, del);
        QFETCH(QString, lineInLineBox);
        const KeptLetters kept = KeptLetters(rule);
        const QString typed = QString::fromUtf8("a|b\tc\u00FF\u20AC\u65E5");
        QCOMPARE(withKeptLetters(typed, kept), shown);
        QCOMPARE(withKeptLetters(QStringLiteral("\x7F"), kept), del);
        QCOMPARE(withKeptLetters(QStringLiteral("x\ny\r\nz"), kept), QStringLiteral("x\ny\r\nz"));
        // Core text, its line breaks CR LF, as it goes into a box and back.
        QCOMPARE(withKeptLetters(fromQtLines(QStringLiteral("x\n") + typed), kept),
                 fromQtLines(QStringLiteral("x\n") + shown));

        NotebookTextBox box;
        box.keepLetters(kept);
        box.show();
        test::typeLetters(&box, typed);
        QCOMPARE(box.toPlainText(), shown);
        QLineEdit line;
        keepNotebookLetters(&line, kept);
        line.show();
        test::pasteLetters(&line, QStringLiteral("x\ny"));
        QCOMPARE(line.text(), lineInLineBox);
        // No line box feeds notes.
        if (kept == KeptLetters::CurrentNotes || kept == KeptLetters::AsciiNotes) return;
        line.clear();
        test::pasteLetters(&line, typed);
        QCOMPARE(line.text(), shown);
    }

    // A "|" in notes is a stored line break: typed, pasted as text or as rich text, it goes in
    // as one, and undo takes it back like any typing without ever showing a "|".
    void barInNotesGoesInAsALineBreak() {
        NotebookTextBox box;
        box.keepLetters(KeptLetters::CurrentNotes);
        box.show();
        box.setFocus();
        test::typeLetters(&box, QStringLiteral("a|b"));
        QCOMPARE(box.toPlainText(), QStringLiteral("a\nb"));
        QCOMPARE(box.textCursor().position(), 3);
        QCOMPARE(boxText(box), std::string("a\r\nb"));
        // Typed over a selection, it takes the selection's place.
        QTextCursor select = box.textCursor();
        select.setPosition(0);
        select.setPosition(1, QTextCursor::KeepAnchor);
        box.setTextCursor(select);
        test::typeLetters(&box, QStringLiteral("|"));
        QCOMPARE(box.toPlainText(), QStringLiteral("\n\nb"));
        for (int i = 0; i < 4; ++i) {
            box.undo();
            QVERIFY2(!box.toPlainText().contains(u'|'), qPrintable(box.toPlainText()));
        }
        QCOMPARE(box.toPlainText(), QString());
        box.redo();
        QVERIFY(!box.toPlainText().isEmpty());

        box.clear();
        test::pasteLetters(&box, QString::fromUtf8("x|y\u00FF"));
        QCOMPARE(box.toPlainText(), QStringLiteral("x\ny "));
        auto* source = new QMimeData;
        source->setHtml(QStringLiteral("<p>1|<b>2|</b>3</p>"));
        QGuiApplication::clipboard()->setMimeData(source);
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        QGuiApplication::clipboard()->clear();
        QCOMPARE(box.toPlainText(), QStringLiteral("x\ny 1\n2\n3"));
        QCOMPARE(box.textCursor().position(), box.toPlainText().size());
    }

    // A box that takes no formatting takes text offered in any form it can read: formatted
    // text offered alone as its letters and line breaks, a link as its address, plain text as
    // it stands; pasted or dropped, into the notes, the item editor's text or any other box.
    void textOfferedInAnyFormGoesIn_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("shown");
        const char* forms[][2] = {
            {"HTML", "one two\nthree"},
            {"Qt rich text", "one two\nthree"},
            {"a link", "https://example.org/x"},
            {"plain text", "one two"},
        };
        for (const char* kind : {"notes", "item text", "plain"})
            for (const auto& form : forms)
                QTest::addRow("%s into %s", form[0], kind)
                    << QString(kind) << QString(form[0]) << QString(form[1]);
    }
    void textOfferedInAnyFormGoesIn() {
        QFETCH(QString, kind);
        QFETCH(QString, form);
        QFETCH(QString, shown);
        const auto source = [&form] {
            auto data = std::make_unique<QMimeData>();
            const QString html = QStringLiteral("<p>one <i>two</i></p><p>three</p>");
            if (form == "HTML") data->setHtml(html);
            if (form == "Qt rich text")
                data->setData(QStringLiteral("application/x-qrichtext"), html.toUtf8());
            if (form == "a link") data->setUrls({QUrl(QStringLiteral("https://example.org/x"))});
            if (form == "plain text") data->setText(QStringLiteral("one two"));
            return data;
        };
        const auto makeBox = [&kind]() -> std::unique_ptr<QAbstractScrollArea> {
            if (kind == "notes") {
                auto box = std::make_unique<NotebookPlainTextBox>();
                box->keepLetters(KeptLetters::CurrentNotes);
                return box;
            }
            if (kind == "plain") return std::make_unique<PlainTextBox>();
            auto box = std::make_unique<NotebookTextBox>();
            box->setAcceptRichText(false); // as the item editor's
            return box;
        };
        const auto textOf = [](QAbstractScrollArea& box) {
            if (auto* plain = qobject_cast<QPlainTextEdit*>(&box)) return plain->toPlainText();
            return static_cast<QTextEdit&>(box).toPlainText();
        };

        const auto pasted = makeBox();
        pasted->show();
        QGuiApplication::clipboard()->setMimeData(source().release());
        QTest::keyClick(pasted.get(), Qt::Key_Insert, Qt::ShiftModifier);
        QGuiApplication::clipboard()->clear();
        QCOMPARE(textOf(*pasted), shown);

        const auto dropped = makeBox();
        dropped->show();
        const auto data = source();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(dropped->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(dropped->viewport(), &drop);
        QCOMPARE(textOf(*dropped), shown);
    }

    // Select all offers the display's selection clipboard (X11) the box's selection as it is
    // when a program asks for it: nothing is copied at the key, and nothing is offered once
    // the selection or the box has gone.
    void selectionOfferedIsTheSelectionWhenAsked() {
        auto box = std::make_unique<PlainTextBox>();
        box->setPlainText(QString::fromUtf8("a\nb\u00A0c"));
        QPlainTextEdit* shown = box.get();
        const auto offered = liveSelection(
            shown, [shown] { return shown->textCursor(); }, false);
        QVERIFY(offered->formats().isEmpty());
        QTest::keyClick(shown, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(offered->formats(), QStringList{QStringLiteral("text/plain")});
        QCOMPARE(offered->text(), QString::fromUtf8("a\nb\u00A0c"));
        QTextCursor part(shown->document());
        part.setPosition(2);
        part.setPosition(3, QTextCursor::KeepAnchor);
        shown->setTextCursor(part);
        QCOMPARE(offered->text(), QStringLiteral("b"));
        shown->moveCursor(QTextCursor::End);
        QVERIFY(offered->formats().isEmpty());
        QCOMPARE(offered->text(), QString());
        shown->selectAll();
        box.reset();
        QVERIFY(offered->formats().isEmpty());

        TextBox rich;
        rich.setHtml(QStringLiteral("<b>bold</b> text"));
        rich.selectAll();
        const auto formatted = liveSelection(
            &rich, [&rich] { return rich.textCursor(); }, true);
        QVERIFY(formatted->hasHtml());
        QVERIFY(formatted->html().contains(QStringLiteral("font-weight")));
        QCOMPARE(formatted->text(), QStringLiteral("bold text"));
    }

    // A box without formats copies its letters alone, each as it stands (a no-break space
    // stays one); a rich text box copies its formats too.
    void copyOfABoxWithoutFormatsIsItsLetters() {
        PlainTextBox plain;
        plain.setPlainText(QString::fromUtf8("a\nb\u00A0c"));
        plain.show();
        QTest::keyClick(&plain, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&plain, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(copied->formats(), QStringList{QStringLiteral("text/plain")});
        QCOMPARE(copied->text(), QString::fromUtf8("a\nb\u00A0c"));

        TextBox rich;
        rich.setHtml(QStringLiteral("<b>bold</b>"));
        rich.show();
        QTest::keyClick(&rich, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&rich, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasHtml());
        QGuiApplication::clipboard()->clear();
    }

    void boxTextKeepsEveryCharacterAndBreaksLinesWithCrLf() {
        std::string every;
        for (int b = 1; b < 256; ++b)
            if (b != '\r' && b != '\n') every += static_cast<char>(b);
        TextBox rich;
        PlainTextBox plain;
        const std::string text = every + "\r\n\r\n" + every + "\r\n";
        rich.setPlainText(toQtLines(text));
        plain.setPlainText(toQtLines(text));
        QCOMPARE(boxText(rich), text);
        QCOMPARE(boxText(plain), text);
        // What the text boxes hand over by themselves turns 0xA0 into a blank.
        QVERIFY(fromQtLines(rich.toPlainText()) != text);

        // A soft line break and a table's cells are stored as line breaks.
        TextBox soft;
        soft.setPlainText("a");
        soft.moveCursor(QTextCursor::End);
        QTest::keyClick(&soft, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(&soft, "b");
        QCOMPARE(boxText(soft), std::string("a\r\nb"));
        TextBox table;
        table.setHtml("<p>x</p><table><tr><td>1</td><td>2</td></tr></table><p>y</p>");
        QCOMPARE(boxText(table), fromQtLines(table.toPlainText()));
    }
};

QTEST_MAIN(BoxTextTest)
#include "boxtext_test.moc"
