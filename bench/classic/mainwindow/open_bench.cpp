// Opening a notebook in the real main window, from its loading to the window shown: the
// largest notebook, and the largest with 32 MiB of notes (the notes pad is filled, its line
// breaks converted, while the splash is up). The splash minimum is left out: it is a wait.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <optional>

#include "base/keystore.h"
#include "bench/classic/core/largest_notebook.h"
#include "classic/core/message.h"
#include "classic/folderimages/folderimagelist.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/qtservices.h"
#include "tests/support/desktopservices.h"
#include "tests/support/services.h"
#include "tests/support/shell.h"

namespace {

void openInMainWindow(benchmark::State& state, std::size_t notesBytes) {
    jx::bench::LargestNotebook notebook(notesBytes);
    notebook.session.SaverX();
    notebook.session.closeAllFiles();
    jx::ScriptedPrompter prompter;
    jx::SystemClock clock;
    jx::SystemRandom random;
    jx::MemoryKeyStore keys;
    jx::RecordingLinkOpener links;
    jx::RecordingDesktopEntries desktopEntries;
    jx::QtFileChooser chooser;
    const jx::FolderImageList images{16};
    for (auto _ : state) {
        jx::ClassicNotebook classic({}, {}, {prompter, clock, random});
        jx::Document& document = classic.document();
        jx::RunState& run = classic.run();
        run.DocumentPath() = notebook.run.DocumentPath();
        run.PasswordDigest() = notebook.run.PasswordDigest();
        jx::MainWindowServices services(classic, keys, links, desktopEntries);
        services.splashMinimum = false;
        services.chooser = &chooser;
        services.pictures = &images;
        auto main = std::make_unique<jx::MAIN>(std::move(services));
        main->Form_Load();
        QApplication::processEvents();
        if (document.items.count() != jx::kMaxItems || document.notes.size() + 64 < notesBytes)
            state.SkipWithError("the notebook did not load whole");
        state.PauseTiming();
        main.reset();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = static_cast<double>(notebook.fileSize()) / 1e6;
}

void BM_OpenLargestNotebookInMainWindow(benchmark::State& state) {
    openInMainWindow(state, 65536);
}
BENCHMARK(BM_OpenLargestNotebookInMainWindow)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_OpenNotebookWith32MiBNotesInMainWindow(benchmark::State& state) {
    openInMainWindow(state, std::size_t{32} << 20);
}
BENCHMARK(BM_OpenNotebookWith32MiBNotesInMainWindow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

} // namespace
