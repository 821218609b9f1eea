/*
 * Turns the "[MSGIO]" language lines into file-dialog settings and message texts, drives the open
 * and save dialogs through a FileDialogHost, and converts text between its notes-pad form and its
 * file form. fromLanguage or fromSection builds a FileMessages, and fileDialogRequest splits its
 * kind texts into extension, title and description. preSave then shows the dialog and leaves the
 * chosen path in the caller's lastChosen, which errSave later uses to name the file in its error
 * box. Reading is bounded by a byte limit and writing replaces a whole file, while
 * cleanLoadedText, appendedToNotes and textFileContent shape text on its way in and out.
 */
#include "classic/core/textfiles.h"

#include "base/files.h"
#include "base/savechoice.h"
#include "base/services.h"
#include "base/text.h"
#include "classic/core/lang.h"

#include <filesystem>
#include <system_error>

namespace jx {

FileMessages FileMessages::fromSection(std::span<const std::optional<std::string>> lines) {
    FileMessages m;
    // Lines are numbered from 1, so line n sits at index n - 1. A line beyond the span, or one
    // without language text, leaves the built-in default in place.
    auto take = [&](std::size_t line, std::string& into) {
        if (line <= lines.size() && lines[line - 1]) into = *lines[line - 1];
    };
    take(1, m.overwrite);
    take(2, m.saveError);
    // Line 3 serves both the missing file and the opening error.
    take(3, m.missingFile);
    take(3, m.openError);
    take(4, m.printError);
    for (std::size_t kind = 0; kind < m.kinds.size(); ++kind) {
        const std::size_t line = kind + 5;
        if (line > lines.size()) break;
        if (!lines[line - 1]) continue;
        const std::string& text = *lines[line - 1];
        const auto first = text.find('|');
        // Only a text with at least two "|" replaces the built-in one, so that fileDialogRequest
        // finds both separators.
        if (first != std::string::npos && text.find('|', first + 1) != std::string::npos)
            m.kinds[kind] = text;
    }
    return m;
}

FileMessages FileMessages::fromLanguage() {
    const auto lines = readLangLines("[MSGIO]", 10);
    return fromSection(lines);
}

FileDialogRequest fileDialogRequest(int kind, const FileMessages& messages) {
    // Any kind outside 0 to 5 falls back to the Load Text open dialog.
    if (kind < 0 || kind > 5) kind = DialogLoadText;
    const std::string& text = messages.kinds[static_cast<std::size_t>(kind)];
    const auto first = text.find('|');
    const auto second = text.find('|', first + 1);
    FileDialogRequest r;
    r.save = kind == DialogSaveText || kind == DialogSavePlainText || kind == DialogExport;
    // For "TXT|Load Text|Text Document (*.txt)" this gives extension "TXT", title "Load Text", the
    // rest as description, and the starting name "*.TXT".
    r.extension = text.substr(0, first);
    r.title = text.substr(first + 1, second - first - 1);
    r.description = text.substr(second + 1);
    r.fileName = "*." + r.extension;
    return r;
}

namespace {

// The save kinds' dialog with the kind's texts and the "[MSGIO]" question.
class SaveDialogChoice : public SaveChoiceHost {
public:
    SaveDialogChoice(FileDialogHost& host, const FileMessages& messages, FileDialogRequest request)
        : host_(host), messages_(messages), request_(std::move(request)) {}
    std::optional<std::string> choose(const std::string& start) override {
        // On a retry the dialog starts at the previous choice instead of the "*." pattern.
        if (!start.empty()) request_.fileName = start;
        return host_.choose(request_);
    }
    bool exists(const std::string& path) override { return host_.exists(path); }
    int askOverwrite(const std::string& path) override {
        return host_.message(messages_.overwrite, StyleYesNoCancel + StyleStop, pathAsText(path));
    }

private:
    FileDialogHost& host_;
    const FileMessages& messages_;
    FileDialogRequest request_;
};

} // namespace

std::string preSave(int kind, FileDialogHost& host, const FileMessages& messages,
                    std::string& lastChosen) {
    const FileDialogRequest request = fileDialogRequest(kind, messages);
    if (request.save) {
        SaveDialogChoice choice(host, messages, request);
        // The save kinds go through chooseFileToWrite with the overwrite question. An empty result
        // stands both for Cancel and for a cancelled question.
        return chooseFileToWrite(choice, request.extension, &lastChosen).value_or("");
    }
    const std::optional<std::string> chosen = host.choose(request);
    if (!chosen || chosen->empty()) return {};
    // A name typed without an extension gets the kind's one, as written in its text.
    std::string path = withDefaultExtension(*chosen, request.extension);
    // The path is kept before the existence check, so errSave can still name it when the file
    // turns out to be missing.
    lastChosen = path;
    const bool mustExist = kind == DialogLoadText || kind == DialogImport;
    if (mustExist && !host.exists(path)) {
        host.message(messages.missingFile, StyleStop, pathAsText(path));
        return {};
    }
    return path;
}

void errSave(int kind, FileDialogHost& host, const FileMessages& messages,
             std::string_view lastChosen) {
    // Only kind 1 gets the save error. Every other kind, including save kinds 2 and 4, shows the
    // opening error in a stop box (style 16).
    host.message(kind == 1 ? messages.saveError : messages.openError, 16,
                 pathAsText(fileTitle(lastChosen)));
}

std::string_view fileTitle(std::string_view path) {
    // Only "/" separates folders, so "notes/list.txt" gives "list.txt" and a path without a slash
    // comes back whole.
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> readFileLimited(const std::string& path, std::size_t maxBytes) {
    std::string content;
    const FileReadResult read = readRegularFile(
        path,
        [&content](std::string_view piece) {
            // Each piece is kept and the read goes on. Anything short of a complete read, such as
            // passing maxBytes, yields nullopt and drops what was gathered.
            content.append(piece);
            return true;
        },
        maxBytes);
    if (read != FileReadResult::Complete) return std::nullopt;
    return content;
}

bool writeWholeFile(const std::string& path, std::string_view content) {
    // Exports may come from a password notebook: only their owner reads them, and the file
    // they replace stays whole until the new one is complete.
    return replaceFileWith(path, content);
}

std::string cleanLoadedText(std::string text) {
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        // A tab (9) becomes a blank as well. CR and LF stay, so the pad keeps its line breaks.
        if ((b < 32 && b != 10 && b != 13) || b == 255) c = ' ';
    }
    return text;
}

std::string appendedToNotes(bool padEmpty, std::string_view loaded) {
    // An empty pad takes the text as it is, so no blank first line appears.
    std::string out = padEmpty ? std::string() : std::string("\r\n");
    out += loaded;
    return out;
}

std::string textFileContent(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (char c : text) {
        // LF bytes are dropped and each CR becomes CR LF, so "a\r\nb" turns into "a\r\nb\r\n" and
        // a lone LF never starts a line.
        if (c == '\n') continue;
        if (c == '\r')
            out += "\r\n";
        else
            out.push_back(c);
    }
    // The last line is always closed, so an empty text becomes a single CR LF.
    out += "\r\n";
    return out;
}

} // namespace jx
