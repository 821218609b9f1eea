/*
 * Implements the registry routines over a KeyStore, turning value kinds, trailing zero bytes and
 * name prefixes into plain store calls.
 */
#include "base/registry.h"

namespace jx {

void RegSave(KeyStore& store, std::uint32_t root, std::string_view key, std::int32_t kind,
             std::string_view name, std::string_view text) {
    // The key is created before any value is written because setValue fails on a missing key; if
    // creation fails, nothing is written.
    if (!store.createKey(root, key)) return;
    // With kind 0: text "" gives 1 (key only), an empty name with text "x" gives 2 (the default
    // value), and both set give 3.
    if (kind <= 0) kind = text.empty() ? 1 : name.empty() ? 2 : 3;
    if (kind == 2 || kind == 3)
        store.setValue(root, key, name, ValueKind::Text, text);
    else if (kind == 4)
        store.setValue(root, key, name, ValueKind::Binary, text);
}

std::string RegRead(const KeyStore& store, std::uint32_t root, std::string_view key,
                    std::string_view name) {
    const auto v = store.value(root, key, name);
    if (!v) return {};
    std::string data = v->data;
    // Other programs store text with its terminating zero; binary data is never cut.
    if (v->kind == ValueKind::Text && !data.empty() && data.back() == '\0') data.pop_back();
    return data;
}

void RegDelete(KeyStore& store, std::uint32_t root, std::string_view key, std::string_view name) {
    if (name.empty())
        store.deleteKey(root, key);
    else
        store.deleteValue(root, key, name);
}

void RegDeleteNames(KeyStore& store, std::uint32_t root, std::string_view key,
                    std::string_view prefix) {
    // Walk a snapshot: deleting while enumerating by index would skip neighbours.
    for (const std::string& full : store.valueNames(root, key)) {
        // The name is cut at its first zero byte before matching, but the full stored name is the
        // one deleted; with prefix "RecentFile1" (11 characters), both "RecentFile10" and
        // "RecentFile1" match.
        const std::string_view name = std::string_view(full).substr(0, full.find('\0'));
        if (name.substr(0, 11) == prefix) RegDelete(store, root, key, full);
    }
}

} // namespace jx
