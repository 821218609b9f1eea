#pragma once

// The notebook file of the earlier classic builds, byte for byte: no signature, a 48-byte
// header, fixed-size folder and item records, and the notes to the end of the file. Every
// scrambled part uses the earlier keyless scrambler with a pair of its own (scramble.h).
//
// Layout: counts (F and I, 8 + 8 digits) 16 | password field 16 | "Show Buttons" 1 | four
// more option flags 4 (0 where the build has none) | zeros 11 | F folder records of 256
// (the caption path, blank-padded) | I item records of 1024 | notes to the end.
//
// Building and taking apart the bytes are pure functions; loading and saving go through
// the same file access as the current format (document_file.h).

#include "classic/core/document_file.h"
#include "classic/core/document_model.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

class ByteSource; // startup.h
using DocumentHeaderBytes = std::array<unsigned char, 4>;

inline constexpr std::size_t kEarlierHeaderSize = 48;
inline constexpr std::size_t kEarlierCountsSize = 16;
inline constexpr std::size_t kEarlierPasswordSize = 16;
inline constexpr std::size_t kEarlierFolderRecord = 256;
inline constexpr std::size_t kEarlierItemRecord = 1024;
inline constexpr std::size_t kEarlierOptionFlags = 5;

// How a build writes and reads the parts where the earlier builds differ.
struct EarlierFormatRules {
    // Bytes 33 to 36 carry four more options; without them they are written 0 and ignored.
    bool optionFlags = true;
    // The notes are scrambled with "|" for each line break; without it they are stored as
    // they stand, line breaks included, and read back unchanged.
    bool scrambledNotes = true;
};

// Header bytes 32 to 36, in this order; a byte other than 0 reads as checked.
struct EarlierOptions {
    bool showButtons = true;
    bool reverseDate = false;
    bool search = false;
    bool sorted = false;
    bool taskBar = false;
};

// What the header holds besides the counts.
struct EarlierHeader {
    std::string passwordField; // 16 bytes as stored (scrambled); see earlierPasswordField
    EarlierOptions options;
};

// ---- Password field -----------------------------------------------------------------------

// The typed password padded with blanks to 16 characters (longer text cut there), scrambled
// with the header pair: what the file stores, and what the login compares.
std::string earlierPasswordField(std::string_view password);
// The field of a document without a password: 16 blanks, scrambled.
std::string earlierNoPasswordField();
bool earlierFieldHasPassword(std::string_view field);
// The password a field holds, trailing blanks removed.
std::string earlierPasswordText(std::string_view field);
// The login: the typed text under the same padding and cutting as the stored one, so a
// password is accepted whenever it is typed back as it was set.
bool earlierPasswordAccepts(std::string_view typed, std::string_view field);

// ---- Writing ------------------------------------------------------------------------------

// The whole file. Folder records are the nodes' caption paths in collection order, item
// records the store's rows in order; `notes` holds CR LF line breaks. Texts longer than
// their record are cut; characters outside 32 to 126 are stored as blanks.
std::string encodeEarlierDocument(const FolderTree& tree, const ItemStore& items,
                                  std::string_view notes, const EarlierHeader& header,
                                  const EarlierFormatRules& rules);

// Encodes and saves through a temporary file renamed over `path` (saveFileAtomically): on
// failure the old document stays as it was, `lock` keeps what it held and `error` says why;
// on success `lock` holds the new file.
bool saveEarlierDocument(const std::string& path, const FolderTree& tree, const ItemStore& items,
                         std::string_view notes, const EarlierHeader& header,
                         const EarlierFormatRules& rules, DocumentFileLock& lock,
                         const SaveFileOptions& options = {}, std::string* error = nullptr);

// ---- Reading ------------------------------------------------------------------------------

enum class EarlierRead {
    Ok,
    NotFound,      // the file cannot be opened or read
    Corrupted,     // shorter than its header, counts not digits, above the limits,
                   // records that the file cannot hold, or notes longer than any typed
                   // (kMaxStoredNotes): nothing of it is taken
    CurrentFormat, // a notebook of the current format, which these builds cannot read
};

// The header checks of the start-up, which need no more than the header and the length.
struct EarlierHead {
    EarlierRead result = EarlierRead::Corrupted;
    DocumentHeaderBytes signature{}; // the first 4 bytes, for the version text
    std::uint32_t folders = 0;
    std::uint32_t items = 0;
    EarlierHeader header;
};

// Reads the 48-byte header and checks the declared sizes against the source's length;
// never reads past its end. A source too short for 4 bytes is Corrupted.
EarlierHead readEarlierHead(ByteSource& source, const EarlierFormatRules& rules);

struct EarlierDecoded {
    EarlierHead head;
    std::vector<std::string> folderPaths; // caption paths, trimmed, in file order
    std::vector<std::string> items;       // trimmed, blank ones dropped
    std::string notes;                    // CR LF line breaks when scrambled
};

// Takes a whole file apart. Anything but Ok leaves the lists empty; a source that fails to
// deliver bytes it claims to have gives NotFound.
EarlierDecoded decodeEarlierDocument(ByteSource& source, const EarlierFormatRules& rules);
EarlierDecoded decodeEarlierDocument(std::string_view file, const EarlierFormatRules& rules);

// Reads and decodes the file at `path`; NotFound when it cannot be read.
EarlierDecoded loadEarlierDocument(const std::string& path, const EarlierFormatRules& rules);

// Adds the folders of stored caption paths to `tree`, in the order given (sort the paths
// first where the build sorts): the caption is the last name with its first letter in upper
// case and the rest in lower case, the key the whole path in upper case, the parent the node
// whose key is the path before the last "\". A path whose parent is missing, whose key exists
// already or whose name is empty is left out. Returns the number of nodes added.
int addEarlierFolders(FolderTree& tree, const std::vector<std::string>& paths, int image);
// A folder name as the tree shows it: first letter upper case, the rest lower case.
std::string earlierFolderCaption(std::string_view name);

// ---- Messages -----------------------------------------------------------------------------

// The earlier builds read no language file: their messages stand here in their fixed
// English, in the "Title|line|line" form of LangMsgBox with "%" for the path or version.
struct EarlierMessage {
    std::string_view text;
    int style;
};
// A missing document: Yes creates a new one, No ends the program.
EarlierMessage earlierNotFoundMessage();
// What a refused read shows: the corrupted question for Corrupted, and for CurrentFormat
// the version error, whose "%" is versionText(head.signature). Ok and NotFound have none
// (the text is empty).
EarlierMessage earlierRefusalMessage(EarlierRead result);

} // namespace jx
