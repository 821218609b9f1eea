// Not a benchmark: the first time in a window of a process of its own, for the cold window
// benchmarks (first_time_bench.cpp), under the offscreen platform.
//
//   first_time_probe click    a click on the largest folder (65,535 items of about 200
//                             characters) until its list is painted, after the start's
//                             refresh of an empty folder
//   first_time_probe search   "go" with one word of 66 hits until the result is painted
//   first_time_probe selectall N
//                             Ctrl+A in a folder of N items (about 200 characters each) until
//                             the preview of every row is painted, one row selected before
//
// Prints the first time in ms, its minor page faults, the same for the second time, and the
// peak resident memory in KiB; selectall then the ms of the rest of the preview after the
// first paint (written and laid out in parts while the window answers, here at once).

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/classic/core/search_store.h"
#include "bench/classic/mainwindow/bench_window.h"
#include "bench/classic/mainwindow/big_folder_window.h"
#include "bench/probe_timed.h"
#include "classic/mainwindow/foldertreemodel.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/previewdoc.h"

namespace {

using jx::bench::Timed;
using jx::bench::timed;

int report(const Timed& first, const Timed& again) {
    jx::bench::printFirstAndAgain(first, again);
    return 0;
}

int click() {
    std::vector<std::string> bodies = jx::bench::madeUpBodies();
    jx::bench::BigFolderWindow w(
        jx::kMaxItems, [&bodies](int i) { return std::move(bodies[static_cast<std::size_t>(i)]); });
    bodies = {};
    w.main->TRE->expandAll();
    // As the start shows a folder: one pass over the store, here for no rows.
    const int empty = w.document.tree.find("ROOT\\EMPTY");
    w.main->selectNode(empty);
    w.main->DoReFresh();
    w.main->afterStart();
    jx::bench::BenchWindow::settle();
    const auto* model = w.main->folderTreeModel();
    const auto clickOn = [&w, model](int node) {
        const QRect r = w.main->TRE->visualRect(model->indexOfNode(node));
        QTest::mouseClick(w.main->TRE->viewport(), Qt::LeftButton, {}, r.center());
    };
    const int big = w.document.tree.find("ROOT\\SHOWN");
    const Timed first = timed([&] { clickOn(big); });
    if (w.main->itemListModel()->rowCount() != jx::kMaxItems) return 1;
    clickOn(empty);
    jx::bench::BenchWindow::settle();
    const Timed again = timed([&] { clickOn(big); });
    return report(first, again);
}

int search() {
    jx::bench::BenchWindow w;
    for (int f = 0; f < 1000; ++f)
        w.document.tree.add("ROOT", "ROOT\\FOLDER_" + std::to_string(f),
                            "Folder_" + std::to_string(f), 2);
    w.document.items.reserve(jx::kMaxItems);
    int i = 0;
    jx::bench::madeUpSearchStore([&w, &i](std::string t) {
        // A word no made-up word holds, in 66 items.
        if (i++ % 993 == 0) t.insert(t.find(' ') + 1, "zebra ");
        w.document.items.append(std::move(t));
    });
    if (!w.show()) return 1;
    w.main->DoReFresh();  // the start's refresh
    w.main->afterStart(); // and what the window readies once it is up
    w.main->SXT->setText(QStringLiteral("zebra"));
    jx::bench::BenchWindow::settle();
    const Timed first = timed([&w] { w.main->SXF->click(); });
    if (w.main->itemListModel()->rowCount() != 66) return 1;
    const Timed again = timed([&w] { w.main->SXF->click(); });
    return report(first, again);
}

// The rest of the preview: the text the box writes and lays out in parts after the first
// paint, while the window answers, here all at once.
double layoutRestMs(jx::MAIN& main) {
    const auto start = std::chrono::steady_clock::now();
    jx::completePreviewText(*main.PREV);
    (void)main.PREV->document()->pageCount();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

int selectAll(int items) {
    std::vector<std::string> bodies = jx::bench::madeUpBodies();
    jx::bench::BigFolderWindow w(
        items, [&bodies](int i) { return std::move(bodies[static_cast<std::size_t>(i)]); });
    bodies = {};
    w.main->DoReFresh(); // the folder's list, its first row selected and previewed
    w.main->afterStart();
    jx::bench::BenchWindow::settle();
    if (w.main->itemListModel()->rowCount() != items) return 1;
    const auto ctrlA = [&w] { QTest::keyClick(w.main->SHW, Qt::Key_A, Qt::ControlModifier); };
    const Timed first = timed(ctrlA);
    if (w.main->SHW->selectionModel()->selectedRows().size() != items) return 1;
    const double rest = layoutRestMs(*w.main);
    w.main->SHW->setCurrentIndex(w.main->itemListModel()->index(0, 0));
    jx::bench::BenchWindow::settle();
    const Timed again = timed(ctrlA);
    report(first, again);
    std::printf("%.3f\n", rest);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "click") return click();
    if (mode == "search") return search();
    if (mode == "selectall" && argc > 2) return selectAll(std::atoi(argv[2]));
    std::fprintf(stderr, "usage: %s click|search|selectall N\n", argv[0]);
    return 2;
}
