#pragma once

// Message boxes from language texts: "Title|line|line" with "%" and "#" placeholders. The
// box itself is shown through the Prompter seam, so this stays toolkit-free.

#include "base/services.h"

#include <string>
#include <string_view>

namespace jx {

// The style values the messages use: buttons plus icon.
constexpr int StyleOkInformation = StyleOk + StyleInformation; // 64
constexpr int StyleOkWarning = StyleOk + StyleWarning;         // 48
constexpr int StyleYesNoStop = StyleYesNo + StyleStop;         // 20
constexpr int StyleYesNoWarning = StyleYesNo + StyleWarning;   // 52
constexpr int StyleYesNoQuestion = StyleYesNo + StyleQuestion; // 36

struct LangMessage {
    std::string title; // empty: the program's own title
    std::string body;  // lines joined by CR LF
};

// The first "%" becomes `a`, then the first "#" of that result becomes `b` (so a "#" brought
// in by `a` can be the one replaced); the part before the first "|" is the title and every
// further "|" a line break.
LangMessage buildLangMessage(std::string_view text, std::string_view a = {},
                             std::string_view b = {});

// Shows the box and returns its answer (1 OK, 2 Cancel, 6 Yes, 7 No).
int LangMsgBox(Prompter& prompter, std::string_view text, int buttons, std::string_view a = {},
               std::string_view b = {});

// The limit message: "[MSGWork]" line 9 or "Warning|Maximum reached", OK and information icon.
void MaxReachedMsg(Prompter& prompter);

} // namespace jx
