// Not a benchmark: the item menu's print over every row of a folder into a PDF file, in a
// window of a process of its own under the offscreen platform, for print_bench.cpp.
//
//   print_probe ITEMS
//
// The folder holds ITEMS items of about 200 characters, the store 65,535. Ctrl+A selects them
// (not timed); the print entry then runs with its dialog answered "Print to File (PDF)". Prints
// the time in ms from the command to its end (the file written, the list shown again), its
// minor page faults, the peak resident memory in KiB, the pages of the file and its size in
// bytes; then the ms from the dialog's OK to the progress window shown, and the longest time
// after OK in which the window did not take its events (what it does while it prints but for
// input: repaints, timers, the window manager's pings). Ends with 1, printing nothing, when a
// page is blank or out of place or the last row is not on the last page: every page is read
// back.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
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

// From the print dialog's OK: when the progress window first shows, and the longest time
// between two turns of the event loop.
class AfterOk : public QObject {
public:
    AfterOk() {
        qApp->installEventFilter(this);
        QObject::connect(&turn_, &QTimer::timeout, [this] { turned(); });
    }
    void ok() {
        since_.start();
        last_ = 0;
        turn_.start(0);
    }
    void end() {
        turned();
        turn_.stop();
    }
    qint64 progressShown = -1;
    qint64 longestGap = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && progressShown < 0 && since_.isValid() &&
            watched->objectName() == QLatin1String("printProgress"))
            progressShown = since_.elapsed();
        return false;
    }

private:
    void turned() {
        const qint64 now = since_.elapsed();
        longestGap = std::max(longestGap, now - last_);
        last_ = now;
    }
    QElapsedTimer since_;
    QTimer turn_;
    qint64 last_ = 0;
};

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

    AfterOk afterOk;
    printer.atDialog = [&afterOk] { afterOk.ok(); };
    const jx::bench::Timed print = jx::bench::timed([&] { w.main->MNDPRINT->trigger(); });
    afterOk.end();
    const long peak = jx::bench::peakResidentKiB();
    if (printer.printed != 1) return 1;
    const QStringList pages = jx::test::pdfPageTexts(printer.pdf);
    if (!wholePrint(pages, lastTitle)) return 1;
    std::printf(
        "%.3f %ld %ld %lld %lld %lld %lld\n", print.ms, print.faults, peak,
        static_cast<long long>(pages.size()), static_cast<long long>(QFileInfo(printer.pdf).size()),
        static_cast<long long>(afterOk.progressShown), static_cast<long long>(afterOk.longestGap));
    return 0;
}
