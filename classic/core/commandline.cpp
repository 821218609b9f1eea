/*
 * Reads the document path and switches from the command line in two ways: as one text under the
 * desktop of origin's rules, or as separate arguments under this desktop's rules, where only a
 * whole "/word" argument counts as a switch. When no path is given, the default document is placed
 * under the user's XDG data folder, which is created first.
 */
#include "classic/core/commandline.h"

#include "base/files.h"
#include "base/text.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace jx {

std::string stripSwitchWords(std::string_view commandLine) {
    std::string text(commandLine);
    // Each pass removes one "/", so the loop ends.
    for (auto slash = text.find('/'); slash != std::string::npos; slash = text.find('/')) {
        const std::string_view all = text;
        const std::string_view a = trimBlanks(all.substr(0, slash));
        std::string_view b = trimBlanks(all.substr(slash + 1));
        const auto blank = b.find(' ');
        b = blank == std::string_view::npos ? std::string_view{} : b.substr(blank + 1);
        text = std::string(a) + std::string(trimBlanks(b));
    }
    return text;
}

std::string removeEnclosingQuotes(std::string_view path) {
    // A text of exactly two quotes, `""`, is not longer than 2 characters, so it is returned
    // unchanged.
    if (path.size() > 2 && path.front() == '"' && path.back() == '"')
        return std::string(path.substr(1, path.size() - 2));
    return std::string(path);
}

std::string documentPathFromCommandLine(std::string_view commandLine,
                                        std::string_view defaultPath) {
    std::string path = stripSwitchWords(commandLine);
    // The default path is used only when nothing is left after the switches are removed; the
    // quotes are then stripped from either text.
    if (path.empty()) path = std::string(defaultPath);
    return removeEnclosingQuotes(path);
}

std::string windowsProgramFilePath(std::string_view programFolder, std::string_view programName,
                                   std::string_view extension) {
    std::string folder(programFolder);
    if (folder.size() == 3) folder.resize(2);
    return folder + "\\" + programStem(programName) + std::string(extension);
}

bool commandLineContains(std::string_view commandLine, std::string_view upperSwitch) {
    return upperCase(commandLine).find(upperSwitch) != std::string::npos;
}

std::vector<std::string> programArguments(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Stops at the first null entry even when argc claims more.
    for (int i = 1; i < argc && argv[i]; ++i)
        args.emplace_back(argv[i]);
    return args;
}

bool isSwitchWord(std::string_view arg) {
    return !arg.empty() && arg.front() == '/' &&
           arg.find_first_of("/.", 1) == std::string_view::npos;
}

CommandLine parseCommandLine(std::span<const std::string> args) {
    CommandLine cl;
    for (const auto& arg : args) {
        if (isSwitchWord(arg)) {
            const std::string word = upperCase(arg);
            // Flags only turn on, so a repeated switch does no harm; any other "/word" is dropped
            // without effect.
            cl.help = cl.help || word == "/?";
            cl.browse = cl.browse || word == "/BROWSE";
            cl.mini = cl.mini || word == "/MINI";
            continue;
        }
        // Path pieces are joined by a single blank, so a path with blanks that was split across
        // arguments is put back together.
        if (!cl.pathText.empty()) cl.pathText += ' ';
        cl.pathText += arg;
    }
    return cl;
}

std::string documentPath(const CommandLine& commandLine, std::string_view defaultPath) {
    const std::string_view text = commandLine.pathText;
    return removeEnclosingQuotes(text.empty() ? defaultPath : text);
}

std::string programStem(std::string_view programName) {
    // A name with no "." is kept whole, because find returns npos.
    return std::string(programName.substr(0, programName.find('.')));
}

std::string defaultDocumentPath(std::string_view dataHome, std::string_view programName) {
    std::string folder(dataHome);
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "jotterix/" + programStem(programName) + ".JTX";
}

std::string xdgDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative $XDG_DATA_HOME is ignored. When both HOME and the passwd entry are missing, the
    // result is "/.local/share".
    if (xdg && xdg[0] == '/') return xdg;
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0] != '\0') {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    return home + "/.local/share";
}

std::string userDefaultDocumentPath(std::string_view programName) {
    const std::string path = defaultDocumentPath(xdgDataHome(), programName);
    // The folder is created before the path is returned, so a new document can be written there.
    makeFolders(folderOfPath(path));
    return path;
}

} // namespace jx
