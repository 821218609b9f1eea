// The item views inside the real main window: list order of the selection, search rows in
// the item list, paste into the tree and the notes export, offscreen.

#include "classic/core/document_session.h"
#include "classic/core/preview.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainitemviews.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/codec.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <fstream>

using namespace jx;

class MainItemViewsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    Document document;
    RunState run;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    FixedClock clock{LocalTime{2026, 12, 14, 10, 0, 0, 0}};
    FixedRandom random{{0.0}};
    RecordingEnder ender;
    std::unique_ptr<MAIN> main;
    std::unique_ptr<MainItemViews> item;
    PdfPrintJobs* printer = nullptr;

    std::string path(const char* name) const {
        return dir.filePath(QString::fromUtf8(name)).toStdString();
    }
    void show(std::string_view key) {
        main->selectNode(document.tree.find(key));
        main->DoReFresh();
    }
    QStringList column(int c) const {
        QStringList out;
        auto* m = main->itemListModel();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data().toString();
        return out;
    }

private slots:
    void init() {
        const std::string file = path("notes.jtx");
        {
            Document d;
            RunState r;
            RecordingDocumentHost host;
            r.DocumentPath() = file;
            r.PasswordDigest() = NoPasswordMarker();
            DocumentSession session{d, r, host, {prompter, clock, random}};
            session.setSyncOnSave(false);
            session.NewDocument(false, true);
            d.tree.add("ROOT", "ROOT\\LETTERS", "Letters", 2, SelectedImageFor(2, 42));
            d.tree.add("ROOT", "ROOT\\OTHER", "Other", 2, SelectedImageFor(2, 42));
            d.items.append("ROOT\\LETTERS Zoe|555");
            d.items.append("ROOT\\LETTERS Ann|123");
            d.items.append("ROOT\\OTHER nothing");
            d.notes = "Hello notes";
            QVERIFY(session.SaverX(file, -1));
        }
        document = Document{};
        run = RunState{};
        run.DocumentPath() = file;
        run.PasswordDigest() = NoPasswordMarker();
        MainWindowServices services{document, run, prompter, clock, random};
        services.ender = &ender;
        services.splashMinimum = false;
        main = std::make_unique<MAIN>(std::move(services));
        main->session().setSyncOnSave(false);
        main->Form_Load();
        auto pdf = std::make_unique<PdfPrintJobs>(dir.filePath(QStringLiteral("print")));
        printer = pdf.get();
        item = std::make_unique<MainItemViews>(*main, chooser, prompter, std::move(pdf));
    }
    void cleanup() {
        item.reset();
        main.reset();
    }

    void previewFollowsListOrderNotStoreOrder() {
        show("ROOT\\LETTERS");
        QCOMPARE(column(0), (QStringList{"Ann", "Zoe"})); // sorted: store order reversed
        main->SHW->selectAll();
        item->views().PrevList(PreviewShow, {});
        QCOMPARE(main->PREV->toPlainText(), QStringLiteral("Ann\n123\n\n\nZoe\n555\n"));
    }

    void searchRowsGoIntoTheItemList() {
        main->SXT->setText(QStringLiteral("+zoe"));
        show("SEARCH");
        item->views().ItemSearch(0);
        QCOMPARE(column(0), QStringList{"ROOT\\LETTERS"});
        QCOMPARE(column(1), QStringList{"Zoe"});
        QCOMPARE(main->itemListModel()->index(0, 0).data(ItemListModel::KeyRole).toString(),
                 QStringLiteral("K1"));
        QCOMPARE(main->SHW->selectionModel()->selectedRows().size(), 1);
    }

    void copiedFolderPastesBelowAnother() {
        show("ROOT\\LETTERS");
        item->views().MCFCOPY_Click();
        QCOMPARE(document.clipList.size(), std::size_t(3));
        show("ROOT\\OTHER");
        item->views().MCFPASTE_Click();
        QVERIFY(document.tree.contains("ROOT\\OTHER\\LETTERS"));
        QVERIFY(document.clipList.empty());
        show("ROOT\\OTHER\\LETTERS");
        QCOMPARE(column(0), (QStringList{"Ann", "Zoe"}));
    }

    void itemCutMovesToTheTrashAndPastesIntoCollect() {
        show("ROOT\\LETTERS");
        main->SHW->selectAll();
        item->views().MCNCUT_Click();
        QCOMPARE(document.clipList, (std::vector<std::string>{"1 Ann|123", "1 Zoe|555"}));
        QCOMPARE(document.items.at(1), std::string("TRASH Zoe|555"));
        QCOMPARE(document.items.at(2), std::string("TRASH Ann|123"));
        QVERIFY(prompter.shown.empty());  // a cut asks nothing
        show("COLLECT");
        item->views().MCFPASTE_Click();
        QCOMPARE(column(0), (QStringList{"Ann", "Zoe"}));
    }

    void notesExportWritesTheNotesPad() {
        show("JOTTERIX");
        main->JTT->setPlainText(QStringLiteral("Hello notes"));
        chooser.answers = {path("pad.txt")};
        item->views().MFMEXPORT_Click();
        std::ifstream in(path("pad.txt"), std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)), {});
        QCOMPARE(QString::fromStdString(written), QStringLiteral("Hello notes\r\n"));
    }

    void folderPrintPrintsTheFolderText() {
        show("ROOT\\LETTERS");
        item->views().MFMPRINT_Click();
        QCOMPARE(printer->written.size(), std::size_t(1));
        // The preview shows its normal layout again afterwards.
        QVERIFY(!main->PREV->textCursor().hasSelection());
    }
};

QTEST_MAIN(MainItemViewsTest)
#include "mainitemviews_test.moc"
