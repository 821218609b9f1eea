/*
 * Runs the shared key store conformance suite on the INI-file store, then checks what only a file
 * store has: two stores on one file seeing each other's writes, owner-only modes for the file and
 * the folders it creates under any umask, and the default file location. All tests share one
 * temporary folder that lives for the whole run, and each conformance case gets a store on a new
 * path whose folders do not exist yet.
 */
#include "tests/base/keystore_conformance.h"

#include "platform/inikeystore.h"
#include "tests/support/permissions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace jx::test {
namespace {

QTemporaryDir& tempDir() {
    // Static, so every test in the run shares the same temporary folder, which is removed when the
    // program exits.
    static QTemporaryDir dir;
    return dir;
}

std::unique_ptr<KeyStore> freshIniStore() {
    // The counter numbers each store's folder, cfg1, cfg2 and so on, so no conformance case sees
    // another's file.
    static int n = 0;
    // A folder that does not exist yet: the store creates it.
    return std::make_unique<IniKeyStore>(tempDir().path() + QStringLiteral("/cfg%1/jotterix/"
                                                                           "registry.ini")
                                                                .arg(++n));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Ini, KeyStoreConformance,
                         ::testing::Values(StoreMaker{"ini", freshIniStore}),
                         caseNames(&StoreMaker::name));

TEST(IniKeyStore, SecondStoreOnTheSameFileSeesTheValues) {
    const QString file = tempDir().path() + QStringLiteral("/shared.ini");
    IniKeyStore a(file), b(file);
    // The value holds an embedded NUL, so the store must keep its length as well as its bytes; b
    // reading what a wrote shows it reads the shared file rather than only its own memory.
    RegSave(a, HKEY_CURRENT_USER, "Software\\zantel\\Jotterix", 4, "HighScore",
            std::string("\0\x01\xFF", 3));
    EXPECT_EQ(RegRead(b, HKEY_CURRENT_USER, "Software\\zantel\\Jotterix", "HighScore"),
              std::string("\0\x01\xFF", 3));
    // An empty value name on the middle key removes that key with its subkey, while its parent
    // stays.
    RegDelete(b, HKEY_CURRENT_USER, "Software\\zantel", "");
    EXPECT_FALSE(a.keyExists(HKEY_CURRENT_USER, "Software\\zantel\\Jotterix"));
    EXPECT_TRUE(a.keyExists(HKEY_CURRENT_USER, "Software"));
}

TEST(IniKeyStore, FileIsPrivateFromTheFirstWriteOn) {
    // Under umask 022 a plainly created file would be 0644, so 0600 can only come from the store
    // itself; the old mask is restored at the end.
    const mode_t oldMask = ::umask(022);
    const QString file = tempDir().path() + QStringLiteral("/private/jotterix/registry.ini");
    const std::string path = QFile::encodeName(file).toStdString();
    auto modeOf = [&] {
        struct stat st {};
        ::stat(path.c_str(), &st);
        // Only the permission bits count; if stat fails the zeroed struct gives 0.
        return st.st_mode & 07777;
    };
    IniKeyStore store(file);
    RegSave(store, HKEY_CURRENT_USER, "Software\\zantel\\Jotterix", 2, "Login", "secret");
    EXPECT_EQ(modeOf(), 0600u);
    ::chmod(path.c_str(), 0644); // widened by hand: the next write narrows it again
    RegSave(store, HKEY_CURRENT_USER, "Software\\zantel\\Jotterix", 2, "Other", "x");
    EXPECT_EQ(modeOf(), 0600u);
    EXPECT_EQ(RegRead(store, HKEY_CURRENT_USER, "Software\\zantel\\Jotterix", "Login"), "secret");
    ::umask(oldMask);
}

// The store holds login data: under any umask its folders (made when missing) and the file
// are its user's alone.
TEST(IniKeyStore, FoldersAndFileArePrivateUnderAnOpenUmask) {
    const QString base = tempDir().path() + QStringLiteral("/open");
    const QString file = base + QStringLiteral("/config/jotterix/registry.ini");
    {
        // Umask 0 would let newly made folders and files be open to everyone; the scope restores
        // the previous mask when it ends.
        const UmaskScope open(0);
        IniKeyStore store(file);
        RegSave(store, HKEY_CURRENT_USER, "Software\\zantel\\Jotterix", 2, "Login", "secret");
    }
    // Every folder the store had to create, from the top one down, ends at 0700.
    EXPECT_EQ(modeOf(QFile::encodeName(base).toStdString()), 0700u);
    EXPECT_EQ(modeOf(QFile::encodeName(base + "/config").toStdString()), 0700u);
    EXPECT_EQ(modeOf(QFile::encodeName(base + "/config/jotterix").toStdString()), 0700u);
    EXPECT_EQ(modeOf(QFile::encodeName(file).toStdString()), 0600u);
    // Nothing else is left beside it that others could read or write.
    for (const QFileInfo& info :
         QDir(base + "/config/jotterix").entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        EXPECT_EQ(modeOf(QFile::encodeName(info.filePath()).toStdString()) & 077, 0u)
            << info.fileName().toStdString();
}

TEST(IniKeyStore, DefaultFileIsInTheConfigFolder) {
    // The default path is XDG_CONFIG_HOME, then the program's folder, then registry.ini.
    qputenv("XDG_CONFIG_HOME", "/tmp/jx-config-home");
    EXPECT_EQ(IniKeyStore::defaultFileName(),
              QStringLiteral("/tmp/jx-config-home/jotterix/registry.ini"));
}

} // namespace jx::test
