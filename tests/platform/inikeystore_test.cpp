#include "keystore_conformance.h"

#include "platform/inikeystore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace jx::test {
namespace {

QTemporaryDir& tempDir() {
    static QTemporaryDir dir;
    return dir;
}

std::unique_ptr<KeyStore> freshIniStore() {
    static int n = 0;
    // A folder that does not exist yet: the store creates it.
    return std::make_unique<IniKeyStore>(tempDir().path() + QStringLiteral("/cfg%1/jotterix/"
                                                                           "registry.ini")
                                                                .arg(++n));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Ini, KeyStoreConformance,
                         ::testing::Values(StoreMaker{"ini", freshIniStore}));

TEST(IniKeyStore, SecondStoreOnTheSameFileSeesTheValues) {
    const QString file = tempDir().path() + QStringLiteral("/shared.ini");
    IniKeyStore a(file), b(file);
    RegSave(a, HKEY_CURRENT_USER, "Software\\zantel\\Jotterix", 4, "HighScore",
            std::string("\0\x01\xFF", 3));
    EXPECT_EQ(RegRead(b, HKEY_CURRENT_USER, "Software\\zantel\\Jotterix", "HighScore"),
              std::string("\0\x01\xFF", 3));
    RegDelete(b, HKEY_CURRENT_USER, "Software\\zantel", "");
    EXPECT_FALSE(a.keyExists(HKEY_CURRENT_USER, "Software\\zantel\\Jotterix"));
    EXPECT_TRUE(a.keyExists(HKEY_CURRENT_USER, "Software"));
}

TEST(IniKeyStore, DefaultFileIsInTheConfigFolder) {
    qputenv("XDG_CONFIG_HOME", "/tmp/jx-config-home");
    EXPECT_EQ(IniKeyStore::defaultFileName(),
              QStringLiteral("/tmp/jx-config-home/jotterix/registry.ini"));
}

} // namespace jx::test
