/*
 * Drives the SNEW item editor offscreen through QtTest and checks what its New, Update and Cancel
 * buttons store in a Document, and which main-window callbacks they fire. Each case opens the
 * editor with openForNew or openForEdit on a context built by context(). That context's lambdas
 * report the selected row and count enables and refreshes. init resets the document, the run state
 * and the counters before every case, so every count starts at zero. Other cases check the
 * calculator bar, the layout and wrapping of its help line, the tab order, and captions read from
 * a language file.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>

#include "classic/core/calchelp.h"
#include "classic/core/lang.h"
#include "classic/dialogs/snew.h"
#include "platform/codec.h"
#include "tests/classic/dialogs/titlewidth.h"
#include "tests/support/letters.h"
#include "tests/support/paste.h"
#include "tests/support/taborder.h"

using namespace jx;

class SnewTest : public QObject {
    Q_OBJECT

    Document doc;
    // Run state shared with the editor; its folder key becomes the prefix of each new item.
    RunState run;
    // Row the editor reads as the main window's selection; 0 means none, and Update refuses that.
    int selectedRow = 0;
    // Counts of enableMain and refresh calls, so a case can prove each fired once or not at all.
    int enabled = 0, refreshed = 0;

    // Builds a fresh context on every call, pointing at this fixture's document and run state; the
    // lambdas capture this, so the counters move when the editor calls back.
    ItemEditorContext context() {
        ItemEditorContext c;
        c.document = &doc;
        c.run = &run;
        c.lastSelectedRow = [this] { return selectedRow; };
        c.enableMain = [this] { ++enabled; };
        c.refresh = [this] { ++refreshed; };
        // Eight column titles; the editor shows them one per line in CHEAD, so the six empty
        // titles still give empty lines.
        c.columnTitles = {"Title", "Date", "", "", "", "", "", ""};
        return c;
    }

private slots:
    void init() {
        doc = Document{};
        run = RunState{};
        run.MaxItems = kMaxItems;
        // New stores this key upper-cased, so the cases compare against ROOT\\MIXED.
        run.CurrentFolderKey = "ROOT\\Mixed";
        selectedRow = 0;
        enabled = refreshed = 0;
    }

    void pasteFromAnEmptyClipboardChangesNoTextBox() {
        QPointer<SNEW> e = SNEW::openForNew(context());
        QTest::keyClicks(e->NCOLS, "typed");
        // Pasting from an empty clipboard into either box must leave the typed text exactly as it
        // was.
        test::pasteNothingInto(e->NCOLS, "item text");
        test::pasteNothingInto(e->CHEAD, "column titles");
        QCOMPARE(e->NCOLS->toPlainText(), QStringLiteral("typed"));
        e->close();
    }

    void newStoresMultiLineBodyUnderTheUpperCasedKey() {
        QPointer<SNEW> e = SNEW::openForNew(context());
        // For a new item only New (OKK[1]) is enabled and default; Update (OKK[0]) stays off.
        QVERIFY(e->OKK[1]->isEnabled() && e->OKK[1]->isDefault());
        QVERIFY(!e->OKK[0]->isEnabled());
        QTest::keyClicks(e->NCOLS, "First line");
        QTest::keyClick(e->NCOLS, Qt::Key_Return);
        QTest::keyClick(e->NCOLS, Qt::Key_Return);
        QTest::keyClicks(e->NCOLS, "third ");
        e->NCOLS->insertPlainText(QString::fromLatin1("\xe9"));
        QTest::keyClick(e->NCOLS, Qt::Key_Return);
        QTest::mouseClick(e->OKK[1], Qt::LeftButton);
        QCOMPARE(doc.items.count(), 1);
        // Line breaks become bars and the key is upper-cased: the text "First line\n\nthird é\n"
        // is stored as "First line||third é". The empty second line leaves two bars side by side,
        // and the trailing break adds none. Items count from 1, so at(1) is the only item.
        QCOMPARE(toQt(doc.items.at(1)), QString::fromLatin1("ROOT\\MIXED First line||third \xe9"));
        QCOMPARE(enabled, 1);
        QCOMPARE(refreshed, 1);
        // A QPointer nulls itself if the editor was deleted, so this accepts either a deleted
        // window or a hidden one.
        QVERIFY(e.isNull() || !e->isVisible());
    }

    void typedBarIsRefusedBeforeLineBreaksBecomeBars() {
        QPointer<SNEW> e = SNEW::openForNew(context());
        // A typed bar would read as a line break once stored, so OK keeps the editor open and
        // stores nothing.
        QTest::keyClicks(e->NCOLS, "a|b");
        QTest::mouseClick(e->OKK[1], Qt::LeftButton);
        QVERIFY(e->isVisible());
        QCOMPARE(doc.items.count(), 0);
        QCOMPARE(enabled, 0);
        // A tab in the text is refused the same way, through the OKK_Click slot directly.
        e->NCOLS->setPlainText("tab\there");
        e->OKK_Click(1);
        QVERIFY(e->isVisible());
        QCOMPARE(doc.items.count(), 0);
        e->close();
        // Closing enables the main window exactly once, even after refused OK clicks.
        QCOMPARE(enabled, 1);
    }

    void leadingDollarsMoveIntoTheCheckBox() {
        QPointer<SNEW> e = SNEW::openForNew(context());
        // Typing "$$x" leaves "x" in the box and ticks MMX, which hides the column titles; on New
        // the tick comes back as one leading "$".
        QTest::keyClicks(e->NCOLS, "$$x");
        QCOMPARE(e->NCOLS->toPlainText(), QString("x"));
        QVERIFY(e->MMX->isChecked());
        QVERIFY(e->CHEAD->isHidden());
        e->OKK_Click(1);
        QCOMPARE(toQt(doc.items.at(1)), QString("ROOT\\MIXED $x"));
    }

    void editShowsColumnTitlesAndUpdateKeepsTheItemsOwnFolder() {
        // Item 1 is marked with "$" and has two fields separated by a bar.
        doc.items.append("ROOT\\A $Name|Phone");
        doc.items.append("ROOT\\B other");
        // The current folder is SEARCH, yet Update must keep the item's own ROOT\\A prefix.
        run.CurrentFolderKey = "SEARCH";
        selectedRow = 1;
        QPointer<SNEW> e = SNEW::openForEdit(context(), doc.items.at(1), false);
        QVERIFY(e->MMX->isChecked());
        // On edit the "$" moves into the tick and each bar becomes a line break, with one more
        // break after the last field.
        QCOMPARE(e->NCOLS->toPlainText(), QString("Name\nPhone\n"));
        QVERIFY(e->OKK[0]->isEnabled() && e->OKK[0]->isDefault());
        QVERIFY(!e->OKK[1]->isEnabled());
        e->MMX->click(); // an ordinary item now
        QVERIFY(!e->CHEAD->isHidden());
        // Once unticked, the column-title box shows the eight titles from context(), each followed
        // by a line break.
        QCOMPARE(e->CHEAD->toPlainText(), QString("Title\nDate\n\n\n\n\n\n\n"));
        e->OKK_Click(0);
        // Update writes back in place: same row, same count, no "$", and one refresh of the main
        // window.
        QCOMPARE(toQt(doc.items.at(1)), QString("ROOT\\A Name|Phone"));
        QCOMPARE(doc.items.count(), 2);
        QCOMPARE(refreshed, 1);
    }

    // Tab and Shift+Tab move along NCOLS, MMX, New, Update, Cancel, the term and the result;
    // a Tab typed into the text would only have blocked New and Update.
    void tabWalksTheEditorInItsOrderAndTypesNothing() {
        // The edit box shows "body\n". The closing break is dropped again on Update, so "more"
        // typed at the start of the text is stored as "morebody".
        doc.items.append("ROOT\\MIXED body");
        selectedRow = 1;
        ItemEditorContext c = context();
        c.showCalculatorBar = true;
        QPointer<SNEW> e = SNEW::openForEdit(c, doc.items.at(1), true);
        e->activateWindow();
        // Tab order only works in an active window, so the case waits for activation before
        // walking it.
        QVERIFY(QTest::qWaitForWindowActive(e));
        const QList<QWidget*> order{e->NCOLS, e->MMX,      e->OKK[1],  e->OKK[0],
                                    e->CCC,   e->CALCTEXT, e->CALCSUME};
        test::walkTabOrder(order);
        // walkTabOrder reports its failures through QtTest; returning here keeps a failed walk
        // from adding misleading failures after it.
        if (QTest::currentTestFailed()) return;
        QCOMPARE(e->NCOLS->toPlainText(), QString("body\n"));
        QTest::keyClicks(e->NCOLS, "more");
        e->OKK[0]->click();
        QCOMPARE(toQt(doc.items.at(1)), QString("ROOT\\MIXED morebody"));
        // A pasted tab still blocks OK.
        QPointer<SNEW> f = SNEW::openForNew(c);
        // A second editor on the same context; insertPlainText puts in a tab with no key press.
        // New still refuses it, so the one stored item stays alone.
        f->NCOLS->insertPlainText("a\tb");
        f->OKK_Click(1);
        QVERIFY(f->isVisible());
        QCOMPARE(doc.items.count(), 1);
        f->close();
    }

    // Letters Windows-1252 lacks show as "?" as they are typed or pasted, not at New.
    void textShowsAtOnceWhatIsStored() {
        QPointer<SNEW> e = SNEW::openForNew(context());
        // The sample is typed once and pasted once, so the box must hold its kept form twice, with
        // the cursor after both.
        test::typeAndPasteSample(e->NCOLS);
        const QString shown = test::keptSample() + test::keptSample();
        QCOMPARE(e->NCOLS->toPlainText(), shown);
        QCOMPARE(e->NCOLS->textCursor().position(), shown.size());
        e->OKK[1]->click();
        // The stored bytes are the kept sample's bytes twice, after the upper-cased folder key and
        // a space.
        QCOMPARE(doc.items.at(1),
                 "ROOT\\MIXED " + test::keptSampleBytes() + test::keptSampleBytes());
    }

    void updateWithoutASelectedRowIsRefused() {
        doc.items.append("ROOT\\A body");
        // selectedRow is still 0 from init, so there is no selection and Update must leave item 1
        // unchanged.
        QPointer<SNEW> e = SNEW::openForEdit(context(), doc.items.at(1), true);
        e->OKK_Click(0);
        QVERIFY(e->isVisible());
        QCOMPARE(toQt(doc.items.at(1)), QString("ROOT\\A body"));
        e->close();
    }

    void overLongItemIsRefused() {
        QPointer<SNEW> e = SNEW::openForNew(context());
        // Set after the editor has opened, so the prefix is read when New is clicked. "ROOT " is 5
        // characters: 65531 x's make 65536 and are refused, while 65530 make exactly 65535 and are
        // stored.
        run.CurrentFolderKey = "ROOT";
        e->NCOLS->setPlainText(QString(65531, QChar('x')));
        e->OKK_Click(1);
        QVERIFY(e->isVisible());
        QCOMPARE(doc.items.count(), 0);
        e->NCOLS->setPlainText(QString(65530, QChar('x')));
        e->OKK_Click(1);
        QCOMPARE(doc.items.count(), 1);
        QCOMPARE(doc.items.at(1).size(), std::size_t(65535));
    }

    void cancelAndCloseEnableMainOnceAndStoreNothing() {
        QPointer<SNEW> e = SNEW::openForNew(context());
        QTest::keyClicks(e->NCOLS, "typed");
        // Cancel enables the main window once, refreshes nothing and stores nothing; closing the
        // second editor brings the enable count to two.
        QTest::mouseClick(e->CCC, Qt::LeftButton);
        QCOMPARE(enabled, 1);
        QCOMPARE(refreshed, 0);
        QCOMPARE(doc.items.count(), 0);
        QPointer<SNEW> f = SNEW::openForNew(context());
        f->close();
        QCOMPARE(enabled, 2);
    }

    void calculatorBarEvaluatesEveryChange() {
        ItemEditorContext c = context();
        c.showCalculatorBar = true;
        c.showStatusBar = true;
        QPointer<SNEW> e = SNEW::openForNew(c);
        QVERIFY(!e->CALCBACK->isHidden());
        QVERIFY(!e->STAT->isHidden());
        // Before any term is typed the result box already holds text; the case checks only that it
        // is not empty.
        const QString version = e->CALCSUME->text();
        QVERIFY(!version.isEmpty());
        // Each keystroke is evaluated, so after "2*3" the result reads 6.
        QTest::keyClicks(e->CALCTEXT, "2*3");
        QCOMPARE(e->CALCSUME->text(), QString("6"));
        e->close();
    }

    // The help line must show whole at the design size and when the window is made narrower
    // or wider, and the bar holding it must not cover the buttons.
    void longLanguageTitleAndCaptionsStayWhole() {
        QTemporaryDir dir;
        const QString lng = dir.filePath("jotterix.LNG");
        QFile f(lng);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The [Item] section gives the window title and [Common] gives four captions, among them
        // the Update caption checked below; lines end in CRLF after the header line the loader
        // expects.
        f.write(QByteArray::fromStdString(langHeaderLine()) +
                "\r\n[Item]\r\nText des Eintrags eingeben oder bearbeiten\r\n"
                "[Common]\r\nJa\r\nVorgang abbrechen\r\nNeuen Eintrag anlegen\r\n"
                "Eintrag aktualisieren\r\n");
        f.close();
        LangFile texts;
        const CurrentLanguage language(texts);
        // The path is cleared right after the editor opens, which shows the captions were taken at
        // opening.
        texts.setPath(lng.toStdString());
        QPointer<SNEW> e = SNEW::openForNew(context());
        texts.setPath({});
        QCOMPARE(e->windowTitle(), QString("Text des Eintrags eingeben oder bearbeiten"));
        // titleNeeds gives the width the long title needs, and the window must be at least that
        // wide.
        QVERIFY(e->width() >= test::titleNeeds(e->windowTitle()));
        QCOMPARE(e->OKK[0]->text(), QString("Eintrag aktualisieren"));
        // cutCaption returns the caption of any button drawn cut, so an empty string means all
        // three show whole.
        QCOMPARE(test::cutCaption({e->OKK[0], e->OKK[1], e->CCC}), QString());
        // Asking for half the minimum width leaves the window at its minimum, so the captions must
        // still fit.
        e->resize(e->minimumWidth() / 2, e->height()); // narrower by hand: stops in time
        QCOMPARE(test::cutCaption({e->OKK[0], e->OKK[1], e->CCC}), QString());
        e->close();
    }

    void calculatorHelpLineShowsWhole() {
        ItemEditorContext c = context();
        c.showCalculatorBar = true;
        c.showCalculatorHelp = true;
        c.showStatusBar = true;
        QPointer<SNEW> e = SNEW::openForNew(c);
        QVERIFY(QTest::qWaitForWindowExposed(e));
        // Width 0 keeps the opening size; 300 and 900 test a narrow and a wide window.
        for (int width : {0, 300, 900}) {
            if (width) e->resize(width, e->height());
            QLabel* help = e->A1;
            const QRect room = help->contentsRect();
            // The area the word-wrapped help needs at the label's width, given a height of 10000
            // so that the height returned is the real need.
            const QRect needed = help->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000),
                                                                  Qt::TextWordWrap, help->text());
            QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                     qPrintable(QString("width %1: help needs %2x%3, has %4x%5")
                                    .arg(e->width())
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(room.width())
                                    .arg(room.height())));
            // The label must lie inside the bar, and the bar must sit below the buttons and above
            // the status bar.
            QVERIFY(help->geometry().right() < e->CALCBACK->width());
            QVERIFY(help->geometry().bottom() < e->CALCBACK->height());
            QVERIFY(e->CALCBACK->geometry().top() > e->CCC->geometry().bottom());
            QVERIFY(e->CALCBACK->geometry().bottom() < e->STAT->geometry().top());
            // Setting JX_GRAB_DIR saves a picture at each width for checking by eye; the case
            // passes without it.
            if (qEnvironmentVariableIsSet("JX_GRAB_DIR"))
                e->grab().save(qEnvironmentVariable("JX_GRAB_DIR") +
                               QString("/snew_calc_%1.png").arg(e->width()));
        }
        e->close();
    }

    // With the help off the bar is only as high as its boxes: nothing of the help line shows
    // in it, at any width.
    void calculatorHelpLineStaysOutOfTheBarWhenOff() {
        ItemEditorContext c = context();
        c.showCalculatorBar = true;
        c.showCalculatorHelp = false;
        c.showStatusBar = true;
        QPointer<SNEW> e = SNEW::openForNew(c);
        QVERIFY(QTest::qWaitForWindowExposed(e));
        for (int width : {0, 300, 900}) {
            if (width) e->resize(width, e->height());
            QWidget* bar = e->CALCBACK;
            QVERIFY(bar->isVisible());
            QVERIFY(!e->A1->isVisible());
            // The bar may be no taller than the bottom of the term box plus twice its top offset,
            // that is, the same margin above and below.
            QVERIFY(bar->height() <= e->CALCTEXT->geometry().bottom() + 2 * e->CALCTEXT->y());
            // Every fourth column of every row is probed, so any sliver of the hidden label inside
            // the bar is found.
            for (int y = 0; y < bar->height(); ++y)
                for (int x = 0; x < bar->width(); x += 4)
                    QVERIFY2(bar->childAt(x, y) != e->A1,
                             qPrintable(QString("%1,%2").arg(x).arg(y)));
        }
        e->close();
    }

    // The help line wraps between its groups only: "sin/cos/tan/atn/sgn/cur(...)" and "( )"
    // are never cut, whatever the width.
    void calculatorHelpLineWrapsBetweenGroups() {
        ItemEditorContext c = context();
        c.showCalculatorBar = true;
        c.showCalculatorHelp = true;
        QPointer<SNEW> e = SNEW::openForNew(c);
        QVERIFY(QTest::qWaitForWindowExposed(e));
        const QString text = e->A1->text();
        int wrapped = 0;
        // Lays out the help text at every width from 60 to 600 in steps of 10, as a word-wrapping
        // label would.
        for (int width = 60; width <= 600; width += 10) {
            QTextLayout layout(text, e->A1->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                line.setLineWidth(width);
            layout.endLayout();
            // Every line after the first must start just after a space, so each break falls
            // between groups and never inside one; wrapped counts the breaks to prove that some
            // wrapping took place.
            for (int i = 1; i < layout.lineCount(); ++i) {
                const int start = layout.lineAt(i).textStart();
                QVERIFY2(text.at(start - 1) == QLatin1Char(' '),
                         qPrintable(QString("width %1 breaks before \"%2\"")
                                        .arg(width)
                                        .arg(text.mid(start, 8))));
                ++wrapped;
            }
        }
        QVERIFY(wrapped > 0);
        // What shows is the help line itself.
        QString shown = text;
        // The label uses word joiners (U+2060) and no-break spaces (U+00A0) to hold groups
        // together; removing the joiners and turning the no-break spaces back into spaces must
        // give the plain help line.
        shown.remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' '));
        QCOMPARE(shown, QString::fromLatin1(ClassicCalcHelpLine.data(),
                                            qsizetype(ClassicCalcHelpLine.size())));
        e->close();
    }
};

// QTEST_MAIN builds the application and runs each private slot as one case.
QTEST_MAIN(SnewTest)
#include "snew_test.moc"
