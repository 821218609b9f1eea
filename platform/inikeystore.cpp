/*
 * Keeps keys and values in one INI file through QSettings. Each key is a group named by the
 * escaped root name and upper-cased path, and a reserved %key entry marks that the key exists.
 * Each value is an entry in that group, with the unnamed value under %default. Every method opens
 * a fresh QSettings on the file and checks the key through keyExists. It finds entries by a
 * case-insensitive match on unescaped names and writes back through synced.
 */
#include "platform/inikeystore.h"

#include "base/text.h"
#include "platform/codec.h"
#include "platform/privatefile.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace jx {
namespace {

// Reserved entry names: escaped value names never hold "%" followed by a letter.
const QString KeyMarker = QStringLiteral("%key");
const QString DefaultValue = QStringLiteral("%default");

// Latin-1 maps each byte to one UTF-16 unit and back, so escaped names pass through QString byte
// for byte.
QString qtBytes(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
std::string stdBytes(const QString& s) {
    return s.toLatin1().toStdString();
}

// The group of a key: root name and upper-cased path, escaped into one group name. Key names
// keep no case of their own here: the store never lists them.
std::optional<QString> groupFor(std::uint32_t root, std::string_view path) {
    const std::string_view rn = rootName(root);
    // A root with no name, or a path splitKeyPath rejects, has no group; an empty path names the
    // root alone.
    if (rn.empty() || !splitKeyPath(path)) return std::nullopt;
    std::string full(rn);
    if (!path.empty()) full += "\\" + upperCase(path);
    return qtBytes(escapeKeyName(full));
}

// The entry of a value: found ignoring case, else named as given.
QString entryFor(const QSettings& s, std::string_view name, bool* found = nullptr) {
    if (found) *found = false;
    // The unnamed value has its own reserved entry, so it is never confused with a named one.
    if (name.empty()) {
        if (found) *found = s.contains(DefaultValue);
        return DefaultValue;
    }
    const std::string wanted = upperCase(name);
    // Stored entries are compared by their unescaped, upper-cased names, so writing 'Size' over a
    // stored 'SIZE' reuses that entry and its spelling.
    for (const QString& k : s.childKeys()) {
        if (k == KeyMarker || k == DefaultValue) continue;
        if (upperCase(unescapeKeyName(stdBytes(k))) == wanted) {
            if (found) *found = true;
            return k;
        }
    }
    // Not found: a new entry is named by escaping the name as given, case and all.
    return qtBytes(escapeKeyName(name));
}

std::string nameOf(const QString& entry) {
    return entry == DefaultValue ? std::string() : unescapeKeyName(stdBytes(entry));
}

bool synced(QSettings& s) {
    // The store holds login data: made private before the first write, and kept so (the
    // settings writer keeps the mode of the file it replaces).
    makeFilePrivate(QFile::encodeName(s.fileName()).toStdString());
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace

IniKeyStore::IniKeyStore(QString fileName) : fileName_(std::move(fileName)) {}

QString IniKeyStore::defaultFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/jotterix/registry.ini");
}

bool IniKeyStore::createKey(std::uint32_t root, std::string_view path) {
    if (!groupFor(root, path)) return false;
    QSettings s(fileName_, QSettings::IniFormat);
    // Parents exist once a child does, as in the registry.
    std::size_t end = 0;
    for (;;) {
        end = path.find('\\', end);
        const std::string_view prefix = path.substr(0, end);
        s.setValue(*groupFor(root, prefix) + QLatin1Char('/') + KeyMarker, 1);
        if (end == std::string_view::npos) break;
        ++end;
    }
    return synced(s);
}

bool IniKeyStore::keyExists(std::uint32_t root, std::string_view path) const {
    const auto group = groupFor(root, path);
    if (!group) return false;
    // The root itself always exists once its name is known, with no marker.
    if (path.empty()) return true;
    QSettings s(fileName_, QSettings::IniFormat);
    return s.contains(*group + QLatin1Char('/') + KeyMarker);
}

bool IniKeyStore::setValue(std::uint32_t root, std::string_view path, std::string_view name,
                           ValueKind kind, std::string_view data) {
    // A value goes only under a key created before; setValue never creates its key.
    if (!keyExists(root, path)) return false;
    QSettings s(fileName_, QSettings::IniFormat);
    s.beginGroup(*groupFor(root, path));
    const QString entry = entryFor(s, name);
    // Binary data is stored as a QByteArray and text as a QString from Windows-1252; value tells
    // them apart by the type read back.
    if (kind == ValueKind::Binary)
        s.setValue(entry, QByteArray(data.data(), static_cast<qsizetype>(data.size())));
    else
        s.setValue(entry, toQt(data));
    s.endGroup();
    return synced(s);
}

std::optional<KeyValue> IniKeyStore::value(std::uint32_t root, std::string_view path,
                                           std::string_view name) const {
    if (!keyExists(root, path)) return std::nullopt;
    QSettings s(fileName_, QSettings::IniFormat);
    s.beginGroup(*groupFor(root, path));
    bool found = false;
    const QString entry = entryFor(s, name, &found);
    if (!found) return std::nullopt;
    const QVariant v = s.value(entry);
    KeyValue out;
    out.name = nameOf(entry);
    if (v.typeId() == QMetaType::QByteArray) {
        out.kind = ValueKind::Binary;
        out.data = v.toByteArray().toStdString();
    } else {
        out.kind = ValueKind::Text;
        out.data = fromQt(v.toString());
    }
    return out;
}

std::vector<std::string> IniKeyStore::valueNames(std::uint32_t root, std::string_view path) const {
    std::vector<std::string> names;
    if (!keyExists(root, path)) return names;
    QSettings s(fileName_, QSettings::IniFormat);
    s.beginGroup(*groupFor(root, path));
    for (const QString& k : s.childKeys())
        if (k != KeyMarker) names.push_back(nameOf(k));
    return names;
}

bool IniKeyStore::deleteValue(std::uint32_t root, std::string_view path, std::string_view name) {
    if (!keyExists(root, path)) return false;
    QSettings s(fileName_, QSettings::IniFormat);
    s.beginGroup(*groupFor(root, path));
    bool found = false;
    const QString entry = entryFor(s, name, &found);
    if (!found) return false;
    s.remove(entry);
    s.endGroup();
    return synced(s);
}

bool IniKeyStore::deleteKey(std::uint32_t root, std::string_view path) {
    // The root itself cannot be deleted.
    if (path.empty() || !keyExists(root, path)) return false;
    const QString group = *groupFor(root, path);
    // Subkeys are matched by the group name followed by an escaped backslash, not by the bare
    // group name, which a sibling with a longer name would also start with.
    const QString below = group + qtBytes(escapeKeyName("\\"));
    QSettings s(fileName_, QSettings::IniFormat);
    for (const QString& g : s.childGroups())
        if (g == group || g.startsWith(below)) s.remove(g);
    return synced(s);
}

} // namespace jx
