#pragma once

// Pastes from a clipboard that holds nothing into a real text box, the ways a user can: a
// source with no format (no program owns the clipboard) and one whose only text is empty,
// by Ctrl+V and by Shift+Insert. Qt 6.4's text controls ended the program on the first.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <utility>
#include <vector>

namespace jx::test {

inline QString boxText(QWidget* box) {
    if (auto* rich = qobject_cast<QTextEdit*>(box)) return rich->toPlainText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->toPlainText();
    return {};
}

// Every empty source by every paste key into `box`; fails the running test when the text
// changes. A crash ends the test binary, which fails it as well. Where Ctrl+V belongs to
// another command (the item clipboard of the second-generation windows), only Shift+Insert
// pastes text.
enum class PasteKeys { CtrlVAndShiftInsert, ShiftInsertOnly };
inline void pasteNothingInto(QWidget* box, const char* name,
                             PasteKeys which = PasteKeys::CtrlVAndShiftInsert) {
    QVERIFY2(box != nullptr, name);
    QVERIFY2(qobject_cast<QTextEdit*>(box) || qobject_cast<QPlainTextEdit*>(box), name);
    using MakeSource = std::function<QMimeData*()>;
    const std::vector<std::pair<const char*, MakeSource>> sources{
        {"no format", [] { return new QMimeData; }},
        {"empty text",
         [] {
             auto* data = new QMimeData;
             data->setText(QString());
             return data;
         }},
    };
    std::vector<std::pair<const char*, QKeyCombination>> keys{
        {"Shift+Insert", QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert)},
    };
    if (which == PasteKeys::CtrlVAndShiftInsert)
        keys.emplace_back("Ctrl+V", QKeyCombination(Qt::ControlModifier, Qt::Key_V));
    const QString before = boxText(box);
    for (const auto& [sourceName, makeSource] : sources) {
        for (const auto& [keyName, key] : keys) {
            QGuiApplication::clipboard()->setMimeData(makeSource());
            box->setFocus();
            QTest::keyClick(box, key.key(), key.keyboardModifiers());
            const QByteArray where = QByteArray(name) + ", " + sourceName + ", " + keyName;
            QVERIFY2(boxText(box) == before, where.constData());
        }
    }
    QGuiApplication::clipboard()->clear();
}

} // namespace jx::test
