#pragma once

// The owner of the classic organiser's notebook for one run: the document, the run's facts,
// the session with its options and lock, the parsed command line and the document's path.
// It lives as long as the run; the main window attaches to its session while it is loaded
// and detaches when it goes (into the tray or for good).

#include "classic/core/commandline.h"
#include "classic/core/document_model.h"
#include "classic/core/document_session.h"
#include "classic/core/option_store.h"

#include <string>

namespace jx {

class ClassicNotebook {
public:
    // `defaultPath`: the document of a command line that names none (file-system bytes).
    ClassicNotebook(CommandLine commandLine, std::string defaultPath, DocumentServices services);
    ClassicNotebook(const ClassicNotebook&) = delete;
    ClassicNotebook& operator=(const ClassicNotebook&) = delete;

    Document& document() { return document_; }
    const Document& document() const { return document_; }
    RunState& run() { return run_; }
    const RunState& run() const { return run_; }
    DocumentSession& session() { return session_; }
    OptionStore& options() { return session_.options(); }
    const OptionStore& options() const { return session_.options(); }
    const CommandLine& commandLine() const { return commandLine_; }
    const DocumentServices& services() const { return services_; }

    // The document's path, as every open, lock, save and rename uses it.
    const std::string& path() const { return run_.DocumentPath(); }
    // Each login reads the path from the command line again: the default when it names none.
    const std::string& choosePath();

private:
    CommandLine commandLine_;
    std::string defaultPath_;
    DocumentServices services_;
    Document document_;
    RunState run_;
    DocumentSession session_;
};

} // namespace jx
