#pragma once

// The main-window tests' shared fixture: a notebook written through a real session, and MAIN
// over scripted services in a scratch folder that goes away with the rig.

#include <QItemSelectionModel>
#include <QStringList>
#include <QTest>
#include <QTreeView>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/keystore.h"
#include "classic/core/document_session.h"
#include "classic/core/message.h"
#include "classic/folderimages/folderimagelist.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/qtservices.h"
#include "tests/support/desktopservices.h"
#include "tests/support/notebook.h"
#include "tests/support/services.h"
#include "tests/support/shell.h"

namespace jx::test {

// Each reading is a second later, so the splash minimum passes at once.
class SteppingClock : public Clock {
public:
    explicit SteppingClock(LocalTime start = {2026, 12, 14, 10, 0, 0, 0}) : start_(start) {}
    LocalTime now() const override {
        LocalTime t = start_;
        t.second = static_cast<int>(++calls_ % 60);
        return t;
    }
    // Moves the clock on: the tray's timer is stepped, never waited for.
    void set(LocalTime start) { start_ = start; }

private:
    LocalTime start_;
    mutable long calls_ = 0;
};

// Adds a test's own folders, items and notes to a fresh document.
using NotebookFill = std::function<void(Document&)>;

// Writes a new notebook without a password at `path`, filled by `fill`.
inline void writeNotebook(const std::string& path, const NotebookFill& fill) {
    QVERIFY(writeNotebook(path, RigFill([&fill](SessionRig& rig) { fill(rig.document); })));
}

struct MainRigOptions {
    NotebookFill notebook{}; // empty: no file is written
    bool mini = false;       // started with "/MINI"
    LocalTime time{2026, 12, 14, 10, 0, 0, 0};
    MainWindowCallbacks hooks{};
    // What the program's hand-over gives MAIN besides the rig's own services.
    FileChooser* chooser = nullptr; // nullptr: the rig's desktop file chooser
    GameLauncher* game = nullptr;
    PrintJobs* printer = nullptr;
    std::function<ReminderTray*()> reminderTray{};
    KeyStore* registry = nullptr; // the registry an earlier run left; nullptr: the rig's own
};

inline CommandLine miniCommandLine(bool mini) {
    CommandLine line;
    line.mini = mini;
    return line;
}

// MAIN over a notebook in its own scratch folder, not loaded yet (see `load`).
struct MainRig {
    std::filesystem::path dir;
    std::string path;
    ScriptedPrompter prompter;
    FixedClock clock;
    FixedRandom random{{0.0}};
    ClassicNotebook notebook;
    Document& document = notebook.document();
    RunState& run = notebook.run();
    RecordingEnder ender;
    MemoryKeyStore keys;
    RecordingLinkOpener links;
    RecordingDesktopEntries desktopEntries;
    // What the program's hand-over gives every MAIN: its file chooser and picture list.
    QtFileChooser chooser;
    FolderImageList images{16};
    std::unique_ptr<MAIN> main;

    explicit MainRig(MainRigOptions options = {})
        : notebook(miniCommandLine(options.mini), {}, {prompter, clock, random}) {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("jxmain" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        path = (dir / "notes.jtx").string();
        if (options.notebook) writeNotebook(path, options.notebook);
        run.DocumentPath() = path;
        run.PasswordDigest() = NoPasswordMarker();
        clock.time = options.time;
        KeyStore& registry = options.registry ? *options.registry : keys;
        MainWindowServices services(notebook, registry, links, desktopEntries);
        services.ender = &ender;
        services.splashMinimum = false;
        services.chooser = options.chooser ? options.chooser : &chooser;
        services.pictures = &images;
        services.game = options.game;
        services.printer = options.printer;
        services.reminderTray = std::move(options.reminderTray);
        main = std::make_unique<MAIN>(std::move(services), std::move(options.hooks));
        main->session().setSyncOnSave(false);
    }
    virtual ~MainRig() {
        main.reset();
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
    }
    MainRig(const MainRig&) = delete;
    MainRig& operator=(const MainRig&) = delete;

    // Loads the window with message boxes going to the scripted prompter, which then starts
    // with nothing shown.
    void load() {
        main->Form_Load();
        prompter.shown.clear();
    }
    void show(std::string_view key) {
        main->selectNode(document.tree.find(key));
        main->DoReFresh();
    }
    QStringList column(int c) const {
        QStringList out;
        auto* m = main->itemListModel();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data().toString();
        return out;
    }
    // Selects the list rows whose items sit at these store positions.
    void selectItems(std::initializer_list<int> positions) {
        auto* m = main->itemListModel();
        main->SHW->clearSelection();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int p : positions)
                if (m->index(r, 0).data(ItemListModel::StoreIndexRole).toInt() == p)
                    main->SHW->selectionModel()->select(
                        m->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The store positions of the selected rows in list order, as the item commands and the
    // preview read them.
    std::vector<int> selectedItems() const {
        return main->itemListModel()->selectedStoreIndexes(*main->SHW->selectionModel());
    }
    std::vector<std::string> items() const { return document.items.texts(); }
};

} // namespace jx::test
