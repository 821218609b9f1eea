// jotterix: the classic organiser. Its start is the login window; the desktop services are
// installed here, once.

#include "base/registry.h"
#include "classic/core/lang.h"
#include "classic/core/message.h"
#include "classic/core/scramble.h"
#include "classic/core/startup.h"
#include "classic/dialogs/startup.h"
#include "classic/folderimages/folderimagelist.h"
#include "classic/mainwindow/mainwindowstart.h"
#include "platform/codec.h"
#include "platform/inikeystore.h"
#include "platform/qtservices.h"
#include "platform/qttray.h"
#include "variants/maker.h"
#include "variants/profile.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QStandardPaths>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // In the tray no window is visible, yet the program lives on.
    QApplication::setQuitOnLastWindowClosed(false);
    // The build's features are fixed to the Classic profile; the program name is taken as Latin-1
    // bytes and names the application, its desktop file and its theme icon.
    const jx::Features features = jx::features(jx::BuildProfile::Classic);
    const QString programName =
        QString::fromLatin1(features.programName.data(), qsizetype(features.programName.size()));
    QApplication::setApplicationName(programName);
    QApplication::setDesktopFileName(programName);
    // The theme's icon of that name when the theme has one, else pixmap 2 of a 32-pixel folder
    // image list.
    QApplication::setWindowIcon(
        QIcon::fromTheme(programName, QIcon(jx::FolderImageList(32).pixmap(2))));

    jx::QtPrompter prompter;
    jx::QtProgramEnder ender;
    jx::SystemClock clock;
    jx::SystemRandom random;
    jx::IniKeyStore keys;
    jx::QtLinkOpener links;
    jx::QtTrayService tray;
    jx::QtSoundPlayer sound;
    // These services are locals of main, handed out as references or pointers, so they must
    // outlive the event loop below.
    jx::setMessagePrompter(prompter);
    jx::setScrambleServices(clock, random);
    jx::setKeyStore(&keys);
    jx::setLinkOpener(&links);
    jx::setTrayService(&tray);

    // The language file is looked for beside the program and under "jotterix" in every generic
    // data location, each path as the file system's bytes.
    const std::string appDir = QFile::encodeName(QApplication::applicationDirPath()).toStdString();
    std::vector<std::string> dataDirs;
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dataDirs.push_back(QFile::encodeName(d + QStringLiteral("/jotterix")).toStdString());
    jx::setLanguageFilePath(jx::findLanguageFile(appDir, features.programName, dataDirs));

    // Paths travel as the document's 8-bit text; the file system gets its own bytes back.
    const auto corePath = [](const std::string& native) {
        return jx::fromQt(QFile::decodeName(QByteArray::fromStdString(native)));
    };
    jx::RunState run;
    jx::StartupContext context;
    context.run = &run;
    context.prompter = &prompter;
    context.ender = &ender;
    context.clock = &clock;
    context.random = &random;
    const QStringList arguments = QApplication::arguments();
    // Starts at 1 to skip the program itself; Qt has already taken its own options out of this
    // list.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        context.args.push_back(jx::fromQt(arguments[i]));
    context.defaultDocumentPath = corePath(jx::userDefaultDocumentPath(features.programName));
    context.programFolder = jx::fromQt(QApplication::applicationDirPath());
    context.programName = std::string(features.programName);
    context.homepage = std::string(jx::maker::kDownloadPage);
    context.sound = &sound;
    context.tray = &tray;
    // The context carries pointers to the locals above, so it is only valid while main runs.
    jx::setStartupContext(std::move(context));

    // A successful login hands over to the main window.
    jx::installMainWindow();
    jx::loadLoginWindow();
    // Loading the login window may already have asked to end; the event loop is then never
    // entered.
    if (ender.ended()) return ender.code();
    const int code = app.exec();
    // Cleared before the locals they point to are destroyed at return.
    jx::setTrayService(nullptr);
    jx::setLinkOpener(nullptr);
    jx::setKeyStore(nullptr);
    return code;
}
