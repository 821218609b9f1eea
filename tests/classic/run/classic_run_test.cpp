// The run's hand-over from the login: the "show" hook loads MAIN with the search, preview and
// calculator commands attached; "close" unloads it without saving. A new notebook in place of
// a missing or damaged one is made on disk once it has its password, and not before. A
// notebook path belongs to one running copy of any classic program from its start: the runs
// of the earlier builds stand beside this one here, each as its program's root builds it.

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "classic/core/document_session.h"
#include "classic/core/earlier_format.h"
#include "classic/dialogs/pdwd.h"
#include "classic/dialogs/pnew.h"
#include "classic/earlier/earlier_start.h"
#include "classic/earlier/ui/earlier_dialogs.h"
#include "classic/earlier/ui/earlier_session.h"
#include "classic/mainwindow/itemlistmodel.h"
#include "classic/mainwindow/mainwindow.h"
#include "classic/run/classic_run.h"
#include "platform/qttray.h"
#include "tests/classic/mainwindow/handover.h"
#include "tests/support/files.h"
#include "tests/support/notebook.h"
#include "tests/support/permissions.h"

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

// The hidden lock file a run holds its notebook's path by, as a user lists the folder.
const char* const kClaimFile = ".notes.jtx.lock";

// What `files` become while a run holds the notebook "notes.jtx" among them.
std::map<std::string, std::string> whileHeld(std::map<std::string, std::string> files) {
    files[kClaimFile] = "";
    return files;
}

// The three classic programs.
enum class Program { Jotterix, B2, B9 };

QByteArray programName(Program p) {
    return p == Program::Jotterix ? "jotterix" : p == Program::B2 ? "b2" : "b9";
}

// One running copy of a classic program on a notebook path, with services of its own, built as
// its program's root builds it. Every box it shows is answered Yes (or OK) unless scripted.
class Copy {
public:
    virtual ~Copy() = default;
    virtual ScriptedPrompter& prompter() = 0;
    virtual const RecordingEnder& ender() const = 0;
    virtual void start() = 0;
    // The new notebook's password window, answered with `password`, and what the program then
    // asks before its main window is usable (the earlier builds' first folder). False when no
    // such window is shown.
    virtual bool setNewPassword(const QString& password) = 0;
    // The login window, answered with `password`. False when none is shown.
    virtual bool logIn(const QString& password) = 0;
    // Saves the notebook while the run goes on, as a person does; false for the builds that
    // write only when they quit.
    virtual bool saveNow() = 0;
    // Any window of the run on show.
    virtual bool showsAWindow() const = 0;
    // The new notebook's password window on show.
    virtual bool showsNewPassword() const = 0;
    // Ends the run as a person does, the notebook saved.
    virtual void quit() = 0;
};

class JotterixCopy final : public Copy {
public:
    explicit JotterixCopy(const std::string& path) : run_(path) {}
    // The run ends: the password set-up it showed, a window of its own, goes with it.
    ~JotterixCopy() override { delete setup_.data(); }
    ScriptedPrompter& prompter() override { return run_.prompter; }
    const RecordingEnder& ender() const override { return run_.ender; }
    void start() override {
        PNEW* before = shownPasswordSetup();
        run_.startup->loadLoginWindow();
        if (PNEW* shown = shownPasswordSetup(); shown != before) setup_ = shown;
    }
    bool setNewPassword(const QString& password) override {
        QPointer<PNEW> setup = setup_;
        if (!setup) return false;
        setup->PW1->setText(password);
        setup->PW2->setText(password);
        QTest::mouseClick(setup->OKK, Qt::LeftButton);
        return !setup || !setup->isVisible();
    }
    bool logIn(const QString& password) override {
        PDWD* login = run_.loginWindow();
        if (!login || !login->isVisible()) return false;
        login->PWAB->setText(password);
        QTest::mouseClick(login->OKK, Qt::LeftButton);
        return run_.mainWindow() != nullptr;
    }
    bool saveNow() override {
        MAIN* main = run_.mainWindow();
        if (!main) return false;
        main->MOFSAVE->trigger();
        return run_.prompter.shown.empty();
    }
    bool showsAWindow() const override {
        const PDWD* login = run_.loginWindow();
        return run_.mainWindow() != nullptr || (login && login->isVisible());
    }
    bool showsNewPassword() const override { return setup_ && setup_->isVisible(); }
    void quit() override {
        if (MAIN* m = run_.mainWindow()) m->close();
    }

private:
    test::HandOver run_;
    QPointer<PNEW> setup_;
};

class EarlierCopy final : public Copy {
public:
    EarlierCopy(Program program, std::string path)
        : profile_(program == Program::B2 ? BuildProfile::ClassicB2 : BuildProfile::ClassicB9),
          path_(std::move(path)) {}
    ScriptedPrompter& prompter() override { return prompter_; }
    const RecordingEnder& ender() const override { return ender_; }
    void start() override {
        EarlierServices services{prompter_, ender_, tray_, links_};
        services.saveOptions.sync = false;
        session_ =
            std::make_unique<EarlierSession>(features(profile_), std::move(services),
                                             std::vector<std::string>{path_}, path_ + ".default");
        session_->start();
    }
    bool setNewPassword(const QString& password) override {
        EarlierPasswordDialog* setup = session_->passwordDialog();
        if (!setup || !setup->isVisible()) return false;
        setup->PW1->setText(password);
        setup->PW2->setText(password);
        QTest::mouseClick(setup->OKK, Qt::LeftButton);
        // A new notebook starts with its first folder, named before anything else.
        EarlierMainWindow* main = session_->mainWindow();
        auto* name = main ? qobject_cast<EarlierFolderNameDialog*>(main->openDialog()) : nullptr;
        if (!name) return main != nullptr;
        name->NNAM->setText("letters");
        QTest::mouseClick(name->OKK, Qt::LeftButton);
        return true;
    }
    bool logIn(const QString& password) override {
        EarlierLoginWindow* login = session_->loginWindow();
        if (!login || !login->isVisible()) return false;
        login->PWAB->setText(password);
        QTest::mouseClick(login->OKK, Qt::LeftButton);
        return session_->mainWindow() != nullptr;
    }
    bool saveNow() override { return false; }
    bool showsAWindow() const override {
        return session_->mainWindow() || session_->loginWindow() || session_->passwordDialog();
    }
    bool showsNewPassword() const override {
        return session_->passwordDialog() && session_->passwordDialog()->isVisible();
    }
    void quit() override {
        if (EarlierMainWindow* m = session_->mainWindow()) m->QIT_Click();
    }

private:
    BuildProfile profile_;
    std::string path_;
    ScriptedPrompter prompter_;
    RecordingEnder ender_;
    QtTrayService tray_;
    RecordingLinkOpener links_;
    std::unique_ptr<EarlierSession> session_;
};

std::unique_ptr<Copy> copyOf(Program program, const std::string& path) {
    if (program == Program::Jotterix) return std::make_unique<JotterixCopy>(path);
    return std::make_unique<EarlierCopy>(program, path);
}

// Whether the file at `path` is a notebook `program` wrote with `password`.
bool notebookOf(Program program, const std::string& path, const std::string& password) {
    if (program == Program::Jotterix) {
        FileByteSource source(path);
        const DocumentHead head = checkDocumentHead(source);
        FixedClock clock;
        FixedRandom random;
        return head.result == HeadCheck::Ok &&
               loginCheck(password, head.passwordBlock, clock, random).has_value();
    }
    const Features f =
        features(program == Program::B2 ? BuildProfile::ClassicB2 : BuildProfile::ClassicB9);
    const EarlierDecoded doc = loadEarlierDocument(path, earlierFormatRules(f));
    return doc.head.result == EarlierRead::Ok &&
           doc.head.header.passwordField == earlierPasswordField(password);
}

// A notebook of `program`'s format at `path` with `password`; its bytes.
std::string writeNotebookOf(Program program, const std::string& path, std::string_view password) {
    if (program == Program::Jotterix) {
        FixedClock clock;
        FixedRandom random;
        const std::string digest =
            password.empty() ? NoPasswordMarker() : passwordDigest(password, clock, random);
        const auto fill = [](test::SessionRig& rig) { rig.document.items.append("ROOT an item"); };
        test::writeNotebook(path, fill, digest);
        return fileBytes(path);
    }
    const Features f =
        features(program == Program::B2 ? BuildProfile::ClassicB2 : BuildProfile::ClassicB9);
    const EarlierHeader header{earlierPasswordField(password), {}};
    const std::string bytes =
        encodeEarlierDocument({}, {}, std::string(200, 'n'), header, earlierFormatRules(f));
    std::ofstream(path, std::ios::binary) << bytes;
    return bytes;
}

// What `program` leaves beside the notebook at `path` when it is killed while it writes: a
// save cut short, and a damaged notebook's copy cut short. Each write runs in a child that
// the system kills as soon as the file it writes grows past a few bytes.
void leaveKilledWrites(Program program, const std::string& path) {
    const auto save = [&] {
        if (program == Program::Jotterix) {
            test::SessionRig rig(path);
            rig.session.NewDocument(false, true);
            rig.document.notes.assign(std::string(500, 'n'));
            rig.session.SaverX();
            return;
        }
        EarlierNotebook notebook;
        startNewEarlierNotebook(notebook);
        notebook.notes = std::string(500, 'n');
        DocumentFileLock lock;
        const Features f =
            features(program == Program::B2 ? BuildProfile::ClassicB2 : BuildProfile::ClassicB9);
        saveEarlierNotebook(notebook, path, f, lock, nullptr, {.sync = false});
    };
    test::statusCutAtFileSize(save, 40);
    test::statusCutAtFileSize([&] { keepDamagedCopy(path); }, 8);
}

// The refusal of a notebook another running copy holds, and nothing else shown.
bool toldInUse(Copy& copy) {
    const auto& shown = copy.prompter().shown;
    return shown.size() == 1 && shown[0].style == 48 &&
           shown[0].text.find("write-protected or in usage") != std::string::npos &&
           copy.ender().ended && copy.ender().code == ExitNoDocument && !copy.showsAWindow();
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
    // finds the same and says so once; so in every classic program. While it runs, the run
    // holds the path by a hidden lock file: one a killed run left is taken over by the next
    // start and goes with it.
    void runEndedAtTheNewPasswordLeavesTheFolderAsItWas_data() {
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("found");
        for (const Program p : {Program::Jotterix, Program::B2, Program::B9}) {
            QTest::newRow(programName(p) + ", missing") << int(p) << int(Found::Nothing);
            QTest::newRow(programName(p) + ", damaged") << int(p) << int(Found::ShortFile);
        }
        // Only jotterix reads a notebook of its format to the end before it knows.
        QTest::newRow("jotterix, damaged inside")
            << int(Program::Jotterix) << int(Found::CutNotebook);
    }
    void runEndedAtTheNewPasswordLeavesTheFolderAsItWas() {
        QFETCH(int, program);
        QFETCH(int, found);
        Scratch scratch;
        const std::string path = (scratch.dir / "notes.jtx").string();
        lay(Found(found), path);
        const auto before = filesIn(scratch.dir);
        std::string asked;
        {
            const std::unique_ptr<Copy> run = copyOf(Program(program), path);
            run->start();
            QCOMPARE(run->prompter().shown.size(), std::size_t(1));
            asked = run->prompter().shown[0].text;
            QVERIFY(run->showsNewPassword());
            QCOMPARE(filesIn(scratch.dir), whileHeld(before));
        } // the run ends without the password ever being answered
        QCOMPARE(filesIn(scratch.dir), before);

        // What a run killed there leaves: its lock file, held by nobody.
        std::ofstream(scratch.dir / kClaimFile).flush();
        {
            const std::unique_ptr<Copy> again = copyOf(Program(program), path);
            again->start();
            QCOMPARE(again->prompter().shown.size(), std::size_t(1));
            QCOMPARE(again->prompter().shown[0].text, asked);
            QVERIFY(again->showsNewPassword());
            QCOMPARE(filesIn(scratch.dir), whileHeld(before));
        }
        QCOMPARE(filesIn(scratch.dir), before);
    }

    // Two copies on one notebook would each save over the other's work, and one person's notes
    // would be lost without a word. Every classic program holds the path from its start, file
    // or no file: another copy of any of them, started while the first asks about the missing
    // or damaged notebook or waits for the new one's password, is told the notebook is in use
    // and writes nothing; what is written is the first copy's notebook alone.
    void anyProgramKeepsEveryOtherOutOfTheNotebookItHolds_data() {
        QTest::addColumn<int>("holder");
        QTest::addColumn<int>("newcomer");
        QTest::addColumn<int>("found");
        const Program programs[] = {Program::Jotterix, Program::B2, Program::B9};
        for (const Program holder : programs)
            for (const Program newcomer : programs)
                for (const Found found : {Found::Nothing, Found::ShortFile, Found::CutNotebook}) {
                    // A notebook of the current format cut short is damaged for jotterix only.
                    if (found == Found::CutNotebook && holder != Program::Jotterix) continue;
                    const QByteArray what = found == Found::Nothing     ? "missing"
                                            : found == Found::ShortFile ? "damaged"
                                                                        : "damaged inside";
                    QTest::newRow(programName(holder) + " holds, " + programName(newcomer) +
                                  " starts, " + what)
                        << int(holder) << int(newcomer) << int(found);
                }
    }
    void anyProgramKeepsEveryOtherOutOfTheNotebookItHolds() {
        QFETCH(int, holder);
        QFETCH(int, newcomer);
        QFETCH(int, found);
        Scratch scratch;
        const std::string path = (scratch.dir / "notes.jtx").string();
        lay(Found(found), path);
        const auto before = filesIn(scratch.dir);

        std::vector<std::unique_ptr<Copy>> others;
        const auto startAnother = [&] {
            others.push_back(copyOf(Program(newcomer), path));
            others.back()->start();
        };
        const std::unique_ptr<Copy> first = copyOf(Program(holder), path);
        // The first other copy comes while the first copy's question is still up.
        first->prompter().whileShown = [&](const ScriptedPrompter::Shown&) {
            if (others.empty()) startAnother();
        };
        first->start();
        QCOMPARE(first->prompter().shown.size(), std::size_t(1));
        QCOMPARE(others.size(), std::size_t(1));
        // The next one while the first copy waits for the new notebook's password.
        startAnother();
        for (const auto& other : others)
            QVERIFY2(toldInUse(*other), other->prompter().shown.empty()
                                            ? "nothing said"
                                            : other->prompter().shown[0].text.c_str());
        QCOMPARE(filesIn(scratch.dir), whileHeld(before));

        QVERIFY(first->setNewPassword("Sesame"));
        first->quit();
        QVERIFY(first->ender().ended);
        QCOMPARE(first->ender().code, 0);
        auto after = filesIn(scratch.dir);
        QVERIFY(notebookOf(Program(holder), path, "Sesame"));
        after.erase("notes.jtx");
        std::map<std::string, std::string> kept;
        if (before.count("notes.jtx")) kept["notes.jtx.damaged"] = before.at("notes.jtx");
        QCOMPARE(after, kept); // the path is free again, the damaged file kept once
    }

    // A notebook with two names (hard links) is one notebook: a copy of any classic program
    // started on the second name while another holds the first is told the notebook is in use
    // at every step of the first, from its login on (before it has opened the notebook) to its
    // end, through its saves. A save gives the notebook a new file under the name it was opened
    // by; the other name keeps the notebook as it was. Once the first copy has ended, its
    // program opens the second name again.
    void oneCopyPerNotebookWhicheverNameLeadsThere_data() {
        QTest::addColumn<int>("holder");
        QTest::addColumn<int>("newcomer");
        const Program programs[] = {Program::Jotterix, Program::B2, Program::B9};
        for (const Program holder : programs)
            for (const Program newcomer : programs)
                QTest::newRow(programName(holder) + " on one name, " + programName(newcomer) +
                              " on the other")
                    << int(holder) << int(newcomer);
    }
    void oneCopyPerNotebookWhicheverNameLeadsThere() {
        QFETCH(int, holder);
        QFETCH(int, newcomer);
        Scratch scratch;
        const std::string path = (scratch.dir / "notes.jtx").string();
        const std::string second = (scratch.dir / "second name.jtx").string();
        const std::string bytes = writeNotebookOf(Program(holder), path, "pw");
        fs::create_hard_link(path, second);

        std::vector<std::unique_ptr<Copy>> others;
        const auto toldOn = [&](const std::string& name) {
            others.push_back(copyOf(Program(newcomer), name));
            others.back()->start();
            return toldInUse(*others.back());
        };
        const std::unique_ptr<Copy> first = copyOf(Program(holder), path);
        first->start();
        QVERIFY(first->prompter().shown.empty());
        QVERIFY(toldOn(second)); // the first waits for its password: the race of two starts
        QVERIFY(first->logIn("pw"));
        QVERIFY(toldOn(second));
        if (first->saveNow()) {
            QVERIFY(toldOn(second));
            QVERIFY(toldOn(path));
            QCOMPARE(fileBytes(second), bytes);
        }
        first->quit();
        QVERIFY(first->ender().ended);
        QCOMPARE(first->ender().code, 0);
        QCOMPARE(fileBytes(second), bytes);

        const std::unique_ptr<Copy> next = copyOf(Program(holder), second);
        next->start();
        QVERIFY(!next->ender().ended);
        QVERIFY(next->showsAWindow());
    }

    // A lock file that no running copy holds keeps no one out for good, whoever made it: one of
    // another user that this user may not open (as earlier versions made them) is removed where
    // the folder allows, and the notebook opens; where the folder keeps it, the start says the
    // notebook is in use, and which file is in the way.
    void aLockFileOfAnotherUserHeldByNoCopy_data() {
        QTest::addColumn<int>("program");
        QTest::addColumn<bool>("folderKeepsIt");
        for (const Program p : {Program::Jotterix, Program::B2, Program::B9}) {
            QTest::newRow(programName(p) + ", folder open to all") << int(p) << false;
            QTest::newRow(programName(p) + ", folder keeps others' files") << int(p) << true;
        }
    }
    void aLockFileOfAnotherUserHeldByNoCopy() {
        QFETCH(int, program);
        QFETCH(bool, folderKeepsIt);
        if (::geteuid() != 0) QSKIP("needs root to lay another user's files");
        constexpr uid_t kNobody = 65534;
        Scratch scratch;
        const std::string path = (scratch.dir / "notes.jtx").string();
        const std::string bytes = writeNotebookOf(Program(program), path, "");
        const std::string lockFile = (scratch.dir / kClaimFile).string();
        std::ofstream(lockFile).flush();
        QCOMPARE(::chmod(lockFile.c_str(), 0600), 0);
        QCOMPARE(::chown(lockFile.c_str(), kNobody, kNobody), 0);
        QCOMPARE(::chown(scratch.dir.c_str(), kNobody, kNobody), 0);
        QCOMPARE(::chmod(scratch.dir.c_str(), folderKeepsIt ? 01777 : 0777), 0);
        {
            const test::PermissionsApply apply; // this user is not that one
            if (!apply.holds()) QSKIP("file permissions cannot be made to hold here");
            const std::unique_ptr<Copy> run = copyOf(Program(program), path);
            run->start();
            if (folderKeepsIt) {
                QVERIFY(toldInUse(*run));
                const std::string& text = run->prompter().shown[0].text;
                QVERIFY2(text.find(path) != std::string::npos, text.c_str());
                QVERIFY2(text.find(lockFile) != std::string::npos, text.c_str());
            } else {
                QVERIFY(run->prompter().shown.empty());
                QVERIFY(run->showsAWindow());
            }
        }
        QCOMPARE(fs::exists(lockFile), folderKeepsIt);
        QCOMPARE(fileBytes(path), bytes);
    }

    // What a killed write of the program left beside the notebook goes as soon as a start holds
    // the path, whatever the notebook is found to be and whatever the answer: a save and a
    // damaged notebook's copy, each cut short by a kill. A person's own files beside it stay,
    // whatever they are named and whatever they hold: copies of the notebook under hidden names
    // (a backup, an old one, a file-sync tool's temporary of six letters and digits), a copy
    // kept under a name like the damaged notebook's, and the damaged notebook's copy itself.
    void killedWritesLeftoversGoAtTheStartAPersonsFilesStay_data() {
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("found");
        for (const Program p : {Program::Jotterix, Program::B2, Program::B9})
            for (const char* found : {"sound", "damaged", "missing"})
                QTest::newRow(programName(p) + ", " + found) << int(p) << QString(found);
    }
    void killedWritesLeftoversGoAtTheStartAPersonsFilesStay() {
        QFETCH(int, program);
        QFETCH(QString, found);
        Scratch scratch;
        const std::string path = (scratch.dir / "notes.jtx").string();
        const std::string bytes = writeNotebookOf(Program(program), path, "");
        const auto clean = filesIn(scratch.dir);
        leaveKilledWrites(Program(program), path);
        QCOMPARE(filesIn(scratch.dir).size(), clean.size() + 2); // the two leftovers
        const char* const persons[] = {
            ".notes.jtx.backup",           ".notes.jtx.bak",
            ".notes.jtx.old123",           ".notes.jtx.Ab3xYz",
            ".notes.jtx.damaged.mycopy",   ".notes.jtx.damaged.Ab3xYz",
            ".notes.jtx.damaged.2.Ab3xYz", ".notes.jtx.swp",
            "notes.jtx.damaged",
        };
        for (const char* name : persons)
            std::ofstream(scratch.dir / name, std::ios::binary) << bytes;
        if (found == "damaged") std::ofstream(path, std::ios::binary) << "xy";
        if (found == "missing") fs::remove(path);
        const auto kept = [&] {
            std::map<std::string, std::string> files = filesIn(scratch.dir);
            std::erase_if(files, [&](const auto& file) {
                return !clean.count(file.first) &&
                       !std::count(std::begin(persons), std::end(persons), file.first);
            });
            return files;
        }();
        {
            const std::unique_ptr<Copy> run = copyOf(Program(program), path);
            run->prompter().answers = {AnswerNo};
            run->start();
            QCOMPARE(run->showsAWindow(), found == "sound");
            if (found == "sound") QCOMPARE(filesIn(scratch.dir), whileHeld(kept));
        }
        QCOMPARE(filesIn(scratch.dir), kept);
    }

    // A notebook path that is a link to a file not there yet: every classic program makes the
    // notebook where the link points, and the link stays a link. Where the link points into a
    // folder that is not there, nothing can be made: the question comes again and says where,
    // until the user says No.
    void linkToAMissingNotebookMakesItWhereItPoints_data() {
        QTest::addColumn<int>("program");
        QTest::addColumn<bool>("folderThere");
        for (const Program p : {Program::Jotterix, Program::B2, Program::B9}) {
            QTest::newRow(programName(p) + ", its folder there") << int(p) << true;
            QTest::newRow(programName(p) + ", its folder missing") << int(p) << false;
        }
    }
    void linkToAMissingNotebookMakesItWhereItPoints() {
        QFETCH(int, program);
        QFETCH(bool, folderThere);
        Scratch scratch;
        fs::create_directories(scratch.dir / "real");
        const fs::path pointsTo = fs::path(folderThere ? "real" : "gone") / "other name.jtx";
        const std::string link = (scratch.dir / "notes.jtx").string();
        fs::create_symlink(pointsTo, link);
        const std::unique_ptr<Copy> run = copyOf(Program(program), link);
        run->prompter().answers = {AnswerYes, AnswerNo};
        run->start();
        const auto& shown = run->prompter().shown;
        if (!folderThere) {
            QCOMPARE(shown.size(), std::size_t(2));
            const std::string why = "Cannot be created: " + (scratch.dir / pointsTo).string() +
                                    ": No such file or directory";
            QVERIFY2(shown[1].text.find(why) != std::string::npos, shown[1].text.c_str());
            QVERIFY(run->ender().ended);
            QCOMPARE(run->ender().code, ExitNoDocument);
            QVERIFY(!fs::exists(scratch.dir / "gone"));
            QVERIFY(fs::is_symlink(link));
            return;
        }
        QCOMPARE(shown.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(shown[0].text).contains("File not found"));
        QVERIFY(run->setNewPassword("Sesame"));
        run->quit();
        QVERIFY(fs::is_symlink(link));
        QVERIFY(notebookOf(Program(program), (scratch.dir / pointsTo).string(), "Sesame"));
        // Found through the link at the next start: the password is asked, nothing else.
        const std::unique_ptr<Copy> again = copyOf(Program(program), link);
        again->start();
        QVERIFY(again->prompter().shown.empty());
        QVERIFY(again->showsAWindow());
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
