// jotterix2-beta22: the second build of the second-generation organiser.
// It keeps everything in memory and takes no command line.

#include <QApplication>

#include "second/organiser/ui/frm_main.h"
#include "variants/profile.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("jotterix2-beta22"));
    jx::frmMain window(jx::features(jx::BuildProfile::SecondBeta22));
    window.Form_Load();
    return QApplication::exec();
}
