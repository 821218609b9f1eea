#pragma once

// The document file type: the class-root values of the key store, and on this desktop the
// shared-MIME-info type for "*.jtx" with a desktop entry that opens the document with us.

#include "base/desktopservices.h"

#include <string>
#include <string_view>

namespace jx {

class KeyStore;

// Writes the values under HKEY_CLASSES_ROOT in their fixed order. programFilePath is the
// program's own file; failures are ignored.
void registerFileType(KeyStore& keys, std::string_view programFilePath);
// Deletes ".jtx", "JotterixFile" and the MIME content type key, each with all below it.
void unregisterFileType(KeyStore& keys);

// The user's data folder ($XDG_DATA_HOME, else ~/.local/share); empty when neither is known.
std::string userDataHome();
// mime/packages/jotterix.xml and applications/jotterix.desktop below dataHome.
std::string mimePackagePath(std::string_view dataHome);
std::string desktopEntryPath(std::string_view dataHome);
std::string mimePackageText();
std::string desktopEntryText(std::string_view programFilePath);
// Both return false when a file could not be written or removed; nobody reports it.
bool writeDesktopFileType(std::string_view dataHome, std::string_view programFilePath);
bool removeDesktopFileType(std::string_view dataHome);

// The entries in the XDG folders given: `autostartFolder` for starting with the desktop,
// `dataHome` for the file type. An empty folder takes no entry.
class XdgDesktopEntries : public DesktopEntries {
public:
    XdgDesktopEntries(std::string autostartFolder, std::string dataHome)
        : autostartFolder_(std::move(autostartFolder)), dataHome_(std::move(dataHome)) {}
    // The user's own folders, as the environment names them now.
    static XdgDesktopEntries ofUser();

    bool writeAutostart(std::string_view programPath, std::string_view documentPath,
                        std::string_view documentKey) override;
    bool removeAutostart(std::string_view documentKey) override;
    int removeAllAutostarts() override;
    bool writeFileType(std::string_view programPath) override;
    bool removeFileType() override;

private:
    std::string autostartFolder_;
    std::string dataHome_;
};

} // namespace jx
