#pragma once

// The key store that stands in for the desktop registry: keys below the predefined roots,
// each holding named text or binary values. Toolkit-free, so core code and its tests can
// use it; the program installs the INI-backed store (platform/inikeystore.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

// The predefined root handles, numbered as the registry numbers them.
enum RegRoot : std::uint32_t {
    HKEY_CLASSES_ROOT = 0x80000000u,
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
    HKEY_USERS = 0x80000003u,
};

// "HKEY_CURRENT_USER" and so on; empty for a handle that is no root.
std::string_view rootName(std::uint32_t root);

enum class ValueKind { Text, Binary };

struct KeyValue {
    std::string name; // as written (lookups ignore letter case)
    ValueKind kind = ValueKind::Text;
    std::string data; // bytes, zero bytes included
};

// Key paths are segments joined by "\" ("Software\zantel\Jotterix"); the empty path is the
// root itself. Key and value names are matched ignoring letter case and keep the case they
// were created with. An empty value name is the key's default value.
class KeyStore {
public:
    virtual ~KeyStore() = default;
    // Creates the key and any missing parents; true when it exists afterwards.
    virtual bool createKey(std::uint32_t root, std::string_view path) = 0;
    virtual bool keyExists(std::uint32_t root, std::string_view path) const = 0;
    // Fails when the key does not exist.
    virtual bool setValue(std::uint32_t root, std::string_view path, std::string_view name,
                          ValueKind kind, std::string_view data) = 0;
    virtual std::optional<KeyValue> value(std::uint32_t root, std::string_view path,
                                          std::string_view name) const = 0;
    // The value names of the key in store order; empty for a missing key.
    virtual std::vector<std::string> valueNames(std::uint32_t root,
                                                std::string_view path) const = 0;
    virtual bool deleteValue(std::uint32_t root, std::string_view path, std::string_view name) = 0;
    // Removes the key with its values and every key below it. The root itself stays.
    virtual bool deleteKey(std::uint32_t root, std::string_view path) = 0;
};

// Splits a key path at "\"; nullopt for a path with an empty segment ("a\\b", "\a", "a\").
std::optional<std::vector<std::string>> splitKeyPath(std::string_view path);

// Key and value names in the INI file: "%" , "/" and "\" become %25, %2F and %5C, so that the
// file's own group separators never split a name. The reverse leaves unknown escapes alone.
std::string escapeKeyName(std::string_view name);
std::string unescapeKeyName(std::string_view escaped);

// Test double and building block: the whole store in memory, values in insertion order.
class MemoryKeyStore : public KeyStore {
public:
    MemoryKeyStore();
    ~MemoryKeyStore() override;
    bool createKey(std::uint32_t root, std::string_view path) override;
    bool keyExists(std::uint32_t root, std::string_view path) const override;
    bool setValue(std::uint32_t root, std::string_view path, std::string_view name, ValueKind kind,
                  std::string_view data) override;
    std::optional<KeyValue> value(std::uint32_t root, std::string_view path,
                                  std::string_view name) const override;
    std::vector<std::string> valueNames(std::uint32_t root, std::string_view path) const override;
    bool deleteValue(std::uint32_t root, std::string_view path, std::string_view name) override;
    bool deleteKey(std::uint32_t root, std::string_view path) override;

private:
    struct Node;
    Node* find(std::uint32_t root, std::string_view path) const;
    std::unique_ptr<Node> roots_[4];
};

} // namespace jx
