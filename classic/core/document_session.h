#pragma once

// The life of the open notebook: building a new one, loading, saving and closing. The main
// window owns one session and delegates its procedures `NewDocument`, `LoadDocument`,
// `SaverX` and `SaverZ` to it. The session holds the notebook's options: the file reads
// them into its OptionStore and writes them from there; the windows observe the store.

#include "base/services.h"
#include "classic/core/document_file.h"
#include "classic/core/document_format.h"
#include "classic/core/document_host.h"
#include "classic/core/document_model.h"
#include "classic/core/option_store.h"

#include <array>
#include <string>
#include <string_view>

namespace jx {

struct DocumentServices {
    Prompter& prompter;
    const Clock& clock;
    RandomSource& random;
};

// Splitter positions of a new document.
inline constexpr std::array<std::uint8_t, 2> kDefaultSplitter{60, 160};

// The captions of the six special folders: "[Folder]" lines 5 to 10, each falling back to
// its built-in caption when missing or empty; a "\" is dropped (it would split the records
// of every folder below).
std::array<std::string, kSpecialFolderCount> specialFolderCaptions();

// The option bytes and reminder byte of the settings block.
DocumentSettings settingsFromOptions(const OptionStore& options);

class DocumentSession {
public:
    // Without a host until a main window attaches.
    DocumentSession(Document& document, RunState& run, DocumentServices services);
    DocumentSession(Document& document, RunState& run, DocumentHost& host,
                    DocumentServices services);

    // The main window attaches in its loading and detaches when it goes (into the tray or
    // for good); the procedures below need a host. Attaching clears the options to a new
    // store's, detaching releases the lock.
    void attach(DocumentHost& host);
    void detach(DocumentHost& host); // nothing when another host is attached
    bool attached() const { return host_ != nullptr; }

    Document& document() { return document_; }
    RunState& run() { return run_; }
    OptionStore& options() { return options_; }
    const OptionStore& options() const { return options_; }

    // Empties the model and builds the skeleton every document starts from. With the write
    // test it first opens and locks the document, never truncating it; a missing one is only
    // proved makeable (see makeNewDocumentWhole). A failure there shows the write-protected
    // message and ends the program. With `resetOptions` the sixteen options go back to their
    // defaults.
    void NewDocument(bool writeTest, bool resetOptions);

    // The start-up's Yes to a damaged document: the next LoadDocument starts a new document in
    // its place instead of reading it.
    void replaceDamagedOnLoad() { replaceOnLoad_ = true; }

    // Reads `DocumentPath` into the model. True when the document could not be read and a
    // new one was started in its place (a missing file, or a damaged one the user chose to
    // replace); the lock is not held afterwards (see lockDocument). A damaged one the user
    // keeps working in is copied to "<name>.damaged" first.
    bool LoadDocument();

    // The new document has its password. Where the file holds no notebook (it was missing, or
    // is the damaged one it replaces, now kept as "<name>.damaged" first) the new one is
    // written whole now; until then nothing of it is on disk and SaverX writes nothing, so a
    // run left before leaves the folder as it was. False after a message.
    bool makeNewDocumentWhole();

    // Writes the whole document to `path` ("" means `DocumentPath`), minimising the main
    // window first for MinimiseFirst. The old file is replaced only once the new one is whole on
    // disk; false after showing "Error saving file|%", the old file untouched. A close that needed
    // the save must not go on to `SaverZ` then. In "/MINI" mode nothing is written and the result
    // is true.
    bool SaverX(std::string_view path = {}, SaverXFlag flag = SaverXFlag::KeepWindow);

    // After the closing save: ends the program, or withdraws into the tray when reminders
    // are on and one is pending (forgetting the password digest when there is a password).
    // Where the desktop has no tray the window stays instead, minimised, the notebook open
    // and locked: false then, and the close must not go on.
    bool SaverZ();

    // The notebook's path is this run's from the start (and from each return from the tray)
    // until the run ends or goes into the tray, whether a file is there yet or not: a second
    // copy of any classic program is refused at its start. Taking it also clears what killed
    // writes left beside the notebook, since no other copy can be writing there now.
    ClaimResult claimPath();
    void letPathGo() { claim_.release(); }
    const NotebookClaim& claim() const { return claim_; }
    // Why the claim could not be made (CannotMake), or the lock file in the way (InTheWay).
    const std::string& claimFailure() const { return claim_.failure(); }

    // Opens `DocumentPath` again and locks it (after loading; a save re-locks by itself),
    // through the claim where it holds the file.
    bool lockDocument();
    // "All files are closed": the lock on the document ends.
    void closeAllFiles() { lock_.release(); }
    bool documentLocked() const { return lock_.held(); }

    // Measurements only: skip the fsyncs of a save.
    void setSyncOnSave(bool on) { saveOptions_.sync = on; }
    const std::string& lastSaveError() const { return lastSaveError_; }

private:
    // Keeps the run state's mirror of behaviour option 4 (`ReverseDateFlag`): added first,
    // so the flag is right before any window carries out the option.
    class RunMirror : public OptionObserver {
    public:
        explicit RunMirror(RunState& run) : run_(run) {}
        void optionApplied(OptionSet set, int index, bool on) override;

    private:
        RunState& run_;
    };

    bool writeTestAndLock();
    bool newFileReady();
    void writeProtected();
    void applySettings(const DocumentSettings& settings, DocumentVersion version);
    void buildFolders(const DecodedDocument& decoded);
    void addSpecialFolders(const std::array<std::string, kSpecialFolderCount>& captions);
    int defaultImage() const { return run_.DefaultFolderIcon + 1; }

    Document& document_;
    RunState& run_;
    DocumentHost& host() { return *host_; }

    DocumentHost* host_ = nullptr;
    DocumentServices services_;
    OptionStore options_;
    RunMirror runMirror_{run_};
    NotebookClaim claim_; // let go after the lock below, which goes first
    DocumentFileLock lock_;
    SaveFileOptions saveOptions_{.sync = true};
    std::string lastSaveError_;
    // What a new document started with the write test stands in for on disk until it has its
    // password: the open notebook (None), nothing, or a damaged file.
    enum class NewFile { None, Missing, ReplacesDamaged };
    NewFile newFile_ = NewFile::None;
    // The file at the path is not this notebook's yet (a damaged one it replaces): the next
    // save makes the notebook private instead of taking that file's permissions.
    bool privateOnSave_ = false;
    bool replaceOnLoad_ = false;
    DocumentBuffer saveBuffer_; // one piece of the file, kept between saves
};

} // namespace jx
