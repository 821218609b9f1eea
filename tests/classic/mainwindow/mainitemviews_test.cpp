// The item views inside the real main window: list order of the selection, search rows in
// the item list, paste into the tree and the notes export, offscreen.

#include "classic/core/document_session.h"
#include "classic/core/preview.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainitemviews.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/codec.h"
#include "tests/classic/mainwindow/mainrig.h"
#include "tests/support/desktopservices.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <fstream>

using namespace jx;

class MainItemViewsTest : public QObject {
    Q_OBJECT

    ScriptedFileChooser chooser;
    std::unique_ptr<test::MainRig> rig;
    std::unique_ptr<MainItemViews> item;
    PdfPrintJobs* printer = nullptr;

    std::string path(const char* name) const { return (rig->dir / name).string(); }

private slots:
    void init() {
        rig = std::make_unique<test::MainRig>(test::MainRigOptions{.notebook = [](Document& d) {
            d.tree.add("ROOT", "ROOT\\LETTERS", "Letters", 2, SelectedImageFor(2, 42));
            d.tree.add("ROOT", "ROOT\\OTHER", "Other", 2, SelectedImageFor(2, 42));
            d.items.append("ROOT\\LETTERS Zoe|555");
            d.items.append("ROOT\\LETTERS Ann|123");
            d.items.append("ROOT\\OTHER nothing");
            d.notes = "Hello notes";
        }});
        rig->main->Form_Load();
        auto pdf = std::make_unique<PdfPrintJobs>(QString::fromStdString(path("print")));
        printer = pdf.get();
        item = std::make_unique<MainItemViews>(*rig->main, chooser, rig->prompter, std::move(pdf));
    }
    void cleanup() {
        item.reset();
        rig.reset();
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
        QCOMPARE(rig->column(0), QStringList{"ROOT\\LETTERS"});
        QCOMPARE(rig->column(1), QStringList{"Zoe"});
        QCOMPARE(rig->main->itemListModel()->index(0, 0).data(ItemListModel::KeyRole).toString(),
                 QStringLiteral("K1"));
        QCOMPARE(rig->main->SHW->selectionModel()->selectedRows().size(), 1);
    }

    void copiedFolderPastesBelowAnother() {
        rig->show("ROOT\\LETTERS");
        item->views().MCFCOPY_Click();
        QCOMPARE(rig->document.clipList.size(), std::size_t(3));
        rig->show("ROOT\\OTHER");
        item->views().MCFPASTE_Click();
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

    void folderPrintPrintsTheFolderText() {
        rig->show("ROOT\\LETTERS");
        item->views().MFMPRINT_Click();
        QCOMPARE(printer->written.size(), std::size_t(1));
        // The preview shows its normal layout again afterwards.
        QVERIFY(!rig->main->PREV->textCursor().hasSelection());
    }
};

QTEST_MAIN(MainItemViewsTest)
#include "mainitemviews_test.moc"
