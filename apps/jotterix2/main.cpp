// jotterix2: the second-generation organiser. It keeps everything in memory and takes no
// command line.

#include <QApplication>

#include "second/organiser/ui/frm_main.h"
#include "variants/profile.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("jotterix2"));
    jx::frmMain window(jx::features(jx::BuildProfile::Second));
    window.Form_Load();
    return QApplication::exec();
}
