#include "platform/themeicon.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

namespace jx {

void takeThemeIconLater(const QString& name, int delayMs) {
    // A one-shot timer on qApp swaps in the theme icon, if present.
    QTimer::singleShot(delayMs, qApp, [name] {
        if (QIcon::hasThemeIcon(name)) QApplication::setWindowIcon(QIcon::fromTheme(name));
    });
}

} // namespace jx
