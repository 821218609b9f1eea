#pragma once

// What a window manager needs to draw a window's title whole: the text in a bold title-bar
// font, and at least the room of an icon and three frame buttons beside it. And whether
// buttons show their captions whole.

#include <QAbstractButton>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <initializer_list>

namespace jx::test {

inline int titleNeeds(const QString& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 4 * metrics.height();
}

// Empty when each button is wide enough for its caption and lies inside its window, else the
// caption of the first that is not.
inline QString cutCaption(std::initializer_list<const QAbstractButton*> buttons) {
    for (const QAbstractButton* b : buttons) {
        const int right = b->mapTo(b->window(), QPoint(b->width(), 0)).x();
        if (b->width() < b->sizeHint().width() || right > b->window()->width()) return b->text();
    }
    return {};
}

} // namespace jx::test
