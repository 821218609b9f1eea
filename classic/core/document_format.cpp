#include "classic/core/document_format.h"

#include "base/text.h"
#include "classic/core/record_codec.h"
#include "classic/core/scramble.h"

#include <algorithm>
#include <charconv>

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

std::string_view encodeDocument(DocumentBuffer& buffer, const FolderTree& tree,
                                const ItemStore& items, std::string_view notes,
                                const DocumentSettings& settings, std::string_view digest,
                                EncodeServices given) {
    // One reading of the clock for the whole save: the local time costs more to work out
    // than a record does to scramble.
    const FixedClock saveTime(given.clock.now());
    const EncodeServices services{saveTime, given.random};
    const int folderCount = tree.count();
    const int itemCount = items.count();

    // Everything first, so that the file's size is known and each byte written once.
    const std::string counts = Code0Encode(
        countsText(static_cast<std::uint32_t>(folderCount), static_cast<std::uint32_t>(itemCount)),
        DocumentCountsCode0.shape, DocumentCountsCode0.amplitude);
    std::vector<std::string> records;
    records.reserve(static_cast<std::size_t>(folderCount));
    for (int i = 1; i <= folderCount; ++i) {
        std::string record = folderRecordText(tree, i);
        if (record.size() > kMaxFolderRecord) record.resize(kMaxFolderRecord);
        if (record.empty()) record = " ";
        records.push_back(std::move(record));
    }
    const std::string_view sound = std::string_view(settings.soundPath).substr(0, kMaxSoundPath);
    std::string plainNotes;
    plainNotes.reserve(notes.size());
    for (char c : notes) {
        if (c == '\r')
            plainNotes += '|';
        else if (c != '\n')
            plainNotes += c;
    }
    auto itemText = [](const std::string& item) {
        return nonEmpty(item).substr(0, kMaxItemLength);
    };

    std::size_t size = kHeaderSize + counts.size() +
                       2 * static_cast<std::size_t>(folderCount + itemCount) + kSettingsFixedSize +
                       sound.size() + 1 + plainNotes.size() + 1;
    for (const std::string& record : records)
        size += record.size() + 1;
    for (const std::string& item : items.texts())
        size += itemText(item).size() + 1;

    char* const start = buffer.prepare(size);
    char* at = start;
    auto putByte = [&at](unsigned v) { *at++ = static_cast<char>(static_cast<std::uint8_t>(v)); };
    auto putText = [&at](std::string_view text) {
        std::copy(text.begin(), text.end(), at);
        at += text.size();
    };
    auto putEncoded = [&](std::string_view text, int level) {
        writeCode4(at, text, digest, level,
                   code4Salt(static_cast<float>(level), services.clock, services.random));
        at += text.size() + 1;
    };

    putText(currentDocumentHead());
    putText(counts);
    for (int i = 1; i <= folderCount; ++i) {
        putByte(clampByte(tree.node(i).image - 1));
        putByte(static_cast<unsigned>(records[static_cast<std::size_t>(i - 1)].size() - 1));
    }
    for (const std::string& item : items.texts()) {
        const std::size_t length = itemText(item).size() - 1;
        putByte(static_cast<unsigned>(length >> 8));
        putByte(static_cast<unsigned>(length & 0xFF));
    }

    putByte(settings.splitter[0]);
    putByte(settings.splitter[1]);
    putByte(static_cast<unsigned>(sound.size() >> 8));
    putByte(static_cast<unsigned>(sound.size() & 0xFF));
    putByte(settings.layoutFlags);
    putByte(settings.behaviourFlags);
    putByte(settings.reminderFlags);
    putByte(settings.defaultFolderIcon);
    std::string email = settings.emailBlock.substr(0, kEmailBlockSize);
    email.resize(kEmailBlockSize, ' ');
    putText(email);
    std::string block = settings.passwordBlock.substr(0, kPasswordBlockSize);
    block.resize(kPasswordBlockSize, kPasswordFiller);
    putText(block);
    putEncoded(sound, SoundPathLevel);

    for (const std::string& record : records)
        putEncoded(record, FolderRecordLevel);
    for (const std::string& item : items.texts())
        putEncoded(itemText(item), ItemRecordLevel);
    putEncoded(plainNotes, SoundPathLevel);
    return {start, static_cast<std::size_t>(at - start)};
}

bool readDocumentCounts(std::string_view file, DocumentCounts& counts) {
    if (file.size() < kHeaderSize + kCountsSize) return false;
    const std::string text = Code0Decode(file.substr(kHeaderSize, kCountsSize),
                                         DocumentCountsCode0.shape, DocumentCountsCode0.amplitude);
    auto parse = [](std::string_view digits, std::uint32_t& v) {
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        return r.ec == std::errc{} && r.ptr == digits.data() + digits.size();
    };
    return parse(std::string_view(text).substr(0, 8), counts.folders) &&
           parse(std::string_view(text).substr(8, 8), counts.items);
}

DecodedDocument decodeDocument(std::string_view file, std::string_view digest,
                               const DecodeProgress& progress) {
    DecodedDocument doc;
    doc.version = documentVersion(file);
    if (doc.version == DocumentVersion::Unknown) return doc;
    DocumentCounts counts;
    if (!readDocumentCounts(file, counts)) {
        doc.damaged = true;
        return doc;
    }
    const std::uint64_t total = file.size();
    std::uint64_t pos = kHeaderSize + kCountsSize;
    const std::uint64_t indexSize = 2 * (std::uint64_t{counts.folders} + counts.items);
    if (indexSize + kSettingsFixedSize + 1 > total - pos) {
        doc.damaged = true;
        return doc;
    }
    const std::string_view index = file.substr(pos, indexSize);
    pos += indexSize;

    // Settings: 4 bytes, then the option bytes, the two blocks and the sound path.
    DocumentSettings& s = doc.settings;
    s.splitter = {byteAt(file, pos), byteAt(file, pos + 1)};
    const std::uint64_t soundSize =
        (std::uint64_t{byteAt(file, pos + 2)} << 8) | byteAt(file, pos + 3);
    if (kSettingsFixedSize + soundSize + 1 > total - pos) {
        doc.damaged = true;
        return doc;
    }
    s.layoutFlags = byteAt(file, pos + 4);
    s.behaviourFlags = byteAt(file, pos + 5);
    s.reminderFlags = byteAt(file, pos + 6);
    s.defaultFolderIcon = byteAt(file, pos + 7);
    s.emailBlock = file.substr(pos + 8, kEmailBlockSize);
    s.passwordBlock = file.substr(pos + 8 + kEmailBlockSize, kPasswordBlockSize);
    s.soundPath =
        decodeCode4(file.substr(pos + kSettingsFixedSize, soundSize + 1), digest, SoundPathLevel);
    doc.settingsRead = true;
    pos += kSettingsFixedSize + soundSize + 1;

    auto tick = [&](std::uint64_t number) {
        if (progress && number % 64 == 63) progress(pos, total);
    };

    // Records: each read only while it fits; the first that does not ends the reading.
    const std::uint64_t folderCount = std::min<std::uint64_t>(counts.folders, kMaxFolders);
    const std::uint64_t itemCount = std::min<std::uint64_t>(counts.items, kMaxItems);
    if (folderCount < counts.folders || itemCount < counts.items) doc.damaged = true;
    doc.folders.reserve(folderCount);
    for (std::uint64_t i = 0; i < counts.folders; ++i) {
        const std::uint64_t size = std::uint64_t{byteAt(index, 2 * i + 1)} + 2;
        if (size > total - pos) {
            doc.damaged = true;
            return doc;
        }
        if (i < folderCount) {
            std::string text = decodeCode4(file.substr(pos, size), digest, FolderRecordLevel);
            text.resize(trimRightBlanks(text).size());
            doc.folders.push_back({std::move(text), byteAt(index, 2 * i)});
        }
        pos += size;
        tick(i + 1);
    }
    doc.items.reserve(itemCount);
    const std::uint64_t itemIndex = 2 * std::uint64_t{counts.folders};
    for (std::uint64_t i = 0; i < counts.items; ++i) {
        const std::uint64_t size = ((std::uint64_t{byteAt(index, itemIndex + 2 * i)} << 8) |
                                    byteAt(index, itemIndex + 2 * i + 1)) +
                                   2;
        if (size > total - pos) {
            doc.damaged = true;
            return doc;
        }
        if (i < itemCount) {
            std::string item = decodeCode4(file.substr(pos, size), digest, ItemRecordLevel);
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
        pos += size;
        tick(i + 1);
    }

    const std::string notes = decodeCode4(file.substr(pos), digest, SoundPathLevel);
    doc.notes.reserve(notes.size());
    appendBarsAsLineBreaks(doc.notes, notes);
    return doc;
}

} // namespace jx
