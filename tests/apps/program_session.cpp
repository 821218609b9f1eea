/*
 * Helpers shared by the tests of the built programs. They look up a program's path in this build's
 * table, quote lists for failure messages, build a run's environment below a scratch folder, and
 * read a notebook back through the core library. readNotebook picks the earlier decoder or the
 * current one from the features' document format.
 */
#include "program_session.h"

#include "built_programs.h"

#include "classic/core/document_file.h"
#include "classic/core/document_format.h"
#include "classic/earlier/earlier_start.h"

#include <utility>

namespace jx::test {

// Searches kBuiltPrograms in order, so the first entry whose name matches wins.
std::string builtProgram(std::string_view name) {
    for (const BuiltProgram& p : kBuiltPrograms)
        if (p.name == name) return p.path;
    return {};
}

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    // Only the first text lacks a leading comma, so {"a", "b"} gives "a", "b" with each in quotes.
    for (const std::string& t : texts)
        all += (all.empty() ? "\"" : ", \"") + t + "\"";
    // Only an empty list leaves the string empty; a list holding one empty text still gives a pair
    // of quotes.
    return all.empty() ? "none" : all;
}

std::vector<std::string> programEnvironment(const ScratchFolder& scratch,
                                            const std::string& displayName) {
    return testEnvironment({
        "HOME=" + scratch.folder("home"),
        "XDG_CONFIG_HOME=" + scratch.folder("config"),
        "XDG_DATA_HOME=" + scratch.folder("data"),
        "XDG_CACHE_HOME=" + scratch.folder("cache"),
        "XDG_RUNTIME_DIR=" + scratch.folder("runtime"),
        "DISPLAY=" + displayName,
        "QT_QPA_PLATFORM=xcb",
        // No bus: nothing of the run reaches a desktop session.
        "DBUS_SESSION_BUS_ADDRESS=unix:path=" + scratch.path() + "/no-bus",
    });
}

NotebookContent readNotebook(const std::string& path, const Features& f) {
    NotebookContent content;
    // Earlier notebooks count as read only when the head's result is Ok.
    if (f.documentFormat == DocumentFormat::Earlier) {
        EarlierDecoded d = loadEarlierDocument(path, earlierFormatRules(f));
        content.read = d.head.result == EarlierRead::Ok;
        content.folders = std::move(d.folderPaths);
        content.items = std::move(d.items);
        content.notes = std::move(d.notes);
        return content;
    }
    std::string bytes;
    // A file that cannot be read returns content with read false and every list empty.
    if (!readWholeFile(path, bytes)) return content;
    DecodedDocument d = decodeDocument(bytes, NoPasswordMarker());
    // The notebook counts as read only with a known version and no damage.
    content.read = d.version != DocumentVersion::Unknown && !d.damaged;
    for (const DecodedDocument::Folder& folder : d.folders)
        content.folders.push_back(folder.record);
    content.items = std::move(d.items);
    content.notes = std::move(d.notes);
    return content;
}

} // namespace jx::test
