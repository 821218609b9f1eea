/*
 * Tests the language-file support: the header line built from version digits, the header check
 * before seeking a section, and line reading with any line ending and a length cap. It also tests
 * section texts replacing built-in texts by position, the search for the file beside the program
 * or in data folders, messages built from bar-separated texts, and folder status texts.
 * LangFileTest writes a file into a per-test temporary folder and points a LangFile at it. Its
 * CurrentLanguage member makes that file the one LangSection, LangLine, OpenLangSection and
 * MaxReachedMsg read. TearDown clears the path and reloads the global texts so later tests see
 * built-ins.
 */
#include "classic/core/builtintexts.h"
#include "classic/core/globaltexts.h"
#include "classic/core/lang.h"
#include "classic/core/message.h"
#include "tests/support/services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A language file of our own in a private folder, made the program's language file.
class LangFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep concurrent runs and different tests out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("jx-lang-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        path_ = (dir_ / "jotterix.LNG").string();
    }
    void TearDown() override {
        // The path is cleared first so that the reload right after finds no file.
        texts.setPath({});
        jx::LoadGlobalTexts(); // back to the built-in texts for the next test
        fs::remove_all(dir_);
    }
    void write(const std::string& bytes) {
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before setPath. Binary mode keeps the CR LF bytes as written.
        std::ofstream(path_, std::ios::binary) << bytes;
        texts.setPath(path_);
    }
    fs::path dir_;
    std::string path_;
    jx::LangFile texts;
    // Declared after texts, so it is built after the LangFile it refers to and destroyed before
    // it.
    const jx::CurrentLanguage currentTexts{texts};
};

// Searches an in-memory file, expecting the 1.00 header.
bool seek(const std::string& file, std::string_view section) {
    std::istringstream in(file);
    return jx::seekLangSection(in, section, "[Jotterix 1.00]");
}

TEST(LangHeader, VersionDigits) {
    // The minor part always has two digits, a nonzero third part is added with two digits, and
    // wider numbers keep all their digits: {2,5,0} gives "2.05".
    EXPECT_EQ(jx::langHeaderLine(), "[Jotterix 1.00]");
    EXPECT_EQ(jx::langHeaderLine({2, 5, 0}), "[Jotterix 2.05]");
    EXPECT_EQ(jx::langHeaderLine({1, 12, 3}), "[Jotterix 1.12.03]");
    EXPECT_EQ(jx::langHeaderLine({1, 123, 100}), "[Jotterix 1.123.100]");
}

TEST(LangReader, HeaderAndSectionMatching) {
    const std::string body = "\r\n[Global]\r\nSrc\r\n";
    struct Case {
        std::string file, section;
        bool found;
    };
    // The header must match byte for byte, while section names ignore letter case but must start
    // the line. A section is found only if a line, even an empty one, follows it. An empty section
    // name asks for the header alone.
    const Case cases[] = {
        {"[Jotterix 1.00]" + body, "[Global]", true},
        {"[Jotterix 1.0]" + body, "[Global]", false},   // one-digit minor
        {"[jotterix 1.00]" + body, "[Global]", false},  // product word in lower case
        {"[Jotterix 1.00] " + body, "[Global]", false}, // trailing blank
        {"[Jotterix 1.00]" + body, "[GLOBAL]", true},
        {"[Jotterix 1.00]\r\n[global]\r\nx\r\n", "[Global]", true},
        {"[Jotterix 1.00]\r\n [Global]\r\nx\r\n", "[Global]", false}, // leading blank
        {"[Jotterix 1.00]\r\n[Global]\r\n", "[Global]", false},       // last line
        {"[Jotterix 1.00]\r\n[Global]", "[Global]", false},
        {"[Jotterix 1.00]\r\n[Global]\r\n\r\n", "[Global]", true}, // an empty text follows
        {"[Jotterix 1.00]\r\n[Main]\r\nx\r\n", "[Global]", false},
        {"[Jotterix 1.00]", "", true},
        {"[Jotterix 1.01]", "", false},
        {"", "", true}, // an empty file has no header to compare
        {"", "[Global]", false},
        {"[Jotterix 1.00]\n[Global]\nx\n", "[Global]", true}, // written on this desktop
    };
    for (const auto& c : cases)
        EXPECT_EQ(seek(c.file, c.section), c.found) << c.file << " / " << c.section;
}

TEST(LangReader, LinesEndAtCrLfLfOrCr) {
    // A lone CR ends "c", a CR LF counts once, a doubled CR LF yields an empty line, and the final
    // "e" is returned without a break.
    std::istringstream in("a\r\nb\nc\rd\r\n\r\ne");
    std::vector<std::string> lines;
    while (auto line = jx::readLangLine(in))
        lines.push_back(*line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
}

// An endless line without a break: a reader that does not stop never returns.
class EndlessLine : public std::streambuf {
public:
    // Bytes handed out so far, grown by 256 on each refill.
    std::size_t served = 0;

protected:
    // Never reports end of file, so only a reader that caps line length can stop.
    int_type underflow() override {
        served += sizeof chunk_;
        setg(chunk_, chunk_, chunk_ + sizeof chunk_);
        return traits_type::to_int_type('x');
    }

private:
    char chunk_[256] = {};
};

TEST(LangReader, StopsAtAnOverlongLine) {
    EndlessLine endless;
    std::istream in(&endless);
    EXPECT_FALSE(jx::seekLangSection(in, "", "[Jotterix 1.00]"));
    // The reader must give up within two refills past kMaxLangLineLength.
    EXPECT_LT(endless.served, jx::kMaxLangLineLength + 512);

    const std::string longest(jx::kMaxLangLineLength, 'y');
    const std::string head = "[Jotterix 1.00]\r\n";
    // A line of exactly kMaxLangLineLength bytes is still read; one byte more makes the search
    // fail.
    EXPECT_TRUE(seek(head + longest + "\r\n[Global]\r\nx\r\n", "[Global]"));
    EXPECT_FALSE(seek(head + longest + "y\r\n[Global]\r\nx\r\n", "[Global]"));

    std::istringstream lines("a\r\n" + longest + "\r\n" + longest + "y\r\nb\r\n");
    EXPECT_EQ(jx::readLangLine(lines), "a");
    EXPECT_EQ(jx::readLangLine(lines), longest);
    // The overlong line yields nullopt, and the reader stays stopped: "b" after it is never
    // returned.
    EXPECT_EQ(jx::readLangLine(lines), std::nullopt);
    EXPECT_EQ(jx::readLangLine(lines), std::nullopt); // nothing after it is read
}

TEST_F(LangFileTest, SectionLinesReplaceBuiltInsInOrderAndRunOnPastTheSection) {
    write("[Jotterix 1.00]\r\nabout\r\n[Login]\r\nWillkommen\r\n"
          "[Common]\r\nGut\r\nAbbruch\r\n");
    // Lines replace built-ins by position, and reading does not stop at the next section line, so
    // "[Common]" becomes Login's second text.
    EXPECT_EQ(jx::LangSection("[Login]", {"Welcome", "Enter password"}),
              (std::vector<std::string>{"Willkommen", "[Common]"}));
    // Past the end of the file the built-in texts stay.
    EXPECT_EQ(jx::LangSection("[Common]", jx::builtin::Common),
              (std::vector<std::string>{"Gut", "Abbruch", "New", "Update"}));
    EXPECT_EQ(jx::LangLine("[Common]", 2, "Cancel"), "Abbruch");
    EXPECT_EQ(jx::LangLine("[Common]", 3, "Neu"), "Neu");
    EXPECT_EQ(jx::LangSection("[Item]", {"Item"}), std::vector<std::string>{"Item"});

    // The shared handle stands after the section line until the next section is opened.
    ASSERT_TRUE(jx::OpenLangSection(""));
    EXPECT_EQ(jx::langFile().readLine(), "about");
    ASSERT_TRUE(jx::OpenLangSection("[common]"));
    EXPECT_EQ(jx::langFile().readLine(), "Gut");
    EXPECT_EQ(jx::langFile().readLine(), "Abbruch");
    // At the end of the file readLine gives nullopt.
    EXPECT_EQ(jx::langFile().readLine(), std::nullopt);
}

TEST_F(LangFileTest, OverlongTextLineEndsTheSectionForItsReader) {
    // The overlong line ends reading for [Login]: the texts after "Hallo" stay built-in and
    // "never" is not used.
    write("[Jotterix 1.00]\r\n[Login]\r\nHallo\r\n" + std::string(jx::kMaxLangLineLength + 1, 'z') +
          "\r\nnever\r\n");
    EXPECT_EQ(jx::LangSection("[Login]", {"Welcome", "Enter password", "Third"}),
              (std::vector<std::string>{"Hallo", "Enter password", "Third"}));
}

TEST_F(LangFileTest, MissingOrForeignFileKeepsBuiltIns) {
    // An absent path, a folder, or a file with another version header all leave the built-in
    // texts.
    texts.setPath((dir_ / "absent.LNG").string());
    EXPECT_FALSE(jx::OpenLangSection(""));
    EXPECT_EQ(jx::LangSection("[Login]", jx::builtin::Login),
              (std::vector<std::string>{"Welcome", "Enter password"}));
    texts.setPath(dir_.string()); // a folder is no language file
    EXPECT_FALSE(jx::OpenLangSection(""));
    write("[Jotterix 2.00]\r\n[Login]\r\nHallo\r\n");
    EXPECT_EQ(jx::LangLine("[Login]", 1, "Welcome"), "Welcome");
    // An empty file opens for the empty name because there is no header to compare, yet it holds
    // no section.
    write("");
    EXPECT_TRUE(jx::OpenLangSection(""));
    EXPECT_EQ(jx::langFile().readLine(), std::nullopt);
    EXPECT_FALSE(jx::OpenLangSection("[Login]"));
}

TEST(LangLocation, BesideTheProgramThenTheDataFolder) {
    // The program folder comes first, and the empty data entry adds no candidate.
    const std::vector<std::string> data{"/usr/share/jotterix", ""};
    EXPECT_EQ(
        jx::languageFileCandidates("/opt/jx/bin", "jotterix", data),
        (std::vector<std::string>{"/opt/jx/bin/jotterix.LNG", "/usr/share/jotterix/jotterix.LNG"}));
    // The name up to its first dot, plus ".LNG".
    EXPECT_EQ(jx::languageFileName("my.prog.exe"), "my.LNG");
    // A single backslash joins folder and name; none is added after a folder that already ends in
    // one.
    EXPECT_EQ(jx::windowsLanguageFilePath("C:\\", "JOTTERIX"), "C:\\JOTTERIX.LNG");
    EXPECT_EQ(jx::windowsLanguageFilePath("D:\\Tools", "Jotterix"), "D:\\Tools\\Jotterix.LNG");
}

// Only existing files count. The data folder is used until the program folder has its own file,
// and the result is empty when neither has one.
TEST_F(LangFileTest, FindLanguageFilePrefersTheProgramFolder) {
    fs::create_directories(dir_ / "bin");
    fs::create_directories(dir_ / "share");
    std::ofstream((dir_ / "share" / "jotterix.LNG").string()) << "x";
    const std::vector<std::string> data{(dir_ / "share").string()};
    EXPECT_EQ(jx::findLanguageFile((dir_ / "bin").string(), "jotterix", data),
              (dir_ / "share" / "jotterix.LNG").string());
    std::ofstream((dir_ / "bin" / "jotterix.LNG").string()) << "x";
    EXPECT_EQ(jx::findLanguageFile((dir_ / "bin").string(), "jotterix", data),
              (dir_ / "bin" / "jotterix.LNG").string());
    EXPECT_EQ(jx::findLanguageFile((dir_ / "none").string(), "other", data), "");
}

TEST(LangMessage, PlaceholdersTitleAndLines) {
    struct Case {
        std::string text, a, b, title, body;
    };
    // Text before the first bar is the title, and the remaining parts are joined with CR LF. The
    // first "%" takes a and then the first "#" takes b, so a "#" brought in by a is filled with b.
    // Later marks stay, and a "%" in the title is replaced too.
    const Case cases[] = {
        {"Error|File not found:|%|Create it now?", "/home/ann/n.jtx", "", "Error",
         "File not found:\r\n/home/ann/n.jtx\r\nCreate it now?"},
        {"no title here", "", "", "", "no title here"},
        {"|starts with a bar", "", "", "", "starts with a bar"},
        {"T|% and % and # and #", "A", "B", "T", "A and % and B and #"},
        {"T|%", "x#y", "B", "T", "xBy"}, // a "#" brought in by a is replaced
        {"%|body", "Title", "", "Title", "body"},
        {"T|a||b|", "", "", "T", "a\r\n\r\nb\r\n"},
    };
    for (const auto& c : cases) {
        const auto m = jx::buildLangMessage(c.text, c.a, c.b);
        EXPECT_EQ(m.title, c.title) << c.text;
        EXPECT_EQ(m.body, c.body) << c.text;
    }
}

TEST(LangMessage, BoxGoesThroughThePrompterWithStyleAndAnswer) {
    jx::ScriptedPrompter p;
    p.answers = {jx::AnswerNo};
    // The built-in text gets the path in place of "%", and the answer comes from the prompter's
    // script.
    EXPECT_EQ(jx::LangMsgBox(p, jx::builtin::MsgRun[3], jx::StyleYesNoStop, "/tmp/x.jtx"),
              jx::AnswerNo);
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].title, "Error");
    EXPECT_EQ(p.shown[0].text, "File corrupted:\r\n/tmp/x.jtx\r\nCreate it new?");
    EXPECT_EQ(p.shown[0].style, 20);

    jx::LangMsgBox(p, "plain", jx::StyleOkInformation);
    // A text without a bar gets the program title.
    EXPECT_EQ(p.shown[1].title, jx::ProgramTitle);

    // The style values are pinned, and StyleYesNoCancel plus StyleQuestion add up to 35.
    EXPECT_EQ(jx::StyleYesNoWarning, 52);
    EXPECT_EQ(jx::StyleOkWarning, 48);
    EXPECT_EQ(jx::StyleYesNoCancel + jx::StyleQuestion, 35);
}

TEST(LangMessage, MaxReachedShowsTheBuiltInWarning) {
    jx::ScriptedPrompter p;
    // Without a language file the built-in warning is shown with style 64.
    jx::MaxReachedMsg(p);
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].title, "Warning");
    EXPECT_EQ(p.shown[0].text, "Maximum reached");
    EXPECT_EQ(p.shown[0].style, 64);
}

TEST_F(LangFileTest, MaxReachedTakesLineNineOfTheWorkSection) {
    // Eight filler lines come first, so the ninth line of [MSGWork] supplies the title and text.
    write("[Jotterix 1.00]\r\n[MSGWork]\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n"
          "Achtung|Grenze erreicht\r\n");
    jx::ScriptedPrompter p;
    jx::MaxReachedMsg(p);
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].title, "Achtung");
    EXPECT_EQ(p.shown[0].text, "Grenze erreicht");
}

TEST_F(LangFileTest, GlobalTextsLoadFromTheFileLineByLine) {
    EXPECT_EQ(jx::GlobalTexts()[jx::GtNewFolder], "New folder");
    // [Global] lines fill GlobalTexts in order. The file holds only nine, so later entries such as
    // GtNewFolder keep their built-ins. "% Ordner", "% Eintraege" and "%; #" then give the status
    // line checked below.
    write("[Jotterix 1.00]\r\n[Global]\r\nQuelle\r\nDatum\r\nZeit\r\nBeschreibung\r\n"
          "1 Ordner\r\n% Ordner\r\n1 Eintrag\r\n% Eintraege\r\n%; #\r\n");
    jx::LoadGlobalTexts();
    EXPECT_EQ(jx::GlobalTexts()[jx::GtSource], "Quelle");
    EXPECT_EQ(jx::GlobalTexts()[jx::GtNewFolder], "New folder"); // the file ended early
    EXPECT_EQ(jx::folderStatusText(2, 5), "2 Ordner; 5 Eintraege");
}

TEST(FolderStatus, CountsBelowTheKeyWithBuiltInTexts) {
    jx::LoadGlobalTexts();
    // A key is below another only after a backslash, so ROOT\AB is not inside ROOT\A. For ROOT\A
    // that leaves one folder, ROOT\A\SUB, and three items including "three". The key's own folder
    // is never counted.
    const std::vector<std::string> folders{"ROOT",        "ROOT\\A", "ROOT\\A\\SUB", "ROOT\\AB",
                                           "ROOT\\AB\\X", "TRASH",   "ROOT\\B"};
    const std::vector<std::string> items{"ROOT\\A one",      "ROOT\\A two",   "ROOT\\A\\SUB three",
                                         "ROOT\\AB four",    "ROOT\\AB five", "ROOT\\B six",
                                         "ROOT\\AB\\X seven"};
    const auto status = [&](std::string_view key) {
        return jx::FolderStatusText(key, 0, folders, items);
    };
    EXPECT_EQ(status("ROOT\\A"), "1 folder, 3 items"); // ROOT\AB is not below ROOT\A
    EXPECT_EQ(status("root\\a"), "1 folder, 3 items"); // letter case ignored
    EXPECT_EQ(status("ROOT\\A\\SUB"), "1 item");
    EXPECT_EQ(status("ROOT\\B"), "1 item");
    EXPECT_EQ(status("TRASH"), "");
    EXPECT_EQ(status("ROOT"), "5 folders, 7 items");
    EXPECT_EQ(status(""), "7 folders, 7 items");
    const std::vector<std::string> noItems;
    // With no items, only the folder part appears.
    EXPECT_EQ(jx::FolderStatusText("ROOT\\AB", 0, folders, noItems), "1 folder");
    // directOnly: no folders below a key count, nor items of subfolders.
    EXPECT_EQ(jx::FolderStatusText("ROOT\\A", 1, folders, items), "2 items");
    EXPECT_EQ(jx::FolderStatusText("", 1, folders, items), "7 folders, 7 items");
}

// The node form reads the keys from the nodes. The passed text array replaces the global one: with
// one item in two folders below ROOT, "# in %" gives "ein Eintrag in 2 Ordner", while the call
// without the array keeps the built-ins.
TEST(FolderStatus, TakesTreeNodesAndARunStatesOwnTexts) {
    struct Node {
        std::string key;
        int image;
    };
    const std::vector<Node> nodes{{"ROOT", 2}, {"ROOT\\X", 3}, {"ROOT\\Y", 3}};
    const std::vector<std::string> items{"ROOT\\X a"};
    jx::GlobalTextArray texts = jx::GlobalTexts();
    texts[jx::GtFolders] = "% Ordner";
    texts[jx::GtOneItem] = "ein Eintrag";
    texts[jx::GtFoldersAndItems] = "# in %";
    EXPECT_EQ(jx::FolderStatusText(texts, "ROOT", 0, nodes, items), "ein Eintrag in 2 Ordner");
    EXPECT_EQ(jx::FolderStatusText("root", 0, nodes, items), "2 folders, 1 item");
}

} // namespace
