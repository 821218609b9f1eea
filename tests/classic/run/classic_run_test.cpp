// The run's hand-over from the login: the "show" hook loads MAIN with the search, preview and
// calculator commands attached; "close" unloads it without saving. A new notebook in place of
// a missing or damaged one is made on disk once it has its password, and not before.

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "classic/core/document_session.h"
#include "classic/dialogs/pdwd.h"
#include "classic/dialogs/pnew.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainwindow.h"
#include "classic/run/classic_run.h"
#include "tests/classic/mainwindow/handover.h"

using namespace jx;

namespace {

namespace fs = std::filesystem;

// A scratch folder of the test's own.
struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("jxrun_test" + std::to_string(::getpid()));
    Scratch() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() { fs::remove_all(dir); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of `dir` with its bytes.
std::map<std::string, std::string> filesIn(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = fileBytes(entry.path());
    return files;
}

// What a start finds at the notebook's path.
enum class Found { Nothing, ShortFile, CutNotebook };

void lay(Found found, const std::string& path) {
    if (found == Found::ShortFile) std::ofstream(path, std::ios::binary) << "xy";
    if (found != Found::CutNotebook) return;
    // Sound at the start-up's checks; its last item record is cut short, which only reading
    // the whole notebook finds.
    test::writeNotebook(path, [](Document& d) {
        for (int i = 0; i < 20; ++i)
            d.items.append("ROOT item " + std::to_string(i) + " with a text of some length");
    });
    fs::resize_file(path, fs::file_size(path) - 20);
}

// The password set-up a new notebook opened, if one is shown.
PNEW* shownPasswordSetup() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<PNEW*>(w); p && p->isVisible()) return p;
    return nullptr;
}

} // namespace

class ClassicRunTest : public QObject {
    Q_OBJECT
private slots:
    void showHookLoadsTheWindowWithItsCommands() {
        const auto dir = std::filesystem::temp_directory_path() / "jxstart_test";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / "notes.jtx").string();
        test::writeNotebook(path, [](Document& d) {
            d.tree.add("ROOT", "ROOT\\LETTERS", "Letters", 2);
            d.items.append("ROOT\\LETTERS Zoe|555");
            d.items.append("ROOT\\LETTERS Ann|123");
        });
        test::HandOver start(path);
        QPointer<MAIN> main = start.show();
        QVERIFY(main);
        QVERIFY(main->isVisible());
        QCOMPARE(start.run.CurrentFolderKey, std::string("SCHEDULER"));

        main->SXT->setText("+zoe");
        main->SXF->click();
        QCOMPARE(start.run.CurrentFolderKey, std::string("SEARCH"));
        QCOMPARE(main->itemListModel()->rowCount(), 1);

        main->CALCTEXT->setText("1+2");
        QCOMPARE(main->CALCSUME->text(), QString("3"));

        start.closeMain();
        QTRY_VERIFY(!main);
        QVERIFY(!start.ender.ended);
        std::filesystem::remove_all(dir);
    }

    void newNotebookStarts_data() {
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("question");
        QTest::newRow("missing notebook") << int(Found::Nothing) << "File not found:";
        QTest::newRow("damaged at the start") << int(Found::ShortFile) << "File corrupted:";
        QTest::newRow("damaged inside") << int(Found::CutNotebook) << "File corrupted:";
    }

    // Yes makes a new notebook, which asks for its password first and offers no way back; a
    // run ended from outside meanwhile must leave the folder as it found it, so the next start
    // finds the same and says so once.
    void runEndedAtTheNewPasswordLeavesTheFolderAsItWas_data() { newNotebookStarts_data(); }
    void runEndedAtTheNewPasswordLeavesTheFolderAsItWas() {
        QFETCH(int, found);
        QFETCH(QString, question);
        Scratch scratch;
        const std::string path = (scratch.dir / "notes.jtx").string();
        lay(Found(found), path);
        const auto before = filesIn(scratch.dir);
        std::string asked;
        {
            test::HandOver start(path);
            start.prompter.answers = {AnswerYes};
            start.startup->loadLoginWindow();
            QCOMPARE(start.prompter.shown.size(), std::size_t(1));
            asked = start.prompter.shown[0].text;
            QVERIFY(QString::fromStdString(asked).startsWith(question));
            QPointer<PNEW> password = shownPasswordSetup();
            QVERIFY(password);
            QCOMPARE(filesIn(scratch.dir), before);
            delete password.data(); // the run ends without it ever being answered
        }
        QCOMPARE(filesIn(scratch.dir), before);

        test::HandOver again(path);
        again.prompter.answers = {AnswerYes};
        again.startup->loadLoginWindow();
        QCOMPARE(again.prompter.shown.size(), std::size_t(1));
        QCOMPARE(again.prompter.shown[0].text, asked);
        QPointer<PNEW> password = shownPasswordSetup();
        QVERIFY(password);
        QCOMPARE(filesIn(scratch.dir), before);
        delete password.data();
    }

    // Once it has its password the new notebook is whole on disk, the damaged file kept beside
    // it: a run ended then opens with that password at the next start. Letters of Windows-1252
    // beyond plain ASCII are a password's like any other.
    void newNotebookIsWholeOnceItHasItsPassword_data() { newNotebookStarts_data(); }
    void newNotebookIsWholeOnceItHasItsPassword() {
        QFETCH(int, found);
        Scratch scratch;
        const std::string path = (scratch.dir / "notes.jtx").string();
        lay(Found(found), path);
        const auto before = filesIn(scratch.dir);
        const QString secret = QString::fromUtf8("s\u00E9cret \u20AC");
        {
            test::HandOver start(path);
            start.prompter.answers = {AnswerYes};
            start.startup->loadLoginWindow();
            QPointer<PNEW> password = shownPasswordSetup();
            QVERIFY(password);
            password->PW1->setText(secret);
            password->PW2->setText(secret);
            QTest::mouseClick(password->OKK, Qt::LeftButton);
            QTRY_VERIFY(!password);
            QVERIFY(start.mainWindow() && start.mainWindow()->isEnabled());
            QCOMPARE(start.prompter.shown.size(), std::size_t(1));
        }
        auto after = filesIn(scratch.dir);
        QVERIFY(after.count("notes.jtx"));
        after.erase("notes.jtx");
        std::map<std::string, std::string> kept;
        if (before.count("notes.jtx")) kept["notes.jtx.damaged"] = before.at("notes.jtx");
        QCOMPARE(after, kept);

        test::HandOver again(path);
        again.startup->loadLoginWindow();
        QVERIFY(again.prompter.shown.empty());
        PDWD* login = again.loginWindow();
        QVERIFY(login && login->isVisible());
        login->PWAB->setText(secret);
        QTest::mouseClick(login->OKK, Qt::LeftButton);
        QTRY_VERIFY(again.mainWindow() && again.mainWindow()->isVisible());
        QCOMPARE(again.mainWindow()->document().tree.count(), 6);
    }
};

QTEST_MAIN(ClassicRunTest)
#include "classic_run_test.moc"
