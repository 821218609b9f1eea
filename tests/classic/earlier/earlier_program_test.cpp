// Both earlier programs from their start to their end, as a user meets them: the missing,
// damaged, current-format, unwritable and busy notebook, the password set-up of a new
// notebook and its first folder, the login, the save and the reopening, and the tray mode
// with and without a notification area. The main window is driven through what it offers the
// run (its hooks and its visibility) and the dialogs it opens.

#include "base/desktopservices.h"
#include "base/tray.h"
#include "classic/core/earlier_format.h"
#include "classic/earlier/earlier_start.h"
#include "classic/earlier/folder_rules.h"
#include "classic/earlier/ui/earlier_dialogs.h"
#include "classic/earlier/ui/earlier_session.h"
#include "platform/qttray.h"
#include "tests/classic/core/document_test_support.h"
#include "tests/support/desktopservices.h"
#include "tests/support/services.h"
#include "tests/support/shell.h"
#include "tests/support/windowmanager.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace jx;

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a second running copy of the program has of its own.
struct Copy {
    ScriptedPrompter prompter;
    RecordingEnder ender;
    std::unique_ptr<EarlierSession> session;
};

// A scratch folder, the services of one run, and the run itself.
struct Rig {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("jx_earlier_run_" + std::to_string(::getpid()));
    std::filesystem::path file = dir / "notes.JTX";
    ScriptedPrompter prompter;
    RecordingEnder ender;
    QtTrayService tray;
    RecordingLinkOpener links;
    bool trayAvailable = true;
    std::unique_ptr<EarlierSession> session;

    Rig() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        tray.setAvailability([this] { return trayAvailable; });
    }
    ~Rig() {
        session.reset();
        std::filesystem::remove_all(dir);
    }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    EarlierSession& start(BuildProfile profile) {
        session.reset();
        ender = RecordingEnder{};
        prompter.shown.clear();
        session = launch(profile, prompter, ender);
        return *session;
    }

    // Another copy of the program started on the same notebook while this one runs.
    EarlierSession& startCopy(BuildProfile profile, Copy& copy) {
        copy.session = launch(profile, copy.prompter, copy.ender);
        return *copy.session;
    }

    std::unique_ptr<EarlierSession> launch(BuildProfile profile, ScriptedPrompter& asks,
                                           RecordingEnder& ends) {
        EarlierServices services{asks, ends, tray, links};
        services.homepage = "https://example.org/download";
        services.saveOptions.sync = false;
        auto run = std::make_unique<EarlierSession>(features(profile), std::move(services),
                                                    std::vector<std::string>{file.string()},
                                                    (dir / "default.JTX").string());
        run->start();
        return run;
    }

    // A notebook of two folders, two items and notes, written with the build's rules.
    std::string write(BuildProfile profile, std::string_view password = {},
                      EarlierOptions options = {}) {
        FolderTree tree;
        addEarlierFolders(tree, {"Letters", "Letters\\Old"}, 2);
        ItemStore items;
        items.append("LETTERS To Ann|Dear Ann");
        items.append("LETTERS\\OLD Bill|paid");
        const EarlierHeader header{earlierPasswordField(password), options};
        const std::string bytes = encodeEarlierDocument(tree, items, "first\r\nsecond", header,
                                                        earlierFormatRules(features(profile)));
        std::ofstream(file, std::ios::binary) << bytes;
        return bytes;
    }

    // jotterix-b9 on a notebook saved in tray mode with `password`, logged in.
    EarlierSession& startInTrayMode(std::string_view password) {
        EarlierOptions options;
        options.taskBar = true;
        write(BuildProfile::ClassicB9, password, options);
        EarlierSession& run = start(BuildProfile::ClassicB9);
        run.loginWindow()->PWAB->setText(QString::fromLatin1(password));
        QTest::mouseClick(run.loginWindow()->OKK, Qt::LeftButton);
        return run;
    }

    // The notebook as the file on disk now holds it.
    EarlierNotebook readBack(BuildProfile profile) const {
        EarlierNotebook back;
        takeEarlierDocument(
            back, loadEarlierDocument(file.string(), earlierFormatRules(features(profile))));
        return back;
    }

    // The main window's Quit; false when its save failed (the message says so).
    bool pressQuit() {
        EarlierMainWindow* window = session->mainWindow();
        if (!window) return false;
        const std::size_t messages = prompter.shown.size();
        window->QIT_Click();
        return prompter.shown.size() == messages;
    }
};

void typeAndConfirm(QLineEdit* box, QPushButton* ok, const QString& text) {
    box->setText(text);
    QTest::mouseClick(ok, Qt::LeftButton);
}

// The folder-name dialog open over the main window; nullptr when there is none.
EarlierFolderNameDialog* folderNameDialog(const EarlierSession& run) {
    return run.mainWindow() ? qobject_cast<EarlierFolderNameDialog*>(run.mainWindow()->openDialog())
                            : nullptr;
}

// The refusal of a notebook another copy holds or nobody may write.
bool refusedAsInUse(const ScriptedPrompter& prompter, const RecordingEnder& ender) {
    return ender.ended && ender.code == 1 && prompter.shown.size() == 1 &&
           prompter.shown[0].text.find("write-protected or in usage") != std::string::npos;
}

} // namespace

class EarlierProgramTest : public QObject {
    Q_OBJECT
private slots:
    void builds_data() {
        QTest::addColumn<int>("profile");
        QTest::newRow("b2") << int(BuildProfile::ClassicB2);
        QTest::newRow("b9") << int(BuildProfile::ClassicB9);
    }

    // No notebook yet: Yes makes one, its password is set first (no way around the dialog),
    // the first folder comes with it; Quit writes it, and the next start asks the password.
    void newNotebookThenReopenWithItsPassword_data() { builds_data(); }
    void newNotebookThenReopenWithItsPassword() {
        QFETCH(int, profile);
        const auto build = BuildProfile(profile);
        Rig rig;
        EarlierSession& run = rig.start(build);
        QCOMPARE(rig.prompter.shown.size(), std::size_t(1));
        QCOMPARE(rig.prompter.shown[0].title, std::string("File not found"));
        QVERIFY(!std::filesystem::exists(rig.file)); // proved makeable, not yet written
        EarlierPasswordDialog* pnew = run.passwordDialog();
        QVERIFY(pnew && pnew->isVisible());
        QVERIFY(!run.mainWindow());
        QVERIFY(!pnew->CCC->isVisible());
        QVERIFY(!test::closeAsWindowManagerDoes(pnew)); // the close box is refused
        QTest::keyClick(pnew, Qt::Key_Escape);
        QVERIFY(pnew->isVisible());

        pnew->PW1->setText("Sesame");
        typeAndConfirm(pnew->PW2, pnew->OKK, "sesame"); // entries differ: refused silently
        QVERIFY(pnew->isVisible());
        QCOMPARE(pnew->PW1->text(), QString("Sesame"));
        typeAndConfirm(pnew->PW2, pnew->OKK, "Sesame");
        // The user names the first folder, a top-level one, before anything else.
        QVERIFY(run.mainWindow() && run.mainWindow()->isVisible());
        QVERIFY(!run.mainWindow()->isEnabled());
        QCOMPARE(run.notebook().tree.count(), 0);
        EarlierFolderNameDialog* name = folderNameDialog(run);
        QVERIFY(name && name->isVisible());
        QVERIFY(name->OPT[1]->isChecked());
        QVERIFY(!name->OPT[0]->isEnabled());
        typeAndConfirm(name->NNAM, name->OKK, "letters");
        QVERIFY(!folderNameDialog(run));
        QVERIFY(run.mainWindow()->isEnabled());
        QCOMPARE(run.notebook().tree.count(), 1);
        QCOMPARE(run.notebook().tree.node(1).caption, std::string("Letters"));
        QCOMPARE(run.notebook().tree.parentOf(1), 0);
        QVERIFY(run.notebook().loaded);

        run.notebook().items.append("LETTERS first|words");
        QVERIFY(rig.pressQuit());
        QVERIFY(rig.ender.ended);
        QCOMPARE(rig.ender.code, 0);
        QVERIFY(std::filesystem::exists(rig.file));

        // Reopened: the login stays for a wrong password, lets the right one in.
        EarlierSession& again = rig.start(build);
        QVERIFY(rig.prompter.shown.empty());
        EarlierLoginWindow* login = again.loginWindow();
        QVERIFY(login && login->isVisible());
        QVERIFY(!again.mainWindow());
        typeAndConfirm(login->PWAB, login->OKK, "sesame");
        QVERIFY(login->isVisible());
        QCOMPARE(login->PWAB->text(), QString("sesame"));
        QVERIFY(!again.mainWindow());
        typeAndConfirm(login->PWAB, login->OKK, "Sesame");
        QVERIFY(!login->isVisible());
        QVERIFY(again.mainWindow() && again.mainWindow()->isVisible());
        QCOMPARE(again.notebook().items.texts(), std::vector<std::string>{"LETTERS first|words"});
        QCOMPARE(again.notebook().tree.count(), 1);
        QCOMPARE(again.notebook().tree.node(1).key, std::string("LETTERS"));
        QVERIFY(!rig.ender.ended);
    }

    // The notebook keeps plain ASCII alone: any other letter of a new password is refused and
    // said, so that it never turns into a "?" that any such letter would match; control
    // characters stay refused silently. So at the set-up of a new notebook and at a change of
    // the password from the main window's menu alike.
    void passwordLettersOutsideAsciiAreRefusedWithAMessage_data() {
        QTest::addColumn<int>("profile");
        QTest::addColumn<bool>("change"); // the menu's Password over an open notebook
        for (const auto& [build, name] :
             {std::pair{BuildProfile::ClassicB2, "b2"}, std::pair{BuildProfile::ClassicB9, "b9"}}) {
            QTest::newRow((std::string(name) + " set-up").c_str()) << int(build) << false;
            QTest::newRow((std::string(name) + " change").c_str()) << int(build) << true;
        }
    }
    void passwordLettersOutsideAsciiAreRefusedWithAMessage() {
        QFETCH(int, profile);
        QFETCH(bool, change);
        Rig rig;
        if (change) rig.write(BuildProfile(profile));
        EarlierSession& run = rig.start(BuildProfile(profile));
        if (change) {
            QVERIFY(run.mainWindow() && !run.passwordDialog());
            run.mainWindow()->STPW->trigger();
        }
        const std::string fieldBefore = run.notebook().header.passwordField;
        QPointer<EarlierPasswordDialog> pnew = run.passwordDialog();
        QVERIFY(pnew && pnew->isVisible());
        const struct {
            QString password;
            bool told;
        } refused[] = {
            {QString::fromUtf8("\u043F\u0430\u0440\u043E\u043B\u044C"), true},
            {QString::fromUtf8("s\u00E9same"), true},
            {QStringLiteral("a\tb"), false},
        };
        for (const auto& r : refused) {
            const std::size_t before = rig.prompter.shown.size();
            pnew->PW1->setText(r.password);
            typeAndConfirm(pnew->PW2, pnew->OKK, r.password);
            QVERIFY(pnew && pnew->isVisible());
            QCOMPARE(rig.prompter.shown.size(), before + (r.told ? 1 : 0));
            if (r.told) {
                QCOMPARE(rig.prompter.shown.back().title, std::string("Warning"));
                QCOMPARE(rig.prompter.shown.back().style, 48);
            }
            QCOMPARE(run.notebook().header.passwordField, fieldBefore);
        }
        pnew->PW1->setText("Sesame");
        typeAndConfirm(pnew->PW2, pnew->OKK, "Sesame");
        QTRY_VERIFY(!pnew);
        QVERIFY(run.mainWindow());
        QCOMPARE(run.notebook().header.passwordField, earlierPasswordField("Sesame"));
    }

    // What the start does with a notebook it cannot open, per build and answer.
    void refusedStarts_data() {
        QTest::addColumn<int>("profile");
        QTest::addColumn<QByteArray>("bytes"); // empty: no file
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("newNotebook");
        QTest::addColumn<QString>("opened"); // the link the desktop was asked to open
        const QByteArray current = QByteArray("\x1a\x01\x00\x18", 4) + QByteArray(200, 'x');
        const QByteArray damaged("00000003", 8);
        for (int p : {int(BuildProfile::ClassicB2), int(BuildProfile::ClassicB9)}) {
            const QByteArray b = p == int(BuildProfile::ClassicB2) ? "b2 " : "b9 ";
            QTest::newRow(b + "missing, No ends")
                << p << QByteArray() << int(AnswerNo) << "File not found" << false << "";
            QTest::newRow(b + "current format, No ends")
                << p << current << int(AnswerNo) << "Version Error" << false << "";
            QTest::newRow(b + "current format, Yes opens the download page")
                << p << current << int(AnswerYes) << "Version Error" << false
                << "https://example.org/download";
            QTest::newRow(b + "damaged, No ends")
                << p << damaged << int(AnswerNo) << "Error" << false << "";
            QTest::newRow(b + "damaged, Yes makes new")
                << p << damaged << int(AnswerYes) << "Error" << true << "";
        }
    }
    void refusedStarts() {
        QFETCH(int, profile);
        QFETCH(QByteArray, bytes);
        QFETCH(int, answer);
        QFETCH(QString, title);
        QFETCH(bool, newNotebook);
        QFETCH(QString, opened);
        Rig rig;
        if (!bytes.isEmpty()) {
            std::ofstream(rig.file, std::ios::binary) << bytes.toStdString();
            QCOMPARE(::chmod(rig.file.c_str(), 0644), 0);
        }
        rig.prompter.answers = {answer};
        EarlierSession& run = rig.start(BuildProfile(profile));
        QCOMPARE(rig.prompter.shown.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(rig.prompter.shown[0].title), title);
        QCOMPARE(rig.links.opened, opened.isEmpty()
                                       ? std::vector<std::string>{}
                                       : std::vector<std::string>{opened.toStdString()});
        QVERIFY(!run.mainWindow());
        QVERIFY(!run.loginWindow());
        QCOMPARE(rig.ender.ended, !newNotebook);
        if (!newNotebook) {
            QCOMPARE(rig.ender.code, 1);
            QVERIFY(!run.passwordDialog());
            // Whatever was there stays, and nothing is made where nothing was.
            QCOMPARE(std::filesystem::exists(rig.file), !bytes.isEmpty());
            if (!bytes.isEmpty()) QCOMPARE(readFile(rig.file), bytes.toStdString());
            return;
        }
        QVERIFY(run.passwordDialog() && run.passwordDialog()->isVisible());
        // The damaged file stays as it is until the new notebook has its password; then it is
        // kept beside it, never destroyed, and the new one is written whole.
        QCOMPARE(readFile(rig.file), bytes.toStdString());
        QVERIFY(!std::filesystem::exists(rig.dir / "notes.JTX.damaged"));
        typeAndConfirm(run.passwordDialog()->PW1, run.passwordDialog()->OKK, "pw");
        typeAndConfirm(run.passwordDialog()->PW2, run.passwordDialog()->OKK, "pw");
        QCOMPARE(readFile(rig.dir / "notes.JTX.damaged"), bytes.toStdString());
        QCOMPARE(rig.readBack(BuildProfile(profile)).header.passwordField,
                 earlierPasswordField("pw"));
        // The new notebook is not the damaged file's: private, whatever that file allowed.
        struct stat st {};
        QCOMPARE(::stat(rig.file.c_str(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
    }

    // The notebook path is the file system's bytes from the command line to the save: the
    // file named is the one read, locked and written, whatever its letters.
    void pathsAreTheFileSystemsBytes_data() {
        QTest::addColumn<int>("profile");
        QTest::addColumn<QByteArray>("name");
        for (int p : {int(BuildProfile::ClassicB2), int(BuildProfile::ClassicB9)}) {
            const QByteArray b = p == int(BuildProfile::ClassicB2) ? "b2 " : "b9 ";
            QTest::newRow(b + "e acute") << p << QByteArray("Caf\xC3\xA9 notes/caf\xC3\xA9.JTX");
            QTest::newRow(b + "CJK")
                << p << QByteArray("\xE6\x97\xA5\xE8\xA8\x98/\xE6\x97\xA5.JTX");
            QTest::newRow(b + "no UTF-8") << p << QByteArray("caf\xE9/\xFF\x80.JTX");
        }
    }
    void pathsAreTheFileSystemsBytes() {
        QFETCH(int, profile);
        QFETCH(QByteArray, name);
        const auto build = BuildProfile(profile);
        Rig rig;
        rig.file = rig.dir / name.toStdString();
        std::filesystem::create_directories(rig.file.parent_path());
        rig.write(build);
        EarlierSession& run = rig.start(build);
        QVERIFY(rig.prompter.shown.empty());
        QVERIFY(run.mainWindow());
        QCOMPARE(run.notebook().items.count(), 2);
        QVERIFY(lockedByOther(rig.file.string()));
        run.notebook().items.append("LETTERS added");
        QVERIFY(rig.pressQuit());
        QCOMPARE(rig.readBack(build).items.count(), 3);
        std::vector<std::filesystem::path> names;
        for (const auto& e : std::filesystem::directory_iterator(rig.file.parent_path()))
            names.push_back(e.path());
        QCOMPARE(names, std::vector<std::filesystem::path>{rig.file});
    }

    // A folder or a pipe where the notebook should be: no notebook can be read from it or
    // made over it, and the message says why instead of offering to create it.
    void unusablePathsSayWhy_data() {
        QTest::addColumn<int>("profile");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        for (int p : {int(BuildProfile::ClassicB2), int(BuildProfile::ClassicB9)}) {
            const QByteArray b = p == int(BuildProfile::ClassicB2) ? "b2 " : "b9 ";
            QTest::newRow(b + "folder") << p << "folder"
                                        << "Is a directory";
            QTest::newRow(b + "pipe") << p << "pipe"
                                      << "Not a file";
        }
    }
    void unusablePathsSayWhy() {
        QFETCH(int, profile);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        Rig rig;
        if (kind == "folder")
            std::filesystem::create_directory(rig.file);
        else
            QCOMPARE(::mkfifo(rig.file.c_str(), 0600), 0);
        rig.prompter.answers = {AnswerYes, AnswerYes};
        EarlierSession& run = rig.start(BuildProfile(profile));
        QCOMPARE(rig.prompter.shown.size(), std::size_t(1));
        QCOMPARE(rig.prompter.shown[0].title, std::string("Error opening file"));
        QCOMPARE(rig.prompter.shown[0].text,
                 rig.file.string() + "\r\n" + reason.toStdString() +
                     (kind == "pipe" ? " (a pipe, a device or a socket)" : ""));
        QVERIFY(rig.ender.ended);
        QCOMPARE(rig.ender.code, 1);
        QVERIFY(!run.mainWindow() && !run.passwordDialog());
        QVERIFY(!std::filesystem::exists(rig.dir / "notes.JTX.damaged"));
    }

    // No notebook can be made where the folder is missing: the question comes again, and
    // now says why, until the user says No.
    void missingWhereNothingCanBeMadeSaysWhy_data() { builds_data(); }
    void missingWhereNothingCanBeMadeSaysWhy() {
        QFETCH(int, profile);
        Rig rig;
        rig.file = rig.dir / "no folder" / "notes.JTX";
        rig.prompter.answers = {AnswerYes, AnswerNo};
        rig.start(BuildProfile(profile));
        QCOMPARE(rig.prompter.shown.size(), std::size_t(2));
        const std::string path = rig.file.string();
        QCOMPARE(rig.prompter.shown[0].text, "File not found: \r\n" + path + "\r\nCreate it now?");
        QCOMPARE(rig.prompter.shown[1].text,
                 "File not found: \r\n" + path +
                     "\r\nCannot be created: No such file or directory\r\nCreate it now?");
        QVERIFY(rig.ender.ended);
        QVERIFY(!std::filesystem::exists(rig.dir / "no folder"));
    }

    // A notebook another running copy holds is refused: the two would write over each
    // other's work. While this run holds it, the next start is refused the same way.
    void notebookInUseIsRefused_data() { builds_data(); }
    void notebookInUseIsRefused() {
        QFETCH(int, profile);
        Rig rig;
        const std::string bytes = rig.write(BuildProfile(profile));
        {
            DocumentFileLock other;
            QVERIFY(other.acquire(rig.file.string()));
            EarlierSession& run = rig.start(BuildProfile(profile));
            QVERIFY(rig.ender.ended);
            QCOMPARE(rig.ender.code, 1);
            QVERIFY(!run.mainWindow());
            QCOMPARE(rig.prompter.shown.size(), std::size_t(1));
            QVERIFY(rig.prompter.shown[0].text.find("in usage") != std::string::npos);
        }
        EarlierSession& run = rig.start(BuildProfile(profile));
        QVERIFY(run.mainWindow());
        QVERIFY(lockedByOther(rig.file.string()));
        QVERIFY(rig.pressQuit());
        QVERIFY(!lockedByOther(rig.file.string()));
        QCOMPARE(readFile(rig.file), bytes);
    }

    // Two copies on one notebook would each write their own over the other's work: the copy
    // that decides to open it holds it from before its login to its end, and a second copy
    // is refused at its start, whichever of them would log in first.
    void secondCopyIsRefusedBeforeAnyLogin_data() { builds_data(); }
    void secondCopyIsRefusedBeforeAnyLogin() {
        QFETCH(int, profile);
        const auto build = BuildProfile(profile);
        Rig rig;
        rig.write(build, "pw");
        EarlierSession& first = rig.start(build);
        QVERIFY(first.loginWindow() && first.loginWindow()->isVisible());
        Copy second;
        EarlierSession& other = rig.startCopy(build, second);
        QVERIFY(refusedAsInUse(second.prompter, second.ender));
        QVERIFY(!other.loginWindow());
        QVERIFY(!other.mainWindow());

        typeAndConfirm(first.loginWindow()->PWAB, first.loginWindow()->OKK, "pw");
        QVERIFY(first.mainWindow());
        Copy third;
        rig.startCopy(build, third);
        QVERIFY(refusedAsInUse(third.prompter, third.ender));

        addEarlierFolder(first.notebook().tree, 0, "Added", 2);
        QVERIFY(rig.pressQuit());
        QVERIFY(rig.readBack(build).tree.contains("ADDED"));
        QVERIFY(!lockedByOther(rig.file.string()));
    }

    // A notebook that cannot be written is refused at the start with the message of the
    // current build, not found out at Quit when the work done in it would be lost: a file
    // nobody may write, and a folder that takes no new file (every save writes one).
    void unwritableNotebookIsRefusedAtTheStart_data() {
        QTest::addColumn<int>("profile");
        QTest::addColumn<bool>("folder");
        for (int p : {int(BuildProfile::ClassicB2), int(BuildProfile::ClassicB9)}) {
            const QByteArray b = p == int(BuildProfile::ClassicB2) ? "b2 " : "b9 ";
            QTest::newRow(b + "read-only file") << p << false;
            QTest::newRow(b + "read-only folder") << p << true;
        }
    }
    void unwritableNotebookIsRefusedAtTheStart() {
        QFETCH(int, profile);
        QFETCH(bool, folder);
        namespace fs = std::filesystem;
        const auto build = BuildProfile(profile);
        Rig rig;
        rig.file = rig.dir / "caf\xC3\xA9.JTX"; // the message shows the name as text
        const std::string bytes = rig.write(build);
        const fs::path locked = folder ? rig.dir : rig.file;
        struct Restore {
            fs::path path;
            fs::perms perms;
            ~Restore() { fs::permissions(path, perms); }
        } restore{locked, fs::status(locked).permissions()};
        fs::permissions(locked, folder ? fs::perms::owner_read | fs::perms::owner_exec
                                       : fs::perms::owner_read);
        const test::PermissionsApply apply;
        if (!apply.holds()) QSKIP("file permissions cannot be made to hold here");
        EarlierSession& run = rig.start(build);
        QVERIFY(refusedAsInUse(rig.prompter, rig.ender));
        QCOMPARE(rig.prompter.shown[0].style, 48);
        QVERIFY(rig.prompter.shown[0].text.find("caf\xE9.JTX") != std::string::npos);
        QVERIFY(!run.mainWindow());
        QVERIFY(!run.loginWindow());
        QCOMPARE(readFile(rig.file), bytes);
    }

    // An existing notebook without a password opens straight into the main window; saved
    // unchanged it is the same file byte for byte, with the mode its user gave it, and the
    // later build minimises first.
    void openSaveReopenByteIdentical_data() { builds_data(); }
    void openSaveReopenByteIdentical() {
        QFETCH(int, profile);
        const auto build = BuildProfile(profile);
        Rig rig;
        EarlierOptions options;
        options.showButtons = false;
        options.sorted = true;
        options.reverseDate = true;
        const std::string bytes = rig.write(build, {}, options);
        QCOMPARE(::chmod(rig.file.c_str(), 0640), 0); // its user shares it with a group
        EarlierSession& run = rig.start(build);
        QVERIFY(rig.prompter.shown.empty());
        QVERIFY(!run.loginWindow());
        QVERIFY(run.mainWindow() && run.mainWindow()->isVisible());
        QCOMPARE(run.notebook().items.count(), 2);
        QCOMPARE(run.notebook().notes, std::string("first\r\nsecond"));

        QVERIFY(run.save());
        QCOMPARE(run.mainWindow()->isMinimized(), features(build).classic.minimiseBeforeSaving);
        QCOMPARE(readFile(rig.file), bytes);
        struct stat st {};
        QCOMPARE(::stat(rig.file.c_str(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0640u);
        run.quit();
        QVERIFY(rig.ender.ended);
        QVERIFY(!run.mainWindow());
    }

    // Cancel in the login ends the run and writes nothing.
    void loginCancelEndsWithoutWriting_data() { builds_data(); }
    void loginCancelEndsWithoutWriting() {
        QFETCH(int, profile);
        Rig rig;
        const std::string bytes = rig.write(BuildProfile(profile), "pw");
        EarlierSession& run = rig.start(BuildProfile(profile));
        QVERIFY(run.loginWindow());
        QTest::mouseClick(run.loginWindow()->CCC, Qt::LeftButton);
        QVERIFY(rig.ender.ended);
        QCOMPARE(rig.ender.code, 0);
        QVERIFY(!run.mainWindow());
        QCOMPARE(readFile(rig.file), bytes);
    }

    // The later build reads the header for its login and the rest afterwards: a notebook
    // whose password changed in between is not loaded, and never written over.
    void changedAfterLoginIsNeverWrittenOver() {
        Rig rig;
        rig.write(BuildProfile::ClassicB9, "first");
        EarlierSession& run = rig.start(BuildProfile::ClassicB9);
        QVERIFY(run.loginWindow());
        const std::string other = rig.write(BuildProfile::ClassicB9, "second");
        typeAndConfirm(run.loginWindow()->PWAB, run.loginWindow()->OKK, "first");
        QCOMPARE(rig.prompter.shown.size(), std::size_t(1));
        QCOMPARE(rig.prompter.shown[0].title, std::string("Error"));
        QVERIFY(run.mainWindow() && run.mainWindow()->isVisible());
        QVERIFY(!run.notebook().loaded);
        QCOMPARE(run.notebook().tree.count(), 0);

        run.notebook().items.append("MAIN typed into an unloaded notebook");
        QVERIFY(rig.pressQuit());
        QVERIFY(rig.ender.ended);
        QCOMPARE(readFile(rig.file), other);
    }

    // A save that fails keeps the old file, says so, and does not end the run.
    void failedSaveKeepsTheFileAndTheRun() {
        Rig rig;
        const std::string bytes = rig.write(BuildProfile::ClassicB2);
        EarlierSession& run = rig.start(BuildProfile::ClassicB2);
        QVERIFY(run.mainWindow());
        run.notebook().items.append("LETTERS new");
        bool quit = true;
        {
            const test::FileSizeLimit full(100); // as on a full disk
            quit = rig.pressQuit();
        }
        QVERIFY(!quit);
        QVERIFY(!rig.ender.ended);
        QCOMPARE(rig.prompter.shown.back().title, std::string("Error saving file"));
        QCOMPARE(readFile(rig.file), bytes);
        QVERIFY(run.mainWindow()->isVisible());
        QVERIFY(rig.pressQuit()); // there is room again
        QVERIFY(readFile(rig.file) != bytes);
    }

    // Tray mode with a notification area: the icon comes with the notebook; Quit saves and
    // leaves the program in the tray; Restore reads the notebook anew; Close saves and goes
    // back; "TaskBar" there switches tray mode off; Exit ends.
    void trayModeWithANotificationArea() {
        Rig rig;
        EarlierOptions options;
        options.taskBar = true;
        rig.write(BuildProfile::ClassicB9, {}, options);
        EarlierSession& run = rig.start(BuildProfile::ClassicB9);
        EarlierTrayWindow* tray = run.trayWindow();
        QVERIFY(tray && tray->iconShown());
        QVERIFY(!tray->isVisible());
        QVERIFY(rig.tray.icon(tray->windowHandle(), tray->iconHandle()));
        QCOMPARE(trayIconData().tipText(), std::string_view("Animated TrayIcon"));
        QVERIFY(!tray->MREST->isEnabled());
        QVERIFY(tray->DISBLE->isChecked());

        run.notebook().items.append("LETTERS added");
        QVERIFY(rig.pressQuit());
        QVERIFY(!rig.ender.ended);
        QTRY_VERIFY(!run.mainWindow());
        QVERIFY(tray->inTray());
        QVERIFY(!tray->MHIDE->isEnabled() && !tray->DISBLE->isEnabled());
        QVERIFY(tray->iconShown());

        tray->MREST->trigger();
        QTRY_VERIFY(run.mainWindow() && run.mainWindow()->isVisible());
        QVERIFY(!tray->inTray());
        QCOMPARE(run.notebook().items.count(), 3); // read anew from the file
        QVERIFY(!run.loginWindow());

        run.notebook().items.append("LETTERS once more");
        tray->MHIDE->trigger();
        QTRY_VERIFY(!run.mainWindow());
        QVERIFY(tray->inTray());
        tray->MREST->trigger();
        QTRY_VERIFY(run.mainWindow());
        QCOMPARE(run.notebook().items.count(), 4);

        const auto window = tray->windowHandle();
        const auto icon = tray->iconHandle();
        tray->DISBLE->trigger();
        QTRY_VERIFY(!run.trayWindow());
        QVERIFY(!run.notebook().header.options.taskBar);
        QVERIFY(!rig.tray.icon(window, icon)); // gone at once
        QVERIFY(!run.mainWindow()->TBX->isChecked());
        run.mainWindow()->TBX->trigger(); // the main window's TaskBar entry checks it again
        QVERIFY(run.notebook().header.options.taskBar);
        QVERIFY(run.trayWindow() && run.trayWindow()->iconShown());

        // Exit with the main window open writes the notebook first.
        run.notebook().items.append("LETTERS last");
        run.trayWindow()->QTTI->trigger();
        QTRY_VERIFY(rig.ender.ended);
        QVERIFY(!run.trayWindow());
        const EarlierNotebook back = rig.readBack(BuildProfile::ClassicB9);
        QCOMPARE(back.items.count(), 5);
        QVERIFY(back.header.options.taskBar);
    }

    // Abort in tray mode discards what was typed, closes the windows and keeps the icon; the
    // notebook comes back from the file as it was.
    void abortInTrayModeKeepsTheIcon() {
        Rig rig;
        EarlierOptions options;
        options.taskBar = true;
        const std::string bytes = rig.write(BuildProfile::ClassicB9, {}, options);
        EarlierSession& run = rig.start(BuildProfile::ClassicB9);
        run.notebook().items.append("LETTERS discarded");
        rig.prompter.answers.push_back(AnswerYes); // "Discard all changes?"
        run.mainWindow()->Abort_Click();
        QTRY_VERIFY(!run.mainWindow());
        QVERIFY(!rig.ender.ended);
        QVERIFY(run.trayWindow() && run.trayWindow()->inTray());
        QVERIFY(run.trayWindow()->iconShown());
        QCOMPARE(readFile(rig.file), bytes);
        run.trayWindow()->MREST->trigger();
        QTRY_VERIFY(run.mainWindow());
        QCOMPARE(run.notebook().items.count(), 2);
    }

    // The notebook removed while the program waits in the tray (after Quit or Abort): the
    // copy still holds it there, Restore opens the main window with an empty tree without a
    // word, and Quit writes what the user made in it, under the password of the run.
    void restoreAfterTheNotebookIsGone_data() {
        QTest::addColumn<bool>("abort");
        QTest::newRow("after Quit") << false;
        QTest::newRow("after Abort") << true;
    }
    void restoreAfterTheNotebookIsGone() {
        QFETCH(bool, abort);
        Rig rig;
        EarlierSession& run = rig.startInTrayMode("pw");
        QVERIFY(run.mainWindow());
        if (abort) {
            rig.prompter.answers.push_back(AnswerYes); // "Discard all changes?"
            run.mainWindow()->Abort_Click();
        } else {
            QVERIFY(rig.pressQuit());
        }
        QTRY_VERIFY(!run.mainWindow());
        EarlierTrayWindow* tray = run.trayWindow();
        QVERIFY(tray && tray->inTray());
        Copy second;
        rig.startCopy(BuildProfile::ClassicB9, second);
        QVERIFY(refusedAsInUse(second.prompter, second.ender));

        std::filesystem::remove(rig.file);
        const std::size_t messages = rig.prompter.shown.size();
        tray->MREST->trigger();
        QTRY_VERIFY(run.mainWindow() && run.mainWindow()->isVisible());
        QCOMPARE(rig.prompter.shown.size(), messages);
        QVERIFY(!run.loginWindow());
        QCOMPARE(run.notebook().tree.count(), 0);

        run.mainWindow()->madd_Click();
        EarlierFolderNameDialog* name = folderNameDialog(run);
        QVERIFY(name);
        typeAndConfirm(name->NNAM, name->OKK, "Letters");
        QVERIFY(rig.pressQuit());
        QVERIFY(!rig.ender.ended); // back in the tray
        QVERIFY(std::filesystem::exists(rig.file));
        const EarlierNotebook back = rig.readBack(BuildProfile::ClassicB9);
        QCOMPARE(back.tree.count(), 1);
        QCOMPARE(back.tree.node(1).key, std::string("LETTERS"));
        QVERIFY(earlierPasswordAccepts("pw", back.header.passwordField));
        QVERIFY(back.header.options.taskBar);
    }

    // Without a notification area nobody could reach a program in the tray: Quit saves and
    // ends as without tray mode, and the stored flag stays for a desktop that has one.
    void trayModeWithoutANotificationArea() {
        Rig rig;
        rig.trayAvailable = false;
        EarlierOptions options;
        options.taskBar = true;
        rig.write(BuildProfile::ClassicB9, {}, options);
        EarlierSession& run = rig.start(BuildProfile::ClassicB9);
        QVERIFY(run.mainWindow());
        run.notebook().items.append("LETTERS added");
        QVERIFY(rig.pressQuit());
        QVERIFY(rig.ender.ended);
        QVERIFY(!run.mainWindow());
        const EarlierNotebook back = rig.readBack(BuildProfile::ClassicB9);
        QCOMPARE(back.items.count(), 3);
        QVERIFY(back.header.options.taskBar);
    }

    // The options entry "Password" sets a new password that the next start asks for.
    void passwordEntryChangesThePasswordOnQuit() {
        QFETCH(int, profile);
        Rig rig;
        rig.write(BuildProfile(profile));
        EarlierSession& run = rig.start(BuildProfile(profile));
        QVERIFY(run.mainWindow() && !run.mainWindow()->STPW->isChecked());
        run.mainWindow()->STPW->trigger();
        EarlierPasswordDialog* pnew = run.passwordDialog();
        QVERIFY(pnew && pnew->CCC->isVisible());
        pnew->PW1->setText("Sesame");
        typeAndConfirm(pnew->PW2, pnew->OKK, "Sesame");
        QVERIFY(run.mainWindow()->STPW->isChecked());
        QVERIFY(rig.pressQuit());
        QVERIFY(rig.ender.ended);
        const EarlierNotebook back = rig.readBack(BuildProfile(profile));
        QVERIFY(earlierPasswordAccepts("Sesame", back.header.passwordField));
        QVERIFY(!earlierPasswordAccepts("", back.header.passwordField));
    }
    void passwordEntryChangesThePasswordOnQuit_data() { builds_data(); }

    // The options entry "Password" holds the main window disabled, as its other dialogs do,
    // and a click on the window leaves the keys with the dialog. Going into the tray takes a
    // set-up not yet confirmed with the window (a restore reads the notebook anew); one
    // confirmed is written and asked for at the next start.
    void passwordSetupHoldsTheWindowAndSurvivesTheTray() {
        Rig rig;
        EarlierSession& run = rig.startInTrayMode("old");
        QPointer<EarlierMainWindow> main = run.mainWindow();
        QVERIFY(main && main->isEnabled());
        main->STPW->trigger();
        QPointer<EarlierPasswordDialog> pnew = run.passwordDialog();
        QVERIFY(pnew && pnew->isVisible());
        QVERIFY(!main->isEnabled());
        QCOMPARE(pnew->windowHandle()->transientParent(), main->windowHandle());
        main->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), pnew.data());
        pnew->PW1->setText("new");
        pnew->PW2->setText("new");

        run.trayWindow()->MHIDE->trigger(); // "Close": saved, into the tray
        QTRY_VERIFY(!main);
        QTRY_VERIFY(!pnew);
        QVERIFY(run.trayWindow()->inTray());
        run.trayWindow()->MREST->trigger();
        QTRY_VERIFY(run.mainWindow());
        QVERIFY(run.mainWindow()->isEnabled());
        QVERIFY(earlierPasswordAccepts("old",
                                       rig.readBack(BuildProfile::ClassicB9).header.passwordField));

        run.mainWindow()->STPW->trigger();
        pnew = run.passwordDialog();
        QVERIFY(pnew);
        pnew->PW1->setText("new");
        typeAndConfirm(pnew->PW2, pnew->OKK, "new");
        QVERIFY(run.mainWindow()->isEnabled());
        QVERIFY(rig.pressQuit()); // into the tray, written
        QTRY_VERIFY(!run.mainWindow());
        run.trayWindow()->MREST->trigger();
        QTRY_VERIFY(run.mainWindow());
        QVERIFY(run.mainWindow()->STPW->isChecked());
        run.trayWindow()->QTTI->trigger(); // Exit writes the notebook once more
        QTRY_VERIFY(rig.ender.ended);

        const EarlierNotebook back = rig.readBack(BuildProfile::ClassicB9);
        QVERIFY(earlierPasswordAccepts("new", back.header.passwordField));
        QVERIFY(!earlierPasswordAccepts("old", back.header.passwordField));
        EarlierSession& again = rig.start(BuildProfile::ClassicB9);
        QVERIFY(again.loginWindow());
        typeAndConfirm(again.loginWindow()->PWAB, again.loginWindow()->OKK, "old");
        QVERIFY(!again.mainWindow());
        typeAndConfirm(again.loginWindow()->PWAB, again.loginWindow()->OKK, "new");
        QVERIFY(again.mainWindow());
    }

    // The desktop's close box still reaches the main window a dialog has disabled: it ends
    // nothing there, and the dialog keeps what was typed into it.
    void closeBoxLeavesAnOpenDialogAlone_data() { builds_data(); }
    void closeBoxLeavesAnOpenDialogAlone() {
        QFETCH(int, profile);
        Rig rig;
        rig.write(BuildProfile(profile));
        EarlierSession& run = rig.start(BuildProfile(profile));
        QPointer<EarlierMainWindow> main = run.mainWindow();
        QVERIFY(main);
        const auto letters = main->TRE->findItems("Letters", Qt::MatchExactly);
        QVERIFY(!letters.isEmpty());
        main->TRE_Click(letters.front());
        main->sadd->click();
        QPointer<EarlierItemDialog> dialog = qobject_cast<EarlierItemDialog*>(main->openDialog());
        QVERIFY(dialog && !main->isEnabled());
        dialog->NCAP->setText("typed, not yet stored");

        QVERIFY(!main->close());
        QVERIFY(!rig.ender.ended);
        QVERIFY(main && dialog && dialog->isVisible());
        QCOMPARE(dialog->NCAP->text(), QStringLiteral("typed, not yet stored"));
        QTRY_COMPARE(QApplication::activeWindow(), dialog.data());
    }

    // Each window the program shows, closed as the window manager closes it: the login is
    // Cancel, and every window over the main window gives it back; the main window then ends
    // the run as a person ends it (jotterix-b2's close box does nothing: its Quit ends it),
    // its notebook written.
    void everyWindowClosedByTheWindowManagerThenTheMainWindowEndsTheRun_data() { builds_data(); }
    void everyWindowClosedByTheWindowManagerThenTheMainWindowEndsTheRun() {
        QFETCH(int, profile);
        const BuildProfile build = BuildProfile(profile);
        Rig rig;
        const std::string locked = rig.write(build, "Sesame");
        {
            EarlierSession& run = rig.start(build);
            QPointer<EarlierLoginWindow> login = run.loginWindow();
            QVERIFY(login && login->isVisible());
            QVERIFY(test::closeAsWindowManagerDoes(login));
            test::deleteClosedWindows();
            QVERIFY(rig.ender.ended);
            QCOMPARE(rig.ender.code, 0);
            QVERIFY(!run.mainWindow());
            QCOMPARE(readFile(rig.file), locked);
        }

        rig.write(build);
        EarlierSession& run = rig.start(build);
        QPointer<EarlierMainWindow> main = run.mainWindow();
        QVERIFY(main && main->isVisible());
        const auto letters = main->TRE->findItems("Letters", Qt::MatchExactly);
        QVERIFY(!letters.isEmpty());
        main->TRE_Click(letters.front());
        main->SHW->selectAll();
        struct Opening {
            const char* window;
            std::function<QWidget*()> open;
        };
        std::vector<Opening> windows{
            {"item editor",
             [&] {
                 main->sadd->click();
                 return main->openDialog();
             }},
            {"copy dialog",
             [&] {
                 main->CPY_Click();
                 return main->openDialog();
             }},
            {"folder name",
             [&] {
                 main->madd_Click();
                 return main->openDialog();
             }},
            {"about box",
             [&] {
                 main->About_Click();
                 return main->openDialog();
             }},
            {"password",
             [&]() -> QWidget* {
                 main->STPW->trigger();
                 return run.passwordDialog();
             }},
        };
        if (main->CALC) // the reminders' view
            windows.push_back({"reminder editor", [&] {
                                   main->CALC->click();
                                   main->sadd->click();
                                   return main->openDialog();
                               }});
        for (const Opening& w : windows) {
            QPointer<QWidget> window = w.open();
            QVERIFY2(window && window->isVisible(), w.window);
            test::closeAsWindowManagerDoes(window);
            QVERIFY2(!window || !window->isVisible(), w.window);
            test::deleteClosedWindows();
            QVERIFY2(main && main->isVisible() && main->isEnabled(), w.window);
            QVERIFY2(!main->openDialog() && !run.passwordDialog(), w.window);
        }

        QVERIFY(!rig.ender.ended);
        test::closeAsWindowManagerDoes(main);
        if (build == BuildProfile::ClassicB2) {
            QVERIFY(main && main->isVisible());
            QVERIFY(!rig.ender.ended);
            QVERIFY(rig.pressQuit());
        }
        test::deleteClosedWindows();
        QVERIFY(!main);
        QVERIFY(rig.ender.ended);
        QCOMPARE(rig.ender.code, 0);
        QCOMPARE(rig.readBack(build).items.texts(),
                 (std::vector<std::string>{"LETTERS To Ann|Dear Ann", "LETTERS\\OLD Bill|paid"}));
    }

    // The first build has no tray mode: its flag is never read, and Quit ends.
    void firstBuildHasNoTrayWindow() {
        Rig rig;
        EarlierOptions options;
        options.taskBar = true;
        rig.write(BuildProfile::ClassicB9, {}, options); // read by b2 as well
        EarlierSession& run = rig.start(BuildProfile::ClassicB2);
        QVERIFY(run.mainWindow());
        run.toTray();
        QVERIFY(!run.trayWindow());
        QVERIFY(rig.pressQuit());
        QVERIFY(rig.ender.ended);
    }
};

QTEST_MAIN(EarlierProgramTest)
#include "earlier_program_test.moc"
