// The save key in the real main window over the largest notebook, from the key press until
// the file is renamed over: with notes of 64 KiB, and with 20 MiB and 64 MiB (the most a
// notebook holds) typed into the notes pad. The core save, load and encode run in the same
// binary, so the window's own share shows in one run.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <chrono>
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

ino_t inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The notebook written by the core session, then loaded by the window as the program does.
struct LoadedWindow {
    jx::bench::LargestNotebook notebook;
    jx::ScriptedPrompter prompter;
    jx::SystemClock clock;
    jx::SystemRandom random;
    jx::ClassicNotebook classic{{}, {}, {prompter, clock, random}};
    jx::Document& document = classic.document();
    jx::RunState& run = classic.run();
    jx::MemoryKeyStore keys;
    jx::RecordingLinkOpener links;
    jx::RecordingDesktopEntries desktopEntries;
    jx::QtFileChooser chooser;
    jx::FolderImageList images{16};
    std::unique_ptr<jx::MAIN> main;
    bool active = false; // the save key reaches only the active window

    explicit LoadedWindow(bool sync, std::size_t notesBytes = 65536) : notebook(notesBytes) {
        notebook.session.SaverX();
        notebook.session.closeAllFiles();
        run.DocumentPath() = notebook.run.DocumentPath();
        run.PasswordDigest() = notebook.run.PasswordDigest();
        jx::MainWindowServices services(classic, keys, links, desktopEntries);
        services.splashMinimum = false;
        services.chooser = &chooser;
        services.pictures = &images;
        main = std::make_unique<jx::MAIN>(std::move(services));
        main->Form_Load();
        main->session().setSyncOnSave(sync);
        main->activateWindow();
        active = QTest::qWaitForWindowActive(main.get());
    }
    ~LoadedWindow() { main.reset(); }
    LoadedWindow(const LoadedWindow&) = delete;
    LoadedWindow& operator=(const LoadedWindow&) = delete;
};

// The save key; false (and the benchmark stopped) when no new file took the notebook's name.
bool pressSave(benchmark::State& state, LoadedWindow& w) {
    const std::string& path = w.run.DocumentPath();
    const ino_t before = inode(path);
    QTest::keyClick(w.main.get(), Qt::Key_S, Qt::ControlModifier);
    if (inode(path) != before) return true;
    state.SkipWithError("the save key did not rename a new file over the notebook");
    return false;
}

// `idle`: the window's event loop runs that long between presses, as when a person saves now
// and then; the memory a save frees is then no longer warm when the next one starts.
void saveByKey(benchmark::State& state, bool sync, std::chrono::milliseconds idle = {}) {
    LoadedWindow w(sync);
    if (!w.active) {
        state.SkipWithError("the main window did not become active");
        return;
    }
    for (auto _ : state) {
        if (idle.count() > 0) {
            state.PauseTiming();
            QTest::qWait(static_cast<int>(idle.count()));
            state.ResumeTiming();
        }
        if (!pressSave(state, w)) break;
    }
    state.counters["file_MB"] = static_cast<double>(w.notebook.fileSize()) / 1e6;
}

// Press after press without the fsyncs, to compare with the core save below.
void BM_SaveKeyInMainWindow(benchmark::State& state) {
    saveByKey(state, false);
}
BENCHMARK(BM_SaveKeyInMainWindow)->Unit(benchmark::kMillisecond);

// As the program is used: with the fsyncs, seconds apart.
void BM_SaveKeyInMainWindowAsUsed(benchmark::State& state) {
    saveByKey(state, true, std::chrono::milliseconds(2500));
}
BENCHMARK(BM_SaveKeyInMainWindowAsUsed)->Unit(benchmark::kMillisecond)->Iterations(4);

// The notes folder shown and a letter typed at the end of the pad before each press, so that
// every save takes the pad's text anew; with the fsyncs. The argument is the notes in MiB.
void BM_SaveKeyAfterTypingInLargeNotes(benchmark::State& state) {
    const auto notesBytes = static_cast<std::size_t>(state.range(0)) << 20;
    LoadedWindow w(true, notesBytes);
    if (!w.active) {
        state.SkipWithError("the main window did not become active");
        return;
    }
    w.main->selectNode(w.document.tree.find("JOTTERIX"));
    w.main->DoReFresh();
    QPlainTextEdit* pad = w.main->JTT;
    pad->setFocus();
    pad->moveCursor(QTextCursor::End);
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(pad, Qt::Key_X);
        QApplication::processEvents();
        state.ResumeTiming();
        if (!pressSave(state, w)) break;
    }
    if (w.document.notes.text().size() < notesBytes - 64)
        state.SkipWithError("the notes were not saved whole");
    state.counters["file_MB"] = static_cast<double>(w.notebook.fileSize()) / 1e6;
}
BENCHMARK(BM_SaveKeyAfterTypingInLargeNotes)
    ->Arg(20)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
