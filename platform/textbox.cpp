#include "platform/textbox.h"

#include <QStringList>

#include <algorithm>

namespace jx {

bool pasteSourceUsable(const QMimeData* source) {
    if (source == nullptr) return false;
    const QStringList formats = source->formats();
    if (formats.isEmpty()) return false;
    // A source that offers only text must offer some: an empty one changes nothing.
    const bool onlyText = std::all_of(formats.begin(), formats.end(), [](const QString& f) {
        return f.startsWith(QLatin1String("text/plain"));
    });
    return !(onlyText && source->text().isEmpty());
}

} // namespace jx
