/*
 * Maps registry root handles to names, splits and escapes key paths, and keeps a whole key tree in
 * memory behind the KeyStore interface. MemoryKeyStore owns one root Node per predefined handle.
 * Every operation first turns the handle into an array index and the path into segments, then
 * walks down through child lookups that ignore letter case. Nodes own their children through
 * unique_ptr, so deleting a key frees its whole subtree. Values live in a vector, so their names
 * come back in the order they were first set.
 */
#include "base/keystore.h"

#include "base/text.h"

#include <algorithm>

namespace jx {

// Any handle outside the four cases, zero included, yields an empty view, which rootIndex uses as
// its test for a valid root.
std::string_view rootName(std::uint32_t root) {
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER:
        return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE:
        return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS:
        return "HKEY_USERS";
    default:
        return {};
    }
}

// Scans from `start` for the next backslash and takes the run before it, so "Software\App" yields
// {"Software", "App"}; an empty path yields an empty vector, meaning the root itself.
std::optional<std::vector<std::string>> splitKeyPath(std::string_view path) {
    std::vector<std::string> parts;
    if (path.empty()) return parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t pos = path.find('\\', start);
        const std::string_view seg = path.substr(
            start, pos == std::string_view::npos ? std::string_view::npos : pos - start);
        // A separator at the start, at the end or doubled produces an empty run here, and the
        // whole path is rejected rather than the run being skipped.
        if (seg.empty()) return std::nullopt;
        parts.emplace_back(seg);
        if (pos == std::string_view::npos) return parts;
        start = pos + 1;
    }
}

// Only the three listed characters change, each into a percent escape with uppercase hex digits,
// so "a/b" becomes "a%2Fb"; every other byte is copied as is.
std::string escapeKeyName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        switch (c) {
        case '%':
            out += "%25";
            break;
        case '/':
            out += "%2F";
            break;
        case '\\':
            out += "%5C";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string unescapeKeyName(std::string_view escaped) {
    std::string out;
    out.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        // The escape is decoded only when two characters follow the percent sign and they spell
        // one of the three codes escapeKeyName writes, so "%41" or a trailing "%2" stays literal;
        // because "%" itself is written as "%25", a name containing "%2F" round-trips unchanged.
        if (escaped[i] == '%' && i + 2 < escaped.size()) {
            const std::string_view code = escaped.substr(i + 1, 2);
            if (code == "25" || code == "2F" || code == "5C") {
                out += code == "25" ? '%' : code == "2F" ? '/' : '\\';
                i += 2;
                continue;
            }
        }
        out += escaped[i];
    }
    return out;
}

// One key: its name as first created, its values in insertion order and its subkeys; root nodes
// keep an empty name.
struct MemoryKeyStore::Node {
    std::string name;
    std::vector<KeyValue> values;
    std::vector<std::unique_ptr<Node>> children;

    // Both lookups upper-case each side on every comparison, so "software" finds "Software", and
    // the cost is linear in the number of siblings.
    Node* child(std::string_view n) const {
        const std::string key = upperCase(n);
        for (const auto& c : children)
            if (upperCase(c->name) == key) return c.get();
        return nullptr;
    }
    KeyValue* value(std::string_view n) {
        const std::string key = upperCase(n);
        for (auto& v : values)
            if (upperCase(v.name) == key) return &v;
        return nullptr;
    }
};

namespace {
// Relies on the four handles being consecutive from HKEY_CLASSES_ROOT: HKEY_LOCAL_MACHINE gives
// 0x80000002 - 0x80000000 = 2, an index into roots_.
int rootIndex(std::uint32_t root) {
    return rootName(root).empty() ? -1 : static_cast<int>(root - HKEY_CLASSES_ROOT);
}
} // namespace

// Every root node exists from construction on, so find never meets a null root.
MemoryKeyStore::MemoryKeyStore() {
    for (auto& r : roots_)
        r = std::make_unique<Node>();
}

MemoryKeyStore::~MemoryKeyStore() = default;

// Returns nullptr when the root is unknown, the path is malformed or any segment is missing; the
// empty path returns the root node itself.
MemoryKeyStore::Node* MemoryKeyStore::find(std::uint32_t root, std::string_view path) const {
    const int index = rootIndex(root);
    const auto parts = splitKeyPath(path);
    if (index < 0 || !parts) return nullptr;
    Node* node = roots_[index].get();
    for (const auto& p : *parts) {
        node = node->child(p);
        if (!node) return nullptr;
    }
    return node;
}

// Walks like find but appends a node for each missing segment, keeping the segment's case as
// given; for a key that already exists it changes nothing and still returns true.
bool MemoryKeyStore::createKey(std::uint32_t root, std::string_view path) {
    const int index = rootIndex(root);
    const auto parts = splitKeyPath(path);
    if (index < 0 || !parts) return false;
    Node* node = roots_[index].get();
    for (const auto& p : *parts) {
        Node* next = node->child(p);
        if (!next) {
            node->children.push_back(std::make_unique<Node>());
            next = node->children.back().get();
            next->name = p;
        }
        node = next;
    }
    return true;
}

bool MemoryKeyStore::keyExists(std::uint32_t root, std::string_view path) const {
    return find(root, path) != nullptr;
}

bool MemoryKeyStore::setValue(std::uint32_t root, std::string_view path, std::string_view name,
                              ValueKind kind, std::string_view data) {
    Node* node = find(root, path);
    if (!node) return false;
    // An existing value is overwritten in place, kind included, so it keeps its position and its
    // original name case.
    if (KeyValue* v = node->value(name)) {
        v->kind = kind;
        v->data = std::string(data);
    } else {
        node->values.push_back({std::string(name), kind, std::string(data)});
    }
    return true;
}

std::optional<KeyValue> MemoryKeyStore::value(std::uint32_t root, std::string_view path,
                                              std::string_view name) const {
    Node* node = find(root, path);
    if (!node) return std::nullopt;
    if (KeyValue* v = node->value(name)) return *v;
    return std::nullopt;
}

std::vector<std::string> MemoryKeyStore::valueNames(std::uint32_t root,
                                                    std::string_view path) const {
    std::vector<std::string> names;
    if (Node* node = find(root, path))
        for (const auto& v : node->values)
            names.push_back(v.name);
    return names;
}

// Removes only the first value whose name matches ignoring case.
bool MemoryKeyStore::deleteValue(std::uint32_t root, std::string_view path, std::string_view name) {
    Node* node = find(root, path);
    if (!node) return false;
    const std::string key = upperCase(name);
    const auto it = std::find_if(node->values.begin(), node->values.end(),
                                 [&](const KeyValue& v) { return upperCase(v.name) == key; });
    if (it == node->values.end()) return false;
    node->values.erase(it);
    return true;
}

// The path is split only to reject malformed or empty ones; refusing the empty path keeps the root
// node alive. For "a\b\c" the parent is found at "a\b" and the child "c" is erased with its
// subtree; for a single segment the parent is the root.
bool MemoryKeyStore::deleteKey(std::uint32_t root, std::string_view path) {
    const auto parts = splitKeyPath(path);
    if (!parts || parts->empty()) return false;
    const std::size_t cut = path.rfind('\\');
    Node* parent =
        find(root, cut == std::string_view::npos ? std::string_view{} : path.substr(0, cut));
    if (!parent) return false;
    const std::string key = upperCase(parts->back());
    const auto it =
        std::find_if(parent->children.begin(), parent->children.end(),
                     [&](const std::unique_ptr<Node>& c) { return upperCase(c->name) == key; });
    if (it == parent->children.end()) return false;
    parent->children.erase(it);
    return true;
}

} // namespace jx
