// Typing into the notes pad: one key until the pad has painted it, in pads of 64 KiB to 64 MiB
// (the most a notebook's notes hold), the cursor at the top of the pad, where everything after
// it would have to move; the first click on the notes folder of a large pad; and the pad that
// "to the notes" over a whole folder of the largest size leaves: the first click on the notes
// folder afterwards, and a key there.
// The CPU time per key is the figure to compare across sizes: a key must cost the same
// whatever the pad holds.

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>
#include <string>
#include <vector>

#include "bench/classic/core/search_store.h"
#include "bench/classic/mainwindow/bench_window.h"
#include "bench/classic/mainwindow/big_folder_window.h"
#include "classic/mainwindow/foldertreemodel.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainitemviews.h"
#include "classic/mainwindow/notespad.h"

namespace {

using jx::bench::BenchWindow;

// Notes of about `bytes` bytes in lines of some 50 characters, as the notebook probe writes.
std::string madeUpNotes(std::size_t bytes) {
    const std::string line = "A line of the notes pad, long enough to count.\r\n";
    std::string notes;
    notes.reserve(bytes);
    while (notes.size() + line.size() <= bytes)
        notes += line;
    return notes;
}

// Lets the window do what it does while it waits for input (the pad gives its lines their
// layouts then).
void idle() {
    for (int turn = 0; turn < 200; ++turn)
        BenchWindow::settle();
}

// Shows the notes folder, lets the pad lay out what it lays out, puts the cursor at the top.
void showPadReadyToType(BenchWindow& w) {
    w.main->selectNode(w.document.tree.find("JOTTERIX"));
    w.main->DoReFresh();
    idle();
    (void)w.main->JTT->document()->documentLayout()->documentSize();
    w.main->JTT->setFocus();
    w.main->JTT->moveCursor(QTextCursor::Start);
    BenchWindow::settle();
}

void typeKeys(benchmark::State& state, BenchWindow& w, jx::bench::FaultCount& faults) {
    for (auto _ : state) {
        faults.start();
        QTest::keyClick(w.main->JTT, Qt::Key_A);
        BenchWindow::settle();
        faults.stop();
    }
    faults.report(state);
}

void BM_KeyInNotesPadPainted(benchmark::State& state) {
    BenchWindow w;
    w.document.notes.assign(madeUpNotes(static_cast<std::size_t>(state.range(0))));
    if (!w.show()) state.SkipWithError("the window was not shown");
    showPadReadyToType(w);
    jx::bench::FaultCount faults;
    typeKeys(state, w, faults);
    state.counters["pad_blocks"] = w.main->JTT->document()->blockCount();
}
BENCHMARK(BM_KeyInNotesPadPainted)
    ->Arg(64 << 10)
    ->Arg(4 << 20)
    ->Arg(16 << 20)
    ->Arg(64 << 20)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1);

// A click on the notes folder in the tree, as the user gives it.
void clickNotesFolder(BenchWindow& w) {
    const QModelIndex node =
        w.main->folderTreeModel()->indexOfNode(w.document.tree.find("JOTTERIX"));
    w.main->TRE->scrollTo(node);
    const QPoint at = w.main->TRE->visualRect(node).center();
    QTest::mouseClick(w.main->TRE->viewport(), Qt::LeftButton, {}, at);
    BenchWindow::settle();
    BenchWindow::settle(); // the folder is shown on mouse-up, from a queued call
}

// Times the first click on the notes folder, in a window `make` gives anew each time, opened
// on another folder and left waiting for input a moment; the pad's characters beside.
template <class Make> void timeFirstClickOnNotes(benchmark::State& state, Make&& make) {
    jx::bench::FaultCount faults;
    int padChars = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = make(state);
        if (!w) break;
        idle();
        state.ResumeTiming();
        faults.start();
        clickNotesFolder(*w);
        faults.stop();
        state.PauseTiming();
        padChars = w->main->JTT->document()->characterCount();
        if (!w->main->JTT->isVisible()) state.SkipWithError("the pad is not shown");
        w.reset();
        state.ResumeTiming();
    }
    faults.report(state);
    state.counters["pad_chars"] = padChars;
}

// A notebook whose pad holds that much, the window on the archive.
void BM_FirstClickOnNotesOfLargePad(benchmark::State& state) {
    const std::string notes = madeUpNotes(static_cast<std::size_t>(state.range(0)));
    timeFirstClickOnNotes(state, [&notes](benchmark::State& s) {
        auto w = std::make_unique<BenchWindow>();
        w->document.notes.assign(notes);
        if (!w->show()) {
            s.SkipWithError("the window was not shown");
            w.reset();
            return w;
        }
        w->main->selectNode(w->document.tree.find("ROOT"));
        w->main->DoReFresh();
        return w;
    });
}
BENCHMARK(BM_FirstClickOnNotesOfLargePad)
    ->Arg(16 << 20)
    ->Arg(64 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The largest folder, every row selected, sent to an empty pad.
struct SentToNotes : jx::bench::BigFolderWindow {
    SentToNotes() : BigFolderWindow(jx::kMaxItems, bodyOf()) {
        main->DoReFresh();
        settle();
        QTest::keyClick(main->SHW, Qt::Key_A, Qt::ControlModifier);
        settle();
    }
    static Body bodyOf() {
        auto bodies = std::make_shared<std::vector<std::string>>(jx::bench::madeUpBodies());
        return [bodies](int i) { return std::move((*bodies)[static_cast<std::size_t>(i)]); };
    }
    bool allSelected() const {
        return main->SHW->selectionModel()->selectedRows().size() ==
               main->itemListModel()->rowCount();
    }
    // The command, and the rest of the text it appends, which the pad writes in parts after
    // the command while the window answers, written whole.
    void sendToNotes() {
        main->itemViews().views().MCNJOTTERIX_Click();
        settle();
        main->notesPad().complete();
    }
};

// The first click on the notes folder after that command (the pad lays out what it shows when
// first shown). The command itself is BM_SelectionToNotes.
void BM_FirstClickOnNotesAfterSelectionToNotes(benchmark::State& state) {
    timeFirstClickOnNotes(state, [](benchmark::State& s) {
        auto w = std::make_unique<SentToNotes>();
        if (!w->allSelected()) {
            s.SkipWithError("Ctrl+A did not select every row");
            w.reset();
            return w;
        }
        w->sendToNotes();
        return w;
    });
}
BENCHMARK(BM_FirstClickOnNotesAfterSelectionToNotes)->Unit(benchmark::kMillisecond)->Iterations(3);

// A key in the pad that command left, at its top.
void BM_KeyInPadOfSentFolderPainted(benchmark::State& state) {
    SentToNotes w;
    w.sendToNotes();
    showPadReadyToType(w);
    jx::bench::FaultCount faults;
    typeKeys(state, w, faults);
    state.counters["pad_chars"] = w.main->JTT->document()->characterCount();
}
BENCHMARK(BM_KeyInPadOfSentFolderPainted)->Unit(benchmark::kMillisecond)->MinTime(1);

// Select all in the pad that command left, until painted, and with it the copy that a display
// with a selection clipboard (X11) takes of every selection made by a key: Ctrl+C takes the
// same, on any platform.
void BM_SelectAllInPadOfSentFolder(benchmark::State& state) {
    SentToNotes w;
    w.sendToNotes();
    showPadReadyToType(w);
    const bool copy = state.range(0) != 0;
    jx::bench::FaultCount faults;
    for (auto _ : state) {
        faults.start();
        QTest::keyClick(w.main->JTT, Qt::Key_A, Qt::ControlModifier);
        if (copy) QTest::keyClick(w.main->JTT, Qt::Key_C, Qt::ControlModifier);
        BenchWindow::settle();
        faults.stop();
        state.PauseTiming();
        w.main->JTT->moveCursor(QTextCursor::Start);
        BenchWindow::settle();
        state.ResumeTiming();
    }
    faults.report(state);
    state.counters["pad_chars"] = w.main->JTT->document()->characterCount();
}
BENCHMARK(BM_SelectAllInPadOfSentFolder)
    ->ArgName("copy")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A letter typed over the whole of that pad, selected, until painted; and its undo.
void BM_LetterOverWholePadAndUndo(benchmark::State& state) {
    SentToNotes w;
    w.sendToNotes();
    showPadReadyToType(w);
    const bool timeUndo = state.range(0) != 0;
    const int chars = w.main->JTT->document()->characterCount();
    jx::bench::FaultCount faults;
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(w.main->JTT, Qt::Key_A, Qt::ControlModifier);
        BenchWindow::settle();
        if (timeUndo) {
            QTest::keyClick(w.main->JTT, Qt::Key_X);
            BenchWindow::settle();
        }
        state.ResumeTiming();
        faults.start();
        QTest::keyClick(w.main->JTT, timeUndo ? Qt::Key_Z : Qt::Key_X,
                        timeUndo ? Qt::ControlModifier : Qt::NoModifier);
        BenchWindow::settle();
        faults.stop();
        state.PauseTiming();
        if (!timeUndo) {
            QTest::keyClick(w.main->JTT, Qt::Key_Z, Qt::ControlModifier);
            BenchWindow::settle();
        }
        if (w.main->JTT->document()->characterCount() != chars)
            state.SkipWithError("the undo did not give the pad back");
        state.ResumeTiming();
    }
    faults.report(state);
    state.counters["pad_chars"] = chars;
}
BENCHMARK(BM_LetterOverWholePadAndUndo)
    ->ArgName("undo")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
