#include "classic/dialogs/taskico.h"

#include "classic/core/lang.h"
#include "platform/codec.h"
#include "platform/windowing.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace jx {
namespace {

int twips(const QWidget* w, int t) {
    return t * w->logicalDpiX() / 1440;
}

} // namespace

TASKICO::TASKICO(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFixedSize(twips(this, 3945), twips(this, 1260));
    OPENJTX = new QPushButton(this);
    OPENJTX->setObjectName(QStringLiteral("OPENJTX"));
    OPENJTX->setGeometry(twips(this, 1200), twips(this, 480), twips(this, 1335), twips(this, 375));
    OPENJTX->setDefault(true);
    SLEEPJTX = new QPushButton(this);
    SLEEPJTX->setObjectName(QStringLiteral("SLEEPJTX"));
    SLEEPJTX->setGeometry(twips(this, 2520), twips(this, 480), twips(this, 1335), twips(this, 375));
    M14 = new QMenu(this);
    MREST = M14->addAction(QString());
    M14->addSeparator();
    QTTI = M14->addAction(QString());
    MREST->setEnabled(false);
    QTTI->setEnabled(false);

    // "[Reminder]" lines 1 and 2 belong to the reminder editor.
    const auto lines = readLangLines("[Reminder]", 5);
    setWindowTitle(toQt(lines[2].value_or("Reminder")));
    // Line 4 names both ways back to the program; their built-ins differ.
    OPENJTX->setText(toQt(lines[3].value_or("Update")));
    MREST->setText(toQt(lines[3].value_or("update")));
    QTTI->setText(toQt(lines[4].value_or("quit")));
    SLEEPJTX->setText(toQt(LangLine("[Common]", 2, "Cancel")));
}

} // namespace jx
