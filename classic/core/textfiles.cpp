#include "classic/core/textfiles.h"

#include "base/files.h"
#include "base/text.h"
#include "classic/core/lang.h"

#include <filesystem>
#include <system_error>

namespace jx {

FileMessages FileMessages::fromSection(std::span<const std::optional<std::string>> lines) {
    FileMessages m;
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
    if (kind < 0 || kind > 5) kind = DialogLoadText;
    const std::string& text = messages.kinds[static_cast<std::size_t>(kind)];
    const auto first = text.find('|');
    const auto second = text.find('|', first + 1);
    FileDialogRequest r;
    r.save = kind == DialogSaveText || kind == DialogSavePlainText || kind == DialogExport;
    r.extension = text.substr(0, first);
    r.title = text.substr(first + 1, second - first - 1);
    r.description = text.substr(second + 1);
    r.fileName = "*." + r.extension;
    return r;
}

std::string preSave(int kind, FileDialogHost& host, const FileMessages& messages,
                    std::string& lastChosen) {
    FileDialogRequest request = fileDialogRequest(kind, messages);
    const bool mustExist = kind == DialogLoadText || kind == DialogImport;
    while (true) {
        const std::optional<std::string> chosen = host.choose(request);
        if (!chosen || chosen->empty()) return {};
        std::string path = *chosen;
        // A name typed without an extension gets the kind's one, as written in its text.
        if (fileTitle(path).find('.') == std::string_view::npos && !request.extension.empty())
            path += "." + request.extension;
        lastChosen = path;
        if (!host.exists(path)) {
            if (mustExist) {
                host.message(messages.missingFile, 16, pathAsText(path));
                return {};
            }
            return path;
        }
        if (!request.save) return path;
        const int answer = host.message(messages.overwrite, 3 + 16, pathAsText(path));
        if (answer == 6) return path;
        if (answer != 7) return {};
        request.fileName = path;
    }
}

void errSave(int kind, FileDialogHost& host, const FileMessages& messages,
             std::string_view lastChosen) {
    host.message(kind == 1 ? messages.saveError : messages.openError, 16,
                 pathAsText(fileTitle(lastChosen)));
}

std::string_view fileTitle(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool pathExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::optional<std::string> readFileLimited(const std::string& path, std::size_t maxBytes) {
    std::string content;
    const FileReadResult read = readRegularFile(path, [&](std::string_view piece) {
        if (content.size() + piece.size() > maxBytes) return false;
        content.append(piece);
        return true;
    });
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
        if ((b < 32 && b != 10 && b != 13) || b == 255) c = ' ';
    }
    return text;
}

std::string appendToNotes(std::string_view notes, std::string_view loaded) {
    std::string out(notes);
    if (!out.empty()) out += "\r\n";
    out += loaded;
    return out;
}

std::string textFileContent(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '\n') continue;
        if (c == '\r')
            out += "\r\n";
        else
            out.push_back(c);
    }
    out += "\r\n";
    return out;
}

} // namespace jx
