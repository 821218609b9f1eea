#pragma once

// The main window over a store a benchmark fills, with the commands the program attaches, and
// the process's minor page faults beside the time: memory taken fresh on every run shows
// there before it shows in the time of a quiet machine.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QTreeView>
#include <memory>

#include "base/keystore.h"
#include "bench/probe_timed.h"
#include "classic/folderimages/folderimagelist.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/qtservices.h"
#include "tests/support/desktopservices.h"
#include "tests/support/services.h"
#include "tests/support/shell.h"

namespace jx::bench {

// Adds up the faults of the timed parts only; reported per iteration.
class FaultCount {
public:
    void start() { at_ = minorFaults(); }
    void stop() { total_ += minorFaults() - at_; }
    void report(benchmark::State& state) const {
        state.counters["minflt"] =
            benchmark::Counter(static_cast<double>(total_), benchmark::Counter::kAvgIterations);
    }

private:
    long at_ = 0, total_ = 0;
};

struct BenchWindow {
    ScriptedPrompter prompter;
    FixedClock clock;
    FixedRandom random{{0.0}};
    ClassicNotebook notebook{{}, {}, {prompter, clock, random}};
    Document& document = notebook.document();
    RunState& run = notebook.run();
    MemoryKeyStore keys;
    RecordingLinkOpener links;
    RecordingDesktopEntries desktopEntries;
    QtFileChooser chooser;
    ScriptedFileChooser scriptedChooser; // answers from a script in place of the dialog
    FolderImageList images{16};
    std::unique_ptr<MAIN> main;

    // printer: nullptr prints through the print dialog, as the program does. scripted: files
    // are chosen by scriptedChooser.
    explicit BenchWindow(PrintJobs* printer = nullptr, bool scripted = false) {
        run.PasswordDigest() = NoPasswordMarker();
        MainWindowServices services(notebook, keys, links, desktopEntries);
        services.chooser = scripted ? static_cast<FileChooser*>(&scriptedChooser) : &chooser;
        services.pictures = &images;
        services.printer = printer;
        main = std::make_unique<MAIN>(std::move(services));
        main->session().attach(*main); // no loading: the window is the notebook's host at once
        // The option store with the options of a new document, as loading leaves it.
        main->session().NewDocument(false, true);
        run.MaxFolders = kMaxFolders;
        run.MaxItems = kMaxItems;
        main->ProgressMinItems = 512;
        main->ProgressInterval = 64;
    }
    ~BenchWindow() { main.reset(); }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    // Shown at the program's first size, with every folder of the tree in sight.
    bool show() {
        main->resize(1024, 768);
        main->show();
        main->TRE->expandAll();
        return QTest::qWaitForWindowExposed(main.get());
    }
    // Lets the queued work and the paints run, as the event loop does after an input.
    static void settle() { QApplication::processEvents(); }
};

} // namespace jx::bench
