/*
 * Reads and writes the earlier notebook format. A fixed-size header holds the scrambled counts,
 * the scrambled password field and the option flag bytes. After it come one fixed-size scrambled
 * record per folder path and per item, then the notes, scrambled with "|" for line breaks or
 * stored plain as the rules say. Writing streams the file in pieces through a FileChunkWriter,
 * which either appends to a string or feeds saveFileAtomically. Reading runs readEarlierHead
 * first, which checks signature, counts and sizes against the source's length, and only then
 * decodes records in batches.
 */
#include "classic/core/earlier_format.h"

#include "base/text.h"
#include "classic/core/builtintexts.h"
#include "classic/core/document_format.h"
#include "classic/core/message.h"
#include "classic/core/scramble.h"
#include "classic/core/startup.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace jx {

namespace {

// The writer places the flag bytes right after the counts and the password field, so that layout
// and this offset must agree.
constexpr std::size_t kOptionsOffset = 32;

bool printable(unsigned char c) {
    return c >= 32 && c <= 126;
}

// The scrambler of one fixed record size as per-position byte maps. Its offset costs a power
// per character, which the largest notebook (65,535 records of 1,024) cannot afford; the
// maps are filled from the scrambler itself, so the rule stays in one place.
class RecordCodec {
public:
    // Scrambles a whole record of each byte value and stores position i of the result, so the maps
    // stand for the scrambler only while it treats each position apart from its neighbours.
    // Non-printable input encodes as that position's blank, and descrambled bytes outside 32 to
    // 126 become blanks. Example: byte 'A' at position 3 sits at index 3 * 256 + 65.
    RecordCodec(std::size_t size, Code0Setting pair)
        : size_(size), encode_(size * 256), decode_(size * 256) {
        const std::string blanks =
            code0EncodeEarlier(std::string(size, ' '), pair.shape, pair.amplitude);
        blanks_ = blanks;
        for (int c = 0; c < 256; ++c) {
            const std::string in(size, static_cast<char>(c));
            const std::string enc = printable(static_cast<unsigned char>(c))
                                        ? code0EncodeEarlier(in, pair.shape, pair.amplitude)
                                        : blanks;
            const std::string dec = code0DecodeEarlier(in, pair.shape, pair.amplitude);
            for (std::size_t i = 0; i < size; ++i) {
                encode_[i * 256 + static_cast<std::size_t>(c)] = enc[i];
                // Bytes no writer produces stay within what a record may hold.
                const auto d = static_cast<unsigned char>(dec[i]);
                decode_[i * 256 + static_cast<std::size_t>(c)] = printable(d) ? dec[i] : ' ';
            }
        }
    }

    // `text` cut or blank-padded to the record size, scrambled.
    void append(std::string& out, std::string_view text) const {
        // Writing the scrambled blanks first and overwriting the first n positions pads shorter
        // text; longer text is cut at the record size.
        const std::size_t n = std::min(text.size(), size_);
        const std::size_t start = out.size();
        out += blanks_;
        char* p = out.data() + start;
        for (std::size_t i = 0; i < n; ++i)
            p[i] = encode_[i * 256 + static_cast<unsigned char>(text[i])];
    }

    // One record descrambled with its blanks trimmed at both ends.
    std::string decodeTrimmed(std::string_view record) const {
        // Stored blanks need no descrambling: skip them where they stand as written.
        std::size_t end = record.size();
        // `record` must be no longer than the record size, since it is compared position by
        // position with blanks_; an all-blank record gives an empty string.
        while (end > 0 && record[end - 1] == blanks_[end - 1])
            --end;
        std::size_t begin = 0;
        while (begin < end && record[begin] == blanks_[begin])
            ++begin;
        std::string out(end - begin, ' ');
        for (std::size_t i = begin; i < end; ++i)
            out[i - begin] = decode_[i * 256 + static_cast<unsigned char>(record[i])];
        // Other bytes can descramble to blanks too.
        const std::string_view kept = trimBlanks(out);
        if (kept.size() != out.size()) out = std::string(kept);
        return out;
    }

private:
    std::size_t size_;
    std::vector<char> encode_; // [position * 256 + byte]
    std::vector<char> decode_;
    std::string blanks_;
};

// Built on first call and kept for the program's life, so each table is filled at most once.
const RecordCodec& folderCodec() {
    static const RecordCodec codec(kEarlierFolderRecord, EarlierFolderCode0);
    return codec;
}

const RecordCodec& itemCodec() {
    static const RecordCodec codec(kEarlierItemRecord, EarlierItemCode0);
    return codec;
}

std::string headerEncode(std::string_view text) {
    return code0EncodeEarlier(text, EarlierHeaderCode0.shape, EarlierHeaderCode0.amplitude);
}

std::string headerDecode(std::string_view text) {
    return code0DecodeEarlier(text, EarlierHeaderCode0.shape, EarlierHeaderCode0.amplitude);
}

// Only digits pass: "00000012" gives 12, while a blank or sign fails; eight digits stay below
// 2^32, so value cannot overflow.
bool eightDigits(std::string_view text, std::uint32_t& value) {
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return true;
}

// The notes as the scrambling builds store them: "|" for each line break.
std::string notesWithBars(std::string_view notes) {
    // CR becomes "|" and LF is dropped, so "a\r\nb" is stored as "a|b" and a lone LF joins its
    // lines with nothing between.
    std::string out;
    out.reserve(notes.size());
    for (const char c : notes) {
        if (c == '\r')
            out += '|';
        else if (c != '\n')
            out += c;
    }
    return out;
}

} // namespace

std::string earlierPasswordField(std::string_view password) {
    // Cut and blank-padded before scrambling, so an empty password and one of only blanks give the
    // same field, which earlierFieldHasPassword counts as no password.
    std::string padded(password.substr(0, kEarlierPasswordSize));
    padded.resize(kEarlierPasswordSize, ' ');
    return headerEncode(padded);
}

std::string earlierNoPasswordField() {
    return earlierPasswordField({});
}

bool earlierFieldHasPassword(std::string_view field) {
    return field != earlierNoPasswordField();
}

std::string earlierPasswordText(std::string_view field) {
    // Trailing blanks do not come back: they cannot be told from the padding.
    return std::string(trimRightBlanks(headerDecode(field.substr(0, kEarlierPasswordSize))));
}

// Compares scrambled fields, so only the first kEarlierPasswordSize typed characters count and
// trailing blanks are ignored.
bool earlierPasswordAccepts(std::string_view typed, std::string_view field) {
    return earlierPasswordField(typed) == field;
}

namespace {

// The whole file handed to `write` in pieces of about 1 MiB: the largest notebook is 67 MB,
// and memory the size of the file costs more to obtain than the scrambling does.
bool writeEarlierDocument(const FolderTree& tree, const ItemStore& items, std::string_view notes,
                          const EarlierHeader& header, const EarlierFormatRules& rules,
                          const FileChunkWriter& write) {
    constexpr std::size_t piece = std::size_t{1} << 20;
    std::string out;
    const std::size_t recordBytes = std::size_t(tree.count()) * kEarlierFolderRecord +
                                    std::size_t(items.count()) * kEarlierItemRecord;
    // The extra item record covers the overrun: a piece is flushed only after it reaches 1 MiB, so
    // it can grow by the record that crossed it.
    out.reserve(std::min(kEarlierHeaderSize + recordBytes, piece) + kEarlierItemRecord);
    auto flushWhenFull = [&] {
        if (out.size() < piece) return true;
        const bool ok = write(out);
        out.clear();
        return ok;
    };

    // Each count is eight decimal digits, as eightDigits reads them back.
    out += headerEncode(decimalText(tree.count(), 8) + decimalText(items.count(), 8));
    // A field of another length cannot come from the file or the password set-up; keep the
    // header whole all the same.
    std::string field = header.passwordField.substr(0, kEarlierPasswordSize);
    // A short field is completed from the no-password field's tail: a 3-byte field takes its bytes
    // from position 3 on.
    field += earlierNoPasswordField().substr(field.size());
    out += field;
    const EarlierOptions& o = header.options;
    const std::array<bool, kEarlierOptionFlags> flags{o.showButtons, o.reverseDate, o.search,
                                                      o.sorted, o.taskBar};
    // Flag 0 is written as set; flags 1 to 4 are zero bytes unless rules.optionFlags; the header
    // is then zero-padded to its fixed size.
    for (std::size_t i = 0; i < flags.size(); ++i)
        out += (flags[i] && (i == 0 || rules.optionFlags)) ? '\1' : '\0';
    out.resize(kEarlierHeaderSize, '\0');

    const RecordCodec& folders = folderCodec();
    // Folder indices run from 1 to count; each full path becomes one record.
    for (int i = 1; i <= tree.count(); ++i) {
        folders.append(out, tree.fullPath(i));
        if (!flushWhenFull()) return false;
    }
    const RecordCodec& records = itemCodec();
    for (const std::string& item : items.texts()) {
        records.append(out, item);
        if (!flushWhenFull()) return false;
    }
    // Plain notes go to the writer after the last piece without being copied into the buffer;
    // scrambled ones are built into it.
    if (!rules.scrambledNotes) return write(out) && write(notes);
    out += code0EncodeEarlier(notesWithBars(notes), EarlierNotesCode0.shape,
                              EarlierNotesCode0.amplitude);
    return write(out);
}

} // namespace

std::string encodeEarlierDocument(const FolderTree& tree, const ItemStore& items,
                                  std::string_view notes, const EarlierHeader& header,
                                  const EarlierFormatRules& rules) {
    std::string file;
    file.reserve(kEarlierHeaderSize + std::size_t(tree.count()) * kEarlierFolderRecord +
                 std::size_t(items.count()) * kEarlierItemRecord + notes.size());
    // Appending cannot fail, so the result of writeEarlierDocument is not needed.
    writeEarlierDocument(tree, items, notes, header, rules, [&file](std::string_view piece) {
        file += piece;
        return true;
    });
    return file;
}

bool saveEarlierDocument(const std::string& path, const FolderTree& tree, const ItemStore& items,
                         std::string_view notes, const EarlierHeader& header,
                         const EarlierFormatRules& rules, DocumentFileLock& lock,
                         const SaveFileOptions& options, std::string* error) {
    return saveFileAtomically(
        path,
        [&](const FileChunkWriter& write) {
            return writeEarlierDocument(tree, items, notes, header, rules, write);
        },
        lock, options, error);
}

EarlierHead readEarlierHead(ByteSource& source, const EarlierFormatRules& rules) {
    EarlierHead head;
    const std::uint64_t size = source.size();
    std::string bytes;
    // A file shorter than the signature is Corrupted and a failed read NotFound; later returns
    // that set no result keep the Corrupted default.
    if (size < head.signature.size() || !source.read(0, head.signature.size(), bytes)) {
        head.result = size < head.signature.size() ? EarlierRead::Corrupted : EarlierRead::NotFound;
        return head;
    }
    // Never more than the array holds, whatever the source handed back.
    std::memcpy(head.signature.data(), bytes.data(), std::min(bytes.size(), head.signature.size()));
    // A file with an accepted current signature is reported as CurrentFormat rather than read as
    // an earlier one.
    if (isAcceptedVersion(head.signature)) {
        head.result = EarlierRead::CurrentFormat;
        return head;
    }
    if (size < kEarlierHeaderSize) return head; // Corrupted
    if (!source.read(0, kEarlierHeaderSize, bytes)) {
        head.result = EarlierRead::NotFound;
        return head;
    }
    const std::string counts = headerDecode(std::string_view(bytes).substr(0, kEarlierCountsSize));
    if (!eightDigits(std::string_view(counts).substr(0, 8), head.folders) ||
        !eightDigits(std::string_view(counts).substr(8, 8), head.items))
        return head;
    if (head.folders > static_cast<std::uint32_t>(kMaxFolders) ||
        head.items > static_cast<std::uint32_t>(kMaxItems))
        return head;
    // Bounded counts widened to 64 bits cannot overflow. Example: 2 folders and 3 items need 2 *
    // kEarlierFolderRecord + 3 * kEarlierItemRecord bytes after the header; the remainder is the
    // notes.
    const std::uint64_t records = std::uint64_t{head.folders} * kEarlierFolderRecord +
                                  std::uint64_t{head.items} * kEarlierItemRecord;
    if (records > size - kEarlierHeaderSize) return head;
    // Notes no person could have typed are damage, not a text to hold and show.
    if (size - kEarlierHeaderSize - records > kMaxStoredNotes) return head;

    // Kept scrambled, as stored, for earlierPasswordAccepts to compare against.
    head.header.passwordField = bytes.substr(kEarlierCountsSize, kEarlierPasswordSize);
    // Any non-zero byte turns a flag on; flags 1 to 4 read as off unless rules.optionFlags,
    // matching the writer.
    auto flag = [&](std::size_t i) {
        return bytes[kOptionsOffset + i] != '\0' && (i == 0 || rules.optionFlags);
    };
    head.header.options = {flag(0), flag(1), flag(2), flag(3), flag(4)};
    head.result = EarlierRead::Ok;
    return head;
}

EarlierDecoded decodeEarlierDocument(ByteSource& source, const EarlierFormatRules& rules) {
    EarlierDecoded doc;
    doc.head = readEarlierHead(source, rules);
    if (doc.head.result != EarlierRead::Ok) return doc;
    // A source that fails after its header gives nothing of itself, as a missing file.
    auto unreadable = [&doc] {
        EarlierDecoded none;
        none.head = doc.head;
        none.head.result = EarlierRead::NotFound;
        return none;
    };

    // Records are taken a batch at a time, so the file is never held whole beside them.
    constexpr std::uint32_t batch = 256;
    std::string chunk;
    std::uint64_t pos = kEarlierHeaderSize;
    const RecordCodec& folders = folderCodec();
    doc.folderPaths.reserve(doc.head.folders);
    // A read failing midway discards everything decoded so far through unreadable().
    for (std::uint32_t i = 0; i < doc.head.folders; i += batch) {
        const std::uint32_t n = std::min(batch, doc.head.folders - i);
        if (!source.read(pos, n * kEarlierFolderRecord, chunk)) return unreadable();
        for (std::size_t r = 0; r < n; ++r)
            doc.folderPaths.push_back(folders.decodeTrimmed(
                std::string_view(chunk).substr(r * kEarlierFolderRecord, kEarlierFolderRecord)));
        pos += n * kEarlierFolderRecord;
    }
    const RecordCodec& records = itemCodec();
    doc.items.reserve(doc.head.items);
    for (std::uint32_t i = 0; i < doc.head.items; i += batch) {
        const std::uint32_t n = std::min(batch, doc.head.items - i);
        if (!source.read(pos, n * kEarlierItemRecord, chunk)) return unreadable();
        for (std::size_t r = 0; r < n; ++r) {
            std::string item = records.decodeTrimmed(
                std::string_view(chunk).substr(r * kEarlierItemRecord, kEarlierItemRecord));
            // Item records that trim to nothing are dropped; folder paths are kept even when
            // empty, and addEarlierFolders skips those.
            if (!item.empty()) doc.items.push_back(std::move(item));
        }
        pos += n * kEarlierItemRecord;
    }

    // The rest of the file is the notes, whose size the head already bounded by kMaxStoredNotes.
    if (!source.read(pos, static_cast<std::size_t>(source.size() - pos), chunk))
        return unreadable();
    if (rules.scrambledNotes) {
        std::string plain =
            code0DecodeEarlier(chunk, EarlierNotesCode0.shape, EarlierNotesCode0.amplitude);
        // Bytes outside 32 to 126 become blanks; the reserve allows one extra byte for each "|".
        for (char& c : plain)
            if (!printable(static_cast<unsigned char>(c))) c = ' ';
        doc.notes.reserve(plain.size() + static_cast<std::size_t>(std::ranges::count(plain, '|')));
        appendBarsAsLineBreaks(doc.notes, plain);
    } else {
        // Unscrambled notes are taken byte for byte, control bytes included.
        doc.notes = std::move(chunk);
    }
    return doc;
}

EarlierDecoded decodeEarlierDocument(std::string_view file, const EarlierFormatRules& rules) {
    StringByteSource source(file);
    return decodeEarlierDocument(source, rules);
}

EarlierDecoded loadEarlierDocument(const std::string& path, const EarlierFormatRules& rules) {
    FileByteSource source(path);
    // A file that cannot be opened is NotFound, as is one whose reads fail later.
    if (!source.ok()) {
        EarlierDecoded doc;
        doc.head.result = EarlierRead::NotFound;
        return doc;
    }
    return decodeEarlierDocument(source, rules);
}

std::string earlierFolderCaption(std::string_view name) {
    std::string caption(name);
    if (caption.empty()) return caption;
    // Example: "MY NOTES" becomes "My notes".
    caption[0] = upperChar(caption[0]);
    std::transform(caption.begin() + 1, caption.end(), caption.begin() + 1, lowerChar);
    return caption;
}

int addEarlierFolders(FolderTree& tree, const std::vector<std::string>& paths, int image) {
    int added = 0;
    for (const std::string& path : paths) {
        // Example: "Work\Notes" gives caption "Notes", key "WORK\NOTES" and parent "WORK"; "Home"
        // has parent ""; a path ending in "\" has an empty name and is skipped.
        const auto slash = path.rfind('\\');
        const std::string_view name = slash == std::string::npos
                                          ? std::string_view(path)
                                          : std::string_view(path).substr(slash + 1);
        // A path that starts with "\\" names a parent that no folder has.
        if (name.empty() || slash == 0) continue;
        std::string caption = earlierFolderCaption(name);
        std::string key = upperCase(path);
        const std::string parent =
            slash == std::string::npos ? std::string() : key.substr(0, slash);
        // Only adds where tree.add returns non-zero are counted, so the result can fall below
        // paths.size().
        if (tree.add(parent, std::move(key), std::move(caption), image) != 0) ++added;
    }
    return added;
}

EarlierMessage earlierNotFoundMessage() {
    return {"File not found|File not found: |%|Create it now?", StyleYesNoStop};
}

EarlierMessage earlierRefusalMessage(EarlierRead result) {
    // Corrupted and CurrentFormat each get a built-in run message; Ok and NotFound get an empty
    // text in the information style.
    switch (result) {
    case EarlierRead::Corrupted:
        return {builtin::MsgRun[3], StyleYesNoStop};
    case EarlierRead::CurrentFormat:
        return {builtin::MsgRun[4], StyleYesNoWarning};
    case EarlierRead::Ok:
    case EarlierRead::NotFound:
        break;
    }
    return {{}, StyleOkInformation};
}

} // namespace jx
