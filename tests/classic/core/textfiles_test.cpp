/*
 * Drives jx::preSave and jx::errSave through FakeHost, a scripted desktop that hands out queued
 * dialog results and message-box answers, reports only the listed paths as existing, and records
 * every request and box it sees. PreSaveTest keeps one FileMessages and one last-path string
 * across calls, so an errSave call in a test names whatever file the preceding preSave chose. The
 * other tests cover FileMessages::fromSection, the cleanup of loaded text, the byte limit of
 * readFileLimited together with writeWholeFile and pathExists on a real temporary folder, and the
 * CRLF ending added by textFileContent.
 */
#include "classic/core/textfiles.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The desktop as a script: the paths the dialog returns, the files that exist, the answers.
class FakeHost : public jx::FileDialogHost {
public:
    // Dialog results are handed out front first; a nullopt entry, or an empty queue, acts as a
    // cancelled dialog.
    std::deque<std::optional<std::string>> choices;
    std::set<std::string> files;
    // Answers are returned by message in order; once they run out, every box gets 1.
    std::deque<int> answers;
    // Every request passed to choose, kept so tests can check the title, the extension and the
    // file name the dialog was opened with.
    std::vector<jx::FileDialogRequest> requests;
    struct Box {
        std::string text, value;
        int style;
    };
    // Each shown message with its text, the value put in for the % and its style number, in order
    // of display.
    std::vector<Box> boxes;

    // The request is recorded before the queue is looked at, so a cancelled dialog still counts as
    // a request.
    std::optional<std::string> choose(const jx::FileDialogRequest& r) override {
        requests.push_back(r);
        if (choices.empty()) return std::nullopt;
        auto c = choices.front();
        choices.pop_front();
        return c;
    }
    bool exists(const std::string& path) override { return files.count(path) > 0; }
    // The box is recorded even when no answer is queued, so tests can count the questions asked
    // regardless of the scripted answers.
    int message(std::string_view text, int style, std::string_view value) override {
        boxes.push_back({std::string(text), std::string(value), style});
        if (answers.empty()) return 1;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Fixture sharing one host, one FileMessages with its default texts and the last-path string
// between all calls a test makes.
struct PreSaveTest : ::testing::Test {
    FakeHost host;
    jx::FileMessages messages;
    // Written by preSave and read by errSave; in the overwrite test it also becomes the fileName
    // of the repeated dialog request.
    std::string last;
    std::string run(int kind) { return jx::preSave(kind, host, messages, last); }
};

// Export opens a save dialog with the JTE settings and Load Text an open dialog; fileName starts
// as *. followed by the extension.
TEST_F(PreSaveTest, DialogSettingsPerKind) {
    run(jx::DialogExport);
    run(jx::DialogLoadText);
    ASSERT_EQ(host.requests.size(), 2u);
    EXPECT_TRUE(host.requests[0].save);
    EXPECT_EQ(host.requests[0].extension, "JTE");
    EXPECT_EQ(host.requests[0].title, "Export");
    EXPECT_EQ(host.requests[0].description, "Exported Jotterix file (*.jte)");
    EXPECT_EQ(host.requests[0].fileName, "*.JTE");
    EXPECT_FALSE(host.requests[1].save);
    EXPECT_EQ(host.requests[1].title, "Load Text");
}

TEST_F(PreSaveTest, OverwriteQuestionNoRetriesYesReturns) {
    host.files = {"/d/a.jte"};
    host.choices = {"/d/a.jte", "/d/a.jte"};
    // The first answer, 7, makes preSave reopen the dialog, which takes the second queued choice
    // and asks again; 6 then accepts it, so two boxes and two requests result.
    host.answers = {7, 6};
    EXPECT_EQ(run(jx::DialogExport), "/d/a.jte");
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].text, "Warning|File exists. Do you want to overwrite it?|%");
    EXPECT_EQ(host.boxes[0].value, "/d/a.jte");
    EXPECT_EQ(host.boxes[0].style, 19);
    EXPECT_EQ(host.requests[1].fileName, "/d/a.jte"); // the retry keeps the last choice
}

// An answer of 2 to the overwrite question ends preSave with an empty path; the second run finds
// the choice queue empty.
TEST_F(PreSaveTest, OverwriteCancelGivesEmpty) {
    host.files = {"/d/a.txt"};
    host.choices = {"/d/a.txt"};
    host.answers = {2};
    EXPECT_EQ(run(jx::DialogSaveText), "");
    EXPECT_EQ(run(jx::DialogSaveText), ""); // dialog cancelled
}

// With no files listed, both open kinds warn with the chosen path and return empty, while the
// sound and export kinds return the missing path without showing a box.
TEST_F(PreSaveTest, MissingFileForOpenKinds) {
    for (int kind : {jx::DialogLoadText, jx::DialogImport}) {
        host.choices = {"/d/none.txt"};
        // Cleared for each kind so the single-box check sees only this run.
        host.boxes.clear();
        EXPECT_EQ(run(kind), "");
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, "Warning|File not found.|%");
        EXPECT_EQ(host.boxes[0].value, "/d/none.txt");
    }
    host.choices = {"/d/none.wav"};
    EXPECT_EQ(run(jx::DialogSoundFile), "/d/none.wav");
    host.choices = {"/d/new.jte"};
    EXPECT_EQ(run(jx::DialogExport), "/d/new.jte");
}

// A name without an extension gets the kind's extension in upper case before the existence check:
// /d/notes becomes /d/notes.TXT, which is listed, so the question is asked and the answer 2
// cancels.
TEST_F(PreSaveTest, BareNameGetsTheKindsExtension) {
    host.files = {"/d/notes.TXT"};
    host.choices = {"/d/notes", "/d.x/new"};
    host.answers = {2};
    EXPECT_EQ(run(jx::DialogSaveText), ""); // the completed name exists: asked, cancelled
    EXPECT_EQ(host.boxes[0].value, "/d/notes.TXT");
    // The dot in the folder /d.x is not taken as an extension, so .JTE is still appended.
    EXPECT_EQ(run(jx::DialogExport), "/d.x/new.JTE");
}

// errSave takes the file name from last and drops the folder, so a path ending in /out.txt is
// shown as out.txt; a nonzero first argument picks the saving text, zero the opening text.
TEST_F(PreSaveTest, ErrSaveNamesTheFileWithoutFolder) {
    host.choices = {"/home/ann/out.txt"};
    run(jx::DialogSaveText);
    jx::errSave(1, host, messages, last);
    jx::errSave(0, host, messages, last);
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].text, "Error saving file|%");
    EXPECT_EQ(host.boxes[0].value, "out.txt");
    EXPECT_EQ(host.boxes[0].style, 16);
    EXPECT_EQ(host.boxes[1].text, "Error opening file|%");
}

TEST_F(PreSaveTest, ChosenPathsStayBytesAndAreShownAsText) {
    // The chooser gives the file system's bytes; they are what is opened, and only the
    // messages show them in the notebook's code page.
    const std::string cafe = "/d/Caf\xC3\xA9.jte";
    host.files = {cafe};
    host.choices = {cafe};
    host.answers = {6};
    EXPECT_EQ(run(jx::DialogExport), cafe);
    ASSERT_EQ(host.boxes.size(), 1u);
    // The overwrite box shows the path with the two-byte sequence turned into a single byte, while
    // preSave returned the bytes unchanged.
    EXPECT_EQ(host.boxes[0].value, "/d/Caf\xE9.jte");
    jx::errSave(1, host, messages, last);
    // errSave shows the same single-byte form, without the folder.
    EXPECT_EQ(host.boxes[1].value, "Caf\xE9.jte");
}

TEST(FileMessages, LanguageSection) {
    // Entries are taken by position: entry 0 becomes overwrite and entry 2 openError, and the test
    // expects missingFile to carry that same text. From entry 4 on they fill the kinds, so entry 8
    // becomes kinds[4], which fileDialogRequest(4, ...) reads; entry 4 has no second bar and
    // kinds[0] keeps its default, as the nullopt and empty entries keep theirs.
    const std::vector<std::optional<std::string>> lines = {"W|over %",
                                                           "E|save %",
                                                           "E|open %",
                                                           "E|print",
                                                           "X|no second bar",
                                                           std::nullopt,
                                                           "",
                                                           "",
                                                           "JTE|Ausfuhr|Datei (*.jte)"};
    const auto m = jx::FileMessages::fromSection(lines);
    EXPECT_EQ(m.overwrite, "W|over %");
    EXPECT_EQ(m.openError, "E|open %");
    EXPECT_EQ(m.missingFile, "E|open %");
    EXPECT_EQ(m.kinds[0], "TXT|Load Text|Text Document (*.txt)");
    EXPECT_EQ(jx::fileDialogRequest(4, m).title, "Ausfuhr");
    // An empty section leaves every text at its default, such as the print error.
    const auto none = jx::FileMessages::fromSection({});
    EXPECT_EQ(none.printError, "Error|Printing Error");
}

// The length 12 is passed so the embedded NUL stays in the string, and the literal is split after
// \xFF so the hex escape cannot absorb the d; tab, form feed, 0xFF and NUL each become one blank
// while CR LF survives.
TEST(TextLoading, ControlCharactersBecomeBlanks) {
    EXPECT_EQ(jx::cleanLoadedText(std::string("a\tb\fc\xFF"
                                              "d\r\ne\0f",
                                              12)),
              "a b c d\r\ne f");
    // With true the text is returned as given; with false and an empty text the result is a single
    // CRLF.
    EXPECT_EQ(jx::appendedToNotes(true, "x"), "x");
    EXPECT_EQ(jx::appendedToNotes(false, ""), "\r\n");
}

// A file of exactly kMaxNotesFileBytes is read whole, while one byte more gives no result, as do a
// missing file and a write into folders that do not exist.
TEST(TextLoading, SizeLimitAndUnreadable) {
    const auto dir = std::filesystem::temp_directory_path() / "jx_textfiles_test";
    std::filesystem::create_directories(dir);
    const auto exact = (dir / "exact.txt").string();
    const auto over = (dir / "over.txt").string();
    ASSERT_TRUE(jx::writeWholeFile(exact, std::string(jx::kMaxNotesFileBytes, 'a')));
    ASSERT_TRUE(jx::writeWholeFile(over, std::string(jx::kMaxNotesFileBytes + 1, 'a')));
    EXPECT_EQ(jx::readFileLimited(exact, jx::kMaxNotesFileBytes)->size(), jx::kMaxNotesFileBytes);
    EXPECT_FALSE(jx::readFileLimited(over, jx::kMaxNotesFileBytes));
    EXPECT_FALSE(jx::readFileLimited((dir / "missing").string(), 10));
    EXPECT_FALSE(jx::writeWholeFile((dir / "no" / "such" / "dir.txt").string(), "x"));
    // Existence does not depend on being able to read the file.
    ::chmod(exact.c_str(), 0);
    EXPECT_TRUE(jx::pathExists(exact));
    EXPECT_FALSE(jx::pathExists((dir / "missing").string()));
    std::filesystem::remove_all(dir);
}

// Each result ends in CRLF, an empty text becomes just CRLF, and a lone LF is removed rather than
// converted.
TEST(TextExport, LinesWithCrLf) {
    EXPECT_EQ(jx::textFileContent("one\r\ntwo"), "one\r\ntwo\r\n");
    EXPECT_EQ(jx::textFileContent(""), "\r\n");
    EXPECT_EQ(jx::textFileContent("a\nb"), "ab\r\n"); // a bare LF is dropped
}

} // namespace
