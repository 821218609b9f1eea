#include "classic/core/message.h"
#include "classic/mainwindow/itemviews.h"
#include "classic/mainwindow/previewbox.h"
#include "classic/mainwindow/previewdoc.h"
#include "platform/codec.h"
#include "platform/printjobs.h"
#include "tests/classic/mainwindow/pdfprintjobs.h"
#include "tests/support/desktopservices.h"
#include "tests/support/loaded.h"
#include "tests/support/pdftext.h"
#include "tests/support/permissions.h"
#include "tests/support/services.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <fstream>

using namespace jx;

namespace {

// MAIN as the item views see it: the real preview box and notes pad, a scripted list and a
// call log.
class FakeMain : public ItemViewsHost {
public:
    explicit FakeMain(NotesText& notesText)
        : pad(notesText, &padParent, nullptr), shownPad(*pad.box()) {}
    PreviewBox preview;
    QWidget padParent;
    NotesPad pad;
    // The pad's box as it shows now, a long text perhaps not yet written whole.
    QPlainTextEdit& shownPad;
    // The pad's box, its text whole, as whatever reads it gets it.
    QPlainTextEdit& notes() { return *pad.box(); }
    std::vector<std::size_t> rows;
    std::size_t listRows = 0;
    std::string search;
    bool mainEnabled = true;
    bool gameOpens = true;
    bool cutInTrash = false;
    FolderListing shown; // the list's rows, refilled by the search
    QStringList calls;
    FileDialogs* files = nullptr;

    std::vector<std::size_t> selectedRows() override { return rows; }
    std::string PreSave(int kind) override { return files->PreSave(kind); }
    void ErrSave(int kind) override { files->ErrSave(kind); }
    void DoReFresh() override { calls << QStringLiteral("DoReFresh"); }
    void MaxReachedMsg() override { calls << QStringLiteral("MaxReached"); }
    bool storeCutItemsInTrash() override { return cutInTrash; }
    int folderImageCount() override { return 101; }
    void setProgress(bool, std::string_view) override {}
    void ClearItems(ClearMode) override { calls << QStringLiteral("ClearItems"); }
    std::size_t listRowCount() override { return listRows; }
    void selectAllRows() override { calls << QStringLiteral("selectAll"); }
    FolderListing& refillListing() override { return shown; }
    bool listsSorted() override { return false; }
    void showSearchResults(std::size_t) override { calls << QStringLiteral("results"); }
    void setSremEnabled(bool) override {}
    void ReShw() override { calls << QStringLiteral("ReShw"); }
    void Sortt(int) override {}
    void Initim(int mode) override { calls << QStringLiteral("Initim %1").arg(mode); }
    void selectNode(int node) override { calls << QStringLiteral("select %1").arg(node); }
    void processEvents() override {}
    std::string searchText() override { return search; }
    void setSearchText(const std::string& text) override {
        search = text;
        calls << QStringLiteral("searchText");
    }
    bool showGame() override {
        calls << QStringLiteral("game");
        return gameOpens;
    }
    void setMainEnabled(bool on) override { mainEnabled = on; }
    QTextEdit* previewBox() override { return &preview; }
    NotesPad& notesPad() override { return pad; }
    QWidget* window() override { return nullptr; }
    void MCNFOLDER_Click() override { calls << QStringLiteral("MCNFOLDER"); }
    void MCNCOLLECT_Click() override { calls << QStringLiteral("MCNCOLLECT"); }
    void MCNJOTTERIX_Click() override { calls << QStringLiteral("MCNJOTTERIX"); }
    void MNDPRINT_Click() override { calls << QStringLiteral("MNDPRINT"); }
    void MNDTXT_Click() override { calls << QStringLiteral("MNDTXT"); }
    void showFolderCopyDialog(const std::string& key) override {
        calls << QStringLiteral("CPP ") + QString::fromStdString(key);
    }
    void showFolderIconDialog() override { calls << QStringLiteral("MNEW"); }
};

struct Format {
    int size;
    bool bold;
};
Format formatAt(QTextDocument& doc, int position) {
    QTextCursor c(&doc);
    c.setPosition(position);
    c.setPosition(position + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat f = c.charFormat();
    const double size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                                  : doc.defaultFont().pointSizeF();
    return {static_cast<int>(size), f.fontWeight() >= QFont::Bold};
}

// The look of each character of the box, block separators included: 'T' a preview title (12
// points, bold), 't' preview text (8, regular), 'P' and 'p' the print layout's (16 bold, 12),
// '.' the box's own font with no format of its own, '?' anything else.
QChar lookOf(const QTextCharFormat& f) {
    const bool sized = f.hasProperty(QTextFormat::FontPointSize);
    const bool weighted = f.hasProperty(QTextFormat::FontWeight);
    const int size = static_cast<int>(f.fontPointSize());
    const bool bold = f.fontWeight() == QFont::Bold;
    if (!sized && !weighted) return QLatin1Char('.');
    if (!sized || !weighted) return QLatin1Char('?');
    if (size == 12 && bold) return QLatin1Char('T');
    if (size == 8 && !bold) return QLatin1Char('t');
    if (size == 16 && bold) return QLatin1Char('P');
    if (size == 12 && !bold) return QLatin1Char('p');
    return QLatin1Char('?');
}
QString runLook(QTextDocument& doc) {
    QString out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            out += QString(it.fragment().length(), lookOf(it.fragment().charFormat()));
        // The line break after the block: its format is the next block's own.
        if (block.next().isValid()) out += lookOf(block.next().charFormat());
    }
    return out;
}

} // namespace

class ItemViewsTest : public QObject {
    Q_OBJECT

    Document doc;
    RunState run;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    std::unique_ptr<FileDialogs> files;
    std::unique_ptr<test::PdfDialogPrintJobs> printer;
    std::unique_ptr<FakeMain> main;
    std::unique_ptr<ItemViews> views;
    QTemporaryDir dir;

    std::string path(const char* name) {
        return dir.filePath(QString::fromUtf8(name)).toStdString();
    }
    QString text(QTextEdit& box) { return box.toPlainText(); }
    QString text(QPlainTextEdit& box) { return box.toPlainText(); }
    // Adds 5000 items to the projects folder and selects them; returns their text as the
    // notes pad takes it.
    QString selectManyEntries() {
        std::vector<std::size_t> rows;
        QString sent;
        for (int i = 0; i < 5000; ++i) {
            doc.items.append("ROOT\\PROJECTS entry " + std::to_string(i) +
                             "|a line of text that makes the item long enough to count");
            rows.push_back(static_cast<std::size_t>(doc.items.count()));
            sent += QStringLiteral("\n\nentry %1\na line of text that makes the item long "
                                   "enough to count\n")
                        .arg(i);
        }
        main->rows = rows;
        return sent;
    }

private slots:
    void init() {
        doc = Document{};
        run = RunState{};
        prompter = ScriptedPrompter{};
        chooser = ScriptedFileChooser{};
        for (const auto& s : kSpecialFolders)
            doc.tree.add("", std::string(s.key), std::string(s.defaultCaption), s.image);
        doc.tree.add("ROOT", "ROOT\\PROJECTS", "Projects", 2);
        for (const char* t : {"ROOT\\PROJECTS A|B", "ROOT\\PROJECTS C", "ROOT Milk",
                              "ROOT\\PROJECTS #hidden", "SCHEDULER 2026-12-14|09:30|Dentist"})
            doc.items.append(t);
        run.MaxItems = kMaxItems;
        run.MaxFolders = kMaxFolders;
        run.CurrentFolderKey = "ROOT\\PROJECTS";
        doc.tree.select(7);
        files = std::make_unique<FileDialogs>(chooser, prompter);
        const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
        QFile::remove(pdf); // each test's print is its own
        printer = std::make_unique<test::PdfDialogPrintJobs>(pdf);
        main = std::make_unique<FakeMain>(doc.notes);
        main->files = files.get();
        views = std::make_unique<ItemViews>(doc, run, *main, *files, *printer);
    }

    // First of all, before any printer of a test has loaded it: every main window makes
    // its printer, and the desktop's print back end is for the first print only.
    void dialogPrinterLeavesThePrintBackEndToTheFirstPrint() {
        const DialogPrintJobs printer;
        QVERIFY(!libraryLoaded("/printsupport/"));
    }

    void previewOfSelectedRowsHasTitleRuns() {
        main->rows = {1, 2};
        views->PrevList(PreviewShow, {});
        QCOMPARE(text(main->preview), QStringLiteral("A\nB\n\n\nC\n"));
        QTextDocument& d = *main->preview.document();
        const std::pair<int, Format> expected[] = {
            {0, {12, true}}, {2, {8, false}}, {4, {8, false}}, {6, {12, true}}, {7, {8, false}}};
        for (const auto& [pos, f] : expected) {
            const Format got = formatAt(d, pos);
            QCOMPARE(got.size, f.size);
            QCOMPARE(got.bold, f.bold);
        }
        views->PrevList(PreviewPrintLayout, {});
        QCOMPARE(formatAt(d, 0).size, 16);
        QCOMPARE(formatAt(d, 2).size, 12);
        QCOMPARE(formatAt(d, 4).size, 8); // the gap between items keeps the own font
        QCOMPARE(formatAt(d, 6).size, 16);
    }

    // Every character keeps the size and weight the preview and the print layout give it:
    // titles, their texts and line breaks, and the gap between items in the box's own font.
    void previewAndPrintLayoutKeepTheLookOfEveryCharacter() {
        main->rows = {1, 2};
        views->PrevList(PreviewShow, {});
        QCOMPARE(text(main->preview), QStringLiteral("A\nB\n\n\nC\n"));
        QCOMPARE(runLook(*main->preview.document()), QStringLiteral("Tttt..Tt"));
        views->PrevList(PreviewPrintLayout, {});
        QCOMPARE(runLook(*main->preview.document()), QStringLiteral("Pppp..Pp"));
        main->rows = {1, 3};
        views->PrevList(PreviewShow, {});
        QCOMPARE(text(main->preview), QStringLiteral("A\nB\n\n\nMilk\n"));
        QCOMPARE(runLook(*main->preview.document()), QStringLiteral("Tttt..TTTTt"));
        // The notes pad takes the text without formats.
        main->notes().setPlainText(QStringLiteral("n"));
        views->PrevList(PreviewToNotes, {});
        QCOMPARE(runLook(*main->notes().document()),
                 QString(text(main->notes()).size(), QLatin1Char('.')));
    }

    // A preview of many rows shows its first part at once and the rest follows at the next
    // turns of the event loop; whatever the program reads of the box (select all, the text
    // export) has all of it first. Another text in the box ends the filling of the one before.
    void longPreviewIsWholeWhenReadAndGivesWayToTheNext() {
        const std::size_t first = static_cast<std::size_t>(doc.items.count()) + 1;
        std::vector<std::size_t> all;
        for (int i = 0; i < 4000; ++i) {
            doc.items.append("ROOT\\PROJECTS item " + std::to_string(i) +
                             "|a line of text that makes the item long enough to count");
            all.push_back(first + static_cast<std::size_t>(i));
        }
        const std::string core = buildItemPreview(doc.items.texts(), all, PreviewShow, false).text;
        const QString whole = toQtLines(core);
        PreviewBox& box = main->preview;
        main->rows = all;

        views->PrevList(PreviewShow, {});
        QVERIFY(box.filling());
        QVERIFY(box.document()->characterCount() - 1 < whole.size());
        QVERIFY(whole.startsWith(text(box)));
        box.selectAll();
        QCOMPARE(text(box), whole);
        QCOMPARE(box.textCursor().selectedText().size(), whole.size());

        // The text export writes all of it, CR LF after each line.
        views->PrevList(PreviewShow, {});
        QVERIFY(box.filling());
        chooser.answers = {path("long.txt")};
        views->MNDTXT_Click();
        std::ifstream in(path("long.txt"), std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)), {});
        QVERIFY(written == core + "\r\n");

        views->PrevList(PreviewShow, {});
        for (int turn = 0; turn < 100 && box.filling(); ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(text(box), whole);
        QTextDocument onePass;
        fillPreviewDocument(onePass, buildItemPreview(doc.items.texts(), all, PreviewShow, false));
        QCOMPARE(runLook(*box.document()), runLook(onePass));

        views->PrevList(PreviewShow, {});
        box.clear();
        completePreviewText(box);
        QVERIFY(box.document()->isEmpty());

        views->PrevList(PreviewShow, {});
        main->rows = {1, 2};
        views->PrevList(PreviewShow, {});
        completePreviewText(box);
        QCoreApplication::processEvents();
        QCOMPARE(text(box), QStringLiteral("A\nB\n\n\nC\n"));
    }

    void folderTextAppendsToNotesAndSelectsIt() {
        main->notes().setPlainText(QStringLiteral("old"));
        views->PreFolder(PreviewToNotes, {});
        QCOMPARE(text(main->notes()), QStringLiteral("old\n\nA\nB\n\n\nC\n"));
        const QTextCursor c = main->notes().textCursor();
        QCOMPARE(c.selectionStart(), 3);
        QCOMPARE(c.selectionEnd(), main->notes().document()->characterCount() - 1);
    }

    // A long text sent to the notes shows its first part at once and the rest at the next
    // turns of the event loop, what shows selected being what is there; the notes, and the
    // user's key in the pad, have all of it first. A cursor put elsewhere meanwhile stays
    // there, an undo does not reach into the text, and a cleared pad stays clear.
    void longTextSentToTheNotesIsWrittenInPartsYetWholeForItsReaders() {
        const QString sent = selectManyEntries();
        QPlainTextEdit& shown = main->shownPad;
        QTest::keyClicks(&shown, "pad");

        views->PrevList(PreviewToNotes, {});
        const QString first = shown.toPlainText();
        QVERIFY(first.size() < 3 + sent.size());
        QVERIFY(sent.startsWith(first.mid(3)));
        QCOMPARE(shown.textCursor().anchor(), 3);
        QCOMPARE(shown.textCursor().position(), first.size());
        for (int turn = 0; turn < 100 && shown.toPlainText().size() < 3 + sent.size(); ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(shown.toPlainText(), "pad" + sent);
        QCOMPARE(shown.textCursor().anchor(), 3);
        QCOMPARE(shown.textCursor().position(), 3 + sent.size());
        QTest::keyClick(&shown, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown.toPlainText(), "pad" + sent);

        views->PrevList(PreviewToNotes, {});
        QVERIFY(shown.toPlainText().size() < 3 + 2 * sent.size());
        QCOMPARE(toQtLines(doc.notes.text()), "pad" + sent + sent);

        views->PrevList(PreviewToNotes, {});
        shown.moveCursor(QTextCursor::Start);
        QTest::keyClick(&shown, Qt::Key_X);
        QCOMPARE(shown.toPlainText(), "xpad" + sent + sent + sent);

        views->PrevList(PreviewToNotes, {});
        shown.clear(); // deleting the notes folder
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
        QVERIFY(shown.toPlainText().isEmpty());
        QVERIFY(doc.notes.text().empty());
    }

    // A second text sent while the first is still being written goes after all of the first,
    // and it is what shows selected: the next key takes its place, and the first stays whole.
    void secondTextSentWhileTheFirstIsWrittenLandsAfterItSelected() {
        const QString first = selectManyEntries();
        doc.items.append("ROOT\\PROJECTS last|word");
        const std::size_t last = static_cast<std::size_t>(doc.items.count());
        const QString second = QStringLiteral("\n\nlast\nword\n");
        QPlainTextEdit& shown = main->shownPad;
        QTest::keyClicks(&shown, "pad");

        views->PrevList(PreviewToNotes, {});
        QVERIFY(shown.toPlainText().size() < 3 + first.size());
        main->rows = {last};
        views->PrevList(PreviewToNotes, {});
        for (int turn = 0; turn < 100; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(shown.toPlainText(), "pad" + first + second);
        QCOMPARE(shown.textCursor().anchor(), 3 + first.size());
        QCOMPARE(shown.textCursor().position(), 3 + first.size() + second.size());
        QTest::keyClick(&shown, Qt::Key_X);
        QCOMPARE(shown.toPlainText(), "pad" + first + "x");
        QCOMPARE(toQtLines(doc.notes.text()), "pad" + first + "x");
    }

    // Three copies chosen in the dialog: three jobs of the whole print layout, under the busy
    // cursor, into a file only its user can read; then the display is refreshed.
    void printingCopiesToPdf() {
        main->rows = {1, 2};
        printer->copies = 3;
        {
            const test::UmaskScope careless(0);
            views->MNDPRINT_Click();
        }
        QCOMPARE(printer->printed, 3);
        QVERIFY(printer->busyWhilePrinting);
        QVERIFY(!QApplication::overrideCursor());
        // Printed notes are their user's alone, as the exports are.
        QCOMPARE(test::modeOf(printer->pdf.toStdString()), mode_t{0600});
        const QString printed = test::pdfText(printer->pdf);
        QVERIFY2(printed.contains(QLatin1String("A")) && printed.contains(QLatin1String("B")) &&
                     printed.contains(QLatin1String("C")),
                 qPrintable(printed));
        QCOMPARE(main->calls, QStringList{QStringLiteral("DoReFresh")});
        QVERIFY(main->preview.document()->isEmpty()); // the print layout went
        QVERIFY(prompter.shown.empty());
    }

    void printingReadsBackTheWords() {
        doc.items.append("ROOT\\PROJECTS Shopping list|Bread and butter");
        main->rows = {6};
        views->MNDPRINT_Click();
        QCOMPARE(printer->printed, 1);
        const QString printed = test::pdfText(printer->pdf);
        QVERIFY2(printed.contains(QLatin1String("Shopping list")), qPrintable(printed));
        QVERIFY2(printed.contains(QLatin1String("Bread and butter")), qPrintable(printed));
    }

    // A printer that fails the second of three copies: the message once, no third copy, and
    // the display refreshed as after a print.
    void printFailureStopsFurtherCopies() {
        main->rows = {2};
        printer->copies = 3;
        printer->failAtCopy = 2;
        views->MNDPRINT_Click();
        QCOMPARE(printer->printed, 1);
        QCOMPARE(prompter.shown.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(prompter.shown[0].title), QStringLiteral("Error"));
        QCOMPARE(QString::fromStdString(prompter.shown[0].text), QStringLiteral("Printing Error"));
        QCOMPARE(prompter.shown[0].style, 48);
        QCOMPARE(main->calls, QStringList{QStringLiteral("DoReFresh")});
        QVERIFY(!QApplication::overrideCursor());
    }

    // Nothing to print asks nothing. The dialog comes before any work, and Cancel in it does
    // none: the preview keeps what it showed, nothing is refreshed or written.
    void cancelledOrEmptyPrintsNothing() {
        views->MNDPRINT_Click(); // no selected row: no dialog
        QCOMPARE(printer->dialogs, 0);
        main->rows = {2};
        views->PrevList(PreviewShow, {});
        QString atDialog;
        printer->atDialog = [&] { atDialog = text(main->preview); };
        printer->copies = 0;
        views->MNDPRINT_Click();
        QCOMPARE(printer->dialogs, 1);
        QCOMPARE(atDialog, QStringLiteral("C\n"));
        QCOMPARE(printer->printed, 0);
        QVERIFY(!QFileInfo::exists(printer->pdf));
        QVERIFY(main->calls.isEmpty());
        QCOMPARE(text(main->preview), QStringLiteral("C\n"));
        QCOMPARE(runLook(*main->preview.document()), QStringLiteral("Tt")); // not print's
        QVERIFY(!QApplication::overrideCursor());
    }

    // The folder's print too asks first: at the dialog the preview still shows the rows, and
    // only the print fills it with the folder's print layout.
    void folderPrintAsksBeforeItFillsThePreview() {
        main->rows = {1};
        views->PrevList(PreviewShow, {});
        QString atDialog;
        bool busyAtDialog = true;
        printer->atDialog = [&] {
            atDialog = text(main->preview);
            busyAtDialog = QApplication::overrideCursor() != nullptr;
        };
        views->MFMPRINT_Click();
        QCOMPARE(atDialog, QStringLiteral("A\nB\n"));
        QVERIFY(!busyAtDialog);
        QCOMPARE(printer->printed, 1);
        const QString printed = test::pdfText(printer->pdf);
        QVERIFY2(printed.contains(QLatin1String("C")), qPrintable(printed));
    }

    void notesPrintAsksAboutTheSelection() {
        run.CurrentFolderKey = "JOTTERIX";
        main->notes().setPlainText(QStringLiteral("first line\nsecond line"));
        QTextCursor c(main->notes().document());
        c.setPosition(0);
        c.setPosition(5, QTextCursor::KeepAnchor);
        main->notes().setTextCursor(c);
        prompter.answers = {AnswerNo};
        views->MFMPRINT_Click();
        QCOMPARE(printer->printed, 1);
        const QString printed = test::pdfText(printer->pdf);
        QVERIFY2(printed.contains(QLatin1String("second line")), qPrintable(printed));
        QCOMPARE(printer->firstLetterSize, 12.0);
        QCOMPARE(QString::fromStdString(prompter.shown[0].text),
                 QStringLiteral("Print selected text only?"));
        QCOMPARE(prompter.shown[0].style, 35);
        QVERIFY(!main->notes().textCursor().hasSelection());
        QCOMPARE(formatAt(*main->notes().document(), 0).size, 8);

        // Yes: the selection only.
        main->notes().setTextCursor(c);
        prompter.answers = {AnswerYes};
        views->MFMPRINT_Click();
        QCOMPARE(printer->printed, 2);
        const QString selected = test::pdfText(printer->pdf);
        QVERIFY2(selected.contains(QLatin1String("first")) &&
                     !selected.contains(QLatin1String("line")),
                 qPrintable(selected));

        // Cancel: nothing printed, the selection stays.
        main->notes().setTextCursor(c);
        prompter.answers = {AnswerCancel};
        views->MFMPRINT_Click();
        QCOMPARE(printer->printed, 2);
        QVERIFY(main->notes().textCursor().hasSelection());

        // An empty notes pad prints nothing and shows no printer dialog.
        main->notes().clear();
        const int dialogs = printer->dialogs;
        views->MFMPRINT_Click();
        QCOMPARE(printer->dialogs, dialogs);
    }

    void folderPrintUsesPrintLayout() {
        views->MFMPRINT_Click();
        QCOMPARE(printer->printed, 1);
        const QString printed = test::pdfText(printer->pdf);
        QVERIFY(printed.contains(QLatin1String("C")));
        QVERIFY(!printed.contains(QLatin1String("hidden")));
    }

    void textLoadingIntoTheNotesPad() {
        const std::string exact = path("exact.txt");
        const std::string over = path("over.txt");
        std::ofstream(exact, std::ios::binary)
            << std::string(kMaxNotesFileBytes - 4, 'a') << "\t\f\xFF\n";
        std::ofstream(over, std::ios::binary) << std::string(kMaxNotesFileBytes + 1, 'a');
        main->notes().setPlainText(QStringLiteral("pad"));
        chooser.answers = {over};
        views->JTXLoad(1);
        QCOMPARE(text(main->notes()), QStringLiteral("pad"));
        QCOMPARE(QString::fromStdString(prompter.shown.back().title),
                 QStringLiteral("Error opening file"));
        QCOMPARE(QString::fromStdString(prompter.shown.back().text), QStringLiteral("over.txt"));

        chooser.answers = {exact};
        views->JTXLoad(1);
        const QString loaded = text(main->notes());
        QVERIFY(loaded.startsWith(QLatin1String("pad\naaa")));
        QVERIFY(loaded.endsWith(QLatin1String("a   \n")));

        // A long text is appended in parts; a part that ends at an even byte ends between the
        // CR and the LF of one line break here, which must stay one.
        const std::string breaks = path("breaks.txt");
        std::string manyBreaks = "a";
        for (int i = 0; i < 60000; ++i)
            manyBreaks += "\r\n";
        std::ofstream(breaks, std::ios::binary) << manyBreaks;
        main->notes().clear();
        chooser.answers = {breaks};
        views->JTXLoad(1);
        QCOMPARE(text(main->notes()), QLatin1String("a") + QString(60000, QLatin1Char('\n')));

        const std::string empty = path("empty.txt");
        std::ofstream(empty, std::ios::binary).flush();
        main->notes().setPlainText(QStringLiteral("pad"));
        chooser.answers = {empty};
        views->MFMIMPORT_Click(); // not the notes folder: an export file is asked for
        QCOMPARE(text(main->notes()), QStringLiteral("pad"));
        run.CurrentFolderKey = "JOTTERIX";
        chooser.answers = {empty};
        views->MFMIMPORT_Click();
        QCOMPARE(text(main->notes()), QStringLiteral("pad\n"));
    }

    void overwriteQuestionForAnUnreadableFile() {
        const std::string target = path("locked.txt");
        std::ofstream(target) << "x";
        QFile::setPermissions(QString::fromStdString(target), QFileDevice::Permissions{});
        run.CurrentFolderKey = "JOTTERIX";
        main->notes().setPlainText(QStringLiteral("one\ntwo"));
        chooser.answers = {target, path("fresh")};
        prompter.answers = {AnswerNo};
        views->MFMEXPORT_Click();
        QCOMPARE(QString::fromStdString(prompter.shown[0].title), QStringLiteral("Warning"));
        QCOMPARE(chooser.asked.size(), std::size_t(2));
        std::ifstream in(path("fresh.TXT"), std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)), {});
        QCOMPARE(QString::fromStdString(written), QStringLiteral("one\r\ntwo\r\n"));
    }

    void searchFillsResultRowsAndTheTriggerOpensTheGame() {
        main->search = "+pro -milk";
        run.GlobalTexts[0] = "Source";
        views->ItemSearch(0);
        QCOMPARE(main->shown.rows.size(), std::size_t(3));
        QCOMPARE(main->shown.keyLetter, 'K');
        QCOMPARE(main->shown.rowKey(main->shown.rows[0]), std::string("K1"));
        // The source is the folder as the tree shows it, not its key.
        QCOMPARE(std::string(main->shown.column(main->shown.rows[0], 0)),
                 std::string("Archive\\Projects"));
        QCOMPARE(std::string(main->shown.column(main->shown.rows[0], 2)), std::string("B"));
        QCOMPARE(main->shown.titles[0], std::string("Source"));
        QCOMPARE(main->calls, (QStringList{"results", "ReShw"}));

        // The hidden word: the search folder shows no rows behind the game, and no preview.
        main->calls.clear();
        main->preview.setPlainText(QStringLiteral("A"));
        main->search = "BriCKs";
        views->ItemSearch(0);
        QCOMPARE(main->calls, (QStringList{"results", "game", "searchText"}));
        QVERIFY(main->shown.rows.empty());
        QCOMPARE(main->shown.titles[0], std::string("Source"));
        QVERIFY(main->preview.document()->isEmpty());
        QVERIFY(main->search.empty());
        QVERIFY(!main->mainEnabled);

        // A game window that cannot open leaves MAIN enabled, in browse mode too.
        main->mainEnabled = true;
        main->gameOpens = false;
        main->search = "bricks";
        views->ItemSearch(1);
        QVERIFY(main->mainEnabled);
        QVERIFY(main->search.empty());
        main->gameOpens = true;

        main->calls.clear();
        main->search = "   ";
        views->ItemSearch(0);
        QVERIFY(main->shown.rows.empty());
        QCOMPARE(main->calls, QStringList{"results"});
    }

    void itemMenuPrintAndTextExport() {
        views->MNDTXT_Click(); // empty preview: no file asked
        QVERIFY(chooser.asked.empty());
        main->rows = {2, 1};
        views->MNDPRINT_Click();
        QCOMPARE(printer->printed, 1);
        const QString printed = test::pdfText(printer->pdf);
        QVERIFY2(printed.indexOf(QLatin1String("C")) < printed.indexOf(QLatin1String("A")),
                 qPrintable(printed));
        views->PrevList(PreviewShow, {});
        chooser.answers = {path("rows.txt")};
        views->MNDTXT_Click();
        std::ifstream in(path("rows.txt"), std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)), {});
        QCOMPARE(QString::fromStdString(written), QStringLiteral("C\r\n\r\n\r\nA\r\nB\r\n\r\n"));
    }

    // The folder's text export writes, byte for byte, what the preview's text export writes
    // from the box once it shows the folder's text whole: lone CR and LF, a NUL, a no-break
    // space and letters Windows-1252 lacks included, in a text longer than the box takes at
    // once.
    void folderTextExportIsThePreviewsText() {
        doc.tree.add("ROOT", "ROOT\\ODD", "Odd", 2);
        doc.items.append(
            std::string("ROOT\\ODD cr\rin|lf\nin|nul\0in|\xA0nbsp\x81\x8D|tab\tin", 42));
        for (int i = 0; i < 2000; ++i)
            doc.items.append("ROOT\\ODD item " + std::to_string(i) + "|with a second line");
        run.CurrentFolderKey = "ROOT\\ODD";
        chooser.answers = {path("folder.txt")};
        views->MFMTXT_Click();
        views->PreFolder(PreviewShow, {});
        chooser.answers = {path("box.txt")};
        views->MNDTXT_Click();
        const auto read = [this](const char* name) {
            std::ifstream in(path(name), std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), {});
        };
        const std::string box = read("box.txt");
        QVERIFY(box.size() > 64 * 1024);
        QVERIFY(box.starts_with(std::string("cr\r\nin\r\nlf\r\nin\r\nnul\0in", 22)));
        QVERIFY(read("folder.txt") == box);
    }

    void calculatorBar() {
        QCOMPARE(calcBarResult(QString()), QStringLiteral("znCalc 1.00.07"));
        QCOMPARE(calcBarResult(QStringLiteral("1+2")), QStringLiteral("3"));
    }

    void folderMenuDispatch() {
        views->MFMBROWSE_Click();
        QCOMPARE(main->shown.rows.size(), std::size_t(3));
        QCOMPARE(main->calls.last(), QStringLiteral("Initim 1"));

        main->calls.clear();
        views->MCFCOLLECT_Click();
        QCOMPARE(doc.items.at(doc.items.count()), std::string("COLLECT #hidden"));
        QCOMPARE(main->calls, (QStringList{"select 3", "DoReFresh"}));

        main->calls.clear();
        views->MCFFOLDER_Click();
        QCOMPARE(main->calls, QStringList{"CPP ROOT\\PROJECTS"});

        main->calls.clear();
        run.CurrentFolderKey = "SEARCH";
        main->listRows = 0;
        views->MFMPRINT_Click();
        views->MCFCOLLECT_Click();
        QVERIFY(main->calls.isEmpty());
        main->listRows = 2;
        views->MFMPRINT_Click();
        views->MFMTXT_Click();
        views->MFMPREVIEW_Click();
        views->MFMBROWSE_Click(); // nothing in the search folder
        QCOMPARE(main->calls, (QStringList{"selectAll", "MNDPRINT", "selectAll", "MNDTXT",
                                           "selectAll", "ReShw"}));

        main->calls.clear();
        doc.clipList = {"1 pasted"};
        const int items = doc.items.count();
        for (const char* k : {"SCHEDULER", "TRASH"}) {
            run.CurrentFolderKey = k;
            views->MCFPASTE_Click();
        }
        QCOMPARE(doc.items.count(), items);
        run.CurrentFolderKey = "COLLECT";
        views->MCFPASTE_Click();
        QCOMPARE(doc.items.at(doc.items.count()), std::string("COLLECT pasted"));
    }
};

QTEST_MAIN(ItemViewsTest)
#include "itemviews_test.moc"
