#include "second/organiser/model/folder_export.h"

#include "organiser_fixture.h"

namespace jx {
namespace {

using Snapshot = OrganiserModel::FolderSnapshot;

class FolderExportTest : public OrganiserTest {};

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

TEST(FolderExportRead, DamagedFilesAreRefusedWhole) {
    const std::string header = std::string(FolderExportHeader) + "\n";
    const char* const damaged[] = {
        "",                                   // empty
        "F\tA\n",                             // no header
        "JOTTERIX2 FOLDER 2\nF\tA\n",         // another version
        "JOTTERIX2 FOLDER 1\n",               // no folder
        "JOTTERIX2 FOLDER 1\nF\tA\nX\ty\n",   // unknown record
        "JOTTERIX2 FOLDER 1\nF\tA\tB\n",      // a folder with two fields
        "JOTTERIX2 FOLDER 1\nF\tA\nI\t\tn\n", // an item without its text
        "JOTTERIX2 FOLDER 1\nF\tA%2\n",       // an escape cut short
        "JOTTERIX2 FOLDER 1\nF\tA%G1\n",      // not hex
    };
    for (const char* text : damaged)
        EXPECT_FALSE(readFolderExport(text)) << text;
    // Lines ended CR LF by another editor read the same.
    const std::optional<Snapshot> crlf =
        readFolderExport(header.substr(0, header.size() - 1) + "\r\nF\tA\r\nI\t\tn\tt\r\n");
    ASSERT_TRUE(crlf);
    EXPECT_EQ(crlf->entries, std::vector<std::string>{"A"});
    ASSERT_EQ(crlf->items.size(), 1u);
    EXPECT_EQ(crlf->items[0].text, "t");
}

TEST_F(FolderExportTest, AFileWhoseFoldersFormNoTreeChangesNothing) {
    // Readable, but "\B\C" hangs below no folder the file has.
    const std::string file = std::string(FolderExportHeader) + "\nF\tA\nF\t\\B\\C\n";
    const std::optional<Snapshot> snapshot = readFolderExport(file);
    ASSERT_TRUE(snapshot);
    std::string used;
    EXPECT_FALSE(m.insertSnapshot(1, *snapshot, used));
    EXPECT_EQ(m.FolderCount(), 2);
}

// The reader holds what it keeps and one line: the first line that passes a limit refuses the
// file, however much of it is left.
TEST(FolderExportRead, TheFirstLineOverALimitStopsTheReading) {
    FolderExportLimits limits;
    limits.folders = 2;
    limits.items = 2;
    limits.fieldLength = 10;
    const std::string header = std::string(FolderExportHeader) + "\n";
    std::string tenPercents;
    for (int i = 0; i < 10; ++i)
        tenPercents += "%25";
    struct Case {
        const char* what;
        std::string start; // what may be read before the reader says stop
        bool refused;
    };
    const Case cases[] = {
        {"fits", header + "F\tA\nF\t\\B\nI\t\tn\t0123456789\nI\t\\B\tm\t%25\n", false},
        {"a third folder", header + "F\tA\nF\t\\B\nF\t\\C\n", true},
        {"a third item", header + "F\tA\nI\t\tn\tt\nI\t\tn\tt\nI\t\tn\tt\n", true},
        {"a long text", header + "F\tA\nI\t\tn\t01234567890\n", true},
        {"a long name", header + "F\tA\nI\t\t01234567890\tt\n", true},
        {"a long folder", header + "F\t01234567890\n", true},
        // Escapes count as the byte they stand for; the line may be three times as long.
        {"escaped text", header + "F\tA\nI\t\tn\t" + tenPercents + "\n", false},
        {"an endless line", header + "F\tA\n" + std::string(1 + 3 * 3 * 10 + 5, 'x'), true},
    };
    for (const Case& c : cases) {
        FolderExportReader reader(limits);
        // Whatever follows is never looked at once the reader has refused.
        const bool more = reader.feed(c.start);
        EXPECT_EQ(more, !c.refused) << c.what;
        if (c.refused) {
            EXPECT_FALSE(reader.feed("F\tZ\n")) << c.what;
            EXPECT_FALSE(reader.finish()) << c.what;
        } else {
            EXPECT_TRUE(reader.finish()) << c.what;
        }
    }
}

TEST(FolderExportRead, PiecesCutAnywhereReadAsTheWhole) {
    const std::string file = std::string(FolderExportHeader) +
                             "\r\nF\tA\nF\t\\B\r\nI\t\\B\tn\tline%0D%0Atwo\nI\t\tm\tlast";
    const std::optional<Snapshot> whole = readFolderExport(file);
    ASSERT_TRUE(whole);
    for (std::size_t step = 1; step <= file.size(); ++step) {
        FolderExportReader reader;
        for (std::size_t at = 0; at < file.size(); at += step)
            ASSERT_TRUE(reader.feed(std::string_view(file).substr(at, step))) << step;
        const std::optional<Snapshot> pieces = reader.finish();
        ASSERT_TRUE(pieces) << step;
        EXPECT_EQ(pieces->entries, whole->entries) << step;
        ASSERT_EQ(pieces->items.size(), 2u) << step;
        EXPECT_EQ(pieces->items[0].text, "line\r\ntwo") << step;
        EXPECT_EQ(pieces->items[1].text, "last") << step;
    }
}

} // namespace
} // namespace jx
