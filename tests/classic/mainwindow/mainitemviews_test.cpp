// The item views inside the real main window: list order of the selection, search rows in
// the item list, paste into the tree and the notes export, offscreen.

#include "base/text.h"
#include "classic/core/document_session.h"
#include "classic/core/preview.h"
#include "classic/mainwindow/foldercommands.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainitemviews.h"
#include "classic/mainwindow/mainwindow.h"
#include "classic/mainwindow/previewdoc.h"
#include "platform/codec.h"
#include "tests/classic/mainwindow/mainrig.h"
#include "tests/classic/mainwindow/pdfprintjobs.h"
#include "tests/support/desktopservices.h"
#include "tests/support/pdftext.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <fstream>

using namespace jx;

class MainItemViewsTest : public QObject {
    Q_OBJECT

    ScriptedFileChooser chooser;
    std::unique_ptr<test::PdfDialogPrintJobs> printer;
    std::unique_ptr<test::MainRig> rig;
    MainItemViews* item = nullptr; // the window's own

    std::string path(const char* name) const { return (rig->dir / name).string(); }

    // Selects every row of a folder of `items` long items with Ctrl+A in the list, in the
    // window at a size a person uses: the preview shows the first part of their text and
    // is still taking the rest. Gives the whole text the preview is to show.
    QString selectManyRows(int items = 6000) {
        MAIN& m = *rig->main;
        for (int i = 0; i < items; ++i)
            rig->document.items.append("ROOT\\OTHER item " + std::to_string(i) +
                                       "|its second line, long enough to make the text long");
        m.resize(1000, 700);
        m.show();
        if (!QTest::qWaitForWindowExposed(&m)) return {};
        rig->show("ROOT\\OTHER");
        QCoreApplication::processEvents();
        const ItemListModel& list = *m.itemListModel();
        std::vector<std::size_t> listOrder;
        for (int r = 0; r < list.rowCount(); ++r)
            listOrder.push_back(static_cast<std::size_t>(list.storeIndexAt(r)));
        m.SHW->setFocus();
        QTest::keyClick(m.SHW, Qt::Key_A, Qt::ControlModifier);
        return toQtLines(
            buildItemPreview(rig->document.items.texts(), listOrder, PreviewShow, false).text);
    }
    // Where line `line` of the preview's view is drawn (0 the top).
    QPoint previewLine(int line) const {
        const QFontMetrics metrics(rig->main->PREV->font());
        return {40, 6 + line * metrics.lineSpacing()};
    }
    // The selected text of the preview as a copy gives it.
    static QString selection(const QTextEdit& box) {
        return box.textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    }
    // Runs an entry of the preview's context menu, opened at `at` as a right click opens it.
    static bool runMenuEntry(QTextEdit& box, QPoint at, const char* entry) {
        QContextMenuEvent open(QContextMenuEvent::Mouse, at, box.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(box.viewport(), &open);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return false;
        QAction* action = menu->findChild<QAction*>(QLatin1String(entry));
        const bool found = action && action->isEnabled();
        if (found) action->trigger();
        menu->close();
        return found;
    }
    static void letTheFillEnd(const PreviewBox& box) {
        for (int turn = 0; turn < 1000 && box.filling(); ++turn)
            QCoreApplication::processEvents();
    }

private slots:
    void init() {
        printer = std::make_unique<test::PdfDialogPrintJobs>();
        rig = std::make_unique<test::MainRig>(test::MainRigOptions{
            .notebook =
                [](Document& d) {
                    d.tree.add("ROOT", "ROOT\\LETTERS", "Letters", 2, SelectedImageFor(2, 42));
                    d.tree.add("ROOT", "ROOT\\OTHER", "Other", 2, SelectedImageFor(2, 42));
                    d.items.append("ROOT\\LETTERS Zoe|555");
                    d.items.append("ROOT\\LETTERS Ann|123");
                    d.items.append("ROOT\\OTHER nothing");
                    d.notes.assign("Hello notes");
                },
            .chooser = &chooser,
            .printer = printer.get()});
        printer->pdf = QString::fromStdString(path("print.pdf")); // in the rig's folder
        rig->main->Form_Load();
        item = &rig->main->itemViews();
    }
    void cleanup() {
        item = nullptr;
        rig.reset();
        printer.reset();
    }

    void previewFollowsListOrderNotStoreOrder() {
        rig->show("ROOT\\LETTERS");
        QCOMPARE(rig->column(0), (QStringList{"Ann", "Zoe"})); // sorted: store order reversed
        rig->main->SHW->selectAll();
        item->views().PrevList(PreviewShow, {});
        QCOMPARE(rig->main->PREV->toPlainText(), QStringLiteral("Ann\n123\n\n\nZoe\n555\n"));
    }

    void searchRowsGoIntoTheItemList() {
        rig->main->SXT->setText(QStringLiteral("+zoe"));
        rig->show("SEARCH");
        item->views().ItemSearch(0);
        QCOMPARE(rig->column(0), QStringList{"Archive\\Letters"}); // as the tree shows it
        QCOMPARE(rig->column(1), QStringList{"Zoe"});
        QCOMPARE(rig->main->itemListModel()->index(0, 0).data(ItemListModel::KeyRole).toString(),
                 QStringLiteral("K1"));
        QCOMPARE(rig->main->SHW->selectionModel()->selectedRows().size(), 1);
    }

    // The search result, sorted from each column title in turn: the same rows with the same
    // texts, each time in the order of a stable sort of that column's upper-cased texts. The
    // preview shows the first result in store order, selected before the first sort.
    void searchResultSortsByEveryColumnTitle() {
        MAIN& m = *rig->main;
        for (const char* t : {"ROOT\\OTHER b|x|1|\xE9t\xE9", "ROOT\\LETTERS B|y|2|z",
                              "ROOT\\OTHER a|Y|10|\xC9TA|3|2|1|0|last", "ROOT\\LETTERS zoe|X"})
            rig->document.items.append(t);
        m.SXT->setText(QStringLiteral("+o"));
        QTest::keyClick(m.SXT, Qt::Key_Return);
        QCOMPARE(m.PREV->toPlainText(), QStringLiteral("Zoe\n555\n"));
        // The sort took the selected row along: what Edit takes is what the preview shows.
        QCOMPARE(rig->selectedItems(), std::vector<int>{1});
        QCOMPARE(m.SHW->currentIndex().data(ItemListModel::StoreIndexRole).toInt(), 1);
        const auto rows = [&m] {
            std::vector<std::vector<std::string>> out;
            const auto* model = m.itemListModel();
            for (int r = 0; r < model->rowCount(); ++r) {
                std::vector<std::string> row{
                    model->index(r, 0).data(ItemListModel::KeyRole).toString().toStdString()};
                for (int c = 0; c < ItemListModel::kColumns; ++c)
                    row.push_back(fromQt(model->index(r, c).data().toString()));
                out.push_back(row);
            }
            return out;
        };
        QCOMPARE(rows().size(), std::size_t(7));
        QHeaderView* header = m.SHW->header();
        for (int section : {2, 1, 0, 3, 4, 7, 5, 6}) {
            auto expected = rows();
            std::stable_sort(expected.begin(), expected.end(), [section](auto& a, auto& b) {
                return upperCase(a[std::size_t(section) + 1]) <
                       upperCase(b[std::size_t(section) + 1]);
            });
            m.SHW->scrollTo(m.itemListModel()->index(0, section));
            const int x =
                header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 2));
            QCOMPARE(rows(), expected);
            QCOMPARE(rig->selectedItems(), std::vector<int>{1});
        }
    }

    // However a row comes to be selected, the preview shows it, and Edit takes that row.
    void previewFollowsTheSelectionFromTheKeyboard() {
        MAIN& m = *rig->main;
        rig->show("ROOT\\LETTERS");
        QCOMPARE(rig->column(0), (QStringList{"Ann", "Zoe"}));
        QCOMPARE(m.PREV->toPlainText(), QStringLiteral("Ann\n123\n"));
        m.SHW->setFocus();
        QTest::keyClick(m.SHW, Qt::Key_Down);
        QCOMPARE(rig->selectedItems(), std::vector<int>{1});
        QCOMPARE(m.PREV->toPlainText(), QStringLiteral("Zoe\n555\n"));
        QTest::keyClick(m.SHW, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(m.PREV->toPlainText(), QStringLiteral("Ann\n123\n\n\nZoe\n555\n"));

        // A click on the selected row brings its preview back from a folder text.
        QTest::keyClick(m.SHW, Qt::Key_Down);
        item->views().MFMPREVIEW_Click();
        QVERIFY(m.PREV->toPlainText().contains(QLatin1String("Ann")));
        const QRect zoe = m.SHW->visualRect(m.itemListModel()->index(1, 0));
        QTest::mouseClick(m.SHW->viewport(), Qt::LeftButton, {}, zoe.center());
        QCOMPARE(m.PREV->toPlainText(), QStringLiteral("Zoe\n555\n"));

        // Enter in the search box presses "go"; go to folder then selects the found row in
        // its folder, and the preview shows that row, not the folder's first.
        m.SXT->setText(QStringLiteral("zoe"));
        QTest::keyClick(m.SXT, Qt::Key_Return);
        QCOMPARE(rig->run.CurrentFolderKey, std::string("SEARCH"));
        QCOMPARE(rig->column(1), QStringList{"Zoe"});
        QCOMPARE(m.PREV->toPlainText(), QStringLiteral("Zoe\n555\n"));
        m.folderCommands().MNDGOTO_Click();
        QCOMPARE(rig->run.CurrentFolderKey, std::string("ROOT\\LETTERS"));
        QCOMPARE(rig->selectedItems(), std::vector<int>{1});
        QCOMPARE(m.PREV->toPlainText(), QStringLiteral("Zoe\n555\n"));
        // The keys go on from the found row.
        QCOMPARE(m.SHW->currentIndex().data(ItemListModel::StoreIndexRole).toInt(), 1);
        QTest::keyClick(m.SHW, Qt::Key_Up);
        QCOMPARE(m.PREV->toPlainText(), QStringLiteral("Ann\n123\n"));
    }

    // Ctrl+A over thousands of rows previews them all in a few changes of the preview's
    // document, however many rows: never a change, and with it a layout, per row.
    void ctrlAPreviewsThousandsOfRowsInFewDocumentChanges() {
        MAIN& m = *rig->main;
        for (int i = 0; i < 3000; ++i)
            rig->document.items.append("ROOT\\OTHER item " + std::to_string(i) +
                                       "|its second line, long enough to make the text long");
        rig->show("ROOT\\OTHER");
        const ItemListModel& list = *m.itemListModel();
        QCOMPARE(list.rowCount(), 3001);
        std::vector<std::size_t> listOrder;
        for (int r = 0; r < list.rowCount(); ++r)
            listOrder.push_back(static_cast<std::size_t>(
                list.index(r, 0).data(ItemListModel::StoreIndexRole).toInt()));
        int changes = 0;
        connect(m.PREV->document(), &QTextDocument::contentsChange, this,
                [&changes] { ++changes; });
        m.SHW->setFocus();
        QTest::keyClick(m.SHW, Qt::Key_A, Qt::ControlModifier);
        completePreviewText(*m.PREV);
        QCOMPARE(rig->selectedItems().size(), std::size_t(3001));
        QCOMPARE(
            m.PREV->toPlainText(),
            toQtLines(
                buildItemPreview(rig->document.items.texts(), listOrder, PreviewShow, false).text));
        QVERIFY2(changes <= 6, qPrintable(QString::number(changes)));

        // A row taken out of the selection splits it in two ranges: the preview keeps the
        // list order of the rest.
        m.SHW->selectionModel()->select(list.index(1, 0),
                                        QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        completePreviewText(*m.PREV);
        listOrder.erase(listOrder.begin() + 1);
        QCOMPARE(
            m.PREV->toPlainText(),
            toQtLines(
                buildItemPreview(rig->document.items.texts(), listOrder, PreviewShow, false).text));
    }

    // While the preview takes in the rest of a long text, a click, a double click, the wheel,
    // Down and Page Down in the written part need none of the rest and write none of it; a
    // selection there is whole already, and its copy gives just that text. The rest comes all
    // the same, and the selection stays where it was.
    void previewAnswersWhileItFillsAndCopiesWhatIsSelected() {
        const QString whole = selectManyRows();
        PreviewBox& box = *rig->main->PREV;
        QWidget& view = *box.viewport();
        QVERIFY(box.filling());
        const int written = box.document()->characterCount();
        QTest::mouseClick(&view, Qt::LeftButton, {}, previewLine(3));
        QTest::mouseDClick(&view, Qt::LeftButton, {}, previewLine(5));
        QWheelEvent wheel(previewLine(2), view.mapToGlobal(previewLine(2)), {}, {0, -120},
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &wheel);
        QTest::keyClick(&box, Qt::Key_Down);
        QTest::keyClick(&box, Qt::Key_PageDown);
        QVERIFY(box.verticalScrollBar()->value() > 0);
        QTest::mouseClick(&view, Qt::LeftButton, {}, previewLine(1));
        QTest::mouseClick(&view, Qt::LeftButton, Qt::ShiftModifier, previewLine(12));
        QVERIFY(box.textCursor().hasSelection());
        QVERIFY(box.filling());
        QCOMPARE(box.document()->characterCount(), written);

        const QTextCursor selected = box.textCursor();
        const QString part = whole.mid(selected.selectionStart(),
                                       selected.selectionEnd() - selected.selectionStart());
        QVERIFY(runMenuEntry(box, previewLine(4), "edit-copy"));
        QCOMPARE(QApplication::clipboard()->text(), part);
        QVERIFY(box.filling());

        letTheFillEnd(box);
        QCOMPARE(box.toPlainText(), whole);
        QCOMPARE(selection(box), part);
    }

    // What reaches past the written part has the whole text first: selecting all of it (the
    // context menu, a Shift+click at the end from the start), End, and a scroll that reaches
    // the end (Page Down, the wheel, the scroll bar dragged down), which then goes on into the
    // rest.
    void previewReachedPastItsWrittenPart_data() {
        QTest::addColumn<QString>("how");
        for (const char* how : {"select all in the menu", "Shift+click at the end", "End",
                                "Page Down at the end", "wheel at the end", "scroll bar dragged"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void previewReachedPastItsWrittenPart() {
        QFETCH(QString, how);
        const QString whole = selectManyRows();
        PreviewBox& box = *rig->main->PREV;
        QWidget& view = *box.viewport();
        QScrollBar& bar = *box.verticalScrollBar();
        QVERIFY(box.filling());
        // The end of the written part in sight, as the user scrolled there.
        const int writtenEnd = bar.maximum();
        QVERIFY(writtenEnd > 0);
        if (how.contains(QLatin1String("at the end"))) bar.setValue(writtenEnd);
        QVERIFY(box.filling());

        if (how == QLatin1String("select all in the menu")) {
            QVERIFY(runMenuEntry(box, previewLine(2), "select-all"));
            QCOMPARE(selection(box), whole);
            QVERIFY(runMenuEntry(box, previewLine(2), "edit-copy"));
            QCOMPARE(QApplication::clipboard()->text(), whole);
        } else if (how == QLatin1String("Shift+click at the end")) {
            QTest::mouseClick(&view, Qt::LeftButton, Qt::ShiftModifier,
                              QPoint(view.width() - 4, view.height() - 2));
            QCOMPARE(selection(box), whole);
        } else if (how == QLatin1String("End")) {
            QTest::keyClick(&box, Qt::Key_End);
            QCOMPARE(bar.value(), bar.maximum());
        } else if (how == QLatin1String("Page Down at the end")) {
            QTest::keyClick(&box, Qt::Key_PageDown);
            QCOMPARE(bar.value(), writtenEnd + bar.pageStep());
        } else if (how == QLatin1String("wheel at the end")) {
            QWheelEvent wheel(previewLine(2), view.mapToGlobal(previewLine(2)), {}, {0, -120},
                              Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&view, &wheel);
        } else {
            bar.setSliderDown(true);
            bar.setSliderPosition(bar.maximum());
            bar.setSliderDown(false);
        }
        QVERIFY(!box.filling());
        QCOMPARE(box.toPlainText(), whole);
        QVERIFY(bar.maximum() > 3 * writtenEnd);
        // End shows the last item.
        if (how == QLatin1String("End"))
            QVERIFY(box.cursorForPosition(QPoint(4, view.height() - 4)).position() >
                    whole.size() - 80);
    }

    // A selection that ends at the end of the written part, and a cursor put there, stay
    // where the user put them while the rest is written after them.
    void selectionAtTheEndOfTheWrittenPartStaysThere() {
        const QString whole = selectManyRows(30000);
        PreviewBox& box = *rig->main->PREV;
        QWidget& view = *box.viewport();
        QScrollBar& bar = *box.verticalScrollBar();
        const QPoint end(view.width() - 4, view.height() - 2);
        bar.setValue(bar.maximum());
        int writtenEnd = box.document()->characterCount() - 1;
        QTest::mouseClick(&view, Qt::LeftButton, {}, end);
        QCOMPARE(box.textCursor().position(), writtenEnd);
        QCoreApplication::processEvents();
        QVERIFY(box.filling());
        QVERIFY(box.document()->characterCount() - 1 > writtenEnd);
        QCOMPARE(box.textCursor().position(), writtenEnd);

        bar.setValue(bar.maximum());
        writtenEnd = box.document()->characterCount() - 1;
        QTest::mouseClick(&view, Qt::LeftButton, {}, previewLine(3));
        const int start = box.textCursor().position();
        QTest::mouseClick(&view, Qt::LeftButton, Qt::ShiftModifier, end);
        QCOMPARE(box.textCursor().selectionEnd(), writtenEnd);
        QVERIFY(box.filling());
        letTheFillEnd(box);
        QCOMPARE(box.toPlainText(), whole);
        QCOMPARE(selection(box), whole.mid(start, writtenEnd - start));
    }

    // A cancelled print leaves the preview as it was before the command: the selected row
    // in the preview's layout, nothing selected in it, the list's selection kept.
    void cancelledPrintPutsThePreviewBack() {
        MAIN& m = *rig->main;
        rig->show("ROOT\\LETTERS");
        rig->selectItems({1});
        QCOMPARE(m.PREV->toPlainText(), QStringLiteral("Zoe\n555\n"));
        printer->copies = 0;
        item->views().MNDPRINT_Click();
        QCOMPARE(printer->printed, 0);
        QCOMPARE(rig->selectedItems(), std::vector<int>{1});
        QCOMPARE(m.PREV->toPlainText(), QStringLiteral("Zoe\n555\n"));
        QVERIFY(!m.PREV->textCursor().hasSelection());
        QTextCursor title(m.PREV->document());
        title.setPosition(1);
        QCOMPARE(title.charFormat().fontPointSize(), 12.0); // the preview's title, not print's
    }

    // A printed selection leaves the preview as the refresh shows it: the list's first row in
    // the preview's own sizes, not the print layout of every row, nothing selected in it.
    void printedSelectionPutsThePreviewBack() {
        MAIN& m = *rig->main;
        rig->show("ROOT\\LETTERS");
        rig->selectItems({1, 2});
        printer->copies = 1;
        item->views().MNDPRINT_Click();
        QCOMPARE(printer->printed, 1);
        const std::vector<int> shown = rig->selectedItems();
        QCOMPARE(shown.size(), std::size_t{1});
        const std::size_t first[] = {static_cast<std::size_t>(shown[0])};
        QCOMPARE(
            m.PREV->toPlainText(),
            toQtLines(
                buildItemPreview(rig->document.items.texts(), first, PreviewShow, false).text));
        QVERIFY(!m.PREV->textCursor().hasSelection());
        QTextCursor title(m.PREV->document());
        title.setPosition(1);
        QCOMPARE(title.charFormat().fontPointSize(), 12.0);
    }

    // Ctrl+P's entry over every row of a folder whose print passes the layout's limit (at
    // 9,600 dpi the limit is about 300 pages): every page printed with its number at its foot,
    // the rows in list order, the last one on the last page.
    void aLongSelectionPrintsEveryPage() {
        MAIN& m = *rig->main;
        const int rows = 3500;
        for (int i = 0; i < rows; ++i) {
            char title[16];
            std::snprintf(title, sizeof title, "row %04d", i);
            rig->document.items.append(std::string("ROOT\\OTHER ") + title +
                                       "|a line of text that takes most of a line on the page");
        }
        rig->show("ROOT\\OTHER");
        m.SHW->selectAll();
        printer->resolution = 9600;
        m.MNDPRINT->trigger();
        QCOMPARE(printer->printed, 1);
        const QStringList pages = test::pdfPageTexts(printer->pdf);
        QVERIFY2(pages.size() > 300, qPrintable(QString::number(pages.size())));
        int next = 0;
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList lines = pages[p].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QVERIFY2(lines.size() > 2, qPrintable(QStringLiteral("page %1 is blank").arg(p + 1)));
            QCOMPARE(lines.last(), QString::number(p + 1));
            for (const QString& line : lines)
                if (line == QStringLiteral("row %1").arg(next, 4, 10, QLatin1Char('0'))) ++next;
        }
        QCOMPARE(next, rows);
        QVERIFY(pages.last().contains(QStringLiteral("row %1\n").arg(rows - 1)));
        QVERIFY(rig->prompter.shown.empty());
    }

    // A print that takes long shows its progress over the window, from the making of its text
    // on: a busy bar while the text is made, the share of the pages while they print. Cancel
    // stops it at either stage: no file, a message under the title of the print's other
    // message (not the progress window's, which would read as still printing) that nothing was
    // printed, and the window as after a print.
    void aCancelledPrintWritesNothing_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("whileMade"); // cancelled at the first sight of the progress
        QTest::newRow("item print, while its pages print") << QStringLiteral("rows") << false;
        QTest::newRow("item print of many rows, while its text is made")
            << QStringLiteral("many rows") << true;
        QTest::newRow("folder print of many items, while its text is made")
            << QStringLiteral("folder") << true;
        QTest::newRow("notes print of a long pad, while its page is made")
            << QStringLiteral("notes") << true;
    }
    void aCancelledPrintWritesNothing() {
        QFETCH(QString, command);
        QFETCH(bool, whileMade);
        MAIN& m = *rig->main;
        QAction* print = m.MNDPRINT;
        if (command == QLatin1String("rows")) {
            rig->show("ROOT\\LETTERS");
            rig->selectItems({1, 2});
        } else if (command == QLatin1String("many rows")) {
            QVERIFY(!selectManyRows().isEmpty());
        } else if (command == QLatin1String("folder")) {
            QVERIFY(!selectManyRows().isEmpty());
            print = m.MFMPRINT;
        } else {
            rig->show("JOTTERIX");
            m.JTT->setPlainText(QStringLiteral("a line of the notes pad\n").repeated(20000));
            print = m.MFMPRINT;
        }
        printer->progressAfter = std::chrono::milliseconds(0);
        bool shown = false;
        bool busy = false;
        QTimer cancel;
        connect(&cancel, &QTimer::timeout, this, [&] {
            auto* progress = m.findChild<QProgressDialog*>(QStringLiteral("printProgress"));
            if (!progress || (!whileMade && progress->maximum() == 0)) return;
            shown = progress->isVisible();
            busy = progress->maximum() == 0;
            progress->cancel();
            cancel.stop();
        });
        cancel.start(0);
        print->trigger();
        cancel.stop();
        QVERIFY(shown);
        QCOMPARE(busy, whileMade);
        QCOMPARE(printer->printed, 0);
        QVERIFY(!QFileInfo::exists(printer->pdf));
        QCOMPARE(QDir(QString::fromStdString(rig->dir.string()))
                     .entryList({"*.pdf*"}, QDir::Files | QDir::Hidden),
                 QStringList());
        QCOMPARE(rig->prompter.shown.size(), std::size_t{1});
        QCOMPARE(rig->prompter.shown[0].title, std::string("Error"));
        QCOMPARE(rig->prompter.shown[0].text,
                 std::string("Printing cancelled: nothing was printed."));
        QVERIFY(!m.findChild<QProgressDialog*>());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!m.PREV->textCursor().hasSelection());
        QVERIFY(!m.JTT->textCursor().hasSelection());
        QTextCursor title(m.PREV->document());
        title.setPosition(std::min(1, m.PREV->document()->characterCount() - 1));
        QVERIFY(title.charFormat().fontPointSize() != 16.0); // the print layout went
    }

    // The print text is made after the dialog's OK, from the notebook as it is then: an item
    // changed while the dialog is open prints as it was changed, for the selected rows and
    // for a folder.
    void thePrintTakesTheNotebookAtTheDialogsOk_data() {
        QTest::addColumn<bool>("folder");
        QTest::newRow("item print") << false;
        QTest::newRow("folder print") << true;
    }
    void thePrintTakesTheNotebookAtTheDialogsOk() {
        QFETCH(bool, folder);
        MAIN& m = *rig->main;
        rig->show("ROOT\\LETTERS");
        rig->selectItems({1, 2});
        printer->atDialog = [&] {
            rig->document.items.set(1, "ROOT\\LETTERS Yvonne|changed at the dialog");
        };
        (folder ? m.MFMPRINT : m.MNDPRINT)->trigger();
        QCOMPARE(printer->printed, 1);
        const QString printed = test::pdfText(printer->pdf);
        QVERIFY2(printed.contains(QLatin1String("Yvonne")) &&
                     printed.contains(QLatin1String("changed at the dialog")) &&
                     !printed.contains(QLatin1String("Zoe")),
                 qPrintable(printed));
    }

    // A folder whose text would hold nothing asks nothing: no printer dialog, no message. A
    // folder whose own list is empty but whose subfolder holds an item prints that.
    void aFolderWithNothingToPrintAsksNothing_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("no items") << QStringLiteral("ROOT\\EMPTY") << 0;
        QTest::newRow("hidden items only") << QStringLiteral("ROOT\\HIDDEN") << 0;
        QTest::newRow("the search folder without results") << QStringLiteral("SEARCH") << 0;
        QTest::newRow("items in a subfolder") << QStringLiteral("ROOT\\PARENT") << 1;
    }
    void aFolderWithNothingToPrintAsksNothing() {
        QFETCH(QString, folder);
        QFETCH(int, dialogs);
        Document& d = rig->document;
        d.tree.add("ROOT", "ROOT\\EMPTY", "Empty", 2, SelectedImageFor(2, 42));
        d.tree.add("ROOT", "ROOT\\HIDDEN", "Hidden", 2, SelectedImageFor(2, 42));
        d.tree.add("ROOT", "ROOT\\PARENT", "Parent", 2, SelectedImageFor(2, 42));
        d.tree.add("ROOT\\PARENT", "ROOT\\PARENT\\CHILD", "Child", 2, SelectedImageFor(2, 42));
        d.items.append("ROOT\\HIDDEN $Name|Phone");
        d.items.append("ROOT\\HIDDEN !private");
        d.items.append("ROOT\\HIDDEN *later");
        d.items.append("ROOT\\PARENT\\CHILD below");
        rig->show(folder.toStdString());
        rig->main->MFMPRINT->trigger();
        QCOMPARE(printer->dialogs, dialogs);
        QCOMPARE(printer->printed, dialogs);
        QVERIFY(rig->prompter.shown.empty());
    }

    // Through the folder menu's entries, which run the views' commands.
    void copiedFolderPastesBelowAnother() {
        rig->show("ROOT\\LETTERS");
        rig->main->MCFCOPY->trigger();
        QCOMPARE(rig->document.clipList.size(), std::size_t(3));
        rig->show("ROOT\\OTHER");
        rig->main->MCFPASTE->trigger();
        QVERIFY(rig->document.tree.contains("ROOT\\OTHER\\LETTERS"));
        QVERIFY(rig->document.clipList.empty());
        rig->show("ROOT\\OTHER\\LETTERS");
        QCOMPARE(rig->column(0), (QStringList{"Ann", "Zoe"}));
    }

    void itemCutMovesToTheTrashAndPastesIntoCollect() {
        rig->show("ROOT\\LETTERS");
        rig->main->SHW->selectAll();
        item->views().MCNCUT_Click();
        QCOMPARE(rig->document.clipList, (std::vector<std::string>{"1 Ann|123", "1 Zoe|555"}));
        QCOMPARE(rig->document.items.at(1), std::string("TRASH Zoe|555"));
        QCOMPARE(rig->document.items.at(2), std::string("TRASH Ann|123"));
        QVERIFY(rig->prompter.shown.empty()); // a cut asks nothing
        rig->show("COLLECT");
        item->views().MCFPASTE_Click();
        QCOMPARE(rig->column(0), (QStringList{"Ann", "Zoe"}));
    }

    void notesExportWritesTheNotesPad() {
        rig->show("JOTTERIX");
        rig->main->JTT->setPlainText(QStringLiteral("Hello notes"));
        chooser.answers = {path("pad.txt")};
        item->views().MFMEXPORT_Click();
        std::ifstream in(path("pad.txt"), std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)), {});
        QCOMPARE(QString::fromStdString(written), QStringLiteral("Hello notes\r\n"));
    }

    // What the program puts into the notes pad (a loaded text file, items and a folder's text)
    // shows at once as the notes file gives it back: a "|" as a line break, "\xFF" and a tab
    // as blanks. The next start shows the pad as it was.
    void notesFilledByTheProgramShowWhatTheFileGivesBack() {
        rig->document.items.append("SCHEDULER 2026-12-15|08:00|call|back");
        rig->document.items.append("ROOT\\OTHER tab\there\xFF|end");
        rig->show("JOTTERIX");
        const std::string loaded = path("loaded.txt");
        std::ofstream(loaded, std::ios::binary) << "one|two\tx\xFFy\r\nend";
        chooser.answers = {loaded};
        item->views().MFMIMPORT_Click();
        QCOMPARE(rig->main->JTT->toPlainText(), QStringLiteral("Hello notes\none\ntwo x y\nend"));

        rig->show("SCHEDULER");
        rig->selectItems({4});
        item->views().PrevList(PreviewToNotes, {});
        rig->show("ROOT\\OTHER");
        item->views().PreFolder(PreviewToNotes, {});
        const QString shown = rig->main->JTT->toPlainText();
        QVERIFY2(shown.endsWith(QStringLiteral("call\nback\n\nnothing\n\n\ntab here \nend\n")),
                 qPrintable(shown));
        // The folder's text is the part selected, after the break that parts it off.
        const QTextCursor selected = rig->main->JTT->textCursor();
        QCOMPARE(selected.selectedText(), QStringLiteral("\u2029\u2029nothing\u2029\u2029\u2029"
                                                         "tab here \u2029end\u2029"));

        QVERIFY(rig->main->close());
        test::MainRig again;
        again.run.DocumentPath() = rig->path;
        again.load();
        again.show("JOTTERIX");
        QCOMPARE(again.main->JTT->toPlainText(), shown);
    }

    void folderPrintPrintsTheFolderText() {
        rig->show("ROOT\\LETTERS");
        item->views().MFMPRINT_Click();
        QCOMPARE(printer->printed, 1);
        // The preview shows its normal layout again afterwards.
        QVERIFY(!rig->main->PREV->textCursor().hasSelection());
    }
};

QTEST_MAIN(MainItemViewsTest)
#include "mainitemviews_test.moc"
