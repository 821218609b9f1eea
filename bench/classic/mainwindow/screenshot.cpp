// Writes a picture of the real main window showing a small sample notebook:
// screenshot <output.png>. Runs under any Qt platform (offscreen included).

#include <QApplication>
#include <QPixmap>
#include <QTreeView>
#include <filesystem>

#include "base/keystore.h"
#include "classic/core/document_session.h"
#include "classic/folderimages/folderimagelist.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/qtservices.h"
#include "tests/support/desktopservices.h"
#include "tests/support/notebook.h"
#include "tests/support/services.h"
#include "tests/support/shell.h"

// Writes a small sample notebook into a scratch directory under the system temp path, opens it in
// the real main window the way the program loads a notebook, and saves a picture of that window to
// the path given as the first argument. The notebook is written first through the test writer; a
// fresh ClassicNotebook is then pointed at that file, so Form_Load reads it back from disk. Exits
// with 2 when no path is given, 1 when the notebook is not written or the picture is not saved,
// and 0 otherwise.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // QApplication takes the Qt options it knows out of argc and argv, so the argument count is
    // checked only after it is built, and argv[1] is then the output path.
    if (argc < 2) return 2;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "jx-screenshot";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "sample.jtx").string();

    jx::ScriptedPrompter prompter;
    jx::FixedClock clock(jx::LocalTime{2026, 12, 14, 10, 0, 0, 0});
    jx::FixedRandom random{{0.25}};
    jx::MemoryKeyStore keys;
    jx::RecordingLinkOpener links;
    jx::RecordingDesktopEntries desktopEntries;
    // The sample notebook, written through the document writer.
    const bool written = jx::test::writeNotebook(path, [](jx::test::SessionRig& rig) {
        jx::Document& document = rig.document;
        jx::FolderTree& t = document.tree;
        t.add("ROOT", "ROOT\\ADDRESSES", "Addresses", 2, jx::SelectedImageFor(2, 42));
        t.add("ROOT", "ROOT\\RECIPES", "Recipes", 2, jx::SelectedImageFor(2, 42));
        t.add("ROOT\\RECIPES", "ROOT\\RECIPES\\CAKES", "Cakes", 12, jx::SelectedImageFor(12, 42));
        t.add("ROOT", "ROOT\\BOOKS", "Books", 22, jx::SelectedImageFor(22, 42));
        t.setExpanded(1, true);
        t.setExpanded(t.find("ROOT\\RECIPES"), true);
        jx::ItemStore& s = document.items;
        s.append("ROOT\\ADDRESSES $Name|Phone|City|E-mail");
        s.append("ROOT\\ADDRESSES Ann Miller|0171 555 0142|Bristol|ann@example.org");
        s.append("ROOT\\ADDRESSES Bob Stone|0161 555 0199|Manchester|bob@example.org");
        s.append("ROOT\\ADDRESSES Carla Diaz|0113 555 0123|Leeds|carla@example.org");
        s.append("ROOT\\ADDRESSES Dieter Brandt|030 555 0177|Berlin|dieter@example.org");
        s.append("ROOT\\ADDRESSES Emma Clarke|0131 555 0110|Edinburgh|emma@example.org");
        s.append("ROOT\\RECIPES\\CAKES Apple crumble|200 g flour|100 g butter");
        s.append("ROOT\\BOOKS The long way home|novel");
        s.append("SCHEDULER 2026-12-13|18:00|Call the plumber");
        s.append("SCHEDULER 2026-12-14|12:30|Lunch with Ann");
        s.append("SCHEDULER 2026-12-24|09:00|Buy the tree");
        document.notes = "Things to remember";
    });
    if (!written) return 1;

    jx::ClassicNotebook classic({}, {}, {prompter, clock, random});
    jx::Document& document = classic.document();
    jx::RunState& run = classic.run();
    run.DocumentPath() = path;
    run.PasswordDigest() = jx::NoPasswordMarker();
    jx::MainWindowServices services(classic, keys, links, desktopEntries);
    // Without the splash minimum, Form_Load does not wait before the window shows.
    services.splashMinimum = false;
    jx::QtFileChooser chooser;
    const jx::FolderImageList images(16);
    services.chooser = &chooser;
    services.pictures = &images;
    jx::MAIN main(std::move(services));
    main.Form_Load();
    main.showNormal();
    // Resizing after showNormal gives every picture the same 960 by 640 size.
    main.resize(960, 640);
    main.selectNode(document.tree.find("ROOT\\ADDRESSES"));
    // Selecting the node alone does not fill the list; the refresh lists the address rows in the
    // picture.
    main.DoReFresh();
    main.UPX_Click();
    // Pending layout and paint events run here, so the grab shows the window as drawn.
    QApplication::processEvents();
    // QPixmap::save takes the image format from the file's suffix, so the output path should end
    // in .png.
    const bool ok = main.grab().save(QString::fromLocal8Bit(argv[1]));
    main.unload();
    std::filesystem::remove_all(dir);
    return ok ? 0 : 1;
}
