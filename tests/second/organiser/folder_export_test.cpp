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

} // namespace
} // namespace jx
