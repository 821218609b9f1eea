#pragma once

// What the tests of the built programs share: where each program of this build is, the
// environment of a run in a scratch home on a display of its own, and what a notebook holds
// as the core library reads it back.

#include "desktop_session.h"

#include "variants/profile.h"

#include <string>
#include <string_view>
#include <vector>

namespace jx::test {

// The path of the named program of this build; empty when it is none of them.
std::string builtProgram(std::string_view name);

// Texts in quotes, parted by commas ("none" for none), for a failure's message.
std::string joined(const std::vector<std::string>& texts);

// The environment of a program started as a person starts it: a home and XDG folders of its
// own below `scratch`, the display `displayName`, and no message bus.
std::vector<std::string> programEnvironment(const ScratchFolder& scratch,
                                            const std::string& displayName);

// What a notebook holds, as the core library reads it back.
struct NotebookContent {
    std::vector<std::string> folders;
    std::vector<std::string> items;
    std::string notes;
    bool read = false;
};

NotebookContent readNotebook(const std::string& path, const Features& f);

} // namespace jx::test
