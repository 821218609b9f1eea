// Not a benchmark: one command of an earlier build's main window over every item of a folder,
// all of them selected, in a process of its own, for earlier_selection_bench.cpp, under the
// offscreen platform.
//
//   earlier_selection_probe COMMAND ITEMS
//
// COMMAND: remove (Remove, Yes) or move (Copy..., another folder, Move). The folder "Work"
// holds ITEMS items of about 200 characters, "Home" the rest of a store of 65,535. Prints the
// first time in ms from the command to the painted list, its minor page faults, the same for
// the command again on the folder made anew, and the peak resident memory in KiB.

#include <sys/resource.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/classic/core/search_store.h"
#include "bench/peak_memory.h"
#include "classic/core/earlier_format.h"
#include "classic/earlier/ui/earlier_dialogs.h"
#include "classic/earlier/ui/earlier_main_window.h"
#include "tests/support/services.h"

namespace {

using namespace jx;

long minorFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Timed {
    double ms = 0;
    long faults = 0;
};

Timed timed(const std::function<void()>& step) {
    const long faults = minorFaults();
    const auto start = std::chrono::steady_clock::now();
    step();
    QApplication::processEvents(); // the paint of the changed list
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - start).count(), minorFaults() - faults};
}

struct Probe {
    std::string_view command;
    int items = 0;
    std::vector<std::string> bodies; // about 200 characters each
    EarlierNotebook notebook;
    ScriptedPrompter prompter;
    std::unique_ptr<EarlierMainWindow> window;

    void start() {
        notebook.path = "/nonexistent/notes.jtx";
        notebook.loaded = true;
        notebook.header.passwordField = earlierNoPasswordField();
        addEarlierFolders(notebook.tree, {"Work", "Home"}, 0);
        EarlierMainWindow::Hooks hooks;
        hooks.save = [] { return true; };
        hooks.quit = [] {};
        hooks.toTray = [] {};
        hooks.trayMode = [](bool) {};
        hooks.password = [] {};
        window = std::make_unique<EarlierMainWindow>(features(BuildProfile::ClassicB9), notebook,
                                                     prompter, hooks);
        window->resize(1024, 768);
        window->show();
        window->loadDocumentView();
    }

    void clickFolder(const QString& caption) {
        const auto found = window->TRE->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty()) window->TRE_Click(found.front());
    }

    // "Work" listed with every row selected.
    void prepare() {
        ItemStore store;
        store.reserve(kMaxItems);
        for (int i = 0; i < kMaxItems; ++i)
            store.append((i < items ? "WORK " : "HOME ") + bodies[static_cast<std::size_t>(i)]);
        notebook.items = std::move(store);
        clickFolder("Home");
        clickFolder("Work");
        window->SHW->selectAll();
        QApplication::processEvents();
    }

    bool run() {
        if (command == "remove") {
            window->srem_Click();
            return notebook.items.count() == kMaxItems - items &&
                   window->SHW->topLevelItemCount() == 0;
        }
        if (command == "move") {
            window->CPY_Click();
            auto* copy = qobject_cast<EarlierCopyDialog*>(window->openDialog());
            if (!copy) return false;
            copy->TRE->setCurrentItem(
                copy->TRE->findItems("Home", Qt::MatchExactly | Qt::MatchRecursive).front());
            copy->OKK->click();
            return window->SHW->topLevelItemCount() == 0;
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s remove|move ITEMS\n", argv[0]);
        return 2;
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    auto probe = std::make_unique<Probe>();
    probe->command = argv[1];
    probe->items = std::atoi(argv[2]);
    if (probe->items < 1 || probe->items > kMaxItems) return 2;
    probe->bodies.reserve(kMaxItems);
    bench::madeUpSearchStore(
        [&probe](std::string t) { probe->bodies.push_back(t.substr(t.find(' ') + 1)); });
    probe->start();
    if (!QTest::qWaitForWindowExposed(probe->window.get())) return 1;
    probe->prepare();
    bool ok = false;
    const Timed first = timed([&] { ok = probe->run(); });
    if (!ok) return 1;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    probe->prepare();
    const Timed again = timed([&] { ok = probe->run(); });
    if (!ok) return 1;
    std::printf("%.3f %ld %.3f %ld %ld\n", first.ms, first.faults, again.ms, again.faults,
                bench::peakResidentKiB());
    return 0;
}
