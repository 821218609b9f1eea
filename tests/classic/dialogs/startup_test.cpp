// The start-up and login window offscreen: boxes are answered by a script, the end of the
// program is recorded, the main window is a hook.

#include "base/keystore.h"
#include "base/shell.h"
#include "classic/core/document_file.h"
#include "classic/core/lang.h"
#include "classic/core/scramble.h"
#include "classic/core/startup.h"
#include "classic/dialogs/pdwd.h"
#include "classic/dialogs/taskico.h"
#include "classic/run/classic_run.h"
#include "platform/qttray.h"
#include "tests/classic/dialogs/titlewidth.h"
#include "tests/support/desktopservices.h"
#include "tests/support/permissions.h"
#include "tests/support/services.h"
#include "tests/support/shell.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace jx;

namespace {

// Builds a notebook file in memory: the 4-byte header, then the folder and item counts as two
// eight-digit numbers passed through Code0Encode, then two 0x05 bytes per folder and per item, 8
// bytes, 41 "E"s, the password block and "tail". For 3 folders and 4 items the digits are
// "0000000300000004", followed by 14 record bytes. The version cases pass their own header.
std::string documentBytes(unsigned folders, unsigned items, const std::string& passwordBlock,
                          const char* header = "\x1A\x01\x00\x18") {
    // Room for sixteen digits plus the terminator that snprintf writes.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%08u%08u", folders, items);
    std::string doc(header, 4);
    doc += Code0Encode(digits, 0.0f, 0.0f);
    doc += std::string(2 * (folders + items), '\x05');
    doc += std::string(8, '\x01') + std::string(41, 'E') + passwordBlock + "tail";
    return doc;
}

// With the fixed clock and random the digest is the same on every call, so a block built here can
// be compared with the block the run reads from the file.
std::string blockFor(const std::string& password) {
    FixedClock clock;
    FixedRandom random;
    std::string block = passwordDigest(password, clock, random);
    // Padded with the filler, or cut, to the block's fixed size.
    block.resize(PasswordBlockSize, PasswordFiller);
    std::rotate(block.begin(), block.begin() + 5, block.end()); // order means nothing
    return block;
}

// The main window as the login window sees it: each step is what the case sets, or nothing.
struct HookedHandOver final : LoginHandOver {
    // Each step left empty does nothing, so a case sets only the steps it counts.
    std::function<void()> show, close, filesClosed;
    void showMainWindow() override { run(show); }
    void closeMainWindow() override { run(close); }
    void closeFiles() override { run(filesClosed); }
    // Starting the tray is checked by no case and does nothing here.
    void startTrayWindow() override {}

private:
    static void run(const std::function<void()>& step) {
        if (step) step();
    }
};

// Copies the bytes by length, NULs included, where QByteArray(const char*) would stop at the first
// NUL.
QByteArray bytes(const std::string& s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void helpShowsTheOptionsAndEnds();
    void missingFileAnswers();
    void missingFileWhereNothingCanBeMadeAsksUntilNo();
    void unusablePathsSayWhyAndOfferNothing_data();
    void unusablePathsSayWhyAndOfferNothing();
    void pathsAreTheFileSystemsBytes_data();
    void pathsAreTheFileSystemsBytes();
    void shortFilesAreCorrupted_data();
    void shortFilesAreCorrupted();
    void corruptedYesLeavesTheDamagedFileForTheNewNotebook();
    void declaredSizesBeyondTheFileAreCorrupted();
    void fileInUseByAnotherInstanceIsNeverRecreated();
    void unwritableNotebookIsWriteProtected();
    void reloginReleasesOurOwnLockFirst();
    void wrongVersionOffersTheDownloadPage();
    void documentWithoutPasswordOpensAtOnce();
    void passwordIsAskedAndChecked();
    void cancelEndsTheProgram();
    void browserQuestionOnlyOnTheFirstStart();
    void withoutMainWindowASuccessfulStartEnds();
    void languageFileCaptions();
    void trayWindowIsLoadedHiddenWithItsEntriesDisabled();

private:
    void reset();
    std::string path(const char* name) const {
        return dir->filePath(QString::fromLatin1(name)).toStdString();
    }
    // Paths are the file system's bytes: no detour through QString.
    void write(const std::string& p, const std::string& content) {
        // Truncates, so a shorter write never leaves old bytes behind; QVERIFY fails the case if
        // the write or the flush fails.
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        QVERIFY(out.write(content.data(), std::streamsize(content.size())).flush());
    }
    QByteArray read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        // A vanished file shows up as a plain mismatch instead of an empty array.
        if (!in) return QByteArray("<missing>");
        return bytes(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // The notebook of a run started with `args`; what the test set of the run stays.
    void startWith(const std::vector<std::string>& args) {
        // The run state is moved out before the old notebook goes, so whatever a case set there,
        // such as EmailBlock for a re-login, carries over to the new notebook.
        RunState kept = notebook ? std::move(notebook->run()) : RunState{};
        // Each start parses its arguments afresh and passes JOTTERIX.JTX in the scratch folder as
        // the notebook's path.
        notebook.emplace(parseCommandLine(args), path("JOTTERIX.JTX"),
                         DocumentServices{prompter, clock, random});
        notebook->run() = std::move(kept);
        // emplace destroyed the old notebook, so the context's pointer must be set again every
        // time.
        ctx->notebook = &*notebook;
    }
    std::unique_ptr<PDWD> start(std::vector<std::string> args) {
        startWith(args);
        auto w = std::make_unique<PDWD>(*ctx);
        // load runs the whole start-up: the boxes, the password question or the hand-over to the
        // main window.
        w->load();
        return w;
    }

    std::unique_ptr<QTemporaryDir> dir;
    ScriptedPrompter prompter;
    RecordingEnder ender;
    FixedClock clock;
    FixedRandom random;
    // Optional, so each start can rebuild it in place.
    std::optional<ClassicNotebook> notebook;
    RecordingLinkOpener links;
    RecordingDesktopEntries desktopEntries;
    MemoryKeyStore keys;
    QtTrayService tray;
    std::optional<StartupContext> ctx; // set up afresh for every case
    HookedHandOver hooks;
    // Counts of show and close calls made through the hooks.
    int mainShown = 0, mainClosed = 0;
};

void StartupTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    // Each case gets its own scratch folder, which cleanup removes.
    reset();
}

void StartupTest::reset() {
    // The notebook is dropped before the services it refers to are reset.
    notebook.reset();
    prompter = ScriptedPrompter{};
    ender = RecordingEnder{};
    links.opened.clear();
    mainShown = mainClosed = 0;
    // The context is rebuilt first, because the hooks, the ender and startWith below all store
    // pointers in it.
    ctx.emplace(ClassicServices{prompter, clock, random, keys, links, tray, desktopEntries});
    hooks = HookedHandOver{};
    // The hooks count shows and closes; a case may replace or clear them after reset.
    hooks.show = [this] { ++mainShown; };
    hooks.close = [this] { ++mainClosed; };
    ctx->handOver = &hooks;
    ctx->ender = &ender;
    startWith({});
    // Set after startWith({}), before any start the case makes; homepage is the link the version
    // box offers.
    ctx->programFolder = dir->path().toStdString();
    ctx->homepage = "https://example.org/download";
}

void StartupTest::cleanup() {
    // The context goes first, while the hooks and services it points at still exist.
    ctx.reset();
    hooks = HookedHandOver{};
    // QDir cannot remove a name that is not UTF-8: the scratch folder goes by its bytes.
    std::error_code ignored;
    std::filesystem::remove_all(dir->path().toStdString(), ignored);
}

void StartupTest::helpShowsTheOptionsAndEnds() {
    write(path("a.jtx"), documentBytes(0, 0, blockFor("")));
    // "/?" shows the options box and ends with code 0 before any window appears, even with a
    // document and /mini beside it.
    auto w = start({path("a.jtx"), "/mini", "/?"});
    QCOMPARE(prompter.shown.size(), size_t(1));
    QCOMPARE(prompter.shown[0].title, std::string("Command line options"));
    QCOMPARE(prompter.shown[0].style, 64);
    QVERIFY(prompter.shown[0].text.find("/mini           start as mini-browser") !=
            std::string::npos);
    QVERIFY(ender.ended);
    QCOMPARE(ender.code, 0);
    QCOMPARE(mainShown, 0);
    QVERIFY(!w->isVisible());
}

void StartupTest::missingFileAnswers() {
    const std::string doc = path("new notes.jtx");
    // No to "Create it now?" ends the program without a main window.
    prompter.answers = {AnswerNo};
    start({doc});
    QCOMPARE(prompter.shown.size(), size_t(1));
    QCOMPARE(prompter.shown[0].title, std::string("Error"));
    QCOMPARE(prompter.shown[0].text, "File not found:\r\n" + doc + "\r\nCreate it now?");
    QCOMPARE(prompter.shown[0].style, 52);
    QVERIFY(ender.ended);
    QCOMPARE(mainShown, 0);

    // Yes: a file can be made there, so the main window starts a new document; the probe
    // leaves nothing behind and the login window is never shown.
    reset();
    prompter.answers = {AnswerYes};
    auto w = start({doc});
    QVERIFY(!ender.ended);
    QCOMPARE(mainShown, 1);
    QCOMPARE(w->outcome(), PDWD::Outcome::MainWindowShown);
    QVERIFY(!w->isVisible());
    // Yes only checks that a file can be made there: afterwards the file does not exist, and the
    // run's path is the one given.
    QVERIFY(!QFile::exists(QString::fromStdString(doc)));
    QCOMPARE(notebook->run().DocumentPath(), doc);
}

void StartupTest::missingFileWhereNothingCanBeMadeAsksUntilNo() {
    // The folder does not exist, so no Yes can make the file.
    const std::string doc = path("no such folder") + "/a.jtx";
    prompter.answers = {AnswerYes, AnswerYes, AnswerNo};
    start({doc});
    QCOMPARE(prompter.shown.size(), size_t(3));
    QCOMPARE(prompter.shown[0].text, "File not found:\r\n" + doc + "\r\nCreate it now?");
    // Asked again, the question says why the last Yes made nothing.
    for (std::size_t i = 1; i < 3; ++i)
        QCOMPARE(prompter.shown[i].text, "File not found:\r\n" + doc +
                                             "\r\nCannot be created: No such file or "
                                             "directory\r\nCreate it now?");
    QVERIFY(ender.ended);
    QCOMPARE(mainShown, 0);
}

void StartupTest::unusablePathsSayWhyAndOfferNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Each row names a kind of path and the start of the reason its box must give.
    QTest::newRow("folder") << "folder"
                            << "Is a directory";
    QTest::newRow("pipe") << "pipe"
                          << "Not a file";
    QTest::newRow("device") << "device"
                            << "Not a file";
    QTest::newRow("unreadable file") << "unreadable"
                                     << "Permission denied";
    QTest::newRow("name too long") << "long"
                                   << "File name too long";
    QTest::newRow("file as a folder") << "below a file"
                                      << "Not a directory";
}

void StartupTest::unusablePathsSayWhyAndOfferNothing() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    std::string doc = path("notes.jtx");
    std::string content;
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(QString::fromStdString(doc)));
    } else if (kind == "pipe") {
        // Never opened in a way that could wait for a writer.
        QCOMPARE(::mkfifo(doc.c_str(), 0600), 0);
    } else if (kind == "device") {
        doc = "/dev/null";
    } else if (kind == "unreadable") {
        // root ignores the read permission, so there would be no error to check.
        if (::geteuid() == 0) QSKIP("root reads any file");
        content = documentBytes(0, 0, blockFor(""));
        write(doc, content);
        // Write permission only, for the owner: the file exists but cannot be read.
        QFile::setPermissions(QString::fromStdString(doc), QFileDevice::WriteOwner);
    } else if (kind == "long") {
        // A 300-byte file name, longer than the name limit of common file systems.
        doc = path(std::string(300, 'n').c_str());
    } else {
        content = "a plain file";
        write(path("file"), content);
        // A path that runs below a plain file.
        doc = path("file") + "/notes.jtx";
    }
    // Two Yes answers are scripted, yet only one box may show: nothing is offered.
    prompter.answers = {AnswerYes, AnswerYes};
    start({doc});
    QCOMPARE(prompter.shown.size(), size_t(1));
    QCOMPARE(prompter.shown[0].title, std::string("Error opening file"));
    // The text is the path, CRLF, then the reason; only the start of the reason is compared, since
    // the system's wording may go on.
    QCOMPARE(prompter.shown[0].text.substr(0, doc.size() + 2), doc + "\r\n");
    QCOMPARE(
        QString::fromStdString(prompter.shown[0].text.substr(doc.size() + 2)).left(reason.size()),
        reason);
    QCOMPARE(prompter.shown[0].style, 16);
    QVERIFY(ender.ended);
    // These errors end with code 1, while help and Cancel end with 0.
    QCOMPARE(ender.code, 1);
    QCOMPARE(mainShown, 0);
    // Nothing was made, moved or changed.
    QVERIFY(!QFile::exists(QString::fromStdString(path("notes.jtx.damaged"))));
    if (kind == "folder") QVERIFY(QFileInfo(QString::fromStdString(doc)).isDir());
    if (kind == "unreadable") {
        // Read permission is given back so the content can be compared.
        QFile::setPermissions(QString::fromStdString(doc), QFileDevice::ReadOwner);
        QCOMPARE(read(doc), bytes(content));
    }
    if (kind == "below a file") QCOMPARE(read(path("file")), bytes(content));
}

void StartupTest::pathsAreTheFileSystemsBytes_data() {
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("shown"); // in the message, relative to the scratch folder
    // Folder and file names are raw bytes; in the message a UTF-8 é shows as the single byte \xE9,
    // and anything that byte form cannot hold shows as "?".
    QTest::newRow("e acute") << QByteArray("Caf\xC3\xA9 notes") << QByteArray("caf\xC3\xA9.jtx")
                             << QByteArray("Caf\xE9 notes/caf\xE9.jtx");
    QTest::newRow("CJK") << QByteArray("\xE6\x97\xA5\xE8\xA8\x98") << QByteArray("\xE6\x97\xA5.jtx")
                         << QByteArray("?\?/?.jtx");
    // Each byte that is not valid UTF-8 shows as one "?".
    QTest::newRow("no UTF-8") << QByteArray("caf\xE9") << QByteArray("\xFF\x80.jtx")
                              << QByteArray("caf?/??.jtx");
}

void StartupTest::pathsAreTheFileSystemsBytes() {
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, shown);
    const std::string base = dir->path().toStdString() + "/";
    const std::string dirBytes = base + folder.toStdString();
    // mkdir takes the bytes as they are, while QDir would pass them through QString.
    QCOMPARE(::mkdir(dirBytes.c_str(), 0700), 0);
    const std::string doc = dirBytes + "/" + name.toStdString();

    // An existing notebook is the one checked and opened.
    write(doc, documentBytes(0, 0, blockFor("")));
    // With no password the notebook opens at once and no box shows.
    auto w = start({"/mini", doc});
    QVERIFY(prompter.shown.empty());
    QCOMPARE(mainShown, 1);
    QCOMPARE(notebook->run().DocumentPath(), doc);

    // A damaged one is replaced under its own name's bytes; the question shows the name.
    reset();
    // A two-byte file is shorter than the header and counts as damaged.
    write(doc, "\x1A\x01");
    prompter.answers = {AnswerYes};
    start({doc});
    QCOMPARE(prompter.shown.size(), size_t(1));
    QCOMPARE(prompter.shown[0].text,
             "File corrupted:\r\n" + base + shown.toStdString() + "\r\nCreate it new?");
    QCOMPARE(mainShown, 1);
    // Yes leaves the damaged file untouched on disk for now.
    QCOMPARE(read(doc), QByteArray("\x1A\x01"));
    QCOMPARE(notebook->run().DocumentPath(), doc);
}

void StartupTest::shortFilesAreCorrupted_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("\x1A", 1);
    QTest::newRow("three bytes") << QByteArray("\x1A\x01\x00", 3);
}

void StartupTest::shortFilesAreCorrupted() {
    QFETCH(QByteArray, content);
    const std::string doc = path("short.jtx");
    // Every row is shorter than the four header bytes.
    write(doc, content.toStdString());
    prompter.answers = {AnswerNo};
    start({doc});
    QCOMPARE(prompter.shown.size(), size_t(1));
    QCOMPARE(prompter.shown[0].text, "File corrupted:\r\n" + doc + "\r\nCreate it new?");
    QCOMPARE(prompter.shown[0].style, 20);
    QVERIFY(ender.ended);
    QCOMPARE(read(doc), content); // No leaves the file alone
}

void StartupTest::corruptedYesLeavesTheDamagedFileForTheNewNotebook() {
    // The new notebook keeps it beside itself once it has its password (the run's tests);
    // until then nothing on disk changes.
    const std::string doc = path("broken.jtx");
    // An older .damaged file is already there: it must not be overwritten, and no numbered one may
    // appear yet.
    write(doc + ".damaged", "an older casualty");
    write(doc, "\x1A\x01");
    prompter.answers = {AnswerYes};
    start({doc});
    QCOMPARE(mainShown, 1);
    QVERIFY(!ender.ended);
    QCOMPARE(read(doc), QByteArray("\x1A\x01"));
    QCOMPARE(read(doc + ".damaged"), QByteArray("an older casualty"));
    QVERIFY(!QFile::exists(QString::fromStdString(doc + ".damaged.2")));
}

void StartupTest::declaredSizesBeyondTheFileAreCorrupted() {
    const std::string doc = path("counts.jtx");
    std::string content = documentBytes(3, 4, blockFor("pw"));
    // "tail" is 4 bytes, so cutting 6 takes 2 from the password block; the file is too short for
    // what 3 folders and 4 items declare.
    content.resize(content.size() - 6); // the password block no longer fits
    write(doc, content);
    prompter.answers = {AnswerNo};
    auto w = start({doc});
    QCOMPARE(prompter.shown.size(), size_t(1));
    QCOMPARE(prompter.shown[0].style, 20);
    QVERIFY(!w->isVisible()); // never asked for a password
    QCOMPARE(read(doc), bytes(content));
}

void StartupTest::fileInUseByAnotherInstanceIsNeverRecreated() {
    const std::string doc = path("busy.jtx");
    const std::string content = documentBytes(1, 1, blockFor(""));
    write(doc, content);
    // This lock is held for the whole case, the way another running instance would hold the file.
    DocumentFileLock other;
    QVERIFY(other.acquireReadable(doc));
    // Two Yes answers are ready, but only the write-protected notice may show.
    prompter.answers = {AnswerYes, AnswerYes};
    start({doc});
    QCOMPARE(prompter.shown.size(), size_t(1));
    QCOMPARE(prompter.shown[0].text,
             "File is write-protected or in usage by an other application\r\n" + doc);
    QCOMPARE(prompter.shown[0].style, 48);
    QVERIFY(ender.ended);
    QCOMPARE(mainShown, 0);
    QCOMPARE(read(doc), bytes(content));

    // Nor does the create-new action, when the lock is taken between the questions.
    QVERIFY(!probeCreate(doc));
}

void StartupTest::unwritableNotebookIsWriteProtected() {
    // A read-only file, and a writable file in a folder that takes no new file: every save
    // writes its temporary beside the notebook, so both would fail only at the first save.
    for (const bool readOnlyFolder : {false, true}) {
        reset();
        const QTemporaryDir folder;
        const std::string doc = folder.filePath("notes.jtx").toStdString();
        write(doc, documentBytes(0, 0, blockFor("")));
        const QString locked = readOnlyFolder ? folder.path() : QString::fromStdString(doc);
        // Read and search only, with no write permission.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        {
            // The start runs inside this scope, after holds() confirms that the permissions take
            // effect.
            const test::PermissionsApply apply;
            QVERIFY(apply.holds());
            start({doc});
        }
        // Write permission is given back so the file can be read and the folder removed.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(prompter.shown.size() == 1,
                 readOnlyFolder ? "read-only folder" : "read-only file");
        QCOMPARE(prompter.shown[0].style, 48);
        QVERIFY(ender.ended);
        QCOMPARE(read(doc), bytes(documentBytes(0, 0, blockFor(""))));
        // The notebook is the only file in the folder, so no temporary file was left behind.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);
    }
}

void StartupTest::reloginReleasesOurOwnLockFirst() {
    // Back from the tray: the main window of this very program may still hold the document.
    const std::string doc = path("mine.jtx");
    write(doc, documentBytes(0, 0, blockFor("")));
    // Shared so the lambda below can release the lock this case took on behalf of the main window.
    auto mainWindowLock = std::make_shared<DocumentFileLock>();
    QVERIFY(mainWindowLock->acquireReadable(doc));
    int closes = 0;
    // There is no close hook, and only closeFiles frees the lock, so the start can take the
    // document only by calling closeFiles first.
    hooks.close = nullptr;
    hooks.filesClosed = [&closes, mainWindowLock] {
        ++closes;
        mainWindowLock->release();
    };
    // A filled EmailBlock carried into the run marks this start as a re-login.
    notebook->run().EmailBlock() = std::string(41, 'E');
    start({doc});
    QVERIFY(prompter.shown.empty());
    QCOMPARE(mainShown, 1);
    // closeFiles must have run at least once, since nothing else frees the lock.
    QVERIFY(closes >= 1);
}

void StartupTest::wrongVersionOffersTheDownloadPage() {
    const std::string doc = path("old.jtx");
    // With this header the version box offers the download page, and Yes opens the homepage set in
    // reset.
    write(doc, documentBytes(0, 0, blockFor(""), "\x1A\x01\x00\x16"));
    prompter.answers = {AnswerYes};
    start({doc});
    QCOMPARE(prompter.shown.size(), size_t(1));
    QCOMPARE(prompter.shown[0].title, std::string("Version Error"));
    QCOMPARE(prompter.shown[0].text,
             std::string("This file requires a different Version of Jotterix\r\n"
                         "Jotterix 1.00 [beta / built 22] or higher\r\n"
                         "Do you want to visit Jotterix download page?\r\n"
                         "https://example.org/download"));
    QCOMPARE(prompter.shown[0].style, 52);
    QCOMPARE(links.opened, std::vector<std::string>{"https://example.org/download"});
    QVERIFY(ender.ended);

    reset();
    // This header asks for a different version; No opens no link and still ends the program.
    write(doc, documentBytes(0, 0, blockFor(""), "\x00\x02\x05\x00"));
    prompter.answers = {AnswerNo};
    start({doc});
    QVERIFY(prompter.shown[0].text.find("Jotterix 2.05 or higher") != std::string::npos);
    QVERIFY(links.opened.empty());
    QVERIFY(ender.ended);
}

void StartupTest::documentWithoutPasswordOpensAtOnce() {
    const std::string doc = path("open.jtx");
    const std::string content = documentBytes(2, 5, blockFor(""));
    write(doc, content);
    auto w = start({"/mini", doc});
    QVERIFY(prompter.shown.empty());
    QVERIFY(!w->isVisible());
    QCOMPARE(mainShown, 1);
    // During this start the main window is shown and its close hook is called once.
    QCOMPARE(mainClosed, 1);
    QVERIFY(!ender.ended);
    // Without a password the digest is a single NUL byte.
    QCOMPARE(notebook->run().PasswordDigest(), std::string(1, '\0'));
    // The run keeps the block exactly as read from the file.
    QCOMPARE(notebook->run().PasswordBlock(), blockFor(""));
    QVERIFY(w->commandLine().mini);
    QCOMPARE(read(doc), bytes(content)); // the write test changed nothing
}

void StartupTest::passwordIsAskedAndChecked() {
    const std::string doc = path("secret.jtx");
    write(doc, documentBytes(0, 1, blockFor("Sesame")));
    auto w = start({doc});
    QCOMPARE(w->outcome(), PDWD::Outcome::Waiting);
    QVERIFY(w->isVisible());
    QVERIFY(w->PWAB->text().isEmpty());
    QCOMPARE(w->PWAB->echoMode(), QLineEdit::Password);
    QCOMPARE(mainShown, 0);

    // Wrong case, an extra character, a missing one and all capitals: each is refused with no box,
    // and the login window stays open.
    for (const char* wrong : {"sesame", "Sesame!", "Sesam", "SESAME"}) {
        w->PWAB->setText(QString::fromLatin1(wrong));
        QTest::mouseClick(w->OKK, Qt::LeftButton);
        QVERIFY2(w->isVisible(), wrong);
        QCOMPARE(w->PWAB->text(), QString::fromLatin1(wrong)); // the typed text stays
        QCOMPARE(mainShown, 0);
    }
    w->PWAB->clear();
    QTest::keyClicks(w->PWAB, QStringLiteral("Sesame"));
    // Return in the password box acts as OK.
    QTest::keyClick(w->PWAB, Qt::Key_Return);
    QCOMPARE(mainShown, 1);
    QVERIFY(!w->isVisible());
    // The digest kept is the one passwordDigest gives with the same fixed clock and random.
    QCOMPARE(notebook->run().PasswordDigest(), passwordDigest("Sesame", clock, random));
    QVERIFY(w->PWAB->text().isEmpty()); // the password does not linger in the widget
    QVERIFY(!ender.ended);
    QVERIFY(prompter.shown.empty()); // a wrong password is never reported by a box
}

void StartupTest::cancelEndsTheProgram() {
    const std::string doc = path("secret.jtx");
    write(doc, documentBytes(0, 0, blockFor("x")));
    auto w = start({doc});
    QVERIFY(w->isVisible());
    // Cancel ends the program with code 0 and no main window.
    QTest::mouseClick(w->CCC, Qt::LeftButton);
    QVERIFY(ender.ended);
    QCOMPARE(ender.code, 0);
    QCOMPARE(mainShown, 0);

    reset();
    write(doc, documentBytes(0, 0, blockFor("x")));
    auto w2 = start({doc});
    // Escape in the login window ends the program as well.
    QTest::keyClick(w2.get(), Qt::Key_Escape);
    QVERIFY(ender.ended);
}

void StartupTest::browserQuestionOnlyOnTheFirstStart() {
    const std::string doc = path("b.jtx");
    write(doc, documentBytes(0, 0, blockFor("")));
    prompter.answers = {AnswerNo};
    // /BROWSE on a first start asks a warning question, and No ends the program.
    start({"/BROWSE", doc});
    QCOMPARE(prompter.shown.size(), size_t(1));
    QCOMPARE(prompter.shown[0].title, std::string("Warning"));
    QCOMPARE(prompter.shown[0].style, 52);
    QVERIFY(ender.ended);
    QCOMPARE(mainShown, 0);

    reset();
    prompter.answers = {AnswerYes};
    // The option also works in lower case and after the path; Yes goes on to the main window.
    start({doc, "/browse"});
    QCOMPARE(prompter.shown.size(), size_t(1));
    QCOMPARE(mainShown, 1);

    // The re-login from the tray: the document was opened in this notebook->run().
    reset();
    // With EmailBlock set, the same start asks nothing.
    notebook->run().EmailBlock() = std::string(41, 'E');
    start({doc, "/browse"});
    QVERIFY(prompter.shown.empty());
    QCOMPARE(mainShown, 1);
}

void StartupTest::withoutMainWindowASuccessfulStartEnds() {
    // With no hand-over, a start that would show the main window ends the program with code 0.
    ctx->handOver = nullptr;
    const std::string doc = path("open.jtx");
    write(doc, documentBytes(0, 0, blockFor("")));
    auto w = start({doc});
    QVERIFY(ender.ended);
    QCOMPARE(ender.code, 0);
    QCOMPARE(w->outcome(), PDWD::Outcome::MainWindowShown);
}

void StartupTest::languageFileCaptions() {
    const std::string lng = path("JOTTERIX.LNG");
    // In [MSGRun] each line holds a box's parts separated by "|"; in "Fehler|Nicht da:|%|Anlegen?"
    // the title comes first and % marks where the path goes, as the second start shows.
    write(lng, langHeaderLine() + "\r\n[Login]\r\nWillkommen bei Ihrem Notizbuch, bitte "
                                  "anmelden\r\nPasswort\r\n[Common]\r\nJa\r\nAbbruch\r\n"
                                  "[MSGRun]\r\nHilfe|Zeile\r\nFehler|Nicht da:|%|Anlegen?\r\n");
    LangFile texts(lng);
    const CurrentLanguage language(texts);
    const std::string doc = path("secret.jtx");
    write(doc, documentBytes(0, 0, blockFor("x")));
    auto w = start({doc});
    QCOMPARE(w->windowTitle(), QStringLiteral("Willkommen bei Ihrem Notizbuch, bitte anmelden"));
    QVERIFY(w->width() >= test::titleNeeds(w->windowTitle())); // the title is whole
    QCOMPARE(w->A1->text(), QStringLiteral("Passwort"));
    QCOMPARE(w->OKK->text(), QStringLiteral("Ja"));
    QCOMPARE(w->CCC->text(), QStringLiteral("Abbruch"));

    // Only the prompter is reset, so the language file still applies to the second start.
    prompter = ScriptedPrompter{};
    prompter.answers = {AnswerNo};
    start({path("gone.jtx")});
    QCOMPARE(prompter.shown[0].title, std::string("Fehler"));
    QCOMPARE(prompter.shown[0].text, "Nicht da:\r\n" + path("gone.jtx") + "\r\nAnlegen?");
}

void StartupTest::trayWindowIsLoadedHiddenWithItsEntriesDisabled() {
    // A password keeps the login window waiting: the run's main window never comes up.
    const std::string doc = path("open.jtx");
    write(doc, documentBytes(0, 0, blockFor("secret")));
    // startWith only prepares the notebook; ClassicRun loads the windows itself.
    startWith({doc});
    ClassicRun windows(*ctx);
    PDWD* w = windows.loadLoginWindow();
    QVERIFY(w);
    QCOMPARE(windows.loginWindow(), w);
    TASKICO* tray = windows.trayWindow();
    QVERIFY(tray);
    // The tray window is loaded along with the login window but stays hidden, with its restore and
    // quit entries disabled.
    QVERIFY(!tray->isVisible());
    QCOMPARE(tray->windowTitle(), QStringLiteral("Reminder"));
    QCOMPARE(tray->OPENJTX->text(), QStringLiteral("Update"));
    QCOMPARE(tray->SLEEPJTX->text(), QStringLiteral("Cancel"));
    QCOMPARE(tray->MREST->text(), QStringLiteral("update"));
    QCOMPARE(tray->QTTI->text(), QStringLiteral("quit"));
    QVERIFY(!tray->MREST->isEnabled());
    QVERIFY(!tray->QTTI->isEnabled());

    // Loaded once per run: a re-login keeps the same window.
    notebook->run().EmailBlock() = std::string(41, 'E');
    // Loading the login window again in the same run keeps the same tray window.
    windows.loadLoginWindow();
    QCOMPARE(windows.trayWindow(), tray);
    windows.unloadLoginWindow();
    QVERIFY(!windows.loginWindow());

    // Its captions come from the language file when it has them.
    const std::string lng = path("JOTTERIX.LNG");
    // In [Reminder] the third line is the title, followed by the return and quit captions;
    // [Common] gives Spaeter as its second line, which SLEEPJTX uses.
    write(lng, langHeaderLine() + "\r\n[Common]\r\nJa\r\nSpaeter\r\n[Reminder]\r\na\r\nb\r\n"
                                  "Erinnerung\r\nZurueck\r\nBeenden\r\n");
    LangFile texts(lng);
    const CurrentLanguage language(texts);
    // Built directly from a tray context, so its captions are read now from the current language.
    TASKICO translated{TrayWindowContext(*ctx)};
    QCOMPARE(translated.windowTitle(), QStringLiteral("Erinnerung"));
    QCOMPARE(translated.OPENJTX->text(), QStringLiteral("Zurueck"));
    // The restore entry shares its caption with OPENJTX.
    QCOMPARE(translated.MREST->text(), QStringLiteral("Zurueck"));
    QCOMPARE(translated.QTTI->text(), QStringLiteral("Beenden"));
    QCOMPARE(translated.SLEEPJTX->text(), QStringLiteral("Spaeter"));
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
