#pragma once

// Built-in English of the sections the start-up, the login window and the shared message
// routines read; each reader hands its lines to LangSection or LangLine (lang.h). Windows
// keep the built-in English of their own sections beside their own code.

#include <array>
#include <cstddef>
#include <string_view>

namespace jx::builtin {

// "[Global]" lines 1 to 10, the `GlobalTexts`.
constexpr std::array<std::string_view, 10> Global = {
    "Source",    "Date",   "Time",    "Description", "1 folder",
    "% folders", "1 item", "% items", "%, #",        "New folder",
};

// "[Common]" lines 1 to 4: the dialogs' buttons.
constexpr std::array<std::string_view, 4> Common = {"Ok", "Cancel", "New", "Update"};

// "[Login]" lines 1 and 2: the login window's caption and prompt.
constexpr std::array<std::string_view, 2> Login = {"Welcome", "Enter password"};

// "[MSGRun]" lines 1 to 6: the start-up messages.
constexpr std::array<std::string_view, 6> MsgRun = {
    "Command line options|jotterix[.exe] [drive][directory][file] [/browse] [/mini]||"
    "file              opens specified file|"
    "/browse     start with browser support|"
    "/mini           start as mini-browser (folders only)",
    "Error|File not found:|%|Create it now?",
    "Error|File is write-protected or in usage by an other application|%",
    "Error|File corrupted:|%|Create it new?",
    "Version Error|This file requires a different Version of Jotterix|% or higher|"
    "Do you want to visit Jotterix download page?|#",
    "Warning|Jotterix is running with browser support|(Microsoft Internet Explorer plugin)|"
    "Do you want to continue?",
};

// "[MSGWork]" line 9: the limit message.
constexpr std::size_t MaxReachedLine = 9;
constexpr std::string_view MaxReached = "Warning|Maximum reached";

} // namespace jx::builtin
