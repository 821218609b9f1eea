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

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/classic/selection_probe_main.h"
#include "classic/core/earlier_format.h"
#include "classic/earlier/ui/earlier_dialogs.h"
#include "classic/earlier/ui/earlier_main_window.h"
#include "tests/support/services.h"

namespace {

using namespace jx;

struct Probe : bench::SelectionProbe {
    EarlierNotebook notebook;
    ScriptedPrompter prompter;
    std::unique_ptr<EarlierMainWindow> main;
    int prepared = 0;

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
        main = std::make_unique<EarlierMainWindow>(features(BuildProfile::ClassicB9), notebook,
                                                   prompter, hooks);
        main->resize(1024, 768);
        main->show();
        main->loadDocumentView();
    }

    QWidget* window() { return main.get(); }

    void clickFolder(const QString& caption) {
        const auto found = main->TRE->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty()) main->TRE_Click(found.front());
    }

    // "Work" listed with every row selected.
    void prepare() {
        // The move's dialog of the run before goes first.
        if (prepared++ > 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ItemStore store;
        store.reserve(kMaxItems);
        for (int i = 0; i < kMaxItems; ++i)
            store.append((i < items ? "WORK " : "HOME ") + bodies[static_cast<std::size_t>(i)]);
        notebook.items = std::move(store);
        clickFolder("Home");
        clickFolder("Work");
        main->SHW->selectAll();
        QApplication::processEvents();
    }

    bool run() {
        if (command == "remove") {
            main->srem_Click();
            return notebook.items.count() == kMaxItems - items &&
                   main->SHW->topLevelItemCount() == 0;
        }
        if (command == "move") {
            main->CPY_Click();
            auto* copy = qobject_cast<EarlierCopyDialog*>(main->openDialog());
            if (!copy) return false;
            copy->TRE->setCurrentItem(
                copy->TRE->findItems("Home", Qt::MatchExactly | Qt::MatchRecursive).front());
            copy->OKK->click();
            return main->SHW->topLevelItemCount() == 0;
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    return jx::bench::runSelectionProbe<Probe>(argc, argv, "remove|move");
}
