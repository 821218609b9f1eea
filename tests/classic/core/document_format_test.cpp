#include "classic/core/document_format.h"
#include "code4_reference.h"
#include "document_test_support.h"
#include "tests/support/services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace jx {
namespace {

using test::fileBytes;
using test::ScratchDir;
using test::SessionRig;

std::string hex(std::string_view bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

const std::string kNoPassword(1, '\0');

// Scrambled with salt 0 under the no-password key, as a new document's parts are.
std::string salted0(std::string_view text, int level) {
    return code4EncodeWithSalt(text, kNoPassword, static_cast<float>(level), 0);
}

TEST(DocumentBytes, NewEmptyNotebookIs145BytesLaidOutAsDocumented) {
    ScratchDir dir;
    SessionRig rig(dir.file("new.jtx"));
    rig.session.NewDocument(false, true);
    ASSERT_TRUE(rig.session.SaverX());
    const std::string file = fileBytes(rig.run.DocumentPath());

    std::string expected = bytes({0x1A, 0x01, 0x00, 0x18});
    // "00000006" "00000000" through the count scrambler: 255 - 2 * (c - 32) per digit.
    expected += std::string(7, '\xDF') + '\xD3' + std::string(8, '\xDF');
    expected += bytes({0x02, 0x06, 0x03, 0x08, 0x04, 0x04, 0x05, 0x05, 0x06, 0x06, 0x07, 0x04});
    // Splitters 60 and 160, no sound path, layout 11011111, behaviour 01010010, reminders
    // off, default icon 1.
    expected += bytes({0x3C, 0xA0, 0x00, 0x00, 0xDF, 0x52, 0x00, 0x01});
    expected += salted0(std::string(40, ' '), EmailLevel); // e-mail block of 40 blanks
    expected += kNoPassword + std::string(16, '\x1A');     // digest and filler, unshuffled
    expected += bytes({0x00});                             // the empty sound path's salt
    for (const char* caption : {"Archive", "Scheduler", "Notes", "Search", "Collect"})
        expected += salted0(caption, FolderRecordLevel);
    // "Trash" worked out by hand: c + 7 + k + s + 3 * (5i mod 7) + (5 + 11) mod (i + 3) - 8.
    expected += bytes({0x00, 0x62, 0x7B, 0x67, 0x86, 0x73});
    expected += bytes({0x00}); // empty notes: the salt alone

    EXPECT_EQ(file.size(), 145u);
    EXPECT_EQ(hex(file), hex(expected));
}

TEST(DocumentBytes, ItemsRecordsAndNotesAreIndexedByLengthMinusOne) {
    ScratchDir dir;
    SessionRig rig(dir.file("small.jtx"));
    rig.session.NewDocument(false, true);
    rig.document.tree.add("ROOT", "ROOT\\LETTERS", "Letters", 2);
    rig.document.items.append("ROOT\\LETTERS Hi");
    rig.document.notes.assign("a\r\nb");
    rig.run.ReminderSoundFile = "x.wav";
    ASSERT_TRUE(rig.session.SaverX());
    const std::string file = fileBytes(rig.run.DocumentPath());

    DocumentCounts counts;
    ASSERT_TRUE(readDocumentCounts(file, counts));
    EXPECT_EQ(counts.folders, 7u);
    EXPECT_EQ(counts.items, 1u);
    // Folder 7 stores image 2 as 01 and "ROOT\Letters" (12 characters) as 0B; the item
    // "ROOT\LETTERS Hi" (15) as 00 0E.
    EXPECT_EQ(hex(file.substr(20 + 12, 4)), "01 0B 00 0E");
    const std::size_t settings = 20 + 16;
    EXPECT_EQ(hex(file.substr(settings, 4)), "3C A0 00 05");
    const std::size_t sound = settings + 66;
    EXPECT_EQ(file.substr(sound, 6), salted0("x.wav", SoundPathLevel));
    const std::size_t seventh = sound + 6 + 45;
    EXPECT_EQ(file.substr(seventh, 13), salted0("ROOT\\Letters", FolderRecordLevel));
    EXPECT_EQ(file.substr(seventh + 13, 16), salted0("ROOT\\LETTERS Hi", ItemRecordLevel));
    // Notes: CR becomes "|", LF goes.
    EXPECT_EQ(file.substr(seventh + 29), salted0("a|b", SoundPathLevel));
}

TEST(DocumentBytes, OverlongTextsAreCutToTheirLimits) {
    ScratchDir dir;
    SessionRig rig(dir.file("long.jtx"));
    rig.session.NewDocument(false, true);
    const std::string longName(300, 'n');
    ASSERT_NE(rig.document.tree.add("ROOT", "ROOT\\" + std::string(300, 'N'), longName, 2), 0);
    rig.document.items.append("ROOT " + std::string(70000 - 5, 'x'));
    rig.run.ReminderSoundFile = std::string(65536, 's');
    ASSERT_TRUE(rig.session.SaverX());
    EXPECT_EQ(rig.run.ReminderSoundFile.size(), 65535u); // stays cut in memory

    const std::string file = fileBytes(rig.run.DocumentPath());
    EXPECT_EQ(hex(file.substr(20 + 12, 4)), "01 FF FF FE");
    const std::size_t records = 20 + 16 + 66 + 65536;
    const std::size_t seventh = records + 45;
    const std::size_t item = seventh + 257;
    const std::size_t notes = item + 65536;
    ASSERT_EQ(file.size(), notes + 1);
    EXPECT_EQ(
        Code4Decode(std::string_view(file).substr(seventh, 257), kNoPassword, FolderRecordLevel),
        "ROOT\\" + longName.substr(0, 251));
    EXPECT_EQ(Code4Decode(std::string_view(file).substr(item, 65536), kNoPassword, ItemRecordLevel),
              "ROOT " + std::string(65530, 'x'));
}

// A session keeps its encoding buffer between saves: whatever an earlier, longer or shorter
// save left in it, each file holds the same bytes as the first save of a fresh session.
TEST(DocumentBytes, EverySaveOfASessionWritesWhatAFreshSessionWrites) {
    using Edit = std::function<void(SessionRig&)>;
    const std::pair<const char*, Edit> edits[] = {
        {"shrunk",
         [](SessionRig& r) {
             r.document.items.removeIf([](const std::string&) { return true; });
             r.document.notes.assign("x");
         }},
        {"grown past the buffer",
         [](SessionRig& r) {
             for (int i = 0; i < 200; ++i)
                 r.document.items.append("ROOT\\LETTERS item " + std::to_string(i));
             r.document.notes.assign(std::string(5000, 'n'));
         }},
        {"unchanged", [](SessionRig&) {}},
    };
    ScratchDir dir;
    SessionRig kept(dir.file("kept.jtx"));
    fillNotebook(kept);
    ASSERT_TRUE(kept.session.SaverX());
    std::vector<Edit> done;
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        edit(kept);
        done.push_back(edit);
        ASSERT_TRUE(kept.session.SaverX());
        SessionRig fresh(dir.file("fresh.jtx"));
        fillNotebook(fresh);
        for (const Edit& e : done)
            e(fresh);
        ASSERT_TRUE(fresh.session.SaverX());
        EXPECT_EQ(hex(fileBytes(kept.run.DocumentPath())),
                  hex(fileBytes(fresh.run.DocumentPath())));
    }
}

TEST(DocumentBytes, PasswordBlockHoldsTheDigestOnceAmongFiller) {
    FixedRandom random({0.99, 0.0, 0.5, 0.3});
    const std::string digest = code4EncodeWithSalt("secret", "secret", DigestLevel, 0);
    const std::string block = buildPasswordBlock(digest, random);
    ASSERT_EQ(block.size(), 17u);
    EXPECT_EQ(random.next, 257u);
    EXPECT_NE(block.substr(0, digest.size()), digest); // shuffled
    EXPECT_TRUE(passwordBlockMatches(block, digest));
    EXPECT_FALSE(
        passwordBlockMatches(block, code4EncodeWithSalt("Secret", "Secret", DigestLevel, 0)));
    FixedRandom none({0.0});
    EXPECT_EQ(buildPasswordBlock(kNoPassword, none), kNoPassword + std::string(16, '\x1A'));
}

TEST(DocumentBytes, VersionIsReadFromBytesTwoToFour) {
    EXPECT_EQ(documentVersion(bytes({0x00, 0x01, 0x00, 0x18})), DocumentVersion::Current);
    EXPECT_EQ(documentVersion(bytes({0x1A, 0x01, 0x00, 0x17})), DocumentVersion::Earlier);
    EXPECT_EQ(documentVersion(bytes({0x1A, 0x01, 0x00, 0x16})), DocumentVersion::Unknown);
    EXPECT_EQ(documentVersion(bytes({0x1A, 0x01, 0x00})), DocumentVersion::Unknown);
}

TEST(DocumentBytes, EveryTruncationOfASavedNotebookDecodesWithoutReadingPastTheEnd) {
    ScratchDir dir;
    SessionRig rig(dir.file("cut.jtx"));
    test::fillNotebook(rig);
    ASSERT_TRUE(rig.session.SaverX());
    const std::string file = fileBytes(rig.run.DocumentPath());
    const DecodedDocument whole = decodeDocument(file, kNoPassword);
    ASSERT_FALSE(whole.damaged);
    const std::size_t notesStart = file.size() - (rig.document.notes.text().size() - 2 + 1);
    for (std::size_t n = 4; n < file.size(); ++n) {
        // Copied so that AddressSanitizer sees the end of the cut file.
        const std::string cut = file.substr(0, n);
        const DecodedDocument d = decodeDocument(cut, kNoPassword);
        if (n < notesStart) {
            EXPECT_TRUE(d.damaged) << n;
        }
        EXPECT_LE(d.items.size(), whole.items.size());
    }
}

TEST(DocumentBytes, CountsThatPromiseMoreThanTheFileHoldsAreDamage) {
    std::string file = bytes({0x1A, 0x01, 0x00, 0x18});
    file += Code0Encode("9999999999999999", 0, 0);
    file += std::string(100, '\0');
    const DecodedDocument d = decodeDocument(file, kNoPassword);
    EXPECT_TRUE(d.damaged);
    EXPECT_TRUE(d.folders.empty());
    file.replace(4, 16, Code0Encode("0000000x00000000", 0, 0));
    EXPECT_TRUE(decodeDocument(file, kNoPassword).damaged);
}

TEST(DocumentBytes, NotesUpToTheBoundAreReadLongerOnesAreDamage) {
    ScratchDir dir;
    SessionRig rig(dir.file("bound.jtx"));
    test::fillNotebook(rig);
    rig.document.notes.clear();
    ASSERT_TRUE(rig.session.SaverX());
    std::string file = fileBytes(rig.run.DocumentPath());
    file.pop_back(); // the notes block of empty notes: its salt character alone
    const DecodedDocument whole = decodeDocument(file + '\0', kNoPassword);
    ASSERT_FALSE(whole.damaged);

    // The salt character and the longest notes text read.
    test::PaddedSource longest(file, kMaxStoredNotes + 1);
    const DecodedDocument read = decodeDocument(longest, kNoPassword);
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(read.items, whole.items);
    EXPECT_GE(read.notes.size(), kMaxStoredNotes);

    test::PaddedSource tooLong(file, kMaxStoredNotes + 2);
    const DecodedDocument refused = decodeDocument(tooLong, kNoPassword);
    EXPECT_TRUE(refused.damaged);
    EXPECT_EQ(refused.items, whole.items);
    EXPECT_EQ(refused.folders.size(), whole.folders.size());
    EXPECT_TRUE(refused.notes.empty());
}

// The first offset where two files differ, or npos: a megabyte-sized mismatch is found,
// not printed.
std::size_t firstDifference(std::string_view a, std::string_view b) {
    const auto [x, y] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (x == a.end() && y == b.end()) return std::string_view::npos;
    return static_cast<std::size_t>(x - a.begin());
}

// A notebook of many records of many lengths, the longest item and a notes text of about
// `notesBytes`, longer than one piece of a streamed save, with lone CRs and LFs, empty lines and
// bars among its CR LF line breaks.
struct LargeNotebook {
    Document document;
    DocumentSettings settings;
    std::string digest = code4EncodeWithSalt("pass word", "pass word", DigestLevel, 0);
    FixedClock clock{LocalTime{2026, 12, 14, 13, 45, 12, 340}};
    std::vector<double> draws;

    explicit LargeNotebook(std::size_t notesBytes) {
        ScratchDir dir;
        SessionRig rig(dir.file("large.jtx"));
        test::fillNotebook(rig);
        document.tree = rig.document.tree;
        FolderTree& tree = document.tree;
        for (int i = 0; tree.count() < 300; ++i) {
            const std::string& parent = tree.node(1 + i % tree.count()).key;
            const std::string caption = "Folder " + std::to_string(i) + std::string(i % 90, 'f');
            tree.add(parent, parent + "\\" + keySegment(caption), caption, 1 + i % 40);
        }
        std::mt19937 rng(5);
        for (int i = 0; i < 4000; ++i) {
            std::string body(rng() % 700, '\0');
            for (char& c : body)
                c = static_cast<char>(rng() & 0xFF);
            document.items.append(tree.node(1 + i % tree.count()).key + " " + body);
        }
        document.items.append("ROOT " + std::string(70000, 'x')); // cut to 65535
        document.items.append("");                                // stored as a blank
        // The first line break is stored at 65,535, where a part of the notes of any power of
        // two up to 64 KiB ends between its CR and its LF.
        std::string notes = std::string(65535, 'x') + "\r\n\r\n\n";
        for (int i = 0; notes.size() < notesBytes; ++i) {
            notes += "notes line " + std::to_string(i) + std::string(i % 97, 'n');
            notes += i % 13 == 0 ? "\r" : i % 17 == 0 ? "\n" : i % 19 == 0 ? "|" : "\r\n";
        }
        document.notes.assign(std::move(notes));
        settings.splitter = {33, 222};
        settings.layoutFlags = 0xA5;
        settings.behaviourFlags = 0x5A;
        settings.reminderFlags = kReminderBit;
        settings.defaultFolderIcon = 7;
        settings.emailBlock = std::string(kEmailBlockSize, 'e');
        settings.passwordBlock = std::string(kPasswordBlockSize, 'p');
        settings.soundPath = "/home/ann/bell.wav";
        for (int i = 0; i < 97; ++i)
            draws.push_back(static_cast<double>((i * 37) % 97) / 97.0);
    }

    // The file as the layout describes it, every record scrambled term by term.
    std::string referenceFile() const {
        FixedRandom random(draws);
        auto scrambled = [&](std::string_view text, int level) {
            const int salt = code4Salt(static_cast<float>(level), clock, random);
            return testing::referenceCode4(std::string(text), digest, level, salt);
        };
        auto pair = [](std::size_t high, std::size_t low) {
            return std::string{static_cast<char>(high & 0xFF), static_cast<char>(low & 0xFF)};
        };
        const FolderTree& tree = document.tree;
        std::string file = bytes({0x1A, 0x01, 0x00, 0x18});
        const std::string counts = "00000" + std::to_string(tree.count()) + "0000" +
                                   std::to_string(document.items.count());
        file += Code0Encode(counts, 0, 0);
        std::vector<std::string> records;
        for (int i = 1; i <= tree.count(); ++i) {
            records.push_back(folderRecordText(tree, i).substr(0, kMaxFolderRecord));
            file +=
                pair(static_cast<std::size_t>(tree.node(i).image - 1), records.back().size() - 1);
        }
        std::vector<std::string> items;
        for (const std::string& item : document.items.texts()) {
            items.push_back(item.empty() ? " " : item.substr(0, kMaxItemLength));
            file += pair((items.back().size() - 1) >> 8, items.back().size() - 1);
        }
        file += pair(settings.splitter[0], settings.splitter[1]);
        file += pair(0, settings.soundPath.size());
        file += pair(settings.layoutFlags, settings.behaviourFlags);
        file += pair(settings.reminderFlags, settings.defaultFolderIcon);
        file += settings.emailBlock + settings.passwordBlock;
        file += scrambled(settings.soundPath, SoundPathLevel);
        for (const std::string& record : records)
            file += scrambled(record, FolderRecordLevel);
        for (const std::string& item : items)
            file += scrambled(item, ItemRecordLevel);
        std::string notes = document.notes.text();
        std::replace(notes.begin(), notes.end(), '\r', '|');
        std::erase(notes, '\n');
        return file + scrambled(notes, SoundPathLevel);
    }
};

// Whole or streamed in pieces, a large notebook's file is the layout filled with records
// scrambled term by term, and a writer that fails ends the stream at once. Notes of some
// hundred kilobytes, and notes whose length terms the save's scrambler does not keep (more
// than 4 MiB of them).
TEST(DocumentBytes, LargeNotebookIsTheTermByTermSumWholeAndInPieces) {
    for (const std::size_t notesBytes : {kDocumentPieceSize + 50000, std::size_t{4500000}}) {
        SCOPED_TRACE(notesBytes);
        const LargeNotebook n(notesBytes);
        const std::string want = n.referenceFile();
        ASSERT_GT(want.size(), 4 * kDocumentPieceSize);

        DocumentBuffer buffer;
        FixedRandom random(n.draws);
        const std::string_view whole =
            encodeDocument(buffer, n.document.tree, n.document.items, n.document.notes.text(),
                           n.settings, n.digest, {n.clock, random});
        EXPECT_EQ(whole.size(), want.size());
        EXPECT_EQ(firstDifference(whole, want), std::string_view::npos);

        std::vector<std::string> pieces;
        random.next = 0;
        ASSERT_TRUE(writeDocument(buffer, n.document.tree, n.document.items,
                                  n.document.notes.text(), n.settings, n.digest, {n.clock, random},
                                  [&](std::string_view piece) {
                                      pieces.emplace_back(piece);
                                      return true;
                                  }));
        std::string streamed;
        for (const std::string& piece : pieces)
            streamed += piece;
        EXPECT_EQ(firstDifference(streamed, want), std::string_view::npos);
        EXPECT_GT(pieces.size(), 4u);
        // The notes, longer than a piece, go in pieces too: the file is never held whole.
        for (std::size_t i = 0; i < pieces.size(); ++i)
            EXPECT_LE(pieces[i].size(), kDocumentPieceSize) << i;

        // A writer failing at the second piece, or at the next to last, in the notes.
        for (const std::size_t failing : {std::size_t{2}, pieces.size() - 1}) {
            std::size_t calls = 0;
            random.next = 0;
            EXPECT_FALSE(writeDocument(
                buffer, n.document.tree, n.document.items, n.document.notes.text(), n.settings,
                n.digest, {n.clock, random}, [&](std::string_view) { return ++calls < failing; }));
            EXPECT_EQ(calls, failing);
        }
    }
}

} // namespace
} // namespace jx
