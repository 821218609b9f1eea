/*
 * Turns a command line, or the program's argument list, into the notebook path under one of three
 * rules. FirstSlashWord drops the first switch word, QuotesOnly strips every double quote, and
 * Switches hands over to the current parser (documentPathFromCommandLine or parseCommandLine). The
 * two non-switch rules both end in `finish`, which supplies the default path when nothing is left.
 */
#include "classic/earlier/earlier_commandline.h"

#include "base/text.h"
#include "classic/core/commandline.h"

#include <algorithm>

namespace jx {

using Rule = ClassicFeatures::CommandLineRule;

// Worked example: "/min notes.JTX" gives a = "" and b = "notes.JTX", so the result is "notes.JTX".
// A command line without any "/" comes back unchanged.
std::string dropFirstSwitchWord(std::string_view commandLine) {
    const auto slash = commandLine.find('/');
    if (slash == std::string_view::npos) return std::string(commandLine);
    const std::string_view a = trimBlanks(commandLine.substr(0, slash));
    std::string_view b = trimBlanks(commandLine.substr(slash + 1));
    const auto blank = b.find(' ');
    // With no blank after the slash, the switch word runs to the end and nothing of `b` survives.
    b = blank == std::string_view::npos ? std::string_view{} : b.substr(blank + 1);
    return std::string(a) + std::string(trimBlanks(b));
}

std::string removeDoubleQuotes(std::string_view text) {
    std::string out(text);
    std::erase(out, '"');
    return out;
}

namespace {

// The default when nothing is left; the later build also takes enclosing quotes off.
std::string finish(Rule rule, std::string path, std::string_view defaultPath) {
    if (path.empty()) path = std::string(defaultPath);
    return rule == Rule::FirstSlashWord ? removeEnclosingQuotes(path) : path;
}

} // namespace

std::string earlierPathFromCommandLine(Rule rule, std::string_view commandLine,
                                       std::string_view defaultPath) {
    switch (rule) {
    case Rule::FirstSlashWord:
        return finish(rule, dropFirstSwitchWord(commandLine), defaultPath);
    case Rule::QuotesOnly:
        return finish(rule, removeDoubleQuotes(commandLine), defaultPath);
    case Rule::Switches:
        break;
    }
    // Switches leaves the switch and is handled by the current rule.
    return documentPathFromCommandLine(commandLine, defaultPath);
}

std::string earlierDocumentPath(Rule rule, std::span<const std::string> args,
                                std::string_view defaultPath) {
    if (rule == Rule::Switches) return documentPath(parseCommandLine(args), defaultPath);
    std::string joined;
    // Starting as true under QuotesOnly means no argument is ever skipped there.
    bool dropped = rule != Rule::FirstSlashWord; // without switches nothing is dropped
    for (const std::string& arg : args) {
        // Only the first switch word is skipped. Later switch words stay in the joined path.
        if (!dropped && isSwitchWord(arg)) {
            dropped = true;
            continue;
        }
        if (!joined.empty()) joined += ' ';
        joined += arg;
    }
    // Quotes are removed after joining, so a quote split across arguments goes as well.
    if (rule == Rule::QuotesOnly) joined = removeDoubleQuotes(joined);
    return finish(rule, std::move(joined), defaultPath);
}

} // namespace jx
