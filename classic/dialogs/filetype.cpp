/*
 * Registers the document file type in two ways: as class-root values in the key store, and as a
 * shared-MIME-info package plus a desktop entry under the user's data folder. The path and text
 * builders take a data folder, and writeDesktopFileType writes both files through writeFile, which
 * creates missing folders first. XdgDesktopEntries keeps an autostart folder and a data folder,
 * and each of its methods passes the stored folder on to the matching free function. The MIME type
 * named in the package is the one the desktop entry's MimeType line repeats, so both files always
 * agree.
 */
#include "classic/dialogs/filetype.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/files.h"
#include "base/registry.h"
#include "platform/autostart.h"

namespace jx {

namespace {

constexpr std::string_view kMimeType = "application/x-jotterix";

// The desktop's own tools read these entries; they say nothing private, so they may be read
// by anyone, written by their owner only. A link planted at the path is replaced, not
// written through.
bool writeFile(const std::string& path, const std::string& text) {
    if (!makeFolders(folderOfPath(path))) return false;
    ReplaceFileOptions options;
    options.mode = SharedEntryMode;
    options.followLinks = false;
    return replaceFileWith(path, text, options);
}

// Exec lines quote arguments with double quotes; a backslash, quote, backtick or dollar
// inside is escaped so the path can never become part of a command.
std::string quotedExecArgument(std::string_view path) {
    // Example: the path /a"b becomes "/a\"b", and /x$y becomes "/x\$y".
    std::string out = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace

void registerFileType(KeyStore& keys, std::string_view programFilePath) {
    const std::string path(programFilePath);
    // The extension's default value names the class "JotterixFile", and the keys after it fill in
    // that class: its name, icon, shell verb and command.
    RegSave(keys, HKEY_CLASSES_ROOT, ".jtx", 0, "", "JotterixFile");
    RegSave(keys, HKEY_CLASSES_ROOT, ".jtx", 0, "Content Type", "FennickJotterix");
    RegSave(keys, HKEY_CLASSES_ROOT, "JotterixFile", 0, "", "Jotterix file");
    // Written as a text value of length 0, not left out.
    RegSave(keys, HKEY_CLASSES_ROOT, "JotterixFile", 3, "AlwaysShowExt", "");
    // The icon value is the program path followed by ",0", the icon index within that file.
    RegSave(keys, HKEY_CLASSES_ROOT, "JotterixFile\\DefaultIcon", 0, "", path + ",0");
    RegSave(keys, HKEY_CLASSES_ROOT, "JotterixFile\\Shell", 0, "", "Open");
    RegSave(keys, HKEY_CLASSES_ROOT, "JotterixFile\\Shell\\Open", 0, "", "Open");
    // Quoting the program path and %1 separately keeps a path with spaces as one argument each.
    RegSave(keys, HKEY_CLASSES_ROOT, "JotterixFile\\Shell\\Open\\Command", 0, "",
            "\"" + path + "\" \"%1\"");
    RegSave(keys, HKEY_CLASSES_ROOT, "MIME\\Database\\Content Type\\FennickJotterix", 0,
            "Extension", ".jtx");
}

void unregisterFileType(KeyStore& keys) {
    // Every key registerFileType writes lies below one of these three roots.
    RegDelete(keys, HKEY_CLASSES_ROOT, ".jtx", "");
    RegDelete(keys, HKEY_CLASSES_ROOT, "JotterixFile", "");
    RegDelete(keys, HKEY_CLASSES_ROOT, "MIME\\Database\\Content Type\\FennickJotterix", "");
}

std::string userDataHome() {
    // A variable that is set but empty counts as unset; with only HOME=/home/u the result is
    // /home/u/.local/share.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share";
    return {};
}

std::string mimePackagePath(std::string_view dataHome) {
    return std::string(dataHome) + "/mime/packages/jotterix.xml";
}

std::string desktopEntryPath(std::string_view dataHome) {
    return std::string(dataHome) + "/applications/jotterix.desktop";
}

std::string mimePackageText() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           std::string(kMimeType) +
           "\">\n"
           "    <comment>Jotterix file</comment>\n"
           "    <glob pattern=\"*.jtx\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string desktopEntryText(std::string_view programFilePath) {
    // %f after the quoted program stands for one file path given by the desktop when a document is
    // opened.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Jotterix\n"
           "Comment=Personal notes organiser\n"
           "Exec=" +
           quotedExecArgument(programFilePath) +
           " %f\n"
           "MimeType=" +
           std::string(kMimeType) +
           ";\n"
           "Terminal=false\n"
           "Categories=Office;\n";
}

bool writeDesktopFileType(std::string_view dataHome, std::string_view programFilePath) {
    // With an empty data folder both paths would start with "/mime" and "/applications" at the
    // file system root, so nothing is written.
    if (dataHome.empty()) return false;
    // Both files are attempted even when the first fails; the result is true only when both were
    // written.
    const bool mime = writeFile(mimePackagePath(dataHome), mimePackageText());
    const bool entry = writeFile(desktopEntryPath(dataHome), desktopEntryText(programFilePath));
    return mime && entry;
}

bool removeDesktopFileType(std::string_view dataHome) {
    if (dataHome.empty()) return false;
    // Separate error codes let the second removal run whatever the first did; a file that is
    // already gone sets no error, so removing twice still returns true.
    std::error_code ec1, ec2;
    std::filesystem::remove(mimePackagePath(dataHome), ec1);
    std::filesystem::remove(desktopEntryPath(dataHome), ec2);
    return !ec1 && !ec2;
}

XdgDesktopEntries XdgDesktopEntries::ofUser() {
    // Both folders are read from the environment at the moment of the call and then kept.
    return {autostartFolder(), userDataHome()};
}

bool XdgDesktopEntries::writeAutostart(std::string_view programPath, std::string_view documentPath,
                                       std::string_view documentKey) {
    return writeAutostartEntry(autostartFolder_, programPath, documentPath, documentKey);
}

bool XdgDesktopEntries::removeAutostart(std::string_view documentKey) {
    return removeAutostartEntry(autostartFolder_, documentKey);
}

int XdgDesktopEntries::removeAllAutostarts() {
    return removeAllAutostartEntries(autostartFolder_);
}

bool XdgDesktopEntries::writeFileType(std::string_view programPath) {
    return writeDesktopFileType(dataHome_, programPath);
}

bool XdgDesktopEntries::removeFileType() {
    return removeDesktopFileType(dataHome_);
}

} // namespace jx
