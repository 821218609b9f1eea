// Ctrl+A in a big folder until the preview of every row is painted, at half the largest
// folder and at all of it (twice the items, twice the time), a click in that preview while it
// still takes in the rest, the print command over such a selection but the printer's own work
// (print_bench.cpp prints it), and the copy of such a selection into the notes pad. Each is
// one pass over the items, never a layout per item.

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/classic/core/search_store.h"
#include "bench/classic/mainwindow/bench_window.h"
#include "bench/classic/mainwindow/big_folder_window.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainitemviews.h"
#include "classic/mainwindow/notespad.h"
#include "classic/mainwindow/previewbox.h"
#include "classic/mainwindow/previewdoc.h"
#include "platform/printjobs.h"

namespace {

// A folder of that many items of about 200 characters each, listed, its first row selected.
struct SelectAllWindow : jx::bench::BigFolderWindow {
    explicit SelectAllWindow(int items, jx::PrintJobs* printer = nullptr)
        : BigFolderWindow(items, bodyOf(), printer) {
        main->DoReFresh();
        settle();
    }
    static Body bodyOf() {
        auto bodies = std::make_shared<std::vector<std::string>>(jx::bench::madeUpBodies());
        return [bodies](int i) { return std::move((*bodies)[static_cast<std::size_t>(i)]); };
    }
    void selectFirstRow() {
        main->SHW->setCurrentIndex(main->itemListModel()->index(0, 0));
        settle();
    }
    void ctrlA() {
        QTest::keyClick(main->SHW, Qt::Key_A, Qt::ControlModifier);
        settle();
    }
    // The rest of the preview: the text the box writes and lays out in parts after the first
    // paint, while the window answers, here all at once.
    double layoutRestMs() {
        const auto start = std::chrono::steady_clock::now();
        jx::completePreviewText(*main->PREV);
        (void)main->PREV->document()->pageCount();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    }
    bool allSelected() const {
        return main->SHW->selectionModel()->selectedRows().size() ==
               main->itemListModel()->rowCount();
    }
    // Ctrl+A, not timed (the refresh after a print selects the first row alone), then the item
    // menu's print, timed with its faults; false, the benchmark stopped, where Ctrl+A missed.
    bool printAll(benchmark::State& state, jx::bench::FaultCount& faults) {
        state.PauseTiming();
        ctrlA();
        const bool all = allSelected();
        state.ResumeTiming();
        if (!all) {
            state.SkipWithError("Ctrl+A did not select every row");
            return false;
        }
        faults.start();
        main->itemViews().views().MNDPRINT_Click();
        settle();
        faults.stop();
        return true;
    }
};

void BM_SelectAllToPreviewPainted(benchmark::State& state) {
    SelectAllWindow w(static_cast<int>(state.range(0)));
    jx::bench::FaultCount faults;
    double layoutRest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.selectFirstRow();
        state.ResumeTiming();
        faults.start();
        w.ctrlA();
        faults.stop();
        state.PauseTiming();
        layoutRest += w.layoutRestMs();
        state.ResumeTiming();
    }
    faults.report(state);
    state.counters["layout_rest_ms"] =
        benchmark::Counter(layoutRest, benchmark::Counter::kAvgIterations);
    state.counters["preview_chars"] = w.main->PREV->document()->characterCount();
    if (!w.allSelected()) state.SkipWithError("Ctrl+A did not select every row");
}
BENCHMARK(BM_SelectAllToPreviewPainted)
    ->Arg(32768)
    ->Arg(65535)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

// A click in the preview while it takes in the rest of every row's text, until the box is
// drawn again: the click writes none of the rest. Beside it, the turns that write the rest
// while the window answers (a click waits behind one at most) and all of them, and the rest
// written at once, which a click cost before.
void BM_ClickInPreviewWhileFilling(benchmark::State& state) {
    SelectAllWindow w(static_cast<int>(state.range(0)));
    jx::PreviewBox& box = *w.main->PREV;
    QWidget& view = *box.viewport();
    jx::bench::FaultCount faults;
    double fillMs = 0, restMs = 0;
    long turns = 0;
    const auto since = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    for (auto _ : state) {
        state.PauseTiming();
        w.selectFirstRow();
        w.ctrlA();
        const int written = box.document()->characterCount();
        state.ResumeTiming();
        faults.start();
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(40, 40));
        view.repaint();
        faults.stop();
        state.PauseTiming();
        if (!box.filling() || box.document()->characterCount() != written) {
            state.SkipWithError("the click found the preview whole");
            break;
        }
        const auto fill = std::chrono::steady_clock::now();
        for (; box.filling(); ++turns)
            QApplication::processEvents();
        fillMs += since(fill);
        w.selectFirstRow();
        w.ctrlA();
        restMs += w.layoutRestMs();
        state.ResumeTiming();
    }
    faults.report(state);
    constexpr auto perRun = benchmark::Counter::kAvgIterations;
    state.counters["fill_turn_ms"] = fillMs / std::max(1L, turns);
    state.counters["fill_rest_ms"] = benchmark::Counter(fillMs, perRun);
    state.counters["rest_at_once_ms"] = benchmark::Counter(restMs, perRun);
}
BENCHMARK(BM_ClickInPreviewWhileFilling)
    ->Arg(32768)
    ->Arg(65535)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The item menu's copy of every selected row into the notes pad, at the end of its text (an
// empty pad here), selected there, until painted: the pad writes the first part of a long text
// at once and the rest at the next turns of the event loop (the turn after the command is
// timed, and the rest whole as "rest_ms"); the pad is emptied again between runs, not timed.
void BM_SelectionToNotes(benchmark::State& state) {
    SelectAllWindow w(static_cast<int>(state.range(0)));
    w.ctrlA();
    if (!w.allSelected()) {
        state.SkipWithError("Ctrl+A did not select every row");
        return;
    }
    // The preview of the selection is written whole first: its filling is timed above.
    jx::completePreviewText(*w.main->PREV);
    jx::bench::FaultCount faults;
    double rest = 0;
    for (auto _ : state) {
        faults.start();
        w.main->itemViews().views().MCNJOTTERIX_Click();
        w.settle();
        faults.stop();
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        w.main->notesPad().complete();
        rest += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        w.main->JTT->clear();
        w.settle();
        state.ResumeTiming();
    }
    faults.report(state);
    state.counters["rest_ms"] = benchmark::Counter(rest, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SelectionToNotes)
    ->Arg(32768)
    ->Arg(65535)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The print command up to the printer: the dialog answered, the print layout shown in the
// preview and made into the page document, then no printing; the preview set back and the
// list refreshed after.
class NoPrinter : public jx::PrintJobs {
public:
    int copies = 0;
    int InitPrnt(QWidget*) override { return 1; }
    jx::PrintOutcome printCopy(QTextDocument& document, jx::PrintProgress&) override {
        copies += document.isEmpty() ? 0 : 1;
        return jx::PrintOutcome::Printed;
    }
};

// The item menu's print over every row of a folder of half and all of the largest size
// (selected before, not timed), all but the printing itself: what the command costs before
// and after the printer's own work.
void BM_PrintSelectionAroundThePrinter(benchmark::State& state) {
    NoPrinter printer;
    SelectAllWindow w(static_cast<int>(state.range(0)), &printer);
    jx::bench::FaultCount faults;
    for (auto _ : state) {
        if (!w.printAll(state, faults)) break;
    }
    faults.report(state);
    if (printer.copies == 0) state.SkipWithError("nothing was printed");
}
BENCHMARK(BM_PrintSelectionAroundThePrinter)
    ->Arg(32768)
    ->Arg(65535)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
