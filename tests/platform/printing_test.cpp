// Printing a rich text on a printer, offscreen, into PDF files that are read back: every page
// of a text past the layout's limit, pages that look as Qt's own print of the whole text,
// private files written whole or not at all, and the window's sign of a long print.

#include "platform/printing.h"
#include "platform/printjobs.h"
#include "tests/support/casenames.h"
#include "tests/support/pdftext.h"
#include "tests/support/permissions.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <limits>

using namespace jx;

namespace {

// The preview's print layout: for each item a 16-point bold title and its 12-point text, the
// items parted by two line breaks in the document's own 8 points.
void fillItems(QTextDocument& doc, int items, const QString& text) {
    QFont base(QStringLiteral("Arial"));
    base.setPointSize(8);
    doc.setDefaultFont(base);
    QTextCursor cursor(&doc);
    QTextCharFormat title, body, gap;
    title.setFontPointSize(16);
    title.setFontWeight(QFont::Bold);
    body.setFontPointSize(12);
    body.setFontWeight(QFont::Normal);
    for (int i = 1; i <= items; ++i) {
        if (i > 1) cursor.insertText(QStringLiteral("\n\n"), gap);
        cursor.insertText(QStringLiteral("Item %1").arg(i), title);
        cursor.insertText(QLatin1Char('\n') + text + QLatin1Char('\n'), body);
    }
}

std::unique_ptr<QPrinter> pdfPrinter(const QString& path, int resolution = 1200) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setResolution(resolution);
    return printer;
}

// Stops the print at its `stopAt`-th report.
class StopAt : public PrintProgress {
public:
    explicit StopAt(int stopAt) : stopAt_(stopAt) {}
    bool progress(qint64, qint64) override { return ++calls < stopAt_; }
    int calls = 0;

private:
    int stopAt_;
};

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names in the folder other than `keep`: a leftover of a print would show here.
QStringList othersIn(const QString& folder, const QString& keep) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(keep);
    return names;
}

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT

private slots:
    // At 9,600 dpi the layout's 33.5 million device pixels end after about 300 A4 pages: a text
    // of about 350 pages comes out whole, each page with its number, the items in order, the
    // last one on the last page.
    void aTextPastTheLayoutLimitPrintsEveryPage() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
        QTextDocument doc;
        const int items = 3000;
        fillItems(doc, items,
                  QStringLiteral("a line of text that takes about a line and a half of the "
                                 "page: it goes on and on for a while longer than that"));
        const auto printer = pdfPrinter(pdf, 9600);
        QCOMPARE(printDocument(*printer, doc, nullptr), PrintOutcome::Printed);
        const QStringList pages = test::pdfPageTexts(pdf);
        QVERIFY2(pages.size() > 300, qPrintable(QString::number(pages.size())));
        int next = 1;
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList lines = pages[p].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QVERIFY2(lines.size() > 2, qPrintable(QStringLiteral("page %1 is blank").arg(p + 1)));
            QCOMPARE(lines.last(), QString::number(p + 1)); // the page number at its foot
            for (const QString& line : lines)
                if (line == QStringLiteral("Item %1").arg(next)) ++next;
        }
        QCOMPARE(next, items + 1); // every title, once, in order
        QVERIFY(pages.last().contains(QStringLiteral("Item %1\n").arg(items)));
    }

    // The same text printed whole by Qt and in parts of a few pages: page by page the same
    // glyphs at the same places, page numbers included. A part may start inside a block.
    void partsLookLikeOnePrint_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("items in print layout") << QStringLiteral("items");
        QTest::newRow("one long paragraph") << QStringLiteral("paragraph");
        QTest::newRow("paragraphs with margins and indents") << QStringLiteral("html");
    }
    void partsLookLikeOnePrint() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QTextDocument doc;
        if (kind == QLatin1String("items")) {
            fillItems(doc, 300, QStringLiteral("some words|more of them").repeated(4));
        } else if (kind == QLatin1String("paragraph")) {
            QFont font(QStringLiteral("Arial"));
            font.setPointSize(12);
            doc.setDefaultFont(font);
            doc.setPlainText(QStringLiteral("word and another one, ").repeated(3000));
        } else {
            QString html;
            for (int i = 0; i < 300; ++i)
                html += QStringLiteral("<p style='margin-top:9px; margin-bottom:5px; "
                                       "text-indent:30px'>Paragraph %1: %2</p>")
                            .arg(i)
                            .arg(QStringLiteral("words in it ").repeated(i % 2 ? 2 : 20 + i % 13));
            doc.setHtml(html);
        }
        const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
        const QString parts = dir.filePath(QStringLiteral("parts.pdf"));
        doc.print(pdfPrinter(whole).get());
        const auto printer = pdfPrinter(parts);
        // Parts of about four pages: the text takes many.
        QCOMPARE(printDocument(*printer, doc, nullptr, 4 * printer->height()),
                 PrintOutcome::Printed);
        const auto expected = test::pdfVisibleGlyphs(whole, printer->height());
        const auto got = test::pdfVisibleGlyphs(parts, printer->height());
        QVERIFY2(expected.size() > 12, qPrintable(QString::number(expected.size())));
        QCOMPARE(got.size(), expected.size());
        for (int p = 0; p < expected.size(); ++p) {
            const QString page = QStringLiteral("page %1").arg(p + 1);
            QVERIFY2(!expected[p].isEmpty(), qPrintable(page));
            QCOMPARE(got[p].size(), expected[p].size());
            for (int g = 0; g < expected[p].size(); ++g)
                QVERIFY2(got[p][g].sameAs(expected[p][g]),
                         qPrintable(page + QStringLiteral(", glyph %1").arg(g)));
        }
    }

    // A print to a file writes a new file only its user can read, whatever the umask and the
    // file it replaces allowed, and never writes through the old file.
    void printedFileIsPrivate_data() {
        QTest::addColumn<int>("umask");
        QTest::addColumn<bool>("fileBefore");
        QTest::newRow("umask 022") << 022 << false;
        QTest::newRow("umask 000") << 0 << false;
        QTest::newRow("over a file anyone could read") << 022 << true;
    }
    void printedFileIsPrivate() {
        QFETCH(int, umask);
        QFETCH(bool, fileBefore);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("notes.pdf"));
        if (fileBefore) {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
            old.close();
            QVERIFY(old.setPermissions(QFileDevice::Permissions(0x6666)));
        }
        const test::UmaskScope mask(static_cast<mode_t>(umask));
        QTextDocument doc(QStringLiteral("Private"));
        QCOMPARE(printDocument(*pdfPrinter(pdf), doc, nullptr), PrintOutcome::Printed);
        QVERIFY(test::pdfText(pdf).contains(QLatin1String("Private")));
        QCOMPARE(test::modeOf(pdf.toStdString()), mode_t{0600});
        QCOMPARE(othersIn(dir.path(), QStringLiteral("notes.pdf")), QStringList());
    }

    // Stopped before its first page or in the middle, a print to a file leaves the file that
    // was there as it was, or none, and no part of the new one.
    void aStoppedPrintLeavesTheOldFile_data() {
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<bool>("fileBefore");
        QTest::newRow("before the first page, no file") << 1 << false;
        QTest::newRow("after some pages, no file") << 6 << false;
        QTest::newRow("after some pages, over a file") << 6 << true;
    }
    void aStoppedPrintLeavesTheOldFile() {
        QFETCH(int, stopAt);
        QFETCH(bool, fileBefore);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
        if (fileBefore) {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the print before");
        }
        QTextDocument doc;
        fillItems(doc, 100, QStringLiteral("text"));
        StopAt stop(stopAt);
        QCOMPARE(printDocument(*pdfPrinter(pdf), doc, &stop), PrintOutcome::Cancelled);
        QCOMPARE(stop.calls, stopAt);
        QCOMPARE(QFileInfo::exists(pdf), fileBefore);
        if (fileBefore) QCOMPARE(contentOf(pdf), QByteArray("the print before"));
        QCOMPARE(othersIn(dir.path(), QStringLiteral("print.pdf")), QStringList());
    }

    // A print that cannot be made says so and leaves nothing: a file in a folder that does
    // not exist or that takes no new file, and a text with nothing in it.
    void aPrintThatCannotBeMadeFails() {
        QTemporaryDir dir;
        QTextDocument doc(QStringLiteral("text"));
        const QString missing = dir.filePath(QStringLiteral("missing/print.pdf"));
        QCOMPARE(printDocument(*pdfPrinter(missing), doc, nullptr), PrintOutcome::Failed);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));

        const QString locked = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        {
            const test::PermissionsApply apply;
            if (apply.holds())
                QCOMPARE(
                    printDocument(*pdfPrinter(locked + QStringLiteral("/print.pdf")), doc, nullptr),
                    PrintOutcome::Failed);
        }
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
        QCOMPARE(othersIn(locked, QString()), QStringList());

        QTextDocument empty;
        const QString blank = dir.filePath(QStringLiteral("blank.pdf"));
        QCOMPARE(printDocument(*pdfPrinter(blank), empty, nullptr), PrintOutcome::Failed);
        QVERIFY(!QFileInfo::exists(blank));
    }

    // A long text goes into a page a piece at a time, as the whole text would go in at once:
    // no piece parts a CR from its LF. Lines of three characters meet every place a piece can
    // end at. A progress that says stop ends it early.
    void textInPiecesIsTheWholeText() {
        const QString text = QStringLiteral("a\r\n").repeated(150000);
        QTextDocument whole;
        whole.setPlainText(text);
        QTextDocument pieces;
        QTextCursor cursor(&pieces);
        StopAt never(std::numeric_limits<int>::max());
        QVERIFY(insertTextInPieces(cursor, text, {}, never));
        QVERIFY(never.calls > 2);
        QCOMPARE(pieces.blockCount(), whole.blockCount());
        QCOMPARE(pieces.toPlainText(), whole.toPlainText());

        QTextDocument stopped;
        QTextCursor end(&stopped);
        StopAt second(2);
        QVERIFY(!insertTextInPieces(end, text, {}, second));
        QVERIFY(stopped.characterCount() < whole.characterCount());
    }

    // The window shows a print at work: a busy cursor at once; after the time given, a modal
    // progress window, a busy bar while the page is made and then the share printed, whose
    // Cancel stops the print; afterwards the usual cursor again.
    void watchShowsAPrintAtWork() {
        QWidget window;
        {
            PrintWatch watch(&window, QStringLiteral("Printing..."), std::chrono::hours(1));
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            QVERIFY(watch.progress(1, 10));
            QVERIFY(!window.findChild<QProgressDialog*>()); // not yet: the work is short
        }
        QVERIFY(!QApplication::overrideCursor());

        PrintWatch watch(&window, QStringLiteral("Printing..."), std::chrono::milliseconds(0));
        // The page is made first: the window shows a busy bar, whatever the share told.
        QVERIFY(watch.progress(1, 2));
        auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("printProgress"));
        QVERIFY(progress && progress->isVisible());
        QCOMPARE(progress->windowModality(), Qt::ApplicationModal);
        QCOMPARE(progress->labelText(), QStringLiteral("Printing..."));
        QCOMPARE(progress->maximum(), 0);
        watch.startCopy(2, 2);
        QVERIFY(progress->maximum() > 0);
        QCOMPARE(progress->value(), progress->maximum() / 2); // the second copy begins
        QTest::qWait(100); // the window takes its events at most every few hundredths
        QVERIFY(watch.progress(1, 2));
        QCOMPARE(progress->value(), progress->maximum() * 3 / 4); // half of the second copy
        auto* cancel = progress->findChild<QPushButton*>();
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!watch.progress(2, 2));
        QVERIFY(watch.cancelled());
        watch.finish();
        QVERIFY(!window.findChild<QProgressDialog*>());
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(PrintingTest)
#include "printing_test.moc"
