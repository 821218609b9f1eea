// jotterix2-beta: the first build of the second-generation organiser.
// It keeps everything in memory and takes no command line.

#include <QApplication>

#include "second/organiser/ui/frm_main.h"
#include "variants/profile.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("jotterix2-beta"));
    jx::frmMain window(jx::features(jx::BuildProfile::SecondBeta));
    window.Form_Load();
    return QApplication::exec();
}
