/*
 * Turns a language text into a message box: the placeholders are filled, the text is split at its
 * bars into a title and body lines, and the result is shown through a Prompter. The limit message
 * is one such box.
 */
#include "classic/core/message.h"

#include "base/text.h"
#include "classic/core/builtintexts.h"
#include "classic/core/lang.h"

namespace jx {

namespace {

void replaceFirst(std::string& text, char placeholder, std::string_view value) {
    const auto at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, 1, value);
}

} // namespace

LangMessage buildLangMessage(std::string_view text, std::string_view a, std::string_view b) {
    std::string t(text);
    // The order matters. "%" is filled first, so a "#" inside `a` can be the one `b` replaces. For
    // example, "Warning|% of #" with a = "3" and b = "5" gives the title "Warning" and the body "3
    // of 5".
    replaceFirst(t, '%', a);
    replaceFirst(t, '#', b);
    LangMessage msg;
    std::string_view rest = t;
    if (const auto bar = rest.find('|'); bar != std::string_view::npos) {
        msg.title = std::string(rest.substr(0, bar));
        rest.remove_prefix(bar + 1);
    }
    msg.body.reserve(rest.size());
    appendBarsAsLineBreaks(msg.body, rest);
    return msg;
}

int LangMsgBox(Prompter& prompter, std::string_view text, int buttons, std::string_view a,
               std::string_view b) {
    const LangMessage msg = buildLangMessage(text, a, b);
    return prompter.message(msg.title.empty() ? ProgramTitle : std::string_view(msg.title),
                            msg.body, buttons);
}

void MaxReachedMsg(Prompter& prompter) {
    const std::string text = LangLine("[MSGWork]", builtin::MaxReachedLine, builtin::MaxReached);
    LangMsgBox(prompter, text, StyleOkInformation, "", "");
}

} // namespace jx
