// Not a benchmark: the item menu's print over every row of a folder into a PDF file, in a
// window of a process of its own under the offscreen platform, for print_bench.cpp.
//
//   print_probe ITEMS
//
// The folder holds ITEMS items of about 200 characters, the store 65,535. Ctrl+A selects them
// (not timed); the print entry then runs with its dialog answered "Print to File (PDF)". Prints
// the time in ms from the command to its end (the file written, the list shown again), its
// minor page faults, the peak resident memory in KiB, the pages of the file and its size in
// bytes. Ends with 1, printing nothing, when a page is blank or out of place or the last row
// is not on the last page: every page is read back.

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/classic/core/search_store.h"
#include "bench/classic/mainwindow/big_folder_window.h"
#include "bench/probe_timed.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "tests/classic/mainwindow/pdfprintjobs.h"
#include "tests/support/pdftext.h"

namespace {

// Every page has text and its number at its foot, and the last page holds `lastTitle`.
bool wholePrint(const QStringList& pages, const QString& lastTitle) {
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QStringList lines = pages[p].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (lines.size() < 2 || lines.last() != QString::number(p + 1)) {
            std::fprintf(stderr, "page %lld is blank or unnumbered\n", static_cast<long long>(p));
            return false;
        }
    }
    // A long title wraps: the page's text and the title are compared without their blanks.
    const auto bare = [](QString text) {
        return text.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
    };
    if (pages.isEmpty() || !bare(pages.last()).contains(bare(lastTitle))) {
        std::fprintf(stderr, "the last row is not on the last page\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ITEMS\n", argv[0]);
        return 2;
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const int items = std::atoi(argv[1]);
    if (items < 1 || items > jx::kMaxItems) return 2;
    QTemporaryDir scratch;
    jx::test::PdfDialogPrintJobs printer(scratch.filePath(QStringLiteral("print.pdf")));
    auto bodies = std::make_shared<std::vector<std::string>>(jx::bench::madeUpBodies());
    jx::bench::BigFolderWindow w(
        items, [bodies](int i) { return std::move((*bodies)[static_cast<std::size_t>(i)]); },
        &printer);
    w.main->DoReFresh();
    QApplication::processEvents();
    QTest::keyClick(w.main->SHW, Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    const jx::ItemListModel& list = *w.main->itemListModel();
    if (w.main->SHW->selectionModel()->selectedRows().size() != list.rowCount()) return 1;
    // The print follows the list's order: its last row's title ends the print.
    const QString lastTitle = list.index(list.rowCount() - 1, 0).data().toString();

    const jx::bench::Timed print = jx::bench::timed([&] { w.main->MNDPRINT->trigger(); });
    const long peak = jx::bench::peakResidentKiB();
    if (printer.printed != 1) return 1;
    const QStringList pages = jx::test::pdfPageTexts(printer.pdf);
    if (!wholePrint(pages, lastTitle)) return 1;
    std::printf("%.3f %ld %ld %lld %lld\n", print.ms, print.faults, peak,
                static_cast<long long>(pages.size()),
                static_cast<long long>(QFileInfo(printer.pdf).size()));
    return 0;
}
