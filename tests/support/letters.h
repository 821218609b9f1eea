#pragma once

// Letters a notebook cannot keep, typed and pasted into a box the way a user does: QTest's
// key clicks take Latin-1 only, so each letter goes as a key event carrying its text.

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QtTest>

#include <string>

namespace jx::test {

// German, the euro sign, two CJK letters and a check mark.
inline QString unkeptSample() {
    return QString::fromUtf8("Gr\u00FC\u00DFe \u20AC \u65E5\u672C \u2713");
}
// The sample as the box must show it at once.
inline QString keptSample() {
    return QString::fromUtf8("Gr\u00FC\u00DFe \u20AC ?? ?");
}
// The sample as the notebook stores it (Windows-1252).
inline std::string keptSampleBytes() {
    return "Gr\xFC\xDF"
           "e \x80 ?? ?";
}

// Each letter (a surrogate pair as one) as a press and a release with its text.
inline void typeLetters(QWidget* box, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString letter = text.mid(i, n);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
        QCoreApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, letter);
        QCoreApplication::sendEvent(box, &release);
        i += n - 1;
    }
}

// Pastes `text` with Shift+Insert (Ctrl+V belongs to the item clipboard in some windows) and
// empties the clipboard again.
inline void pasteLetters(QWidget* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    QGuiApplication::clipboard()->clear();
}

// The sample typed, then pasted: the box must then show keptSample() twice.
inline void typeAndPasteSample(QWidget* box) {
    typeLetters(box, unkeptSample());
    pasteLetters(box, unkeptSample());
}

} // namespace jx::test
