// A notebook whose path is no plain ASCII, from the command line of the real start-up through
// the main window's loading, lock, save and autostart entry, and a second run on it.

#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdlib.h>

#include "base/text.h"
#include "classic/core/document_session.h"
#include "classic/dialogs/filetype.h"
#include "classic/dialogs/pdwd.h"
#include "classic/dialogs/settings.h"
#include "classic/mainwindow/mainwindow.h"
#include "platform/autostart.h"
#include "tests/classic/mainwindow/handover.h"

using namespace jx;

namespace {

// Reads the raw bytes of the file so contents can be compared exactly before and after a save.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names are sorted so the comparison with the expected list does not depend on the order the
// directory yields them.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

class NotebookPathTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the folder and file name as raw bytes; the third row's bytes are not valid
    // UTF-8, so no autostart entry is expected for it.
    void openLockSaveAndStartWithTheDesktop_data() {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("autostartEntry"); // desktop entries hold UTF-8 only
        QTest::newRow("e acute") << QByteArray("Caf\xC3\xA9 notes") << QByteArray("caf\xC3\xA9.jtx")
                                 << true;
        QTest::newRow("CJK") << QByteArray("\xE6\x97\xA5\xE8\xA8\x98")
                             << QByteArray("\xE6\x97\xA5.jtx") << true;
        QTest::newRow("no UTF-8") << QByteArray("caf\xE9 notes") << QByteArray("caf\xE9.jtx")
                                  << false;
    }

    void openLockSaveAndStartWithTheDesktop() {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, name);
        QFETCH(bool, autostartEntry);
        std::string scratch = (std::filesystem::temp_directory_path() / "jxpathXXXXXX").string();
        // mkdtemp rewrites the trailing XXXXXX in place and returns null on failure, so afterwards
        // scratch holds the unique folder's real name.
        QVERIFY(::mkdtemp(scratch.data()));
        const std::string config = scratch + "/config";
        // Autostart and data folders live under scratch, so no desktop entry is written outside
        // it.
        XdgDesktopEntries desktop(config + "/autostart", scratch + "/data");
        // The row bytes are joined unchanged, so every later check works on exactly these bytes.
        const std::string dir = scratch + "/" + folder.toStdString();
        std::filesystem::create_directory(dir);
        const std::string doc = dir + "/" + name.toStdString();
        test::writeNotebook(doc, [](Document& d) {
            d.tree.add("ROOT", "ROOT\\LETTERS", "Letters", 2);
            d.items.append("ROOT\\LETTERS Ann|123");
        });
        // Taken before any save, so a later change of bytes proves SaverX wrote the file.
        const std::string written = readFile(doc);

        {
            // The real start: the command line, the checks, the login, the main window.
            test::HandOver run(doc, {2026, 12, 14, 10, 0, 0, 0}, &desktop);
            run.startup->loadLoginWindow();
            QPointer<MAIN> main = run.mainWindow();
            QVERIFY(main);
            // No prompt of any kind was shown during the whole start-up.
            QVERIFY(run.prompter.shown.empty());
            QCOMPARE(run.run.DocumentPath(), doc);
            Document& notebook = main->session().document();
            QVERIFY(notebook.tree.contains("ROOT\\LETTERS"));
            QCOMPARE(notebook.items.count(), 1);
            QVERIFY(lockedByOther(doc));
            // The expected title decodes the same path bytes with QFile::decodeName.
            QCOMPARE(main->windowTitle(),
                     "Jotterix - " + QFile::decodeName(QByteArray::fromStdString(doc)));

            main->settings()->setAutorunChecked(true);
            // The entry name comes from the upper-cased path, and the entry must exist only for
            // rows marked as UTF-8.
            const std::string entry = config + "/autostart/" + autostartEntryName(upperCase(doc));
            QCOMPARE(std::filesystem::exists(entry), autostartEntry);
            if (autostartEntry) {
                // The entry starts the program on these very bytes.
                const std::string text = readFile(entry);
                QVERIFY(text.find(" \"" + doc + "\"\n") != std::string::npos);
            }

            notebook.tree.add("ROOT", "ROOT\\ADDED", "Added", 2);
            // SaverX must report success and change the file's bytes after the new folder was
            // added.
            QVERIFY(main->session().SaverX());
            QVERIFY(readFile(doc) != written);
            main->settings()->setAutorunChecked(false);
            // Unchecking autorun leaves no entry; in the non-UTF-8 row it never existed.
            QVERIFY(!std::filesystem::exists(entry));
            run.closeMain();
        }
        // One notebook in its folder, no second one under another spelling of the name.
        QCOMPARE(namesIn(dir), std::vector<std::string>{name.toStdString()});
        // Closing the main window released the lock.
        QVERIFY(!lockedByOther(doc));

        {
            // This second run gets only the path; finding ROOT\ADDED proves the save went to this
            // same file.
            test::HandOver again(doc);
            again.startup->loadLoginWindow();
            QPointer<MAIN> main = again.mainWindow();
            QVERIFY(main);
            QVERIFY(main->session().document().tree.contains("ROOT\\ADDED"));
            again.closeMain();
        }
        std::filesystem::remove_all(scratch);
    }
};

QTEST_MAIN(NotebookPathTest)
#include "notebookpath_test.moc"
