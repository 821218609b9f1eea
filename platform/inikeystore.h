#pragma once

// The key store the program uses: one INI file, by default
// $XDG_CONFIG_HOME/jotterix/registry.ini. Each key is one group named by its root and path;
// text values are stored as text, binary values byte for byte. Every call reads the file
// afresh and writes it back at once, so two running instances see each other's changes.

#include "base/keystore.h"

#include <QString>

namespace jx {

class IniKeyStore : public KeyStore {
public:
    explicit IniKeyStore(QString fileName = defaultFileName());
    static QString defaultFileName();
    const QString& fileName() const { return fileName_; }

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
    QString fileName_;
};

} // namespace jx
