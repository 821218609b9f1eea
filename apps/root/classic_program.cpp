#include "apps/root/classic_program.h"

#include "classic/core/commandline.h"
#include "classic/core/lang.h"
#include "classic/dialogs/filetype.h"
#include "classic/earlier/ui/earlier_session.h"
#include "classic/folderimages/folderimagelist.h"
#include "classic/run/classic_run.h"
#include "platform/codec.h"
#include "platform/inikeystore.h"
#include "platform/printjobs.h"
#include "platform/qtservices.h"
#include "platform/qttray.h"
#include "platform/themeicon.h"
#include "variants/maker.h"

#include <QApplication>
#include <QIcon>
#include <QStandardPaths>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace jx {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif
#else
constexpr bool kLeakChecked = false;
#endif

// The run has ended: the notebook was written, synced and closed before it did (or the user
// discarded it), so freeing its model and windows, tens of megabytes in small blocks, would
// only keep the user waiting for the process to go. Builds with leak checking free
// everything, so that the checks still see each block given back.
int endOfRun(int code) {
    if (kLeakChecked) return code;
    std::fflush(nullptr);
    std::_Exit(code);
}

QString qtText(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

std::string languageFilePath(std::string_view programName) {
    const std::string appDir = fsPath(QApplication::applicationDirPath());
    std::vector<std::string> dataDirs;
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dataDirs.push_back(fsPath(d + QStringLiteral("/jotterix")));
    return findLanguageFile(appDir, programName, dataDirs);
}

// The desktop's services for one run, each made once.
struct DesktopServices {
    QtPrompter prompter;
    QtProgramEnder ender;
    SystemClock clock;
    SystemRandom random;
    IniKeyStore keys;
    QtLinkOpener links;
    QtTrayService tray;
    QtSoundPlayer sound;
    XdgDesktopEntries desktopEntries = XdgDesktopEntries::ofUser();

    ClassicServices forWindows() {
        ClassicServices s{prompter, clock, random, keys, links, tray, desktopEntries};
        s.ender = &ender;
        s.sound = &sound;
        return s;
    }
};

// Where the program's prints go, as its build prints: through the print dialog, straight to
// the default printer, or nowhere.
std::unique_ptr<PrintJobs> makePrintJobs(ClassicFeatures::Printing printing) {
    switch (printing) {
    case ClassicFeatures::Printing::Dialog:
        return std::make_unique<DialogPrintJobs>();
    case ClassicFeatures::Printing::DefaultPrinter:
        return std::make_unique<DefaultPrintJobs>();
    case ClassicFeatures::Printing::None:
        break;
    }
    return nullptr;
}

// The application of a classic program: it lives on in the tray with no window visible.
void setUpApplication(const Features& features) {
    QApplication::setQuitOnLastWindowClosed(false);
    const QString programName = qtText(features.programName);
    QApplication::setApplicationName(programName);
    QApplication::setDesktopFileName(programName);
    QApplication::setWindowIcon(QIcon(FolderImageList(32).pixmap(2)));
    // The raster engine hands every fill of more than about a hundred lines to the shared
    // thread pool in pieces, one thread woken for each: for the controls of a window the
    // waking costs more than the filling. One thread takes them in turn.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

// The theme's icon waits until the first window is up and no one has clicked yet.
constexpr int kThemeIconDelayMs = 300;

void takeThemeIconOnceUp(const Features& features) {
    takeThemeIconLater(qtText(features.programName), kThemeIconDelayMs);
}

// The arguments are taken from argv as the system gave them (QApplication has taken out its
// own options), never from QApplication::arguments(): decoding would turn a name that is no
// UTF-8 into another file's name.
struct ProgramStart {
    std::vector<std::string> args;
    std::string defaultDocumentPath;
};

int runCurrentClassic(const Features& features, DesktopServices& desktop, ProgramStart programStart,
                      PrintJobs* printer) {
    LangFile texts(features.classic.languageFile ? languageFilePath(features.programName)
                                                 : std::string());
    const CurrentLanguage language(texts);

    ClassicNotebook notebook(parseCommandLine(programStart.args),
                             std::move(programStart.defaultDocumentPath),
                             {desktop.prompter, desktop.clock, desktop.random});
    StartupContext context(desktop.forWindows());
    context.printer = printer;
    context.notebook = &notebook;
    context.programFolder = fsPath(QApplication::applicationDirPath());
    context.programName = std::string(features.programName);
    context.homepage = std::string(maker::kDownloadPage);

    // The windows go before the services they were handed, and all before the application.
    ClassicRun run(std::move(context));
    // A successful login hands over to the main window.
    run.loadLoginWindow();
    if (desktop.ender.ended()) return desktop.ender.code();
    takeThemeIconOnceUp(features);
    return QApplication::exec();
}

// The earlier builds: fixed English texts, no registry, their own start-up and main window.
int runEarlierClassic(const Features& features, DesktopServices& desktop, ProgramStart programStart,
                      PrintJobs* printer) {
    EarlierServices services{desktop.prompter, desktop.ender, desktop.tray, desktop.links};
    services.printer = printer;
    services.homepage = std::string(maker::kDownloadPage);
    EarlierSession session(features, std::move(services), std::move(programStart.args),
                           std::move(programStart.defaultDocumentPath));
    session.start();
    if (desktop.ender.ended()) return desktop.ender.code();
    takeThemeIconOnceUp(features);
    const int code = QApplication::exec();
    return session.ended() ? endOfRun(code) : code;
}

} // namespace

int runClassicProgram(BuildProfile profile, int argc, char** argv) {
    const Features features = jx::features(profile);
    QApplication app(argc, argv);
    setUpApplication(features);
    ProgramStart programStart{programArguments(argc, argv),
                              userDefaultDocumentPath(features.programName)};

    DesktopServices desktop;
    const std::unique_ptr<PrintJobs> printer = makePrintJobs(features.classic.printing);
    // The one place the classic family parts by document format.
    if (features.documentFormat == DocumentFormat::Earlier)
        return runEarlierClassic(features, desktop, std::move(programStart), printer.get());
    return runCurrentClassic(features, desktop, std::move(programStart), printer.get());
}

} // namespace jx
