#include "classic/dialogs/pdwd.h"

#include "classic/dialogs/login_controls.h"
#include "classic/dialogs/taskico.h"

#include "base/shell.h"
#include "base/text.h"
#include "classic/core/globaltexts.h"
#include "classic/core/lang.h"
#include "classic/core/startup.h"
#include "platform/codec.h"
#include "platform/windowing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace jx {
PDWD::PDWD(StartupContext& context, QWidget* parent) : QDialog(parent), ctx_(context) {
    setObjectName(QStringLiteral("PDWD"));
    const LoginControls c = buildLoginControls(this);
    B1 = c.B1;
    A1 = c.A1;
    PWAB = c.PWAB;
    OKK = c.OKK;
    CCC = c.CCC;
    connect(OKK, &QPushButton::clicked, this, &PDWD::OKK_Click);
    connect(CCC, &QPushButton::clicked, this, &PDWD::CCC_Click);
    resize(sizeHint().expandedTo(QSize(320, 0)));
}

int PDWD::ask(int message, std::string_view a, std::string_view b) {
    return showStartupMessage(ctx_.prompter, static_cast<StartupMessage>(message), a, b);
}

void PDWD::endProgram(int code) {
    outcome_ = Outcome::Ended;
    hide();
    ctx_.ender->end(code);
}

void PDWD::load() {
    RunState& run = ctx_.notebook->run();
    outcome_ = Outcome::Loading;
    const CommandLine& commandLine = ctx_.notebook->commandLine();

    if (commandLine.help) {
        ask(int(StartupMessage::Help));
        return endProgram(ExitOk);
    }
    const bool firstStart = run.EmailBlock().empty();
    if (firstStart) {
        LoadGlobalTexts();
        run.GlobalTexts = GlobalTexts();
        if (ctx_.handOver) ctx_.handOver->startTrayWindow();
    }
    if (firstStart && commandLine.browse &&
        ask(int(StartupMessage::Browser), ctx_.notebook->path()) != AnswerYes)
        return endProgram(ExitOk);

    centreOnScreen();
    QCoreApplication::processEvents();
    if (ctx_.handOver) ctx_.handOver->closeMainWindow();
    closeAllFiles(); // our own lock on the document must not read as another instance's

    applyCaptions();
    ctx_.notebook->choosePath();
    ctx_.helpFile = ctx_.programFolder + "/" + programStem(ctx_.programName) + ".CHM";

    if (checkDocument() == Check::Stopped) return;
    // The automatic login: a document without a password opens at once.
    PWAB->clear();
    OKK_Click();
}

PDWD::Check PDWD::checkDocument() {
    RunState& run = ctx_.notebook->run();
    const std::string& path = ctx_.notebook->path();
    const std::string shown = pathAsText(path);
    std::string createFailure; // why the last Yes made nothing: said when asking again
    const auto stopped = [this] {
        endProgram(ExitNoDocument);
        return Check::Stopped;
    };
    const auto inUse = [&] {
        ask(int(StartupMessage::WriteProtected), shown);
        return stopped();
    };
    // The path is this run's from here, file or not: a second copy of any classic program is
    // told now, before it asks anything, and writes nothing.
    DocumentSession& session = ctx_.notebook->session();
    if (checkDocumentPath(path).state != DocumentPathState::Unusable) {
        const ClaimResult claim = session.claimPath();
        if (claim == ClaimResult::HeldElsewhere) return inUse();
        if (claim == ClaimResult::InTheWay) {
            ask(int(StartupMessage::WriteProtected),
                claimInTheWayValue(shown, session.claimFailure()));
            return stopped();
        }
    }
    bool askNotFound = false;
    for (;;) {
        if (askNotFound) {
            if (ask(int(StartupMessage::NotFound), notFoundValue(shown, createFailure)) !=
                AnswerYes)
                return stopped();
            const NewDocumentRoom room = createNew(false, &createFailure);
            if (room == NewDocumentRoom::Made) return Check::Stopped;
            if (room == NewDocumentRoom::InUse) return inUse();
            continue; // nothing can be made there: ask again until the user says No
        }
        const ClassicStartCheck step = classicStartStep(path, session.claim());
        switch (step.step) {
        case ClassicStartStep::AskCreate:
            askNotFound = true;
            continue;
        case ClassicStartStep::Unusable:
            // No document can be read from it or made over it: say why, offer nothing.
            showUnusableDocument(ctx_.prompter, shown, step.reason);
            return stopped();
        case ClassicStartStep::WriteProtected:
            return inUse();
        case ClassicStartStep::AskReplace: {
            if (ask(int(StartupMessage::Corrupted), shown) != AnswerYes) return stopped();
            const NewDocumentRoom room = createNew(true, &createFailure);
            if (room == NewDocumentRoom::Made) return Check::Stopped;
            if (room == NewDocumentRoom::InUse || !step.replaceFallsBackToCreate) return inUse();
            askNotFound = true;
            continue;
        }
        case ClassicStartStep::WrongVersion:
            if (ask(int(StartupMessage::WrongVersion), versionText(step.header), ctx_.homepage) ==
                AnswerYes)
                OpenLink(ctx_.links, ctx_.homepage);
            return stopped();
        case ClassicStartStep::Login:
            run.PasswordBlock() = step.passwordBlock;
            return Check::Passed;
        }
    }
}

NewDocumentRoom PDWD::createNew(bool replaceDamaged, std::string* failure) {
    closeAllFiles();
    DocumentSession& session = ctx_.notebook->session();
    // Nothing is made at a path this run does not hold. Where no claim can be made, nothing
    // can be made either, and the make's own reason says why.
    const ClaimResult claim = session.claimPath();
    if (claim == ClaimResult::HeldElsewhere || claim == ClaimResult::InTheWay)
        return NewDocumentRoom::InUse;
    const NewDocumentRoom room =
        makeRoomForNewDocument(ctx_.notebook->path(), replaceDamaged, session.claim(), failure);
    if (room != NewDocumentRoom::Made) return room;
    if (claim == ClaimResult::CannotMake) {
        if (failure) *failure = session.claimFailure();
        return NewDocumentRoom::Refused;
    }
    // The main window starts a new document in place of what it finds; this window stays
    // hidden.
    if (replaceDamaged) session.replaceDamagedOnLoad();
    showMainWindow();
    return NewDocumentRoom::Made;
}

void PDWD::OKK_Click() {
    RunState& run = ctx_.notebook->run();
    closeAllFiles();
    FileByteSource source(ctx_.notebook->path());
    const auto header = source.ok() ? readDocumentHeader(source) : std::nullopt;
    if (!header || !isAcceptedVersion(*header)) return showAndFocus();
    const auto digest =
        loginCheck(fromQt(PWAB->text()), run.PasswordBlock(), ctx_.clock, ctx_.random);
    if (!digest) return showAndFocus();
    run.PasswordDigest() = *digest;
    PWAB->clear(); // the window is done with; the typed password goes with it
    showMainWindow();
}

void PDWD::closeAllFiles() {
    if (ctx_.handOver) ctx_.handOver->closeFiles();
}

void PDWD::CCC_Click() {
    endProgram(ExitOk);
}

void PDWD::showMainWindow() {
    outcome_ = Outcome::MainWindowShown;
    hide();
    if (ctx_.handOver)
        ctx_.handOver->showMainWindow();
    else
        ctx_.ender->end(ExitOk); // no main window in this build yet: the start is complete
}

void PDWD::showAndFocus() {
    outcome_ = Outcome::Waiting;
    show();
    raise();
    activateWindow();
    PWAB->setFocus();
}

void PDWD::applyCaptions() {
    const auto login = readLangLines("[Login]", 2);
    if (login[0]) setWindowTitle(toQt(*login[0]));
    if (login[1]) A1->setText(toQt(*login[1]));
    const auto common = readLangLines("[Common]", 2);
    if (common[0]) OKK->setText(toQt(*common[0]));
    if (common[1]) CCC->setText(toQt(*common[1]));
    keepTitleWhole(this);
}

void PDWD::centreOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }
}

void PDWD::reject() {
    CCC_Click();
}

void PDWD::closeEvent(QCloseEvent* event) {
    // Closing the waiting window from its frame is Cancel: nothing else would be left.
    if (outcome_ == Outcome::Waiting) CCC_Click();
    event->accept();
}

} // namespace jx
