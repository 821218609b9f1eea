/*
 * Builds the notebook owner and, on request, derives the document path from the command line into
 * the run state.
 */
#include "classic/core/classic_notebook.h"

namespace jx {

// session_ is declared after the document, run and services it is given, so those already exist
// when it is constructed.
ClassicNotebook::ClassicNotebook(CommandLine commandLine, std::string defaultPath,
                                 DocumentServices services)
    : commandLine_(std::move(commandLine)), defaultPath_(std::move(defaultPath)),
      services_(services), session_(document_, run_, services_) {}

const std::string& ClassicNotebook::choosePath() {
    run_.DocumentPath() = documentPath(commandLine_, defaultPath_);
    return run_.DocumentPath();
}

} // namespace jx
