// The earlier builds' notebook file: its bytes worked out by hand for a tiny notebook, round
// trips through both builds' rules, the header's size and count checks, and damaged files.

#include "base/text.h"
#include "classic/core/document_format.h"
#include "classic/core/earlier_format.h"
#include "tests/classic/core/document_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

namespace jx {
namespace {

using test::fileBytes;
using test::ScratchDir;
using test::writeBytes;

// Each rule set turns its two switches together: kB9 writes and reads both the option flags and
// the scrambled notes, and kB2 does neither. The two builds therefore differ only in the option
// bytes and in the notes.
constexpr EarlierFormatRules kB9{true, true};
constexpr EarlierFormatRules kB2{false, false};

// Narrows each value to a char, so 0xA8 or 255 becomes the same byte the file holds. This lets the
// expectations below be written as plain numbers.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// Reads through unsigned char so that bytes above 127 compare as 0xBD and not as a negative value.
// at() throws on an offset past the end, so a file that is too short fails the test instead of
// being read beyond its end.
unsigned byteAt(std::string_view s, std::size_t offset) {
    return static_cast<unsigned char>(s.at(offset));
}

// Folders given as caption paths, parents first.
struct Notebook {
    FolderTree tree;
    ItemStore items;
    std::string notes;
    // Starts as the field of a notebook without a password and with default options; tests replace
    // either part before encoding.
    EarlierHeader header{earlierNoPasswordField(), {}};

    // Each path's key is the whole path upper-cased, its parent key is the part before the last
    // backslash, and its caption is the original text after it. For example, "my LETTERS\old ONES"
    // gives parent "MY LETTERS", key "MY LETTERS\OLD ONES" and caption "old ONES". A path without
    // a backslash goes under the empty parent key. Every folder gets image 2, and rows enter the
    // item store in the order given.
    Notebook(std::initializer_list<std::string_view> paths,
             std::initializer_list<std::string_view> rows, std::string_view notesText = {})
        : notes(notesText) {
        for (std::string_view path : paths) {
            const std::string key = upperCase(path);
            const auto slash = key.rfind('\\');
            const std::string parent = slash == std::string::npos ? "" : key.substr(0, slash);
            const std::string caption(slash == std::string::npos ? path : path.substr(slash + 1));
            tree.add(parent, key, caption, 2);
        }
        for (std::string_view row : rows)
            items.append(std::string(row));
    }
    // Uses the header held in this struct, so a test changes the password or the options by
    // editing header before calling this.
    std::string encode(const EarlierFormatRules& rules) const {
        return encodeEarlierDocument(tree, items, notes, header, rules);
    }
};

// One folder "Ab", one item "AB x" and the notes "Hi", a line break, "yo".
Notebook tinyNotebook() {
    Notebook n({"Ab"}, {"AB x"}, "Hi\r\nyo");
    // Five flags in header order. Under kB9 they are stored as the bytes 1, 0, 1, 0, 1 from offset
    // 32, while kB2 keeps only the first.
    n.header.options = {true, false, true, false, true};
    return n;
}

TEST(EarlierBytes, TinyNotebookIsLaidOutByteForByte) {
    const std::string file = tinyNotebook().encode(kB9);
    // The file is a 48-byte header, one 256-byte folder record, one 1024-byte item record and 5
    // bytes of notes. The scrambled notes hold the line break as one "|", so the 6 characters of
    // "Hi\r\nyo" take 5 bytes.
    ASSERT_EQ(file.size(), 48u + 256 + 1024 + 5);

    // Counts "00000001" "00000001" and 16 blanks: 255 - 2 * (code - 32), no offset.
    const std::string one = std::string(7, '\xDF') + '\xDD';
    // Traced through that rule, "0" (48) gives 255 - 32 = 223 = 0xDF and "1" (49) gives 221 =
    // 0xDD. Each 8-digit count is therefore seven 0xDF bytes and one 0xDD.
    EXPECT_EQ(file.substr(0, 16), one + one);
    EXPECT_EQ(file.substr(16, 16), std::string(16, '\xFF'));
    // Option bytes are the five flags as 0 or 1, followed by eleven zero bytes.
    EXPECT_EQ(file.substr(32, 16), bytes({1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Folder record, offset 12 * i / 256: "A" 188.906, "b" 122.81, then blanks; positions
    // 16 and 48 fall on halves (253.5, 250.5) and round to the even neighbour.
    struct At {
        // Counted from 1, so the lookup below subtracts 1 after adding the record's start offset.
        std::size_t position; // 1-based within the record
        unsigned byte;
    };
    // Past the two caption bytes only padding blanks remain. Their byte falls as the offset grows
    // with the position, from 0xFF at position 3 to 231 at position 256. Checking positions spread
    // over the whole record shows the offset is applied at every one.
    for (const At& at : {At{1, 0xBD}, At{2, 0x7B}, At{3, 0xFF}, At{16, 0xFE}, At{48, 0xFA},
                         At{128, 243}, At{256, 231}})
        EXPECT_EQ(byteAt(file, 48 + at.position - 1), at.byte) << "folder position " << at.position;

    // Item record, offset 16 * (i / 1024)^2: "A" "B" " " "x", position 128 on a half (254.5).
    for (const At& at : {At{1, 0xBD}, At{2, 0xBB}, At{3, 0xFF}, At{4, 0x4F}, At{128, 0xFE},
                         At{512, 247}, At{1024, 0xDF}})
        EXPECT_EQ(byteAt(file, 48 + 256 + at.position - 1), at.byte)
            << "item position " << at.position;

    // Notes "Hi|yo", offset 8 * sqrt(i / 5).
    EXPECT_EQ(file.substr(48 + 256 + 1024), bytes({0xA8, 0x63, 0x3B, 0x3F, 0x51}));
}

TEST(EarlierBytes, BuildWithoutOptionFlagsOrScrambledNotesWritesZerosAndPlainNotes) {
    // The same notebook encoded under both builds' rules.
    const std::string b9 = tinyNotebook().encode(kB9);
    const std::string b2 = tinyNotebook().encode(kB2);
    // Under kB2 the line break stays two bytes, so the notes take 6 bytes instead of 5.
    ASSERT_EQ(b2.size(), 48u + 256 + 1024 + 6);
    // Only the first flag is written; the other four option bytes are zero even though the
    // notebook sets them.
    EXPECT_EQ(b2.substr(32, 16), bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Plain notes are the typed text byte for byte.
    EXPECT_EQ(b2.substr(48 + 256 + 1024), "Hi\r\nyo");
    // Counts, password field and records do not depend on the build.
    EXPECT_EQ(b2.substr(0, 32), b9.substr(0, 32));
    // From offset 48 the folder and item records, 256 + 1024 bytes, match as well, so only bytes
    // 32 to 47 and the notes differ.
    EXPECT_EQ(b2.substr(48, 256 + 1024), b9.substr(48, 256 + 1024));
}

TEST(EarlierPassword, FieldIsThePasswordBlankPaddedToSixteenAndScrambled) {
    // "p" 255 - 160, "w" 255 - 174, blanks 255.
    EXPECT_EQ(earlierPasswordField("pw"), bytes({0x5F, 0x51}) + std::string(14, '\xFF'));
    // With no password, every one of the sixteen bytes is a scrambled blank, 0xFF.
    EXPECT_EQ(earlierNoPasswordField(), std::string(16, '\xFF'));
    // An empty password gives that same all-blank field, so it counts as no password.
    EXPECT_FALSE(earlierFieldHasPassword(earlierPasswordField("")));
    EXPECT_TRUE(earlierFieldHasPassword(earlierPasswordField("pw")));
    // The text comes back without the padding blanks that fill "secret" out to sixteen bytes.
    EXPECT_EQ(earlierPasswordText(earlierPasswordField("secret")), "secret");
}

TEST(EarlierPassword, APasswordIsAcceptedWhenTypedBackAsItWasSet) {
    struct Case {
        std::string_view set, typed;
        bool accepted;
    };
    const Case cases[] = {
        {"Secret", "Secret", true},
        {"Secret", "secret", false}, // letter case counts
        {"Secret", "Secret1", false},
        {"", "", true},
        {"", "x", false},
        // Cut at 16 and padded with blanks: what was set is always accepted.
        {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst", true},
        {"tail blank ", "tail blank ", true},
    };
    for (const Case& c : cases) {
        // Set, saved into a file, read back: the field comes from the header.
        Notebook n({}, {});
        n.header.passwordField = earlierPasswordField(c.set);
        const EarlierDecoded d = decodeEarlierDocument(n.encode(kB9), kB9);
        ASSERT_EQ(d.head.result, EarlierRead::Ok);
        // Letter case and extra characters refuse. An empty password accepts only an empty entry.
        // Passwords longer than sixteen characters, or ending in a blank, are accepted when typed
        // exactly as set.
        EXPECT_EQ(earlierPasswordAccepts(c.typed, d.head.header.passwordField), c.accepted)
            << "set \"" << c.set << "\" typed \"" << c.typed << "\"";
    }
}

TEST(EarlierRoundTrip, FoldersItemsAndNotesComeBackUnderEachBuildsRules) {
    // Keys are upper-cased while captions keep the given case. The items test trimming at both
    // ends, an all-blank item, a tab, and two 0xE9 bytes outside 32 to 126.
    Notebook n({"my LETTERS", "my LETTERS\\old ONES", "Work"},
               {"MY LETTERS first", "  WORK padded item   ", "   ", "WORK tab\there \xE9t\xE9"},
               "Line one\r\nLine | two\r\n");
    n.header.passwordField = earlierPasswordField("pw");
    // The flags are showButtons, reverseDate, search, sorted and taskBar in that order, as the
    // checks below read them. showButtons is off, so under kB2, which keeps only that byte, all
    // five read back false.
    n.header.options = {false, true, false, true, true};

    for (const EarlierFormatRules& rules : {kB9, kB2}) {
        SCOPED_TRACE(rules.scrambledNotes ? "scrambled notes" : "plain notes");
        // Encoded and decoded under the same rules, once for each build.
        const EarlierDecoded d = decodeEarlierDocument(n.encode(rules), rules);
        ASSERT_EQ(d.head.result, EarlierRead::Ok);
        EXPECT_EQ(d.head.folders, 3u);
        EXPECT_EQ(d.head.items, 4u);
        EXPECT_EQ(d.folderPaths,
                  (std::vector<std::string>{"my LETTERS", "my LETTERS\\old ONES", "Work"}));
        // Blanks at both ends go, a blank item is dropped, characters outside 32 to 126
        // come back as blanks.
        EXPECT_EQ(d.items, (std::vector<std::string>{"MY LETTERS first", "WORK padded item",
                                                     "WORK tab here  t"}));
        // Both builds keep the password field as written.
        EXPECT_EQ(d.head.header.passwordField, earlierPasswordField("pw"));
        const EarlierOptions& o = d.head.header.options;
        EXPECT_FALSE(o.showButtons);
        // Set flags survive only where the build stores option flags.
        EXPECT_EQ(o.reverseDate, rules.optionFlags);
        EXPECT_FALSE(o.search);
        EXPECT_EQ(o.sorted, rules.optionFlags);
        EXPECT_EQ(o.taskBar, rules.optionFlags);

        FolderTree tree;
        // Rebuilding the tree from the decoded paths adds all three, since parents are listed
        // first. Keys are upper-cased, and captions are recased with only the first letter
        // capital, so "my LETTERS" becomes "My letters".
        EXPECT_EQ(addEarlierFolders(tree, d.folderPaths, 2), 3);
        ASSERT_EQ(tree.count(), 3);
        EXPECT_EQ(tree.node(1).caption, "My letters");
        EXPECT_EQ(tree.node(1).key, "MY LETTERS");
        EXPECT_EQ(tree.node(2).caption, "Old ones");
        EXPECT_EQ(tree.node(2).key, "MY LETTERS\\OLD ONES");
        // Node 2 hangs below node 1 because the part of its path before the last backslash names
        // that folder.
        EXPECT_EQ(tree.parentOf(2), 1);
        EXPECT_EQ(tree.node(3).key, "WORK");
    }
    // A "|" typed into the scrambled notes comes back as a line break; plain notes stay.
    EXPECT_EQ(decodeEarlierDocument(n.encode(kB9), kB9).notes, "Line one\r\nLine \r\n two\r\n");
    // Without scrambling, the notes come back exactly, "|" included.
    EXPECT_EQ(decodeEarlierDocument(n.encode(kB2), kB2).notes, n.notes);
}

TEST(EarlierRoundTrip, TextsLongerThanTheirRecordsAreCut) {
    // Grows the item to 1500 characters, past the 1024-byte item record.
    std::string item = "LONG ";
    for (int i = 0; item.size() < 1500; ++i)
        item += static_cast<char>('a' + i % 26);
    ItemStore items;
    items.append(item);
    // A chain of folders whose last caption path runs past 256 characters.
    FolderTree deep;
    std::string key = "TO", path = "To";
    deep.add("", key, "To", 2);
    // Each pass adds 7 characters to a path that starts at 2. The loop stops at 2 + 37 × 7 = 261
    // characters with 38 folders, and cutting to 256 leaves the last path ending in "\F".
    while (path.size() <= 256) {
        const std::string parent = key;
        key += "\\FOLDER";
        path += "\\Folder";
        deep.add(parent, key, "Folder", 2);
    }
    const EarlierHeader header{earlierNoPasswordField(), {}};
    const EarlierDecoded d =
        decodeEarlierDocument(encodeEarlierDocument(deep, items, "", header, kB9), kB9);
    ASSERT_EQ(d.head.result, EarlierRead::Ok);
    // The item comes back as exactly its first 1024 characters.
    EXPECT_EQ(d.items, std::vector<std::string>{item.substr(0, 1024)});
    EXPECT_EQ(d.folderPaths.back(), path.substr(0, 256));
    // The cut path still names a folder below its parent, so it loads.
    FolderTree loaded;
    EXPECT_EQ(addEarlierFolders(loaded, d.folderPaths, 2), deep.count());
}

TEST(EarlierRoundTrip, BuildsReadEachOthersFoldersAndItemsButNotEachOthersNotes) {
    const Notebook n = tinyNotebook();
    // Each file is decoded under the other build's rules.
    const EarlierDecoded b2ReadsB9 = decodeEarlierDocument(n.encode(kB9), kB2);
    const EarlierDecoded b9ReadsB2 = decodeEarlierDocument(n.encode(kB2), kB9);
    for (const EarlierDecoded* d : {&b2ReadsB9, &b9ReadsB2}) {
        ASSERT_EQ(d->head.result, EarlierRead::Ok);
        EXPECT_EQ(d->folderPaths, std::vector<std::string>{"Ab"});
        EXPECT_EQ(d->items, std::vector<std::string>{"AB x"});
        // Byte 32 is read by both builds, so the first flag survives the swap.
        EXPECT_TRUE(d->head.header.options.showButtons);
        // Scrambled bytes read as plain text, or plain text unscrambled, so neither direction
        // gives back the notes.
        EXPECT_NE(d->notes, n.notes);
    }
}

TEST(EarlierFolders, FoldersThatCannotStandInTheTreeAreLeftOut) {
    FolderTree tree;
    const std::vector<std::string> paths{
        "Home",
        "Home\\Sub",
        "home",           // same key as "Home"
        "Missing\\Child", // no parent
        "Home\\",         // no name
        "\\Rootless",     // no parent path
        "Home\\Sub\\Leaf",
        "Later\\Kid",
        "Later", // a child before its parent
    };
    // Four of the nine paths are added. The duplicate key, the orphan, the empty name, the leading
    // backslash and the child listed before its parent are all dropped. "Later\Kid" is not retried
    // once "Later" appears, so the paths are taken in one pass.
    EXPECT_EQ(addEarlierFolders(tree, paths, 5), 4);
    std::vector<std::string> keys;
    for (const FolderNode& node : tree.nodes())
        keys.push_back(node.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"HOME", "HOME\\SUB", "HOME\\SUB\\LEAF", "LATER"}));
    // Every added folder takes the image passed to addEarlierFolders, here 5.
    EXPECT_EQ(tree.node(1).image, 5);
}

// A header with the count digits given, followed by `recordBytes` bytes of records.
std::string headerWithCounts(std::string_view digits, std::size_t recordBytes) {
    // The encoded count digits start the header and the no-password field follows. Resizing to 48
    // zero-fills the rest of the header, so all option bytes are zero, and the record bytes are
    // 0xFF.
    std::string file = code0EncodeEarlier(digits, 0, 0);
    file += earlierNoPasswordField();
    file.resize(48, '\0');
    file.resize(48 + recordBytes, '\xFF');
    return file;
}

TEST(EarlierChecks, SizesAndCountsThatDoNotFitAreCorrupted) {
    struct Case {
        std::string_view name;
        std::string file;
        EarlierRead expected;
    };
    // These files start with signatures of the current format and must be told apart from damaged
    // earlier files. The last such case shows that four bytes alone are enough to decide.
    const std::string current = bytes({0x1A, 0x01, 0x00, 0x18}) + std::string(200, '\0');
    const std::string older = bytes({0x00, 0x01, 0x00, 0x17}) + std::string(200, '\0');
    // The counts are two 8-digit decimal fields, folders then items. A file is Ok only when its
    // size covers 256 bytes per folder and 1024 per item: 2 folders and 3 items need 48 + 512 +
    // 3072 = 3632 bytes. A non-digit, a sign, or more than 1024 folders refuses the file.
    const Case cases[] = {
        {"empty", "", EarlierRead::Corrupted},
        {"three bytes", "abc", EarlierRead::Corrupted},
        {"header cut at 47", headerWithCounts("0000000000000000", 0).substr(0, 47),
         EarlierRead::Corrupted},
        {"empty notebook", headerWithCounts("0000000000000000", 0), EarlierRead::Ok},
        {"counts not digits", headerWithCounts("00000001x0000000", 256), EarlierRead::Corrupted},
        {"sign in counts", headerWithCounts("-000000100000000", 256), EarlierRead::Corrupted},
        {"records fit exactly", headerWithCounts("0000000200000003", 2 * 256 + 3 * 1024),
         EarlierRead::Ok},
        {"one byte short", headerWithCounts("0000000200000003", 2 * 256 + 3 * 1024 - 1),
         EarlierRead::Corrupted},
        {"one item more than held", headerWithCounts("0000000200000004", 2 * 256 + 3 * 1024),
         EarlierRead::Corrupted},
        {"most folders", headerWithCounts("0000102400000000", 1024 * 256), EarlierRead::Ok},
        {"folders above the limit", headerWithCounts("0000102500000000", 1025 * 256),
         EarlierRead::Corrupted},
        {"items above the limit", headerWithCounts("0000000000065536", 0), EarlierRead::Corrupted},
        {"huge counts", headerWithCounts("9999999999999999", 0), EarlierRead::Corrupted},
        {"current format", current, EarlierRead::CurrentFormat},
        {"current format 1.0.23", older, EarlierRead::CurrentFormat},
        {"current format, short", current.substr(0, 4), EarlierRead::CurrentFormat},
        {"unknown signature", bytes({0x1A, 0x01, 0x00, 0x16}) + std::string(200, '\0'),
         EarlierRead::Corrupted},
    };
    for (const Case& c : cases) {
        const EarlierDecoded d = decodeEarlierDocument(c.file, kB9);
        EXPECT_EQ(d.head.result, c.expected) << c.name;
        // A refused file yields no folders, items or notes, never part of them.
        if (c.expected != EarlierRead::Ok) {
            EXPECT_TRUE(d.folderPaths.empty() && d.items.empty() && d.notes.empty()) << c.name;
        }
    }
}

TEST(EarlierChecks, NotesLongerThanAnyTypedAreCorruptedAndNotRead) {
    const std::string file = Notebook({"A"}, {"A one"}).encode(kB9);
    test::PaddedSource longest(file, kMaxStoredNotes);
    // The notes' length is judged from the source's size, so exactly kMaxStoredNotes passes and
    // one byte more is refused.
    EXPECT_EQ(readEarlierHead(longest, kB9).result, EarlierRead::Ok);
    test::PaddedSource tooLong(file, kMaxStoredNotes + 1);
    EXPECT_EQ(readEarlierHead(tooLong, kB2).result, EarlierRead::Corrupted);

    // A file of gigabytes is refused from its header, without being read.
    ScratchDir dir;
    const std::string path = dir.file("trailing.long");
    writeBytes(path, file);
    // Grows the file to 2 << 30 bytes. The size alone exceeds the records plus the longest notes,
    // so the load refuses the file before reading its body.
    test::extendFile(path, std::uint64_t{2} << 30);
    const EarlierDecoded d = loadEarlierDocument(path, kB9);
    EXPECT_EQ(d.head.result, EarlierRead::Corrupted);
    EXPECT_TRUE(d.folderPaths.empty() && d.items.empty() && d.notes.empty());
}

TEST(EarlierChecks, EveryTruncationOfASavedNotebookIsRefusedUntilItsRecordsFit) {
    Notebook n({"A", "A\\B"}, {"A one", "A\\B two"}, "notes");
    const std::string file = n.encode(kB9);
    // 48 + 512 + 2048 = 2608. Every shorter file is refused. From 2608 up to the full 2613 bytes
    // the records are whole and only the 5 bytes of notes are cut, which still reads Ok.
    const std::size_t records = 48 + 2 * 256 + 2 * 1024;
    for (std::size_t size = 0; size <= file.size(); ++size) {
        // A copy of exactly `size` bytes, so a read past its end shows under the sanitizer.
        const std::string cut = file.substr(0, size);
        const EarlierDecoded d = decodeEarlierDocument(cut, kB9);
        EXPECT_EQ(d.head.result, size >= records ? EarlierRead::Ok : EarlierRead::Corrupted)
            << size;
    }
}

TEST(EarlierChecks, DamagedRecordsAndNotesStillHoldOnlyPrintableCharacters) {
    Notebook n({"Folder"}, {"FOLDER item"}, "notes");
    std::string file = n.encode(kB9);
    // Every byte value in every record position once, and damaged notes.
    for (std::size_t i = 48; i < file.size(); ++i)
        file[i] = static_cast<char>(i * 7 % 256);
    for (const EarlierFormatRules& rules : {kB9, kB2}) {
        const EarlierDecoded d = decodeEarlierDocument(file, rules);
        ASSERT_EQ(d.head.result, EarlierRead::Ok);
        std::string all = d.folderPaths.at(0);
        for (const std::string& item : d.items)
            all += item;
        // Plain notes come back as stored, so only scrambled notes are expected to stay printable.
        if (rules.scrambledNotes) all += d.notes;
        for (const char c : all) {
            // Line breaks are allowed, since unscrambling can turn a byte into one.
            if (c == '\r' || c == '\n') continue;
            EXPECT_TRUE(c >= 32 && c <= 126) << static_cast<int>(static_cast<unsigned char>(c));
        }
    }
}

TEST(EarlierFile, SaveReplacesTheDocumentAndLoadReadsItBack) {
    ScratchDir dir;
    const std::string path = dir.file("notes.jtx");
    // A file is already there, so the save must replace it, not create it.
    writeBytes(path, "old contents");
    const Notebook n = tinyNotebook();
    DocumentFileLock lock;
    std::string error;
    ASSERT_TRUE(saveEarlierDocument(path, n.tree, n.items, n.notes, n.header, kB9, lock,
                                    {.sync = false}, &error))
        << error;
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(lockedByOther(path)); // held from the save on, never lapsing
    EXPECT_EQ(fileBytes(path), n.encode(kB9));

    const EarlierDecoded d = loadEarlierDocument(path, kB9);
    EXPECT_EQ(d.head.result, EarlierRead::Ok);
    EXPECT_EQ(d.items, std::vector<std::string>{"AB x"});
    EXPECT_EQ(d.notes, n.notes);
    // A missing file and a directory both give NotFound rather than Corrupted.
    EXPECT_EQ(loadEarlierDocument(dir.file("missing.jtx"), kB9).head.result, EarlierRead::NotFound);
    EXPECT_EQ(loadEarlierDocument(dir.path(), kB9).head.result, EarlierRead::NotFound);
}

TEST(EarlierFile, ALargeNotebookIsSavedWholeThroughItsPieces) {
    // Over 1 MiB, so the file is written in several pieces; both builds' notes.
    Notebook n({"Big"}, {}, "last\r\nlines");
    // 1500 items of over 900 characters take 1500 × 1024 = 1,536,000 bytes of records, beyond 1
    // MiB.
    for (int i = 0; i < 1500; ++i)
        n.items.append("BIG item " + std::to_string(i) + std::string(900, 'x'));
    for (const EarlierFormatRules& rules : {kB9, kB2}) {
        ScratchDir dir;
        const std::string path = dir.file("big.jtx");
        DocumentFileLock lock;
        ASSERT_TRUE(saveEarlierDocument(path, n.tree, n.items, n.notes, n.header, rules, lock,
                                        {.sync = false}));
        const std::string file = fileBytes(path);
        const std::size_t notesSize =
            rules.scrambledNotes ? 10 : 11; // "last|lines", "last\r\nlines"
        EXPECT_EQ(file.size(), 48 + 256 + 1500 * 1024 + notesSize);
        const EarlierDecoded d = decodeEarlierDocument(file, rules);
        ASSERT_EQ(d.head.result, EarlierRead::Ok);
        // Every item is shorter than 1024, so all come back whole and in order.
        EXPECT_EQ(d.items, n.items.texts());
        EXPECT_EQ(d.notes, n.notes);
    }
}

TEST(EarlierFile, AFailedSaveKeepsTheOldDocumentAndItsLock) {
    ScratchDir dir;
    const std::string path = dir.file("notes.jtx");
    Notebook n = tinyNotebook();
    DocumentFileLock lock;
    // With no size limit this first save succeeds and takes the lock.
    ASSERT_TRUE(saveEarlierDocument(path, n.tree, n.items, n.notes, n.header, kB9, lock));
    const std::string before = fileBytes(path);
    // Nine items need 48 + 256 + 9 × 1024 = 9520 bytes, past the 4096-byte limit below, so the
    // next save must fail.
    for (int i = 0; i < 8; ++i)
        n.items.append("AB another item");

    std::string error;
    bool saved = true;
    {
        // The limit lasts only for this block, so the checks that follow are unaffected.
        const test::FileSizeLimit limit(4096);
        saved =
            saveEarlierDocument(path, n.tree, n.items, n.notes, n.header, kB9, lock, {}, &error);
    }

    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.empty());
    // The old bytes remain, and the lock from the first save is still held.
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_TRUE(lock.held());
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1u); // no half-written file left behind
}

} // namespace
} // namespace jx
