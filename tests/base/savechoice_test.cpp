// Choosing a file to write: the extension a bare name gets, and the overwrite question.

#include "base/savechoice.h"
#include "base/services.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace jx {
namespace {

TEST(SaveChoice, ANameWithoutAnyDotGetsTheExtension) {
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"/home/ann/notes", "/home/ann/notes.jxf"},
        {"notes", "notes.jxf"},
        {"/home/ann/notes.jxf", "/home/ann/notes.jxf"},
        {"/home/ann/notes.JXF", "/home/ann/notes.JXF"},
        {"/home/ann/notes.txt", "/home/ann/notes.txt"}, // a name with its own type keeps it
        {"/home/ann/v1.2", "/home/ann/v1.2"},
        {"/home/ann/.hidden", "/home/ann/.hidden"},
        {"/home/a.b/notes", "/home/a.b/notes.jxf"}, // only the name counts, not its folder
    };
    for (const auto& c : cases)
        EXPECT_EQ(withDefaultExtension(c.chosen, "jxf"), c.written) << c.chosen;
    EXPECT_EQ(withDefaultExtension("/home/ann/notes", ""), "/home/ann/notes");
}

class ScriptedChoice : public SaveChoiceHost {
public:
    std::deque<std::optional<std::string>> chosen;
    std::deque<int> answers;
    std::set<std::string> existing;
    std::vector<std::string> starts, asked;

    std::optional<std::string> choose(const std::string& start) override {
        starts.push_back(start);
        if (chosen.empty()) return std::nullopt;
        auto next = chosen.front();
        chosen.pop_front();
        return next;
    }
    bool exists(const std::string& path) override { return existing.count(path) > 0; }
    int askOverwrite(const std::string& path) override {
        asked.push_back(path);
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
};

// The question is asked about the file that is written, extension and all: not about a
// file of the bare name, and every time the chosen name is taken.
TEST(SaveChoice, TheOverwriteQuestionIsAboutTheNameWithItsExtension) {
    struct Case {
        const char* what;
        std::vector<std::optional<std::string>> chosen;
        std::vector<int> answers;
        std::optional<std::string> written;
        std::vector<std::string> asked, starts;
    };
    const Case cases[] = {
        {"new name", {"/d/new"}, {}, "/d/new.jxf", {}, {""}},
        {"bare name exists, not the export", {"/d/bare"}, {}, "/d/bare.jxf", {}, {""}},
        {"yes", {"/d/old"}, {AnswerYes}, "/d/old.jxf", {"/d/old.jxf"}, {""}},
        {"no, then another name",
         {"/d/old", "/d/new"},
         {AnswerNo},
         "/d/new.jxf",
         {"/d/old.jxf"},
         {"", "/d/old.jxf"}},
        {"cancel", {"/d/old"}, {AnswerCancel}, std::nullopt, {"/d/old.jxf"}, {""}},
        {"dialog cancelled", {std::nullopt}, {}, std::nullopt, {}, {""}},
        {"empty answer", {""}, {}, std::nullopt, {}, {""}},
    };
    for (const Case& c : cases) {
        ScriptedChoice host;
        host.chosen.assign(c.chosen.begin(), c.chosen.end());
        host.answers.assign(c.answers.begin(), c.answers.end());
        host.existing = {"/d/old.jxf", "/d/bare"};
        std::string last;
        EXPECT_EQ(chooseFileToWrite(host, "jxf", &last), c.written) << c.what;
        EXPECT_EQ(host.asked, c.asked) << c.what;
        EXPECT_EQ(host.starts, c.starts) << c.what;
        if (c.written) {
            EXPECT_EQ(last, *c.written) << c.what;
        }
    }
}

} // namespace
} // namespace jx
