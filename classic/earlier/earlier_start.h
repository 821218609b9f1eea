#pragma once

// The start and the end of a notebook in the earlier classic builds, without windows: what
// the start does with the header it finds, the rule of the password set-up, reading a
// notebook into what the program holds while it runs, and writing it back.

#include "classic/core/document_file.h"
#include "classic/core/earlier_format.h"
#include "classic/earlier/notebook.h"
#include "variants/profile.h"

#include <optional>
#include <string>
#include <string_view>

namespace jx {

// The parts of the file where the two builds differ.
EarlierFormatRules earlierFormatRules(const Features& features);

enum class EarlierStartStep {
    AskCreate,     // no file: the not-found question; Yes makes a new notebook, No ends
    AskReplace,    // damaged: the corrupted question; Yes makes a new one in its place
    RefuseCurrent, // a notebook of the current format: the version error, then the end
    Login,         // a password is stored: the login window asks for it
    Open,          // no password: straight to the main window
};
EarlierStartStep earlierStartStep(const EarlierHead& head);

// The password set-up's OK: both entries the same, every character within 32 to 126 (so
// that the keyless scrambler gives it back), and not blanks alone (those would store the
// field of no password). Returns the header field to keep, or nullopt for a refusal.
std::optional<std::string> earlierPasswordSetupField(std::string_view pw1, std::string_view pw2);

// A brand-new notebook: no folders, items or notes, no password, buttons shown; it counts
// as loaded, since it is the user's to write.
void startNewEarlierNotebook(EarlierNotebook& notebook);

// Takes a decoded file (result Ok) into the notebook: folder paths in file order, or sorted
// as the item list sorts (letter case ignored) when the "Sorted" option is set; items,
// notes and header; `loaded` set. Folder nodes get `image`.
void takeEarlierDocument(EarlierNotebook& notebook, EarlierDecoded&& doc, int image = 2);

// Writes the notebook to `file` (its path as the file system spells it) with the build's
// rules, through a temporary file renamed over it: on failure the old file stays and `error`
// says why. A notebook that was never loaded is not written at all (true: nothing to save).
bool saveEarlierNotebook(const EarlierNotebook& notebook, const std::string& file,
                         const Features& features, DocumentFileLock& lock,
                         std::string* error = nullptr, const SaveFileOptions& options = {});

// Messages of the start and the end that the earlier builds show in fixed English.
EarlierMessage earlierInUseMessage();        // "%" path: held by another instance, or not writable
EarlierMessage earlierFieldChangedMessage(); // "%" path: not loaded, never written over
EarlierMessage earlierSaveFailedMessage();   // "%" path, "#" the reason
// A new password with a letter outside plain ASCII, which the notebook cannot keep.
EarlierMessage earlierPasswordLettersMessage();

} // namespace jx
