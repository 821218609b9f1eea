// Not a benchmark: one folder import in a process of its own, for the import benchmark, and
// the maker of the export files it is measured on.
//
//   import_probe make chain|items PATH MB   an export of about MB megabytes at PATH
//   import_probe model PATH                 read into the model as the window reads it
//   import_probe window PATH                Folder > Advanced > Import... in the window
//
// An import prints the peak resident memory of the process in KiB; it fails unless the
// whole file was imported.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <QApplication>

#include "bench/peak_memory.h"
#include "second/organiser/model/folder_export.h"
#include "second/organiser/model/organiser_model.h"
#include "second/organiser/ui/frm_main.h"
#include "tests/support/desktopservices.h"
#include "tests/support/services.h"
#include "variants/profile.h"

namespace {

// "chain": one folder inside the other as deep as the size asks, each named "a", so that
// every line repeats the path of the one before; "items": 1,000 folders side by side and
// 32,000 items whose texts make up the size, with line breaks and tabs to escape.
int make(std::string_view shape, const std::string& path, std::size_t megabytes) {
    const std::size_t bytes = megabytes * 1000000;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << jx::FolderExportHeader << "\nF\tTop\n";
    if (shape == "chain") {
        std::string entry;
        std::size_t written = 0;
        for (int depth = 1; depth < jx::MaxFolders2 - 3 && written < bytes; ++depth) {
            entry += "\\a";
            out << "F\t" << entry << '\n';
            written += entry.size() + 3;
        }
    } else if (shape == "items") {
        constexpr int folders = 1000, items = 32000;
        for (int f = 0; f < folders; ++f)
            out << "F\t\\Folder " << f << '\n';
        std::string text;
        while (text.size() < bytes / items)
            text += "A line of an item's text%0D%0Awith%09a tab. ";
        for (int k = 0; k < items; ++k)
            out << "I\t\\Folder " << k % folders << "\tItem " << k << '\t' << text << '\n';
    } else {
        return 2;
    }
    return out.flush() ? 0 : 1;
}

bool modelImport(const std::string& path) {
    jx::OrganiserModel model;
    return jx::importFolderExport(model, 1, path, SIZE_MAX).problem == jx::ImportProblem::None;
}

bool windowImport(const std::string& path, int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    jx::ScriptedFileChooser files;
    jx::ScriptedPrompter prompter;
    files.answers = {path};
    jx::OrganiserSeams seams;
    seams.files = &files;
    seams.prompter = &prompter;
    seams.showSplash = false;
    jx::frmMain window(jx::features(jx::BuildProfile::SecondBeta), seams);
    window.Form_Load();
    const int before = window.model().FolderCount();
    window.mFolderPortClick(2);
    return prompter.shown.empty() && window.model().FolderCount() > before;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s make chain|items PATH MB | model|window PATH\n", argv[0]);
        return 2;
    }
    const std::string_view mode = argv[1];
    if (mode == "make" && argc == 5)
        return make(argv[2], argv[3], std::strtoul(argv[4], nullptr, 10));
    bool imported = false;
    if (mode == "model")
        imported = modelImport(argv[2]);
    else if (mode == "window")
        imported = windowImport(argv[2], 1, argv);
    else
        return 2;
    std::printf("%ld\n", jx::bench::peakResidentKiB());
    return imported ? 0 : 1;
}
