#pragma once

// The main window over a full item store (65,535 items) whose folder "Shown" holds as many
// of them as asked, the rest in "Other", and an empty folder "Empty": the refresh benchmarks'
// window, shown at the program's first size with "Shown" selected.

#include <QApplication>
#include <functional>
#include <memory>
#include <string>

#include "bench/classic/mainwindow/bench_window.h"

namespace jx::bench {

struct BigFolderWindow : BenchWindow {
    // The body of item i (0-based): "item N|second line|third line", N descending so that
    // the sort has work to do, unless `body` gives another.
    using Body = std::function<std::string(int)>;

    explicit BigFolderWindow(int folderItems, const Body& body = {}, PrintJobs* printer = nullptr)
        : BenchWindow(printer) {
        document.tree.add("ROOT", "ROOT\\SHOWN", "Shown", 2);
        document.tree.add("ROOT", "ROOT\\OTHER", "Other", 2);
        document.tree.add("ROOT", "ROOT\\EMPTY", "Empty", 2);
        document.items.reserve(kMaxItems);
        for (int i = 0; i < kMaxItems; ++i) {
            const bool shown = i < folderItems;
            document.items.append(
                std::string(shown ? "ROOT\\SHOWN " : "ROOT\\OTHER ") +
                (body ? body(i)
                      : "item " + std::to_string(kMaxItems - i) + "|second line|third line"));
        }
        main->resize(1024, 768);
        main->show();
        main->selectNode(document.tree.find("ROOT\\SHOWN"));
        QApplication::processEvents();
    }
};

} // namespace jx::bench
