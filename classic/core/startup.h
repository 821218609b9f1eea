#pragma once

// The start-up's checks of a document before anything of it is trusted (header, version,
// declared sizes, password block), the login check, and the start-up messages.

#include "base/services.h"
#include "classic/core/document_counts.h"
#include "classic/core/document_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace jx {

using DocumentHeaderBytes = std::array<unsigned char, 4>;

// Document formats this program reads: bytes 2 to 4 of the header (the first byte is not
// looked at).
bool isAcceptedVersion(const DocumentHeaderBytes& header);

// "Jotterix 1.00", with " [beta / built 22]" when byte 4 is not 0.
std::string versionText(const DocumentHeaderBytes& header);

// Fixed part of every document around the length index: header 4, counts 16, settings
// bytes 8, e-mail block 41, password block 17.
constexpr std::uint64_t FixedDocumentBytes = 86;
constexpr std::uint64_t PasswordBlockOffset = 69; // plus the length index
constexpr std::size_t PasswordBlockSize = 17;
constexpr char PasswordFiller = 26;

// The 16 scrambled count characters: nullopt unless they decode to sixteen decimal digits.
std::optional<DocumentCounts> decodeDocumentCounts(std::string_view scrambled);

// Random access to a document's bytes; a read never reaches past size().
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Exactly `count` bytes at `offset` into `out`; false on any failure or short read.
    virtual bool read(std::uint64_t offset, std::size_t count, std::string& out) = 0;
};

class StringByteSource : public ByteSource {
public:
    explicit StringByteSource(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    bool read(std::uint64_t offset, std::size_t count, std::string& out) override;

private:
    std::string_view bytes_;
};

// Reads a file without locking or changing it. ok() is false when it cannot be opened or
// is no regular file.
class FileByteSource : public ByteSource {
public:
    explicit FileByteSource(const std::string& path);
    bool ok() const { return ok_; }
    std::uint64_t size() const override { return size_; }
    bool read(std::uint64_t offset, std::size_t count, std::string& out) override;

private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
    bool ok_ = false;
};

enum class HeadCheck {
    Ok,
    Corrupted,    // too short, counts not sixteen digits, or sizes that do not fit
    WrongVersion, // the version error; versionText(header) names it
    ReadFailed,   // the source failed to deliver bytes it claims to have
};

struct DocumentHead {
    HeadCheck result = HeadCheck::Corrupted;
    DocumentHeaderBytes header{};
    DocumentCounts counts;
    std::string passwordBlock; // 17 bytes when result is Ok
};

// The start-up's checks in their order: length, version, counts, declared sizes, password
// block. Never reads past the end.
DocumentHead checkDocumentHead(ByteSource& source);

// The first 4 bytes, or nullopt for a shorter or unreadable source.
std::optional<DocumentHeaderBytes> readDocumentHeader(ByteSource& source);

// True when the digest's characters, each taken once from the block, leave only filler.
bool passwordBlockAccepts(std::string_view passwordBlock, std::string_view digest);

// The login check of a typed password: its digest on success (the new `PasswordDigest`),
// nullopt for a wrong password. Draws one generator number, as every digest does.
std::optional<std::string> loginCheck(std::string_view typed, std::string_view passwordBlock,
                                      const Clock& clock, RandomSource& random);

// What lies at a document path before the start-up opens it. Missing: nothing, so a new
// document may be offered. Unusable: something no document can be read from or made over
// (a folder, a pipe, a device, a file that cannot be read, a name too long, a folder on
// the way that cannot be searched), with the system's reason. Never blocks on a pipe.
enum class DocumentPathState { File, Missing, Unusable };
struct DocumentPathCheck {
    DocumentPathState state = DocumentPathState::Missing;
    std::string reason;
};
DocumentPathCheck checkDocumentPath(const std::string& fsPath);

// The create-new action's file steps; paths are file-system bytes. A damaged document is
// kept as a private copy (0600) beside itself, "<name>.damaged", then ".damaged.2", ... (an
// earlier one is never written over), before the first save replaces it: that of a new
// document, or of what could be read of it. The copy carries its name only once it is whole
// on disk; where a copy with the same bytes is kept already, that one is named and no other
// is made. nullopt when that fails.
std::optional<std::string> keepDamagedCopy(const std::string& fsPath);
// Whether that copy could be made now: its temporary is made beside the file and removed.
bool damagedCopyCanBeMade(const std::string& fsPath);
// Creates the file `fsPath` names empty (where a link points, for a link to a missing file)
// and deletes it again, proving a document can be made there. Never touches an existing file.
// `reason` gets the system's reason for a failure, naming the linked file where it differs.
bool probeCreate(const std::string& fsPath, std::string* reason = nullptr);

// The "%" of the not-found question: the shown path, and once a Yes made nothing, the
// reason on a line of its own, so the question asked again says why.
std::string notFoundValue(std::string_view shownPath, std::string_view createFailure);

// The "%" of the write-protected message where the claim found a lock file in the way
// (ClaimResult::InTheWay): the shown path, then lines that name that file, so that the person
// knows what to have removed.
std::string claimInTheWayValue(std::string_view shownPath, const std::string& lockFile);

// The start-up's answer to an unusable document path: "[MSGIO]" line 3 (built-in "Error
// opening file|%") with the path and the reason on a line of its own, OK and the stop
// icon. Nothing is offered: the caller ends the program.
void showUnusableDocument(Prompter& prompter, std::string_view shownPath, std::string_view reason);

// The program's exit codes, shared by every classic build.
inline constexpr int ExitOk = 0;
inline constexpr int ExitNoDocument = 1; // the notebook could not be opened or made

// The checks before the login, one step at a time: what the start-up finds at the document
// path and what it does next. The login window only drives them (asks, ends, shows).
enum class ClassicStartStep {
    AskCreate,      // nothing there: the not-found question; Yes makes a new document
    Unusable,       // nothing can be read from it or made over it; `reason` says why
    WriteProtected, // held by another instance, or it or its folder takes no write
    AskReplace,     // damaged: the corrupted question; Yes makes a new one in its place
    WrongVersion,   // another format: the version error, naming `header`
    Login,          // sound: the login checks against `passwordBlock`
};
struct ClassicStartCheck {
    ClassicStartStep step = ClassicStartStep::AskCreate;
    std::string reason;
    // AskReplace: a re-creation that makes nothing asks the not-found question when true,
    // and ends as write-protected when false (the file passed the write test by then).
    bool replaceFallsBackToCreate = false;
    DocumentHeaderBytes header{};
    std::string passwordBlock;
};
// Reads the file without locking or changing it, except for the write test's rewrite of
// its own first bytes. `claim` is this run's: a file it holds is no other copy's.
ClassicStartCheck classicStartStep(const std::string& fsPath, const NotebookClaim& claim);

// The create-new action's file steps: Refused when nothing can be made at `fsPath` (no copy
// of a damaged file could be kept beside it, or the folder takes no new file; `failure` gets
// the system's reason for the last), InUse when another instance holds the file. A damaged
// file is left as it is: the new document replaces it only once it has its password.
enum class NewDocumentRoom { Made, InUse, Refused };
NewDocumentRoom makeRoomForNewDocument(const std::string& fsPath, bool replaceDamaged,
                                       const NotebookClaim& claim, std::string* failure = nullptr);

// The start-up messages: "[MSGRun]" line number, its built-in text and its style.
enum class StartupMessage : int {
    Help = 1,           // OK, information (64); the program ends
    NotFound = 2,       // "%" path; Yes/No, warning (52); Yes creates the document
    WriteProtected = 3, // "%" path; OK, warning (48); the program ends
    Corrupted = 4,      // "%" path; Yes/No, stop (20); Yes creates the document
    WrongVersion = 5,   // "%" version text, "#" homepage; Yes/No, warning (52)
    Browser = 6,        // "%" path (empty); Yes/No, warning (52); any other answer ends
};
int startupMessageStyle(StartupMessage message);
// The language file's line, or the built-in English.
std::string startupMessageText(StartupMessage message);
int showStartupMessage(Prompter& prompter, StartupMessage message, std::string_view a = {},
                       std::string_view b = {});

} // namespace jx
