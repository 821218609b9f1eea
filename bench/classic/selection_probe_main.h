#pragma once

// The run of a probe that times one command over every item of a folder, all of them
// selected, in a process of its own under the offscreen platform:
//
//   PROBE COMMAND ITEMS
//
// The Probe, a SelectionProbe, shows its window on start() at the latest and gives it as
// window(); prepare() makes the folder anew with its items selected and run() gives the
// command, false where it failed. Prints the first time, the same again, and the peak memory.

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/classic/core/search_store.h"
#include "bench/probe_timed.h"
#include "classic/core/document_model.h"

namespace jx::bench {

struct SelectionProbe {
    std::string_view command;
    int items = 0;
    std::vector<std::string> bodies; // 65,535 of about 200 characters, made before start()

    void start() {}
};

template <class Probe> int runSelectionProbe(int argc, char** argv, const char* commands) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s %s ITEMS\n", argv[0], commands);
        return 2;
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    auto probe = std::make_unique<Probe>();
    probe->command = argv[1];
    probe->items = std::atoi(argv[2]);
    if (probe->items < 1 || probe->items > kMaxItems) return 2;
    probe->bodies.reserve(kMaxItems);
    madeUpSearchStore(
        [&probe](std::string t) { probe->bodies.push_back(t.substr(t.find(' ') + 1)); });
    probe->start();
    if (!QTest::qWaitForWindowExposed(probe->window())) return 1;
    probe->prepare();
    bool ok = false;
    const Timed first = timed([&] { ok = probe->run(); });
    if (!ok) return 1;
    probe->prepare();
    const Timed again = timed([&] { ok = probe->run(); });
    if (!ok) return 1;
    printFirstAndAgain(first, again);
    return 0;
}

} // namespace jx::bench
