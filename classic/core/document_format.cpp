#include "classic/core/document_format.h"

#include "base/text.h"
#include "classic/core/record_codec.h"
#include "classic/core/scramble.h"
#include "classic/core/startup.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace jx {

namespace {

constexpr std::array<std::uint8_t, 3> kCurrentVersion{1, 0, 0x18};
constexpr std::array<std::uint8_t, 3> kEarlierVersion{1, 0, 0x17};
constexpr std::uint8_t kHeaderFirstByte = 0x1A;

std::uint8_t byteAt(std::string_view s, std::size_t i) {
    return static_cast<std::uint8_t>(s[i]);
}

std::uint8_t clampByte(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// The counts as 8 + 8 decimal digits, leading zeros.
std::string countsText(std::uint32_t folders, std::uint32_t items) {
    std::string text(kCountsSize, '0');
    auto put = [&](std::uint32_t v, std::size_t end) {
        for (std::size_t i = end; i-- > end - 8 && v != 0; v /= 10)
            text[i] = static_cast<char>('0' + v % 10);
    };
    put(folders, 8);
    put(items, 16);
    return text;
}

// A record can never be empty in the index (it stores the length minus 1).
std::string_view nonEmpty(std::string_view text) {
    return text.empty() ? std::string_view(" ") : text;
}

DecodedDocument damagedDocument(DecodedDocument doc) {
    doc.damaged = true;
    return doc;
}

} // namespace

DocumentVersion documentVersion(std::string_view file) {
    if (file.size() < kHeaderSize) return DocumentVersion::Unknown;
    const std::array<std::uint8_t, 3> v{byteAt(file, 1), byteAt(file, 2), byteAt(file, 3)};
    if (v == kCurrentVersion) return DocumentVersion::Current;
    if (v == kEarlierVersion) return DocumentVersion::Earlier;
    return DocumentVersion::Unknown;
}

std::string_view currentDocumentHead() {
    static constexpr char head[kHeaderSize] = {kHeaderFirstByte, kCurrentVersion[0],
                                               kCurrentVersion[1], kCurrentVersion[2]};
    return {head, kHeaderSize};
}

std::string folderRecordText(const FolderTree& tree, int i) {
    const std::string& key = tree.node(i).key;
    const std::string path = tree.fullPath(i);
    const auto keySlash = key.find('\\');
    if (keySlash == std::string::npos) return path;
    const auto pathSlash = path.find('\\');
    std::string record = key.substr(0, keySlash + 1);
    record += pathSlash == std::string::npos ? std::string_view(path)
                                             : std::string_view(path).substr(pathSlash + 1);
    return record;
}

std::string buildPasswordBlock(std::string_view digest, RandomSource& random) {
    std::string block(digest.substr(0, kPasswordBlockSize));
    block.resize(kPasswordBlockSize, kPasswordFiller);
    for (int round = 0; round <= 256; ++round) {
        const double r = random.uniform();
        auto p = static_cast<std::size_t>(std::clamp(r * 17.0, 0.0, 16.0)); // 0-based
        std::rotate(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(p),
                    block.begin() + static_cast<std::ptrdiff_t>(p) + 1);
    }
    return block;
}

bool passwordBlockMatches(std::string_view block, std::string_view digest) {
    std::string rest(block);
    for (char c : digest) {
        const auto at = rest.find(c);
        if (at == std::string::npos) return false;
        rest.erase(at, 1);
    }
    return std::all_of(rest.begin(), rest.end(), [](char c) { return c == kPasswordFiller; });
}

namespace {

// The notes are copied and scrambled this much at a time.
constexpr std::size_t kNotesPart = std::size_t{64} << 10;

// Hands the encoder room for the next part of the file. With a writer, a full buffer goes to
// it first; without one, the buffer was made to hold the whole file.
class DocumentOutput {
public:
    DocumentOutput(DocumentBuffer& buffer, std::size_t capacity, const FileChunkWriter* write)
        : buffer_(buffer), write_(write), start_(buffer.prepare(capacity)), capacity_(capacity) {}

    // Room for `size` bytes; nullptr once the writer has failed.
    char* room(std::size_t size) {
        if (used_ + size > capacity_) {
            if (!flush()) return nullptr;
            if (size > capacity_) {
                start_ = buffer_.prepare(size); // a part longer than a piece: held whole
                capacity_ = size;
            }
        }
        return start_ + used_;
    }
    void wrote(std::size_t size) { used_ += size; }
    // What the buffer holds goes to the writer; without one nothing may be dropped.
    bool flush() {
        if (used_ > 0 && (write_ == nullptr || !(*write_)({start_, used_}))) return false;
        used_ = 0;
        return true;
    }
    std::string_view held() const { return {start_, used_}; }

private:
    DocumentBuffer& buffer_;
    const FileChunkWriter* write_;
    char* start_;
    std::size_t capacity_;
    std::size_t used_ = 0;
};

// The notes as stored: each CR a "|", each LF left out.
std::size_t storedNotesLength(std::string_view notes) {
    return notes.size() - static_cast<std::size_t>(std::count(notes.begin(), notes.end(), '\n'));
}

// Copies the stored form of `notes` from `from` on into `dst` until `count` characters are
// there; returns where in `notes` it stopped.
std::size_t copyStoredNotes(std::string_view notes, std::size_t from, char* dst,
                            std::size_t count) {
    while (count > 0) {
        // A line at a time: the runs between line feeds are copied whole.
        const std::size_t feed = std::min(notes.find('\n', from), notes.size());
        const std::size_t run = std::min(feed - from, count);
        char* const end = std::copy_n(notes.data() + from, run, dst);
        std::replace(dst, end, '\r', '|');
        dst = end;
        count -= run;
        from += run;
        if (from == feed) ++from;
    }
    return from;
}

// The parts of the file worked out before any byte is written, so that a length in the
// index and its record always agree.
struct DocumentPlan {
    std::string counts;
    std::vector<std::string> records;
    std::string_view sound;
    std::string_view notes;      // as the model holds them, CR LF line breaks
    std::size_t notesLength = 0; // stored
    std::size_t size = 0;        // of the whole file

    static std::string_view itemText(const std::string& item) {
        return nonEmpty(item).substr(0, kMaxItemLength);
    }

    DocumentPlan(const FolderTree& tree, const ItemStore& items, std::string_view notes,
                 const DocumentSettings& settings) {
        const int folderCount = tree.count();
        const int itemCount = items.count();
        counts = Code0Encode(countsText(static_cast<std::uint32_t>(folderCount),
                                        static_cast<std::uint32_t>(itemCount)),
                             DocumentCountsCode0.shape, DocumentCountsCode0.amplitude);
        records.reserve(static_cast<std::size_t>(folderCount));
        for (int i = 1; i <= folderCount; ++i) {
            std::string record = folderRecordText(tree, i);
            if (record.size() > kMaxFolderRecord) record.resize(kMaxFolderRecord);
            if (record.empty()) record = " ";
            records.push_back(std::move(record));
        }
        sound = std::string_view(settings.soundPath).substr(0, kMaxSoundPath);
        this->notes = notes;
        notesLength = storedNotesLength(notes);
        size = kHeaderSize + counts.size() + 2 * static_cast<std::size_t>(folderCount + itemCount) +
               kSettingsFixedSize + sound.size() + 1 + notesLength + 1;
        for (const std::string& record : records)
            size += record.size() + 1;
        for (const std::string& item : items.texts())
            size += itemText(item).size() + 1;
    }
};

// Every byte of the file, in order, into `out`; false once `out` has failed.
bool encodeInto(DocumentOutput& out, const DocumentPlan& plan, const FolderTree& tree,
                const ItemStore& items, const DocumentSettings& settings, std::string_view digest,
                EncodeServices services) {
    auto putText = [&out](std::string_view text) {
        char* at = out.room(text.size());
        if (at == nullptr) return false;
        std::copy(text.begin(), text.end(), at);
        out.wrote(text.size());
        return true;
    };
    auto putPair = [&out](unsigned high, unsigned low) {
        char* at = out.room(2);
        if (at == nullptr) return false;
        at[0] = static_cast<char>(static_cast<std::uint8_t>(high));
        at[1] = static_cast<char>(static_cast<std::uint8_t>(low));
        out.wrote(2);
        return true;
    };
    Code4Scrambler scrambler(digest);
    auto putEncoded = [&](std::string_view text, int level) {
        char* at = out.room(text.size() + 1);
        if (at == nullptr) return false;
        scrambler.encode(at, text, level,
                         code4Salt(static_cast<float>(level), services.clock, services.random));
        out.wrote(text.size() + 1);
        return true;
    };

    if (!putText(currentDocumentHead()) || !putText(plan.counts)) return false;
    for (int i = 1; i <= tree.count(); ++i) {
        const std::size_t length = plan.records[static_cast<std::size_t>(i - 1)].size() - 1;
        if (!putPair(clampByte(tree.node(i).image - 1), static_cast<unsigned>(length)))
            return false;
    }
    for (const std::string& item : items.texts()) {
        const std::size_t length = DocumentPlan::itemText(item).size() - 1;
        if (!putPair(static_cast<unsigned>(length >> 8), static_cast<unsigned>(length & 0xFF)))
            return false;
    }

    const std::size_t soundSize = plan.sound.size();
    if (!putPair(settings.splitter[0], settings.splitter[1]) ||
        !putPair(static_cast<unsigned>(soundSize >> 8), static_cast<unsigned>(soundSize & 0xFF)) ||
        !putPair(settings.layoutFlags, settings.behaviourFlags) ||
        !putPair(settings.reminderFlags, settings.defaultFolderIcon))
        return false;
    std::string email = settings.emailBlock.substr(0, kEmailBlockSize);
    email.resize(kEmailBlockSize, ' ');
    std::string block = settings.passwordBlock.substr(0, kPasswordBlockSize);
    block.resize(kPasswordBlockSize, kPasswordFiller);
    if (!putText(email) || !putText(block) || !putEncoded(plan.sound, SoundPathLevel)) return false;

    for (const std::string& record : plan.records)
        if (!putEncoded(record, FolderRecordLevel)) return false;
    for (const std::string& item : items.texts())
        if (!putEncoded(DocumentPlan::itemText(item), ItemRecordLevel)) return false;

    // The notes in parts that stay in the processor's cache from the copy to the write.
    const int salt = code4Salt(static_cast<float>(SoundPathLevel), services.clock, services.random);
    const char saltCharacter = static_cast<char>(salt);
    if (!putText({&saltCharacter, 1})) return false;
    std::size_t from = 0;
    for (std::size_t done = 0; done < plan.notesLength;) {
        const std::size_t part = std::min(plan.notesLength - done, kNotesPart);
        char* at = out.room(part);
        if (at == nullptr) return false;
        from = copyStoredNotes(plan.notes, from, at, part);
        scrambler.encodePart(at, {at, part}, done, plan.notesLength, SoundPathLevel, salt);
        out.wrote(part);
        done += part;
    }
    return true;
}

} // namespace

std::string_view encodeDocument(DocumentBuffer& buffer, const FolderTree& tree,
                                const ItemStore& items, std::string_view notes,
                                const DocumentSettings& settings, std::string_view digest,
                                EncodeServices given) {
    // One reading of the clock for the whole save: the local time costs more to work out
    // than a record does to scramble.
    const FixedClock saveTime(given.clock.now());
    const DocumentPlan plan(tree, items, notes, settings);
    DocumentOutput out(buffer, plan.size, nullptr);
    encodeInto(out, plan, tree, items, settings, digest, {saveTime, given.random});
    return out.held();
}

bool writeDocument(DocumentBuffer& buffer, const FolderTree& tree, const ItemStore& items,
                   std::string_view notes, const DocumentSettings& settings,
                   std::string_view digest, EncodeServices given, const FileChunkWriter& write) {
    const FixedClock saveTime(given.clock.now());
    const DocumentPlan plan(tree, items, notes, settings);
    DocumentOutput out(buffer, std::min(plan.size, kDocumentPieceSize), &write);
    return encodeInto(out, plan, tree, items, settings, digest, {saveTime, given.random}) &&
           out.flush();
}

namespace {

bool parseDocumentCounts(std::string_view scrambled, DocumentCounts& counts) {
    const std::string text =
        Code0Decode(scrambled, DocumentCountsCode0.shape, DocumentCountsCode0.amplitude);
    auto parse = [](std::string_view digits, std::uint32_t& v) {
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        return r.ec == std::errc{} && r.ptr == digits.data() + digits.size();
    };
    return parse(std::string_view(text).substr(0, 8), counts.folders) &&
           parse(std::string_view(text).substr(8, 8), counts.items);
}

} // namespace

bool readDocumentCounts(std::string_view file, DocumentCounts& counts) {
    if (file.size() < kHeaderSize + kCountsSize) return false;
    return parseDocumentCounts(file.substr(kHeaderSize, kCountsSize), counts);
}

namespace {

// Takes the parts of a document from the front, a piece at a time: the file is never held
// whole beside what is decoded from it.
class SequentialReader {
public:
    explicit SequentialReader(ByteSource& source) : source_(source) {}

    // The next `count` bytes, valid until the next call; nullopt when the source cannot
    // deliver them.
    std::optional<std::string_view> take(std::uint64_t count) {
        if (count > source_.size() - pos_) return std::nullopt;
        const auto n = static_cast<std::size_t>(count);
        if (pos_ < held_ || pos_ + count > held_ + piece_.size()) {
            // A record longer than a piece is read whole.
            const std::uint64_t want =
                std::min(std::max<std::uint64_t>(count, kDocumentPieceSize), source_.size() - pos_);
            if (!source_.read(pos_, static_cast<std::size_t>(want), piece_)) return std::nullopt;
            held_ = pos_;
        }
        const std::string_view out =
            std::string_view(piece_).substr(static_cast<std::size_t>(pos_ - held_), n);
        pos_ += count;
        return out;
    }
    std::uint64_t position() const { return pos_; }
    std::uint64_t left() const { return source_.size() - pos_; }

private:
    ByteSource& source_;
    std::string piece_;
    std::uint64_t held_ = 0; // file offset of piece_
    std::uint64_t pos_ = 0;
};

} // namespace

DecodedDocument decodeDocument(std::string_view file, std::string_view digest,
                               const DecodeProgress& progress) {
    StringByteSource source(file);
    return decodeDocument(source, digest, progress);
}

DecodedDocument decodeDocument(ByteSource& source, std::string_view digest,
                               const DecodeProgress& progress) {
    DecodedDocument doc;
    SequentialReader in(source);
    const auto header = in.take(kHeaderSize);
    if (!header) return doc;
    doc.version = documentVersion(*header);
    if (doc.version == DocumentVersion::Unknown) return doc;
    DocumentCounts counts;
    const auto countBytes = in.take(kCountsSize);
    if (!countBytes || !parseDocumentCounts(*countBytes, counts))
        return damagedDocument(std::move(doc));
    const std::uint64_t total = source.size();
    const std::uint64_t indexSize = 2 * (std::uint64_t{counts.folders} + counts.items);
    if (indexSize + kSettingsFixedSize + 1 > in.left()) return damagedDocument(std::move(doc));
    std::string index;
    if (const auto bytes = in.take(indexSize))
        index = *bytes;
    else
        return damagedDocument(std::move(doc));

    // Settings: 4 bytes, then the option bytes, the two blocks and the sound path.
    const auto fixed = in.take(kSettingsFixedSize);
    if (!fixed) return damagedDocument(std::move(doc));
    const std::string_view settings = *fixed;
    DocumentSettings& s = doc.settings;
    s.splitter = {byteAt(settings, 0), byteAt(settings, 1)};
    const std::uint64_t soundSize = (std::uint64_t{byteAt(settings, 2)} << 8) | byteAt(settings, 3);
    if (soundSize + 1 > in.left()) return damagedDocument(std::move(doc));
    s.layoutFlags = byteAt(settings, 4);
    s.behaviourFlags = byteAt(settings, 5);
    s.reminderFlags = byteAt(settings, 6);
    s.defaultFolderIcon = byteAt(settings, 7);
    s.emailBlock = settings.substr(8, kEmailBlockSize);
    s.passwordBlock = settings.substr(8 + kEmailBlockSize, kPasswordBlockSize);
    Code4Scrambler scrambler(digest);
    const auto sound = in.take(soundSize + 1);
    if (!sound) return damagedDocument(std::move(doc));
    s.soundPath = scrambler.decode(*sound, SoundPathLevel);
    doc.settingsRead = true;

    auto tick = [&](std::uint64_t number) {
        if (progress && number % 64 == 63) progress(in.position(), total);
    };

    // Records: each read only while it fits; the first that does not ends the reading.
    const std::uint64_t folderCount = std::min<std::uint64_t>(counts.folders, kMaxFolders);
    const std::uint64_t itemCount = std::min<std::uint64_t>(counts.items, kMaxItems);
    if (folderCount < counts.folders || itemCount < counts.items) doc.damaged = true;
    doc.folders.reserve(folderCount);
    for (std::uint64_t i = 0; i < counts.folders; ++i) {
        const std::uint64_t size = std::uint64_t{byteAt(index, 2 * i + 1)} + 2;
        const auto record = in.take(size);
        if (!record) return damagedDocument(std::move(doc));
        if (i < folderCount) {
            std::string text = scrambler.decode(*record, FolderRecordLevel);
            text.resize(trimRightBlanks(text).size());
            doc.folders.push_back({std::move(text), byteAt(index, 2 * i)});
        }
        tick(i + 1);
    }
    doc.items.reserve(itemCount);
    const std::uint64_t itemIndex = 2 * std::uint64_t{counts.folders};
    for (std::uint64_t i = 0; i < counts.items; ++i) {
        const std::uint64_t size = ((std::uint64_t{byteAt(index, itemIndex + 2 * i)} << 8) |
                                    byteAt(index, itemIndex + 2 * i + 1)) +
                                   2;
        const auto record = in.take(size);
        if (!record) return damagedDocument(std::move(doc));
        if (i < itemCount) {
            std::string item = scrambler.decode(*record, ItemRecordLevel);
            const std::size_t last = item.find_last_not_of(' ');
            if (last != std::string::npos) {
                const bool trailing = last + 1 < item.size();
                item.resize(last + 1);
                item.erase(0, item.find_first_not_of(' '));
                // An empty body keeps its separator, or the item would lose its folder.
                if (trailing && item.find(' ') == std::string::npos) item += ' ';
                doc.items.push_back(std::move(item));
            }
        }
        tick(i + 1);
    }

    // Notes no person could have typed are damage, not a text to hold and show.
    if (in.left() > kMaxStoredNotes + 1) return damagedDocument(std::move(doc));
    const auto notesRecord = in.take(in.left());
    if (!notesRecord) return damagedDocument(std::move(doc));
    const std::string notes = scrambler.decode(*notesRecord, SoundPathLevel);
    doc.notes.reserve(notes.size() + static_cast<std::size_t>(std::ranges::count(notes, '|')));
    appendBarsAsLineBreaks(doc.notes, notes);
    return doc;
}

} // namespace jx
