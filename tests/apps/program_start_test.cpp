// Each built program started as a person starts it: in a fresh home on a scratch notebook,
// on an X display of its own. The test waits for its main window, ends the program the way
// a person does, and checks how it ended and what it wrote.

#include "program_session.h"

#include "classic/earlier/earlier_start.h"
#include "tests/support/casenames.h"
#include "tests/support/notebook.h"
#include "variants/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace jx::test {
namespace {

// Generous bounds: a start takes seconds, but a sanitizer build on a loaded machine is slow.
constexpr Seconds kServerLimit{30};
constexpr Seconds kWindowLimit{90};
constexpr Seconds kEndLimit{60};

enum class Ending {
    CloseBox,        // the window manager's close box on the main window
    QuitFromOptions, // a right click on the window, then the options menu's "Quit" by keys
    // The window manager closes the splash that the build keeps for the whole run (a window
    // list's close), then the main window's close box.
    SplashThenCloseBox
};

struct ProgramCase {
    const char* program;
    BuildProfile profile;
    Ending ending;
};

// A notebook without a password, so that no login window stands before the main window,
// with a folder, an item and notes that must come back unchanged.
bool writeScratchNotebook(const std::string& path, const Features& f) {
    if (f.documentFormat == DocumentFormat::Earlier) {
        EarlierNotebook notebook;
        startNewEarlierNotebook(notebook);
        addEarlierFolders(notebook.tree, {"Letters"}, 2);
        notebook.items.append("LETTERS Ann|Dear Ann");
        notebook.notes = "first\r\nsecond";
        // In tray mode the close box leads to the tray, but a desktop without a notification
        // area, as this display is, must see the program end: the run decides that from
        // what the desktop offers.
        notebook.header.options.taskBar = f.hasTrayMode;
        DocumentFileLock lock;
        return saveEarlierNotebook(notebook, path, f, lock);
    }
    return writeNotebook(path, [](SessionRig& rig) {
        rig.document.tree.add("ROOT", "ROOT\\LETTERS", "Letters", 2);
        rig.document.items.append("ROOT\\LETTERS Ann|Dear Ann");
        rig.document.notes.assign("first\r\nsecond");
    });
}

class ProgramStart : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramStart, ShowsItsWindowAndEndsAsAPersonEndsIt) {
    const ProgramCase& c = GetParam();
    const Features f = features(c.profile);
    const bool classic = f.documentFormat != DocumentFormat::None;
    const std::string program = builtProgram(c.program);
    ASSERT_FALSE(program.empty()) << c.program << " is not among the built programs";

    ScratchFolder scratch("jx-start");
    ASSERT_FALSE(scratch.path().empty()) << "no scratch folder in the temporary folder";
    const std::string notebook = scratch.path() + "/notes.jtx";
    NotebookContent before;
    ino_t firstFile = 0;
    if (classic) {
        ASSERT_TRUE(writeScratchNotebook(notebook, f));
        before = readNotebook(notebook, f);
        ASSERT_TRUE(before.read);
        struct stat st {};
        ASSERT_EQ(::stat(notebook.c_str(), &st), 0);
        firstFile = st.st_ino;
    }

    VirtualDisplay display(scratch.path() + "/xvfb.log", kServerLimit);
    ASSERT_TRUE(display.ready()) << display.failure();
    const std::string log = scratch.path() + "/program.log";
    std::vector<std::string> argv{program};
    if (classic) argv.push_back(notebook);
    ChildProcess run(argv, programEnvironment(scratch, display.name()), log);
    ASSERT_TRUE(run.started()) << "could not start " << program;

    // The classic builds name their notebook in the title, the second-generation ones only
    // themselves; their splash windows carry other titles.
    const std::string title = classic ? "Jotterix - " + notebook : "Jotterix";
    const unsigned long window =
        display.waitForWindow(title, kWindowLimit, [&run] { return run.running(); });
    if (window == 0) {
        const auto ended = run.waitForExit(Seconds(0));
        FAIL() << c.program << " showed no window titled \"" << title << "\" within "
               << kWindowLimit.count() << " s; "
               << (ended ? "it ended with " + describeWaitStatus(*ended) : "it still runs")
               << "; windows shown: " << joined(display.windowTitles()) << "\nits output:\n"
               << fileText(log);
    }

    if (c.ending == Ending::SplashThenCloseBox) {
        // The splash has no title of its own: it carries the program's name.
        const unsigned long splash =
            display.waitForWindow(c.program, kWindowLimit, [&run] { return run.running(); });
        ASSERT_NE(splash, 0ul) << c.program << " shows no splash; windows shown: "
                               << joined(display.windowTitles());
        display.closeWindow(splash);
        ASSERT_TRUE(display.waitUntilGone(splash, Seconds(20)))
            << "the window manager's close left " << c.program << "'s splash on show";
        ASSERT_TRUE(run.running())
            << c.program
            << " ended with its splash: " << describeWaitStatus(*run.waitForExit(Seconds(0)))
            << "\nits output:\n"
            << fileText(log);
    }
    if (c.ending != Ending::QuitFromOptions) {
        display.closeWindow(window);
    } else {
        const auto shownBefore = display.popups();
        display.rightClickCorner(window);
        ASSERT_TRUE(display.waitForNewPopup(shownBefore, Seconds(20)))
            << "a right click on " << c.program << "'s window opened no menu\nits output:\n"
            << fileText(log);
        // "Quit" stands last but one, before "Abort".
        display.pressKey("Up");
        display.pressKey("Up");
        display.pressKey("Return");
    }
    const auto status = run.waitForExit(kEndLimit);
    ASSERT_TRUE(status) << c.program << " still runs " << kEndLimit.count()
                        << " s after it was ended; windows shown: "
                        << joined(display.windowTitles()) << "\nits output:\n"
                        << fileText(log);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << c.program << " ended with " << describeWaitStatus(*status) << "\nits output:\n"
        << fileText(log);

    if (!classic) return;
    struct stat st {};
    ASSERT_EQ(::stat(notebook.c_str(), &st), 0) << "the notebook is gone";
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the notebook is no longer private";
    EXPECT_NE(st.st_ino, firstFile) << "the notebook was not written when the program ended";
    const NotebookContent after = readNotebook(notebook, f);
    EXPECT_TRUE(after.read) << "the notebook written does not read back";
    EXPECT_EQ(after.folders, before.folders);
    EXPECT_EQ(after.items, before.items);
    EXPECT_EQ(after.notes, before.notes);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramStart,
    ::testing::Values(
        ProgramCase{"jotterix", BuildProfile::Classic, Ending::CloseBox},
        ProgramCase{"jotterix-b9", BuildProfile::ClassicB9, Ending::CloseBox},
        // Its close box does nothing: Quit is how it ends.
        ProgramCase{"jotterix-b2", BuildProfile::ClassicB2, Ending::QuitFromOptions},
        ProgramCase{"jotterix2", BuildProfile::Second, Ending::CloseBox},
        ProgramCase{"jotterix2-beta", BuildProfile::SecondBeta, Ending::CloseBox},
        ProgramCase{"jotterix2-beta22", BuildProfile::SecondBeta22, Ending::CloseBox},
        ProgramCase{"jotterix2-beta", BuildProfile::SecondBeta, Ending::SplashThenCloseBox},
        ProgramCase{"jotterix2-beta22", BuildProfile::SecondBeta22, Ending::SplashThenCloseBox}),
    caseNames([](const ProgramCase& c) {
        std::string name = c.program;
        std::replace(name.begin(), name.end(), '-', ' ');
        if (c.ending == Ending::SplashThenCloseBox) name += " splash closed first";
        return name;
    }));

} // namespace
} // namespace jx::test
