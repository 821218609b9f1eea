/*
 * Starts an earlier classic build. It sets up the Qt application with the build's name and icon,
 * and registers the Qt prompter, clock, random source, link opener and tray service as
 * program-wide services. It then gives these, with the command-line arguments and the default
 * document path, to an EarlierSession and runs the event loop. The session lives in its own scope,
 * so it is destroyed before the link opener and tray service are unregistered.
 */
#include "classic/earlier/ui/earlier_program.h"

#include "classic/core/commandline.h"
#include "classic/core/message.h"
#include "classic/core/scramble.h"
#include "classic/earlier/ui/earlier_session.h"
#include "platform/codec.h"
#include "platform/folderimagelist.h"
#include "platform/qtservices.h"
#include "platform/qttray.h"
#include "platform/shell.h"
#include "platform/tray.h"
#include "variants/maker.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

namespace jx {

int runEarlierClassic(BuildProfile profile, int argc, char** argv) {
    QApplication app(argc, argv);
    // In tray mode no window is visible, yet the program lives on; it ends when it says so.
    QApplication::setQuitOnLastWindowClosed(false);
    const Features f = features(profile);
    const QString programName =
        QString::fromLatin1(f.programName.data(), qsizetype(f.programName.size()));
    QApplication::setApplicationName(programName);
    QApplication::setDesktopFileName(programName);
    QApplication::setWindowIcon(
        QIcon::fromTheme(programName, QIcon(FolderImageList(32).pixmap(2))));

    QtPrompter prompter;
    QtProgramEnder ender;
    SystemClock clock;
    SystemRandom random;
    QtLinkOpener links;
    QtTrayService tray;
    setMessagePrompter(prompter);
    setScrambleServices(clock, random);
    setLinkOpener(&links);
    setTrayService(&tray);

    EarlierServices services;
    services.prompter = &prompter;
    services.ender = &ender;
    services.tray = &tray;
    services.trayAvailable = &QtTrayService::trayAvailable;
    services.homepage = std::string(maker::kDownloadPage);
    std::vector<std::string> args;
    const QStringList arguments = QApplication::arguments();
    // Index 0 is the program's own name, so only the arguments after it go to the session.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        args.push_back(fromQt(arguments[i]));
    // Paths travel as 8-bit text; the file system gets its own bytes back.
    const std::string defaultPath = fromQt(
        QFile::decodeName(QByteArray::fromStdString(userDefaultDocumentPath(f.programName))));

    int code = 0;
    {
        EarlierSession session(f, std::move(services), std::move(args), defaultPath);
        session.start();
        // If start() already ended the program, its exit code is returned without entering the
        // event loop; otherwise exec runs until the program quits.
        code = ender.ended() ? ender.code() : QApplication::exec();
    }
    setTrayService(nullptr);
    setLinkOpener(nullptr);
    return code;
}

} // namespace jx
