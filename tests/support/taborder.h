#pragma once

// Walks a window's tab order with the keys a user presses.

#include <QApplication>
#include <QList>
#include <QWidget>
#include <QtTest>

namespace jx::test {

// With the focus on the first of `order`, Tab visits each in turn and comes back to the
// first; Shift+Tab then walks the same way back. Fails the running test where it strays.
inline void walkTabOrder(const QList<QWidget*>& order) {
    QCOMPARE(QApplication::focusWidget(), order.front());
    for (qsizetype i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i % order.size()]);
    }
    for (qsizetype i = order.size() - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), order[i]);
    }
}

} // namespace jx::test
