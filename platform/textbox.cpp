/*
 * Builds the clipboard data of the text boxes. It checks whether a paste source is usable and
 * makes a plain-text copy read at once. It also makes a live selection that reads the box's cursor
 * only when a program asks for it, and offerSelection puts that on the selection clipboard.
 */
#include "platform/textbox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QStringList>
#include <QTextDocumentFragment>

#include <algorithm>
#include <utility>

namespace jx {

namespace {

QString selectedLetters(const QTextCursor& selection) {
    QString text = selection.selectedText();
    // selectedText marks line breaks as Unicode paragraph or line separators; each one becomes a
    // "\n".
    for (QChar& ch : text)
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator) ch = u'\n';
    return text;
}

// The selection of a box as it is when a program asks for it. The box's own data would copy
// the whole selection at once, and keep that copy after the box has let the selection go.
class LiveSelection : public QMimeData {
public:
    LiveSelection(QObject* box, std::function<QTextCursor()> selection, bool formatted)
        : box_(box), selection_(std::move(selection)), formatted_(formatted) {}

    QStringList formats() const override {
        // Once the box is destroyed or its selection is empty, no format is offered at all, so a
        // reader gets nothing rather than old text.
        if (!selected()) return {};
        QStringList offered{QStringLiteral("text/plain")};
        if (formatted_) offered.append(QStringLiteral("text/html"));
        return offered;
    }
    bool hasFormat(const QString& format) const override { return formats().contains(format); }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override {
        if (!selected()) return {};
        // The cursor is fetched again at each request, so the text given is the selection as it
        // stands at that moment.
        const QTextCursor selection = selection_();
        if (format == QLatin1String("text/plain")) return selectedLetters(selection);
        if (formatted_ && format == QLatin1String("text/html"))
            return QTextDocumentFragment(selection).toHtml();
        return {};
    }

private:
    bool selected() const { return !box_.isNull() && selection_().hasSelection(); }

    QPointer<QObject> box_;
    std::function<QTextCursor()> selection_;
    bool formatted_;
};

} // namespace

bool pasteSourceUsable(const QMimeData* source) {
    if (source == nullptr) return false;
    const QStringList formats = source->formats();
    if (formats.isEmpty()) return false;
    // A source that offers only text must offer some: an empty one changes nothing.
    const bool onlyText = std::all_of(formats.begin(), formats.end(), [](const QString& f) {
        // startsWith also counts variants such as "text/plain;charset=utf-8" as text.
        return f.startsWith(QLatin1String("text/plain"));
    });
    return !(onlyText && source->text().isEmpty());
}

std::unique_ptr<QMimeData> plainSelection(const QTextCursor& selection) {
    auto data = std::make_unique<QMimeData>();
    data->setText(selectedLetters(selection));
    return data;
}

std::unique_ptr<QMimeData> liveSelection(QObject* box, std::function<QTextCursor()> selection,
                                         bool formatted) {
    return std::make_unique<LiveSelection>(box, std::move(selection), formatted);
}

void offerSelection(QObject* box, std::function<QTextCursor()> selection, bool formatted) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    // On a display without a selection clipboard nothing is built.
    if (!clipboard.supportsSelection()) return;
    // The clipboard takes ownership of the released data.
    clipboard.setMimeData(liveSelection(box, std::move(selection), formatted).release(),
                          QClipboard::Selection);
}

} // namespace jx
