/*
 * Connects the earlier-format reader and writer to the start and the end of a run. It picks the
 * start step from the read result, checks the password set-up, fills or resets an EarlierNotebook,
 * writes it back, and supplies fixed messages. The notebook's `loaded` flag links these steps:
 * startNewEarlierNotebook and takeEarlierDocument set it, and saveEarlierNotebook writes nothing
 * until one of them has run.
 */
#include "classic/earlier/earlier_start.h"

#include "base/text.h"
#include "classic/core/builtintexts.h"
#include "classic/core/message.h"

#include <algorithm>

namespace jx {

// Packs the feature profile's two earlier-format settings into the rules the writer and reader
// take.
EarlierFormatRules earlierFormatRules(const Features& features) {
    return {features.classic.earlierOptionFlags, features.classic.earlierScrambledNotes};
}

EarlierStartStep earlierStartStep(const EarlierHead& head) {
    switch (head.result) {
    case EarlierRead::NotFound:
        return EarlierStartStep::AskCreate;
    case EarlierRead::Corrupted:
        return EarlierStartStep::AskReplace;
    case EarlierRead::CurrentFormat:
        return EarlierStartStep::RefuseCurrent;
    case EarlierRead::Ok:
        break;
    }
    // Only an Ok read looks at the stored password field; every other result decides the step by
    // itself.
    return earlierFieldHasPassword(head.header.passwordField) ? EarlierStartStep::Login
                                                              : EarlierStartStep::Open;
}

std::optional<std::string> earlierPasswordSetupField(std::string_view pw1, std::string_view pw2) {
    // The checks run in order: mismatch first, then the character range, then blanks alone. For
    // example, "  " typed twice passes the first two checks and is refused by the third. Two empty
    // entries pass all three and reach earlierPasswordField as they are.
    if (pw1 != pw2) return std::nullopt;
    const bool storable = std::all_of(pw1.begin(), pw1.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) <= 126;
    });
    if (!storable) return std::nullopt;
    if (!pw1.empty() && trimBlanks(pw1).empty()) return std::nullopt;
    return earlierPasswordField(pw1);
}

void startNewEarlierNotebook(EarlierNotebook& notebook) {
    notebook.tree.clear();
    notebook.items.clear();
    notebook.notes.clear();
    // The header is reset first and its password field set afterwards, so the new notebook always
    // stores the no-password field.
    notebook.header = EarlierHeader{};
    notebook.header.passwordField = earlierNoPasswordField();
    notebook.loaded = true;
}

void takeEarlierDocument(EarlierNotebook& notebook, EarlierDecoded&& doc, int image) {
    notebook.tree.clear();
    // The sort is stable, so paths that are equal apart from letter case keep their file order.
    // `doc` is consumed: its strings are moved out.
    if (doc.head.header.options.sorted) {
        // Parents sort before their children: a path is a prefix of every path below it.
        std::stable_sort(
            doc.folderPaths.begin(), doc.folderPaths.end(),
            [](const std::string& a, const std::string& b) { return upperCase(a) < upperCase(b); });
    }
    addEarlierFolders(notebook.tree, doc.folderPaths, image);
    notebook.items.clear();
    notebook.items.reserve(doc.items.size());
    for (std::string& item : doc.items)
        notebook.items.append(std::move(item));
    notebook.notes = std::move(doc.notes);
    notebook.header = std::move(doc.head.header);
    notebook.loaded = true;
}

bool saveEarlierNotebook(const EarlierNotebook& notebook, const std::string& file,
                         const Features& features, DocumentFileLock& lock, std::string* error,
                         const SaveFileOptions& options) {
    // A notebook that was never loaded returns true without touching the lock or the file.
    if (!notebook.loaded) return true;
    return saveEarlierDocument(file, notebook.tree, notebook.items, notebook.notes, notebook.header,
                               earlierFormatRules(features), lock, options, error);
}

EarlierMessage earlierInUseMessage() {
    // Uses entry 2 of the built-in run messages rather than a fixed English text.
    return {builtin::MsgRun[2], StyleOkWarning};
}

EarlierMessage earlierFieldChangedMessage() {
    return {"Error|The notebook was changed after the password was checked:|%|"
            "It is not loaded, and it will not be written over.",
            StyleOkWarning};
}

EarlierMessage earlierSaveFailedMessage() {
    return {"Error saving file|%|#|The file on disk was left as it was.", StyleOkWarning};
}

EarlierMessage earlierPasswordLettersMessage() {
    return {"Warning|The password holds letters the notebook cannot keep.|"
            "A password can hold plain ASCII letters, digits and signs only.",
            StyleOkWarning};
}

} // namespace jx
