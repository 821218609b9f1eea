// Not a benchmark: writes the notebook the real-window timings of the selection commands open
// (../shared/tools/xtime), without a password: the folders "Shown" and "Empty", and 65,535
// items of about 200 characters in "Shown" or, with "trash", in the trash, where a cut then
// removes for good; the preview off, or on with "preview"; with ITEMS, that many in "Shown"
// and the rest in a folder "The rest" below it.
//
//   selection_notebook PATH [trash|preview] [ITEMS]

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench/classic/core/notebook_session.h"
#include "bench/classic/core/search_store.h"

int main(int argc, char** argv) {
    using namespace jx;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PATH [trash|preview] [ITEMS]\n", argv[0]);
        return 2;
    }
    const bool trash = argc > 2 && std::string_view(argv[2]) == "trash";
    const bool preview = argc > 2 && std::string_view(argv[2]) == "preview";
    const int count = argc - 2 - (trash || preview);
    const int shown = count > 0 ? std::atoi(argv[argc - 1]) : kMaxItems;
    bench::NotebookSession n;
    Document& document = n.document;
    RunState& run = n.run;
    DocumentSession& session = n.session;
    run.DocumentPath() = argv[1];
    run.PasswordDigest() = NoPasswordMarker();
    session.NewDocument(false, true);
    // The preview of a whole selection is a fill of its own, timed apart from the commands.
    session.options().setMark(OptionSet::Layout, ShowPreview, preview);
    // A cut in the trash then removes for good, and a paste of as many items has room.
    if (trash) session.options().setMark(OptionSet::Behaviour, StoreCutItemsInTrash, false);
    document.tree.add("ROOT", "ROOT\\SHOWN", "Shown", 2);
    document.tree.add("ROOT", "ROOT\\EMPTY", "Empty", 2);
    if (shown < kMaxItems) document.tree.add("ROOT", "ROOT\\REST", "The rest", 2);
    const std::string key = trash ? "TRASH " : "ROOT\\SHOWN ";
    document.items.reserve(kMaxItems);
    bench::madeUpSearchStore([&](std::string t) {
        const bool in = document.items.count() < shown;
        document.items.append((in ? key : "ROOT\\REST ") + t.substr(t.find(' ') + 1));
    });
    const bool saved = session.SaverX();
    session.closeAllFiles();
    return saved ? 0 : 1;
}
