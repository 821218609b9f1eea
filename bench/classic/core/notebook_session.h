#pragma once

// A document session over a notebook of its own, with the system's clock and random numbers
// and a host that records what it is told: a notebook as the program writes and loads it,
// without a window.

#include "classic/core/document_session.h"
#include "tests/support/document_host.h"
#include "tests/support/services.h"

namespace jx::bench {

struct NotebookSession {
    Document document;
    RunState run;
    RecordingDocumentHost host;
    ScriptedPrompter prompter;
    SystemClock clock;
    SystemRandom random;
    DocumentSession session{document, run, host, {prompter, clock, random}};
};

} // namespace jx::bench
