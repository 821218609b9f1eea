// The run's notebook: its path from the command line, and a session that outlives the
// main windows attached to it one after another.

#include "classic/core/classic_notebook.h"
#include "classic/core/document_file.h"
#include "tests/support/document_host.h"
#include "tests/support/notebook.h"
#include "tests/support/services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace jx::test {
namespace {

struct Services {
    ScriptedPrompter prompter;
    FixedClock clock;
    FixedRandom random{{0.0}};
    DocumentServices forNotebook() { return {prompter, clock, random}; }
};

TEST(ClassicNotebook, PathComesFromTheCommandLineOrTheDefault) {
    struct Case {
        std::vector<std::string> args;
        std::string path;
    };
    const Case cases[] = {
        {{}, "/data/JOTTERIX.JTX"},
        {{"/mini"}, "/data/JOTTERIX.JTX"},
        {{"/home/ann/notes.jtx", "/BROWSE"}, "/home/ann/notes.jtx"},
        {{"\"/home/ann/my", "notes.jtx\""}, "/home/ann/my notes.jtx"},
    };
    for (const auto& c : cases) {
        Services s;
        ClassicNotebook notebook(parseCommandLine(c.args), "/data/JOTTERIX.JTX", s.forNotebook());
        EXPECT_TRUE(notebook.path().empty()); // nothing is chosen before the login asks
        EXPECT_EQ(notebook.choosePath(), c.path);
        EXPECT_EQ(notebook.path(), c.path);
    }
}

class NotebookSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("jx-notebook-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "notes.jtx").string();
        ASSERT_TRUE(writeNotebook(path, [](SessionRig& rig) {
            rig.options().setReminders(true);
            rig.options().CheckSetts(ReverseDate, OptionMode::On);
        }));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::string path;
};

// Into the tray and back: the lock goes with the window that detaches, the options stay for
// the tray, and the next window starts from what the file says.
TEST_F(NotebookSessionTest, WindowsAttachOneAfterAnother) {
    Services s;
    ClassicNotebook notebook(parseCommandLine(std::vector<std::string>{path}), {}, s.forNotebook());
    notebook.choosePath();
    notebook.run().PasswordDigest() = NoPasswordMarker();
    DocumentSession& session = notebook.session();
    session.setSyncOnSave(false);

    RecordingDocumentHost first;
    EXPECT_FALSE(session.attached());
    session.attach(first);
    EXPECT_FALSE(session.LoadDocument());
    ASSERT_TRUE(session.lockDocument());
    EXPECT_TRUE(lockedByOther(path));

    session.detach(first);
    EXPECT_FALSE(session.attached());
    EXPECT_FALSE(lockedByOther(path));
    EXPECT_TRUE(notebook.options().reminders());
    EXPECT_TRUE(notebook.options().behaviour(ReverseDate));

    RecordingDocumentHost second;
    session.attach(second);
    EXPECT_FALSE(notebook.options().reminders()); // a new store's, until the file is read
    EXPECT_FALSE(session.LoadDocument());
    EXPECT_TRUE(notebook.options().reminders());
    ASSERT_TRUE(session.lockDocument());

    // The window that went first may be deleted only now: the second keeps lock and host.
    session.detach(first);
    EXPECT_TRUE(session.attached());
    EXPECT_TRUE(lockedByOther(path));
    session.detach(second);
    EXPECT_FALSE(lockedByOther(path));
}

} // namespace
} // namespace jx::test
