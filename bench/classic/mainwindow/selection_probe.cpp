// Not a benchmark: one command over every item of a folder, all of them selected, in a window
// of a process of its own, for the cold benchmarks of selection_bench.cpp, under the offscreen
// platform.
//
//   selection_probe COMMAND ITEMS
//
// COMMAND: copy, cut, paste, trash (Del outside the trash), remove (Del in the trash), drop
// (onto another folder), export (the selection), exportfolder, textfolder (the folder's text
// export, "export (txt)"). The folder holds ITEMS items
// of about 200 characters, the store 65,535 (a paste: ITEMS lines into an empty folder of a
// store that has room for them). Prints the first time in ms from the command to the painted
// list, its minor page faults, the same for the command again on the same folder made anew,
// and the peak resident memory in KiB. The preview is off: the preview of a selection of
// thousands is a fill of its own, not part of these commands.

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/keystore.h"
#include "bench/classic/mainwindow/bench_window.h"
#include "bench/classic/selection_probe_main.h"
#include "classic/folderimages/folderimagelist.h"
#include "classic/mainwindow/foldercommands.h"
#include "classic/mainwindow/foldertreemodel.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/maindragdrop.h"
#include "classic/mainwindow/mainwindow.h"
#include "tests/support/desktopservices.h"
#include "tests/support/services.h"
#include "tests/support/shell.h"

namespace {

using namespace jx;

// The main window as the program has it, with a file chooser that answers from a script and
// the preview off.
struct Window : bench::BenchWindow {
    Window() : BenchWindow(nullptr, true) {
        document.tree.add("ROOT", "ROOT\\SHOWN", "Shown", 2);
        document.tree.add("ROOT", "ROOT\\OTHER", "Other", 2);
        document.tree.add("ROOT", "ROOT\\EMPTY", "Empty", 2);
        main->resize(1024, 768);
        main->show();
        main->TRE->expandAll();
        // The preview of a whole selection is a fill of its own, timed apart from these
        // commands: the selection leaves it out.
        if (main->layoutChecked(ShowPreview)) main->MMYPREVIEW->trigger();
    }
};

struct Probe : bench::SelectionProbe {
    Window w;
    QTemporaryDir scratch;
    int runs = 0;

    QWidget* window() { return w.main.get(); }

    // The folder the command works on, its items all selected (a paste: the clip list full).
    void prepare() {
        const bool paste = command == "paste";
        const std::string key = paste                 ? "ROOT\\EMPTY"
                                : command == "remove" ? "TRASH"
                                                      : "ROOT\\SHOWN";
        ItemStore store;
        store.reserve(kMaxItems);
        w.document.clipList.clear();
        for (int i = 0; i < kMaxItems; ++i) {
            const std::string& body = bodies[static_cast<std::size_t>(i)];
            if (i >= items)
                store.append("ROOT\\OTHER " + body);
            else if (paste)
                w.document.clipList.push_back("1 " + body);
            else
                store.append(key + " " + body);
        }
        w.document.items = std::move(store);
        w.main->selectNode(w.document.tree.find(key));
        w.main->DoReFresh();
        if (!paste) w.main->SHW->selectAll();
        QApplication::processEvents();
    }

    QPoint nodePoint(std::string_view key) {
        const QModelIndex i =
            w.main->folderTreeModel()->indexOfNode(w.document.tree.find(std::string(key)));
        w.main->TRE->scrollTo(i);
        return w.main->TRE->visualRect(i).center();
    }

    void drop() {
        MainDragDrop& dnd = w.main->folderCommands().dragDrop();
        dnd.OLEStartDrag(DropControl::List);
        QWidget* tree = w.main->TRE->viewport();
        const QPoint at = nodePoint("ROOT\\OTHER");
        QMimeData data;
        data.setData(MainDragDrop::kMimeType, "1");
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(tree, &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(tree, &dropped);
        dnd.OLECompleteDrag(DropControl::List);
    }

    // The command as the user gives it: its menu entry, the Del key or a drop.
    bool run() {
        ++runs;
        const std::string file = scratch.filePath(QString("export%1.jte").arg(runs)).toStdString();
        if (command == "copy") {
            w.main->MCNCOPY->trigger();
            return w.document.clipList.size() == static_cast<std::size_t>(items);
        }
        if (command == "cut") {
            w.main->MCNCUT->trigger();
            return w.document.clipList.size() == static_cast<std::size_t>(items) &&
                   w.main->itemListModel()->rowCount() == 0;
        }
        if (command == "paste") {
            w.main->MCNPASTE->trigger();
            return w.main->itemListModel()->rowCount() == items;
        }
        if (command == "trash" || command == "remove") {
            QTest::keyClick(w.main->SHW, Qt::Key_Delete);
            return w.main->itemListModel()->rowCount() == 0;
        }
        if (command == "drop") {
            drop();
            return w.main->itemListModel()->rowCount() == 0;
        }
        if (command == "textfolder") {
            const std::string text =
                scratch.filePath(QString("text%1.txt").arg(runs)).toStdString();
            w.scriptedChooser.answers = {text};
            w.main->MFMTXT->trigger();
            return QFileInfo(QString::fromStdString(text)).size() > 0;
        }
        if (command == "export" || command == "exportfolder") {
            w.scriptedChooser.answers = {file};
            (command == "export" ? w.main->MNDEXPORT : w.main->MFMEXPORT)->trigger();
            return QFileInfo(QString::fromStdString(file)).size() > 0;
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    return jx::bench::runSelectionProbe<Probe>(argc, argv, "COMMAND");
}
