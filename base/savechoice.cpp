/*
 * Adds a default extension to the paths chosen for saving. The save dialog is shown again until
 * the user picks a new file, agrees to write over an existing one, or gives up.
 */
#include "base/savechoice.h"

#include "base/services.h"

namespace jx {

std::string withDefaultExtension(std::string path, std::string_view extension) {
    // Only the part after the last "/" is checked, so "/home/a.b/notes" with "txt" becomes
    // "/home/a.b/notes.txt", while "notes.old" stays as it is.
    const std::size_t slash = path.rfind('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    if (!extension.empty() && path.find('.', name) == std::string::npos) {
        path += '.';
        path += extension;
    }
    return path;
}

std::optional<std::string> chooseFileToWrite(SaveChoiceHost& host, std::string_view extension,
                                             std::string* lastChosen) {
    std::string start;
    for (;;) {
        const std::optional<std::string> chosen = host.choose(start);
        if (!chosen || chosen->empty()) return std::nullopt;
        std::string path = withDefaultExtension(*chosen, extension);
        if (lastChosen) *lastChosen = path;
        // The question is about the file that will be written, extension and all.
        if (!host.exists(path)) return path;
        const int answer = host.askOverwrite(path);
        if (answer == AnswerYes) return path;
        // Any answer other than Yes or No, such as Cancel, abandons the choice; No reopens the
        // dialog at that path.
        if (answer != AnswerNo) return std::nullopt;
        start = std::move(path);
    }
}

} // namespace jx
