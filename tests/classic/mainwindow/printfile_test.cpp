// A print into a file that cannot be kept, through the main window's print entry: the disk
// fills before the file's end, or the flush to the disk or the rename fails. The program says
// "Printing Error", and the file printed before stays as it was, with nothing beside it.

#include "tests/classic/mainwindow/mainrig.h"
#include "tests/classic/mainwindow/pdfprintjobs.h"
#include "tests/support/failingfiles.h"
#include "tests/support/files.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <optional>

using namespace jx;

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class PrintFileTest : public QObject {
    Q_OBJECT

private slots:
    void aPrintWhoseFileCannotBeKeptSaysSo_data() {
        QTest::addColumn<bool>("diskFills");
        QTest::addColumn<bool>("flushFails");
        QTest::addColumn<bool>("renameFails");
        QTest::newRow("the disk fills after the last page") << true << false << false;
        QTest::newRow("the flush to the disk fails") << false << true << false;
        QTest::newRow("the rename fails") << false << false << true;
    }
    void aPrintWhoseFileCannotBeKeptSaysSo() {
        QFETCH(bool, diskFills);
        QFETCH(bool, flushFails);
        QFETCH(bool, renameFails);
        test::PdfDialogPrintJobs printer;
        test::MainRig rig(test::MainRigOptions{
            .notebook =
                [](Document& d) {
                    d.tree.add("ROOT", "ROOT\\LETTERS", "Letters", 2, SelectedImageFor(2, 42));
                    d.items.append("ROOT\\LETTERS Zoe|555");
                    d.items.append("ROOT\\LETTERS Ann|123");
                },
            .printer = &printer});
        const std::string folder = std::filesystem::canonical(rig.dir).string();
        printer.pdf = QString::fromStdString(folder + "/print.pdf");
        rig.load();
        rig.show("ROOT\\LETTERS");
        rig.selectItems({1, 2});
        rig.main->MNDPRINT->trigger();
        QCOMPARE(printer.printed, 1);
        const QByteArray before = contentOf(printer.pdf);
        QVERIFY(before.contains("%%EOF"));

        {
            // The same print again takes as many bytes: the disk has room for all of them but
            // the last few, the end of the file, after every page.
            std::optional<test::FileSizeLimit> full;
            if (diskFills) full.emplace(static_cast<rlim_t>(before.size() - 16));
            const test::FailingFiles failing({folder, flushFails, renameFails});
            rig.selectItems({1, 2}); // the refresh after the print selected one row
            rig.main->MNDPRINT->trigger();
        }
        QCOMPARE(printer.printed, 1);
        QCOMPARE(rig.prompter.shown.size(), std::size_t{1});
        QCOMPARE(rig.prompter.shown[0].title, std::string("Error"));
        QCOMPARE(rig.prompter.shown[0].text, std::string("Printing Error"));
        QCOMPARE(contentOf(printer.pdf), before);
        QCOMPARE(QDir(QString::fromStdString(folder))
                     .entryList({"*.pdf*"}, QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("print.pdf")});
    }
};

QTEST_MAIN(PrintFileTest)
#include "printfile_test.moc"
