#pragma once

// What a window manager needs to draw a window's title whole: the text in a bold title-bar
// font, and at least the room of an icon and three frame buttons beside it.

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>

namespace jx::test {

inline int titleNeeds(const QString& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 4 * metrics.height();
}

} // namespace jx::test
