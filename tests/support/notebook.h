#pragma once

// One open notebook over doubles with fixed salts, and the one way tests write a notebook
// file: a new document's skeleton and options, filled by the test, saved by the real writer.

#include "classic/core/document_session.h"
#include "classic/core/scramble.h"
#include "tests/support/document_host.h"
#include "tests/support/services.h"

#include <functional>
#include <string>

namespace jx::test {

// Model, run state, host double and services; the host records the options' applying.
struct SessionRig {
    Document document;
    RunState run;
    RecordingDocumentHost host;
    ScriptedPrompter prompter;
    FixedClock clock;
    FixedRandom random{{0.0}};
    DocumentSession session{document, run, host, {prompter, clock, random}};

    explicit SessionRig(std::string path = {}, std::string digest = NoPasswordMarker()) {
        run.DocumentPath() = std::move(path);
        run.PasswordDigest() = std::move(digest);
        session.setSyncOnSave(false);
        session.options().addObserver(&host);
    }
    SessionRig(const SessionRig&) = delete;
    SessionRig& operator=(const SessionRig&) = delete;

    OptionStore& options() { return session.options(); }
};

// What a test adds to a new notebook before it is written: folders, items, notes, options.
using RigFill = std::function<void(SessionRig&)>;

// Writes a new notebook at `path` (password digest `digest`), filled by `fill`. False when
// the save failed.
inline bool writeNotebook(const std::string& path, const RigFill& fill,
                          const std::string& digest = NoPasswordMarker()) {
    SessionRig rig(path, digest);
    rig.session.NewDocument(false, true);
    if (fill) fill(rig);
    return rig.session.SaverX(path, SaverXFlag::KeepWindow);
}

} // namespace jx::test
