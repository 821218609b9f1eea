#pragma once

// The life of the open notebook: building a new one, loading, saving and closing. The main
// window owns one session and delegates its procedures `NewDocument`, `LoadDocument`,
// `SaverX` and `SaverZ` to it.

#include "classic/core/document_file.h"
#include "classic/core/document_format.h"
#include "classic/core/document_host.h"
#include "classic/core/document_model.h"
#include "platform/services.h"

#include <array>
#include <string>
#include <string_view>

namespace jx {

struct DocumentServices {
    Prompter& prompter;
    const Clock& clock;
    RandomSource& random;
};

// Defaults of a new document, behaviour options 1 to 8 and layout options 1 to 8.
inline constexpr std::array<bool, 8> kDefaultBehaviour{false, true,  false, true,
                                                       false, false, true,  false};
inline constexpr std::array<bool, 8> kDefaultLayout{true, true, false, true,
                                                    true, true, true,  true};
inline constexpr std::array<std::uint8_t, 2> kDefaultSplitter{60, 160};

// The captions of the six special folders: "[Folder]" lines 5 to 10, each falling back to
// its built-in caption when missing or empty; a "\" is dropped (it would split the records
// of every folder below).
std::array<std::string, kSpecialFolderCount> specialFolderCaptions();

// The option bytes and reminder byte of the settings block, from the host's option store.
DocumentSettings settingsFromHost(const DocumentHost& host);

class DocumentSession {
public:
    DocumentSession(Document& document, RunState& run, DocumentHost& host,
                    DocumentServices services);

    Document& document() { return document_; }
    RunState& run() { return run_; }

    // Empties the model and builds the skeleton every document starts from. With the write
    // test it first opens (creating when missing) and locks the document, never truncating
    // it; a failure there shows the write-protected message and ends the program. With
    // `resetOptions` the sixteen options go back to their defaults.
    void NewDocument(bool writeTest, bool resetOptions);

    // Reads `DocumentPath` into the model. True when the document could not be read and a
    // new one was made in its place (a missing file, or a damaged one the user chose to
    // replace); the lock is not held afterwards (see lockDocument).
    bool LoadDocument();

    // Writes the whole document to `path` ("" means `DocumentPath`); flag 0 minimises the
    // main window first. The old file is replaced only once the new one is whole on disk;
    // false after showing "Error saving file|%", the old file untouched. A close that
    // needed the save must not go on to `SaverZ` then. In "/MINI" mode nothing is written
    // and the result is true.
    bool SaverX(std::string_view path = {}, int flag = -1);

    // After the closing save: ends the program, or withdraws into the tray when reminders
    // are on and one is pending (forgetting the password digest when there is a password).
    void SaverZ();

    // Opens `DocumentPath` again and locks it (after loading; a save re-locks by itself).
    bool lockDocument();
    // "All files are closed": the lock on the document ends.
    void closeAllFiles() { lock_.release(); }
    bool documentLocked() const { return lock_.held(); }

    // Measurements only: skip the fsyncs of a save.
    void setSyncOnSave(bool on) { saveOptions_.sync = on; }
    const std::string& lastSaveError() const { return lastSaveError_; }

private:
    bool writeTestAndLock(bool create);
    void writeProtected();
    void applySettings(const DocumentSettings& settings, DocumentVersion version);
    void buildFolders(const DecodedDocument& decoded);
    void addSpecialFolders(const std::array<std::string, kSpecialFolderCount>& captions);
    int defaultImage() const { return run_.DefaultFolderIcon + 1; }

    Document& document_;
    RunState& run_;
    DocumentHost& host_;
    DocumentServices services_;
    DocumentFileLock lock_;
    SaveFileOptions saveOptions_{.sync = true, .head = currentDocumentHead()};
    std::string lastSaveError_;
    DocumentBuffer saveBuffer_; // one piece of the file, kept between saves
};

} // namespace jx
