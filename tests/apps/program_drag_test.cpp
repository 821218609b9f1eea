// The real jotterix on an X display of its own, driven by the pointer as a hand drives it:
// drags that start in the folder tree, the item list or the preview, cross the other controls
// or leave the window, and end in a drop or nowhere. The program must still run after each,
// and the notebook it writes when it is closed must hold what the drop rules made.
//
// Where the controls are is read off the window, not assumed: a selected row shows in the
// style's selection colour, so the selected folder and item give the rows' height and place,
// and the text boxes are the white areas around them.

#include "program_session.h"

#include "tests/support/casenames.h"
#include "tests/support/notebook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace jx::test {
namespace {

// Generous bounds: a start takes seconds, but a sanitizer build on a loaded machine is slow.
constexpr Seconds kServerLimit{30};
constexpr Seconds kWindowLimit{90};
constexpr Seconds kShowLimit{30};
constexpr Seconds kEndLimit{60};

// The notebook: two folders in the archive, items with one-word names, and notes.
const std::string kHarbour = "ROOT\\ALPHA Harbour|tide tables";
const std::string kLantern = "ROOT\\ALPHA Lantern|wick";
const std::string kMeadow = "ROOT\\BETA Meadow|clover";
const std::string kNotes = "pad";

// The tree's rows: the archive with its two folders open, then the special folders. The
// window opens on the scheduler.
enum TreeRow { Archive, Alpha, Beta, Scheduler, Notes };

bool writeDragNotebook(const std::string& path) {
    return writeNotebook(path, [](SessionRig& rig) {
        rig.document.tree.add("ROOT", "ROOT\\ALPHA", "Alpha", 2);
        rig.document.tree.add("ROOT", "ROOT\\BETA", "Beta", 2);
        for (const std::string& item : {kHarbour, kLantern, kMeadow})
            rig.document.items.append(item);
        rig.document.notes.assign(kNotes);
    });
}

// ---- Reading the window ----------------------------------------------------------------------

int red(std::uint32_t rgb) {
    return static_cast<int>(rgb >> 16 & 0xFF);
}
int blue(std::uint32_t rgb) {
    return static_cast<int>(rgb & 0xFF);
}
int brightness(std::uint32_t rgb) {
    return red(rgb) + static_cast<int>(rgb >> 8 & 0xFF) + blue(rgb);
}
// The style's selection colour is a strong blue; nothing else in the window is.
bool selectionColoured(std::uint32_t rgb) {
    return blue(rgb) >= 150 && blue(rgb) - red(rgb) >= 80;
}
bool white(std::uint32_t rgb) {
    return rgb == 0xFFFFFF;
}
bool dark(std::uint32_t rgb) {
    return brightness(rgb) < 3 * 100;
}

// An area of the window, edges included.
struct Area {
    int left = 0, right = -1, top = 0, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    ScreenPoint middle() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

// The longest run of pixels in row y for which `in` holds (an empty area when none does).
template <typename In> Area longestRun(const WindowPicture& picture, int y, In in) {
    Area longest{0, -1, y, y};
    for (int x = 0; x < picture.width();) {
        if (!in(picture.at(x, y))) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < picture.width() && in(picture.at(x, y)))
            ++x;
        if (x - start > longest.width()) longest = {start, x - 1, y, y};
    }
    return longest;
}

// The selected rows on show: rows of pixels with a long run in the selection colour (the
// text on a selected row cuts it, so the longest run counts), adjacent ones taken together.
std::vector<Area> selectedRows(const WindowPicture& picture) {
    constexpr int kLongRun = 40;
    std::vector<Area> rows;
    for (int y = 0; y < picture.height(); ++y) {
        const Area run = longestRun(picture, y, selectionColoured);
        if (run.width() < kLongRun) continue;
        Area* last = rows.empty() ? nullptr : &rows.back();
        if (last && last->bottom == y - 1 && run.left <= last->right && run.right >= last->left) {
            last->left = std::min(last->left, run.left);
            last->right = std::max(last->right, run.right);
            last->bottom = y;
        } else {
            rows.push_back(run);
        }
    }
    return rows;
}

// The run of white pixels in column x that starts at or below `from` and is at least
// `minimum` pixels high; nullopt when there is none.
std::optional<Area> whiteRunBelow(const WindowPicture& picture, int x, int from, int minimum) {
    for (int y = from; y < picture.height();) {
        if (!white(picture.at(x, y))) {
            ++y;
            continue;
        }
        const int top = y;
        while (y < picture.height() && white(picture.at(x, y)))
            ++y;
        if (y - top >= minimum) return Area{x, x, top, y - 1};
    }
    return std::nullopt;
}

// The first line of text inside an area: its rows and where its first letter begins.
std::optional<Area> firstTextLine(const WindowPicture& picture, const Area& box) {
    std::optional<Area> line;
    for (int y = box.top; y <= box.bottom; ++y) {
        int first = -1;
        for (int x = box.left; x <= box.right && first < 0; ++x)
            if (dark(picture.at(x, y))) first = x;
        if (first < 0) {
            if (line) break;
            continue;
        }
        if (!line) line = Area{first, box.right, y, y};
        line->left = std::min(line->left, first);
        line->bottom = y;
    }
    return line;
}

// Takes pictures of the window until `find` finds what it looks for in one.
template <typename Find>
auto waitToSee(VirtualDisplay& display, unsigned long window, Find find)
    -> decltype(find(WindowPicture())) {
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(kShowLimit);
    while (true) {
        if (auto found = find(display.picture(window))) return found;
        if (std::chrono::steady_clock::now() > deadline) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Where the controls of the main window are, in its own coordinates, once the folder Alpha
// is shown with its first item selected.
struct MainWindowMap {
    Area tree;      // the tree's selected row as the window opened: the scheduler's
    Area list;      // the list's viewport: its selected first row and the rows below
    Area firstItem; // the list's first row
    Area preview;   // the preview's text area

    ScreenPoint treeRow(int row) const {
        // Past the indentation of the archive's folders, on their names.
        return {tree.left + 60, tree.top + (row - Scheduler) * tree.height() + tree.height() / 2};
    }
};

std::optional<Area> treeSelection(const WindowPicture& picture) {
    const std::vector<Area> rows = selectedRows(picture);
    if (rows.empty()) return std::nullopt;
    return *std::min_element(rows.begin(), rows.end(),
                             [](const Area& a, const Area& b) { return a.left < b.left; });
}

std::optional<Area> rightOf(const WindowPicture& picture, const Area& tree) {
    for (const Area& row : selectedRows(picture))
        if (row.left > tree.right) return row;
    return std::nullopt;
}

// ---- The drags -----------------------------------------------------------------------------

enum class Drag {
    RowOverTheTreeAndBack,
    RowOntoAnotherFolder,
    FolderOntoTheNotesPad,
    PreviewTextOntoTheList,
    FolderOutOfTheWindow,
};

struct DragCase {
    const char* name;
    Drag drag;
    // The notebook as the drop rules leave it.
    std::vector<std::string> items;
    std::string notes;
};

// A failure names its case.
void PrintTo(const DragCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgramDrag : public ::testing::TestWithParam<DragCase> {
protected:
    void SetUp() override {
        program_ = builtProgram("jotterix");
        ASSERT_FALSE(program_.empty()) << "jotterix is not among the built programs";
        ASSERT_FALSE(scratch_.path().empty()) << "no scratch folder in the temporary folder";
        notebook_ = scratch_.path() + "/notes.jtx";
        ASSERT_TRUE(writeDragNotebook(notebook_));
        before_ = readNotebook(notebook_, features(BuildProfile::Classic));
        ASSERT_TRUE(before_.read);
        display_.emplace(scratch_.path() + "/xvfb.log", kServerLimit);
        ASSERT_TRUE(display_->ready()) << display_->failure();
        log_ = scratch_.path() + "/program.log";
        run_.emplace(std::vector<std::string>{program_, notebook_},
                     programEnvironment(scratch_, display_->name()), log_);
        ASSERT_TRUE(run_->started()) << "could not start " << program_;
        window_ = display_->waitForWindow("Jotterix - " + notebook_, kWindowLimit,
                                          [this] { return run_->running(); });
        ASSERT_NE(window_, 0ul) << "jotterix showed no main window; " << howItRuns();
    }

    std::string howItRuns() {
        const auto ended = run_->waitForExit(Seconds(0));
        return (ended ? "it ended with " + describeWaitStatus(*ended) : "it still runs") +
               "; windows shown: " + joined(display_->windowTitles()) + "\nits output:\n" +
               fileText(log_);
    }

    ScreenPoint onScreen(ScreenPoint p) {
        const ScreenPoint origin = display_->originOf(window_);
        return {origin.x + p.x, origin.y + p.y};
    }

    void click(ScreenPoint p, int times = 1) { display_->click(onScreen(p), times); }

    void drag(std::vector<ScreenPoint> path) {
        for (ScreenPoint& p : path)
            p = onScreen(p);
        display_->dragAlong(path);
        // The drop's work is done before the program reads the next event.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    // Shows Alpha and finds the controls.
    std::optional<MainWindowMap> mapWindow() {
        MainWindowMap map;
        const auto opened = waitToSee(*display_, window_, treeSelection);
        if (!opened) return std::nullopt;
        map.tree = *opened;
        click(map.treeRow(Alpha));
        const Area alphaRow{map.tree.left, map.tree.right, map.treeRow(Alpha).y,
                            map.treeRow(Alpha).y};
        const auto firstItem = waitToSee(*display_, window_, [&](const WindowPicture& p) {
            const auto tree = treeSelection(p);
            const bool alpha = tree && tree->top <= alphaRow.top && tree->bottom >= alphaRow.top;
            return alpha ? rightOf(p, *tree) : std::nullopt;
        });
        if (!firstItem) return std::nullopt;
        map.firstItem = *firstItem;
        const WindowPicture picture = display_->picture(window_);
        // The right end of the rows holds no text: down it, the list's white, then the
        // buttons and the preview's title, then the preview's white.
        const int x = map.firstItem.right - 8;
        const auto list = whiteRunBelow(picture, x, map.firstItem.bottom + 1, 1);
        const auto preview =
            list ? whiteRunBelow(picture, x, list->bottom + 1, 3 * map.tree.height())
                 : std::nullopt;
        if (!preview) return std::nullopt;
        map.list = {map.firstItem.left, map.firstItem.right, map.firstItem.top, list->bottom};
        map.preview = {map.firstItem.left, map.firstItem.right, preview->top, preview->bottom};
        return map;
    }

    std::string program_;
    ScratchFolder scratch_{"jx-drag"};
    std::string notebook_;
    NotebookContent before_;
    std::optional<VirtualDisplay> display_;
    std::string log_;
    std::optional<ChildProcess> run_;
    unsigned long window_ = 0;
};

TEST_P(ProgramDrag, ProgramOutlivesTheDragAndTheNotebookHoldsWhatTheDropMade) {
    const DragCase& c = GetParam();
    const std::optional<MainWindowMap> found = mapWindow();
    ASSERT_TRUE(found) << "the folder Alpha with its items selected first did not show; "
                       << howItRuns();
    const MainWindowMap& map = *found;
    const ScreenPoint firstItem{map.firstItem.left + 10, map.firstItem.middle().y};
    // Each drag starts inside its control: the first move goes a little way within it.
    const auto onward = [](ScreenPoint p) { return ScreenPoint{p.x + 40, p.y}; };
    // Crossing between the tree and the right-hand column in one move, straight from the
    // inside of one into the other, as a quick hand does. Qt tells a control that the drag
    // has left it only when the control took it in: these paths leave one that did.
    const auto treeEdge = [&map](int y) { return ScreenPoint{map.tree.right - 2, y}; };
    const auto rightEdge = [&map](int y) { return ScreenPoint{map.list.left + 2, y}; };
    const int beta = map.treeRow(Beta).y;
    const int inList = map.list.middle().y;

    switch (c.drag) {
    case Drag::RowOverTheTreeAndBack:
        drag({firstItem, onward(firstItem), rightEdge(firstItem.y), treeEdge(firstItem.y),
              map.treeRow(Beta), treeEdge(beta), rightEdge(beta), map.list.middle()});
        break;
    case Drag::RowOntoAnotherFolder:
        // The hand overshoots the tree once.
        drag({firstItem, onward(firstItem), rightEdge(firstItem.y), treeEdge(firstItem.y),
              map.treeRow(Archive), treeEdge(inList), rightEdge(inList), treeEdge(inList),
              map.treeRow(Beta)});
        break;
    case Drag::FolderOntoTheNotesPad: {
        // The notes pad takes the list's place while the notes folder is shown.
        click(map.treeRow(Notes));
        const bool padShown = waitToSee(*display_, window_, [&](const WindowPicture& p) {
            const auto tree = treeSelection(p);
            return tree && tree->top <= map.treeRow(Notes).y &&
                   tree->bottom >= map.treeRow(Notes).y && !rightOf(p, *tree);
        });
        ASSERT_TRUE(padShown) << "the notes folder did not show; " << howItRuns();
        drag({map.treeRow(Beta), treeEdge(beta), rightEdge(beta), map.list.middle()});
        break;
    }
    case Drag::PreviewTextOntoTheList: {
        // The preview shows the selected item, its name first: a double click takes the name.
        const auto name = waitToSee(*display_, window_, [&](const WindowPicture& p) {
            return firstTextLine(p, map.preview);
        });
        ASSERT_TRUE(name) << "the preview shows no text; " << howItRuns();
        const ScreenPoint word{name->left + 3, name->middle().y};
        click(word, 2);
        const bool selected = waitToSee(*display_, window_, [&](const WindowPicture& p) {
            for (int x = word.x; x < word.x + 20; ++x)
                if (selectionColoured(p.at(x, word.y))) return true;
            return false;
        });
        ASSERT_TRUE(selected) << "a double click selected nothing in the preview; " << howItRuns();
        // Up over the list, which takes it, across the tree, which refuses it, and back.
        drag({word, onward(word), map.list.middle(), rightEdge(inList), treeEdge(inList),
              map.treeRow(Beta), treeEdge(beta), rightEdge(beta), map.list.middle()});
        // The item editor opens with the text; New stores it as a user would.
        const unsigned long editor =
            display_->waitForWindow("Enter text", kShowLimit, [this] { return run_->running(); });
        ASSERT_NE(editor, 0ul) << "the drop opened no item editor; " << howItRuns();
        const ScreenPoint origin = display_->originOf(editor);
        const auto newButton = waitToSee(*display_, editor, [](const WindowPicture& p) {
            // The text box is the widest white run across the editor's upper part; New
            // stands below it, under its second quarter, past a margin of window colour.
            const int y = p.height() / 4;
            const Area box = longestRun(p, y, white);
            const auto column = whiteRunBelow(p, box.middle().x, y, 1);
            if (box.width() <= 0 || !column) return std::optional<ScreenPoint>();
            const int x = box.left + box.width() * 3 / 8;
            const std::uint32_t margin = p.at(x, column->bottom + 3);
            for (int edge = column->bottom + 3; edge < p.height(); ++edge)
                if (p.at(x, edge) != margin) return std::optional<ScreenPoint>({x, edge + 8});
            return std::optional<ScreenPoint>();
        });
        ASSERT_TRUE(newButton) << "no New button in the item editor; " << howItRuns();
        display_->click({origin.x + newButton->x, origin.y + newButton->y});
        ASSERT_TRUE(display_->waitUntilGone(editor, kShowLimit))
            << "New left the item editor open; " << howItRuns();
        break;
    }
    case Drag::FolderOutOfTheWindow: {
        const ScreenPoint origin = display_->originOf(window_);
        // Past the window's left edge onto the bare screen, or past its right edge.
        const ScreenPoint outside{origin.x > 40 ? -30 : map.firstItem.right + 60, beta};
        drag({map.treeRow(Beta), map.treeRow(Scheduler), {map.tree.left + 2, beta}, outside});
        break;
    }
    }
    ASSERT_TRUE(run_->running()) << "jotterix did not outlive the drag: " << howItRuns();

    display_->closeWindow(window_);
    const auto status = run_->waitForExit(kEndLimit);
    ASSERT_TRUE(status) << "jotterix still runs " << kEndLimit.count()
                        << " s after its window was closed; " << howItRuns();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << "jotterix ended with " << describeWaitStatus(*status) << "\nits output:\n"
        << fileText(log_);
    const NotebookContent after = readNotebook(notebook_, features(BuildProfile::Classic));
    ASSERT_TRUE(after.read) << "the notebook written does not read back";
    EXPECT_EQ(after.folders, before_.folders);
    EXPECT_EQ(after.items, c.items);
    EXPECT_EQ(after.notes, c.notes);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, ProgramDrag,
    ::testing::Values(
        // The list refuses its own rows: nothing changes.
        DragCase{"a row over the tree and back onto the list",
                 Drag::RowOverTheTreeAndBack,
                 {kHarbour, kLantern, kMeadow},
                 kNotes},
        DragCase{"a row onto another folder",
                 Drag::RowOntoAnotherFolder,
                 {"ROOT\\BETA Harbour|tide tables", kLantern, kMeadow},
                 kNotes},
        // The folder's items go to the end of the notes, a blank line before each.
        DragCase{"a folder onto the notes pad",
                 Drag::FolderOntoTheNotesPad,
                 {kHarbour, kLantern, kMeadow},
                 kNotes + "\r\n\r\nMeadow\r\nclover\r\n"},
        // The selected word becomes a new item of the folder shown.
        DragCase{"preview text onto the list",
                 Drag::PreviewTextOntoTheList,
                 {kHarbour, kLantern, kMeadow, "ROOT\\ALPHA Harbour"},
                 kNotes},
        DragCase{"a folder out of the window",
                 Drag::FolderOutOfTheWindow,
                 {kHarbour, kLantern, kMeadow},
                 kNotes}),
    caseNames(&DragCase::name));

} // namespace
} // namespace jx::test
