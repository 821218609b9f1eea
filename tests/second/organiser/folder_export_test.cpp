#include "second/organiser/model/folder_export.h"

#include "organiser_fixture.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace jx {
namespace {

using Snapshot = OrganiserModel::FolderSnapshot;

class FolderExportTest : public OrganiserTest {};

// The lines of a file that are records of the kind ('F' or 'I').
int records(std::string_view file, char kind) {
    int n = 0;
    for (std::size_t at = file.find('\n'); at != std::string_view::npos;
         at = file.find('\n', at + 1))
        n += file.substr(at + 1, 2) == std::string{kind, '\t'};
    return n;
}

TEST_F(FolderExportTest, ExportedSubtreeComesBackWholeUnderAnotherFolder) {
    const int a = make("Jotterix", "A");
    make("Jotterix\\A", "B");
    make("Jotterix\\A\\B", "C");
    make("Jotterix", "Other");
    item("Jotterix\\A", "top", "line one\r\nline\ttwo 100%");
    item("Jotterix\\A\\B\\C", "deep", "%0A stays as typed");
    const std::string file = writeFolderExport(m.snapshotFolder(a));
    // One record a line, whatever the texts hold.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 6);

    const std::optional<Snapshot> back = readFolderExport(file);
    ASSERT_TRUE(back);
    std::string used;
    ASSERT_TRUE(m.insertSnapshot(folder("Jotterix\\Other"), *back, used));
    EXPECT_EQ(used, "Jotterix\\Other\\A");
    EXPECT_EQ(itemsIn("Jotterix\\Other\\A"),
              (std::vector<std::string>{"top=line one\r\nline\ttwo 100%"}));
    EXPECT_EQ(itemsIn("Jotterix\\Other\\A\\B\\C"),
              (std::vector<std::string>{"deep=%0A stays as typed"}));
}

// Every refusal names its reason and, where one line is at fault, that line; the notebook is
// left as it was, whatever had been read before.
TEST_F(FolderExportTest, RefusedFilesSayWhyAndChangeNothing) {
    const int target = make("Jotterix", "T");
    item("Jotterix\\T", "kept", "as it was");
    const Keys keysBefore = keys();
    const std::string h = std::string(FolderExportHeader) + "\n";
    struct Case {
        const char* what;
        std::string file;
        ImportProblem problem;
        std::size_t line;
    };
    const Case cases[] = {
        {"empty", "", ImportProblem::NotAnExport, 0},
        {"no header", "F\tA\n", ImportProblem::NotAnExport, 1},
        {"another version", "JOTTERIX2 FOLDER 2\nF\tA\n", ImportProblem::NotAnExport, 1},
        {"no folder", h, ImportProblem::Empty, 0},
        {"unknown record", h + "F\tA\nX\ty\n", ImportProblem::Damaged, 3},
        {"folder with two fields", h + "F\tA\tB\n", ImportProblem::Damaged, 2},
        {"item without its text", h + "F\tA\nI\t\tn\n", ImportProblem::Damaged, 3},
        {"escape cut short", h + "F\tA%2\n", ImportProblem::Damaged, 2},
        {"not hex", h + "F\tA%G1\n", ImportProblem::Damaged, 2},
        {"item before any folder", h + "I\t\tn\tt\nF\tA\n", ImportProblem::Damaged, 2},
        {"folder below none", h + "F\tA\nF\t\\B\\C\n", ImportProblem::Damaged, 3},
        {"folder twice", h + "F\tA\nF\t\\B\nF\t\\B\n", ImportProblem::Damaged, 4},
        {"item in no folder", h + "F\tA\nI\t\\B\tn\tt\n", ImportProblem::Damaged, 3},
        {"top with a level", h + "F\tA\\B\n", ImportProblem::Damaged, 2},
        {"damaged after many good lines",
         h + "F\tA\n" +
             [] {
                 std::string items;
                 for (int k = 0; k < 50; ++k)
                     items += "I\t\tn" + std::to_string(k) + "\ttext\n";
                 return items;
             }() +
             "I\t\tn\n",
         ImportProblem::Damaged, 53},
    };
    for (const Case& c : cases) {
        FolderImport import(m, target);
        import.feed(c.file);
        const ImportResult result = import.finish();
        EXPECT_EQ(result.problem, c.problem) << c.what;
        EXPECT_EQ(result.line, c.line) << c.what;
        EXPECT_EQ(keys(), keysBefore) << c.what;
        EXPECT_EQ(m.ItemCount(), 1) << c.what;
        EXPECT_EQ(itemsIn("Jotterix\\T"), (Keys{"kept=as it was"})) << c.what;
    }
    // Lines ended CR LF by another editor read the same.
    FolderImport crlf(m, target);
    crlf.feed(h.substr(0, h.size() - 1) + "\r\nF\tA\r\nI\t\tn\tt\r\n");
    const ImportResult taken = crlf.finish();
    EXPECT_EQ(taken.problem, ImportProblem::None);
    EXPECT_EQ(taken.used, "Jotterix\\T\\A");
    EXPECT_EQ(itemsIn("Jotterix\\T\\A"), (Keys{"n=t"}));
}

// Nothing beyond the line that passes a limit is read, however much of the file is left: the
// notebook's room, the longest field and the memory the import may take.
TEST(FolderImportLimits, TheFirstLineOverALimitStopsTheReading) {
    const std::string header = std::string(FolderExportHeader) + "\n";
    std::string tenPercents;
    for (int i = 0; i < 10; ++i)
        tenPercents += "%25";
    struct Case {
        const char* what;
        std::string start; // what may be read before the import says stop
        ImportProblem problem;
        std::size_t maxBytes = SIZE_MAX;
    };
    const Case cases[] = {
        {"fits", header + "F\tA\nF\t\\B\nI\t\tn\t0123456789\nI\t\\B\tm\t%25\n",
         ImportProblem::None},
        {"a third folder", header + "F\tA\nF\t\\B\nF\t\\C\n", ImportProblem::TooManyFolders},
        {"a third item", header + "F\tA\nI\t\tn\tt\nI\t\tn\tt\nI\t\tn\tt\n",
         ImportProblem::TooManyItems},
        {"a long text", header + "F\tA\nI\t\tn\t01234567890\n", ImportProblem::TooLong},
        {"a long name", header + "F\tA\nI\t\t01234567890\tt\n", ImportProblem::TooLong},
        {"a long folder", header + "F\t01234567890\n", ImportProblem::TooLong},
        // Escapes count as the byte they stand for; the line may be three times as long.
        {"escaped text", header + "F\tA\nI\t\tn\t" + tenPercents + "\n", ImportProblem::None},
        {"an endless line", header + "F\tA\n" + std::string(1 + 3 * 3 * 10 + 5, 'x'),
         ImportProblem::TooLong},
        {"an endless first line", std::string(1 + 3 * 3 * 10 + 5, 'x'), ImportProblem::NotAnExport},
        {"more than the memory allows", header + "F\tA\nI\t\tn\t0123456789\n",
         ImportProblem::NoMemory, 150},
    };
    for (const Case& c : cases) {
        // Room for two more folders and two more items.
        OrganiserModel m(4, 2);
        FolderImport import(m, 1, c.maxBytes, 10);
        const bool more = import.feed(c.start);
        EXPECT_EQ(more, c.problem == ImportProblem::None) << c.what;
        if (c.problem != ImportProblem::None) {
            // Whatever follows is never looked at once the import has refused.
            EXPECT_FALSE(import.feed("F\tZ\n")) << c.what;
        }
        EXPECT_EQ(import.finish().problem, c.problem) << c.what;
        // Taken whole or not at all.
        const bool taken = c.problem == ImportProblem::None;
        EXPECT_EQ(m.FolderCount(), 2 + (taken ? records(c.start, 'F') : 0)) << c.what;
        EXPECT_EQ(m.ItemCount(), taken ? records(c.start, 'I') : 0) << c.what;
    }
}

// A file can hold no more than one line for each folder and item the notebook has room for,
// each of the longest fields; a larger one is refused before a byte of it is read.
TEST(FolderImportLimits, AFileLargerThanTheNotebooksRoomIsNotRead) {
    OrganiserModel m(4, 1); // room for two folders and one item
    const std::uint64_t largest = largestFolderExport(2, 1);
    EXPECT_EQ(largest, FolderExportHeader.size() + 2 + 2 * (4 + 3 * MaxTextLength2) +
                           (6 + 9 * MaxTextLength2));
    EXPECT_LT(largestFolderExport(1, 1), largest);
    EXPECT_LT(largestFolderExport(2, 0), largest);
    EXPECT_EQ(largestFolderExport(-1, -5), largestFolderExport(0, 0));

    std::string dir = (std::filesystem::temp_directory_path() / "jx-import-XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/large.jxf";
    {
        // A good start, then far more than the room allows (sparse: no disk is used).
        std::ofstream out(path, std::ios::binary);
        out << FolderExportHeader << "\nF\tA\n";
    }
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(largest + 1)), 0);
    EXPECT_EQ(importFolderExport(m, 1, path, SIZE_MAX).problem, ImportProblem::TooLarge);
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    {
        std::ofstream out(path, std::ios::binary);
        out << FolderExportHeader << "\nF\tA\nI\t\tn\tt\n";
    }
    const ImportResult result = importFolderExport(m, 1, path, SIZE_MAX);
    EXPECT_EQ(result.problem, ImportProblem::None);
    EXPECT_EQ(result.used, "Jotterix\\A");
    EXPECT_EQ(importFolderExport(m, 1, path + ".missing", SIZE_MAX).problem,
              ImportProblem::Unreadable);
    std::filesystem::remove_all(dir);
}

TEST(FolderImportLimits, AnImportTakesAtMostHalfTheFreeMemory) {
    EXPECT_EQ(importMemoryBound(0), SIZE_MAX); // not known: no bound
    EXPECT_EQ(importMemoryBound(1000), 500u);
}

TEST(FolderImportText, EachRefusalSaysWhyInOneLine) {
    const struct {
        ImportResult result;
        const char* text;
    } cases[] = {
        {{ImportProblem::Unreadable, 0, {}}, "The file cannot be read."},
        {{ImportProblem::TooLarge, 0, {}}, "The file is too large for this notebook."},
        {{ImportProblem::NotAnExport, 1, {}}, "The file is no exported folder."},
        {{ImportProblem::Damaged, 7, {}}, "Line 7 of the file is damaged."},
        {{ImportProblem::TooLong, 3, {}}, "Line 3 holds a text longer than 65535 characters."},
        {{ImportProblem::TooManyFolders, 9, {}},
         "Maximum reached: the notebook has no room for more folders."},
        {{ImportProblem::TooManyItems, 9, {}},
         "Maximum reached: the notebook has no room for more items."},
        {{ImportProblem::NoMemory, 9, {}}, "Not enough memory to import the file."},
        {{ImportProblem::NoFreeName, 2, {}}, "No free name for the folder here."},
        {{ImportProblem::NotHere, 2, {}}, "No folder can be imported here."},
        {{ImportProblem::Empty, 0, {}}, "The file holds no folder."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(importProblemText(c.result), c.text);
}

TEST(FolderExportRead, PiecesCutAnywhereReadAsTheWhole) {
    const std::string file = std::string(FolderExportHeader) +
                             "\r\nF\tA\nF\t\\B\r\nI\t\\B\tn\tline%0D%0Atwo\nI\t\tm\tlast";
    const std::optional<Snapshot> whole = readFolderExport(file);
    ASSERT_TRUE(whole);
    for (std::size_t step = 1; step <= file.size(); ++step) {
        OrganiserModel m;
        FolderImport import(m, 1);
        for (std::size_t at = 0; at < file.size(); at += step)
            ASSERT_TRUE(import.feed(std::string_view(file).substr(at, step))) << step;
        const ImportResult result = import.finish();
        ASSERT_EQ(result.problem, ImportProblem::None) << step;
        EXPECT_EQ(m.FolderCount(), 4) << step;
        const std::vector<int> b = m.itemsOf("Jotterix\\A\\B");
        const std::vector<int> a = m.itemsOf("Jotterix\\A");
        ASSERT_EQ(b.size(), 1u) << step;
        ASSERT_EQ(a.size(), 1u) << step;
        EXPECT_EQ(m.ItemText(b[0]), "line\r\ntwo") << step;
        EXPECT_EQ(m.ItemText(a[0]), "last") << step;
    }
}

} // namespace
} // namespace jx
