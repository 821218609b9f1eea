#include "apps/root/second_program.h"

#include "second/organiser/ui/frm_main.h"

#include <QApplication>

namespace jx {

int runSecondProgram(BuildProfile profile, int argc, char** argv) {
    QApplication app(argc, argv);
    const Features features = jx::features(profile);
    QApplication::setApplicationName(
        QString::fromLatin1(features.programName.data(), qsizetype(features.programName.size())));
    // It keeps everything in memory and takes no command line; the window's defaults are the
    // desktop's own services.
    frmMain window(features);
    window.Form_Load();
    return QApplication::exec();
}

} // namespace jx
