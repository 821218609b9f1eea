// The paste-safe text boxes: a source with nothing in it is refused before Qt's text control
// sees it; everything else pastes as before.

#include "platform/textbox.h"
#include "tests/support/paste.h"

#include <QtTest>

using namespace jx;

// Qt Test runs these slots in declaration order: the guard is first asked about bare QMimeData
// sources, then real rich and plain boxes are pasted into through the clipboard.
class TextBoxTest : public QObject {
    Q_OBJECT
private slots:
    void usableSources_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<bool>("usable");
        // Here setText is never called, so the source has no text format at all.
        QTest::newRow("no format") << QString() << QString() << false << false;
        // Unlike the row above, setText is called with an empty string: the text format exists but
        // holds nothing, and that is still refused.
        QTest::newRow("empty text") << QString() << QString() << true << false;
        QTest::newRow("text") << QStringLiteral("a") << QString() << true << true;
        // HTML alone counts as usable even though no text format is set.
        QTest::newRow("html only") << QString() << QStringLiteral("<b>a</b>") << false << true;
        QTest::newRow("empty text beside html")
            << QString() << QStringLiteral("<b>a</b>") << true << true;
    }
    void usableSources() {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QFETCH(bool, hasText);
        QFETCH(bool, usable);
        QMimeData data;
        if (hasText) data.setText(text);
        if (!html.isEmpty()) data.setHtml(html);
        QCOMPARE(pasteSourceUsable(&data), usable);
        // A null source is refused; this check runs again on every row.
        QVERIFY(!pasteSourceUsable(nullptr));
    }

    void emptyClipboardChangesNothing() {
        TextBox rich;
        PlainTextBox plain;
        rich.setPlainText("kept");
        plain.setPlainText("kept");
        // The casts give the initializer list a single element type, so both box kinds share one
        // loop.
        for (QWidget* box : {static_cast<QWidget*>(&rich), static_cast<QWidget*>(&plain)}) {
            box->show();
            test::pasteNothingInto(box, box == &rich ? "rich" : "plain");
        }
    }

    void realTextStillPastes() {
        TextBox rich;
        PlainTextBox plain;
        for (QWidget* box : {static_cast<QWidget*>(&rich), static_cast<QWidget*>(&plain)}) {
            box->show();
            // Ctrl+V reaches only the focused widget, so each box is shown and focused before the
            // key click.
            box->setFocus();
            QGuiApplication::clipboard()->setText("pasted");
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(test::boxText(box), QStringLiteral("pasted"));
        }
    }
};

QTEST_MAIN(TextBoxTest)
#include "textbox_test.moc"
