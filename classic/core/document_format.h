#pragma once

// The notebook file, byte for byte: building its bytes from the model and taking them
// apart again. No file access here (see document_file.h) and no window: pure functions
// apart from the salt and shuffle draws.
//
// Layout: header 1A 01 00 18 | counts (16 characters, Code0) | length index (2 bytes a
// folder: image - 1, record length - 1; 2 bytes an item: length - 1, big-endian) |
// settings block (splitters, sound-path length, option bytes, default icon, e-mail block
// 41, password block 17, sound path S + 1) | folder records | item records | notes.

#include "base/services.h"
#include "classic/core/document_counts.h"
#include "classic/core/document_file.h"
#include "classic/core/document_model.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

class ByteSource; // startup.h

enum class DocumentVersion { Unknown, Current, Earlier }; // 1.0.24, 1.0.23

inline constexpr std::size_t kHeaderSize = 4;
inline constexpr std::size_t kCountsSize = 16;
inline constexpr std::size_t kEmailBlockSize = 41;
inline constexpr std::size_t kPasswordBlockSize = 17;
inline constexpr std::size_t kSettingsFixedSize = 66; // before the sound path
inline constexpr std::size_t kMaxFolderRecord = 256;
inline constexpr std::size_t kMaxSoundPath = 65535;
inline constexpr char kPasswordFiller = 26;

// Bytes 2 to 4 of the header decide; the first byte is not looked at.
DocumentVersion documentVersion(std::string_view file);
// The header every document written by this program starts with.
std::string_view currentDocumentHead();

// Everything of the settings block, plain except the e-mail and password blocks.
struct DocumentSettings {
    std::array<std::uint8_t, 2> splitter{60, 160};
    std::uint8_t layoutFlags = 0; // option i checked adds 2^(8 - i)
    std::uint8_t behaviourFlags = 0;
    std::uint8_t reminderFlags = 0; // 32 reminders on, 16 sound on
    std::uint8_t defaultFolderIcon = 1;
    std::string emailBlock;    // 41 bytes as stored
    std::string passwordBlock; // 17 bytes as stored
    std::string soundPath;     // plain
};

inline constexpr std::uint8_t kReminderBit = 32;
inline constexpr std::uint8_t kSoundBit = 16;

// The record text of node i: its key up to and including the first "\" followed by its
// caption path after the first "\"; a top-level node stores its caption.
std::string folderRecordText(const FolderTree& tree, int i);

// The digest (at most 17 characters) filled up with code 26 to 17 characters, then 257
// times a character drawn from positions 1..17 moved to the front.
std::string buildPasswordBlock(std::string_view digest, RandomSource& random);

// The login check against a stored block: every digest character is removed once, and only
// filler may remain.
bool passwordBlockMatches(std::string_view block, std::string_view digest);

struct EncodeServices {
    const Clock& clock;
    RandomSource& random;
};

// Room for the encoded file or a piece of it, kept from one save to the next: a save reuses
// memory it has touched before instead of paying for fresh pages, and nothing is filled
// before the encoder writes.
class DocumentBuffer {
public:
    // Room for `size` bytes of unspecified content; what was written before may be gone.
    char* prepare(std::size_t size) {
        if (size > capacity_) {
            // Some room to spare, so that a notebook growing a little does not reallocate.
            capacity_ = size + size / 8;
            data_ = std::make_unique_for_overwrite<char[]>(capacity_);
        }
        return data_.get();
    }

private:
    std::unique_ptr<char[]> data_;
    std::size_t capacity_ = 0;
};

// The whole file, written into `buffer` (the view is valid until it is prepared again).
// `notes` holds CR LF line breaks; `settings.soundPath` must be at most 65535 characters and
// the blocks at their sizes (the writer sees to it). Draws one number per scrambled part, in
// file order, after the 257 of the password block built by the caller.
std::string_view encodeDocument(DocumentBuffer& buffer, const FolderTree& tree,
                                const ItemStore& items, std::string_view notes,
                                const DocumentSettings& settings, std::string_view digest,
                                EncodeServices services);

// The same bytes handed to `write` piece by piece as they are encoded, `buffer` holding one
// piece at a time: the file can be written while it is encoded, and the pieces stay in the
// processor's cache between the encoder and the write. False when `write` was.
inline constexpr std::size_t kDocumentPieceSize = std::size_t{256} << 10;
bool writeDocument(DocumentBuffer& buffer, const FolderTree& tree, const ItemStore& items,
                   std::string_view notes, const DocumentSettings& settings,
                   std::string_view digest, EncodeServices services, const FileChunkWriter& write);

// What a file holds, descrambled.
struct DecodedDocument {
    DocumentVersion version = DocumentVersion::Unknown;
    // Something did not fit the file or the limits: what fitted is kept below.
    bool damaged = false;
    bool settingsRead = false; // false: the file ends before its settings
    DocumentSettings settings;
    struct Folder {
        std::string record; // trailing blanks removed
        std::uint8_t imageByte = 0;
    };
    std::vector<Folder> folders;
    std::vector<std::string> items; // trimmed; blank ones dropped
    std::string notes;              // CR LF line breaks
};

// Called every 64 records with the bytes taken so far and the file length.
using DecodeProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// The longest notes block read: far beyond what a person types, so that trailing bytes
// cannot make a notebook take minutes and gigabytes to open. A longer one is damage.
inline constexpr std::uint64_t kMaxStoredNotes = std::uint64_t{64} << 20;

// Checks every length and offset against the file: damage never reads past its end. The
// source is read from the front a piece at a time, never held whole.
DecodedDocument decodeDocument(ByteSource& source, std::string_view digest,
                               const DecodeProgress& progress = {});
DecodedDocument decodeDocument(std::string_view file, std::string_view digest,
                               const DecodeProgress& progress = {});

// The counts of the header, for the start-up checks: false when the file is too short for
// them or they are not decimal digits.
bool readDocumentCounts(std::string_view file, DocumentCounts& counts);

} // namespace jx
