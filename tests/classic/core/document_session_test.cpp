/*
 * Exercises a document session end to end through SessionRig. A notebook is saved with SaverX, its
 * files are closed, and it is loaded into a fresh rig with LoadDocument, after which trees, items,
 * notes and options are compared. Byte files built by hand cover earlier, orphaned, damaged,
 * unknown-version and locked notebooks, and the scripted prompter's answers decide what a damaged
 * load keeps. Saving tests check the file lock, file modes, writes that fail under a file size
 * limit, and what the host is told while a save runs. Each test works in its own ScratchDir, and a
 * rig that saved must close its files before another rig loads the same path.
 */
#include "classic/core/document_session.h"
#include "classic/core/lang.h"
#include "document_test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace jx {
namespace {

using test::fileBytes;
using test::nodeOf;
using test::ScratchDir;
using test::SessionRig;
using test::writeBytes;

// One zero byte, the digest every rig and hand-built file uses unless a test gives a password
// digest.
const std::string kNoPassword(1, '\0');

// Builds a byte string from integer values, each narrowed to one char, so values above 127 land as
// their low byte.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// Loads `path` into a fresh rig with the digest given.
std::unique_ptr<SessionRig> loaded(const std::string& path,
                                   const std::string& digest = kNoPassword) {
    // A fresh rig starts from the path and digest only, so everything checked afterwards came from
    // the file. LoadDocument returns false for each load these helpers expect. It returns true
    // only when a new document takes the file's place, as the missing and damaged cases show.
    auto rig = std::make_unique<SessionRig>(path, digest);
    EXPECT_FALSE(rig->session.LoadDocument());
    return rig;
}

// Closes what `saver` holds open and loads its document into a fresh rig.
std::unique_ptr<SessionRig> loaded(SessionRig& saver, const std::string& digest = kNoPassword) {
    // A saved document stays locked until it is closed, so the saver closes first; otherwise the
    // new rig would find the document locked by another.
    saver.session.closeAllFiles();
    return loaded(saver.run.DocumentPath(), digest);
}

TEST(DocumentRoundTrip, EverythingOfTheNotebookComesBack) {
    ScratchDir dir;
    // Salt 0 makes the digest repeatable, so the same value serves for saving, loading and
    // passwordBlockMatches.
    const std::string digest = code4EncodeWithSalt("pw", "pw", DigestLevel, 0);
    SessionRig rig(dir.file("full.jtx"), digest);
    // Scripted random values and a fixed hour go into the encoding of the e-mail block and the
    // save, so the run is repeatable.
    rig.random.values = {0.1, 0.7, 0.33, 0.9, 0.5};
    rig.clock.time.hour = 13;
    test::fillNotebook(rig);
    // The address is padded with blanks to 40 characters, the width handNotebook also writes for
    // this block, and encoded with the document's digest; its first 15 characters are decoded back
    // below.
    rig.run.EmailBlock() = Code4Encode("ann@example.org" + std::string(25, ' '), digest, EmailLevel,
                                       rig.clock, rig.random);
    ASSERT_TRUE(rig.session.SaverX());

    auto back = loaded(rig, digest);
    const Document& a = rig.document;
    const Document& b = back->document;
    ASSERT_EQ(b.tree.count(), a.tree.count());
    // Nodes are matched by key rather than by position, because loading may reorder siblings. The
    // selected image is not compared with the saved one but recomputed with SelectedImageFor for
    // 42 images.
    for (int i = 1; i <= a.tree.count(); ++i) {
        const FolderNode& want = a.tree.node(i);
        const FolderNode& got = nodeOf(b, want.key);
        EXPECT_EQ(got.caption, want.caption);
        EXPECT_EQ(got.image, want.image);
        EXPECT_EQ(got.selectedImage, SelectedImageFor(want.image, 42));
        // Only whether a node is top-level is compared, since node numbers may differ between the
        // two trees.
        EXPECT_EQ(b.tree.parentOf(b.tree.find(want.key)) == 0, a.tree.parentOf(i) == 0);
    }
    EXPECT_EQ(b.items.texts(), a.items.texts());
    EXPECT_EQ(b.notes.text(), "first line\r\nsecond \r\n with bar\r\n"); // a typed "|" breaks
    EXPECT_EQ(b.SplitterPosition, a.SplitterPosition);
    EXPECT_EQ(back->options().marks(OptionSet::Layout), rig.options().marks(OptionSet::Layout));
    EXPECT_EQ(back->options().marks(OptionSet::Behaviour),
              rig.options().marks(OptionSet::Behaviour));
    EXPECT_TRUE(back->options().reminders());
    EXPECT_TRUE(back->options().sound());
    EXPECT_TRUE(back->run.ReminderSoundOn);
    EXPECT_EQ(back->run.ReminderSoundFile, rig.run.ReminderSoundFile);
    EXPECT_EQ(back->host.soundCaption, rig.run.ReminderSoundFile);
    EXPECT_EQ(back->run.DefaultFolderIcon, 11);
    EXPECT_EQ(back->run.EmailBlock(), rig.run.EmailBlock());
    EXPECT_TRUE(back->host.passwordMenuChecked);
    EXPECT_EQ(Code4Decode(back->run.EmailBlock(), digest, EmailLevel).substr(0, 15),
              "ann@example.org");
    // Options apply layout 1..8 first, then behaviour 1..8.
    ASSERT_GE(back->host.calls.size(), 16u);
    // Index 0 is some other call. Indices 1 to 8 are CheckLayout 1 to 8, and 9 to 16 are
    // CheckSetts 1 to 8.
    EXPECT_EQ(back->host.calls[1], "CheckLayout 1 on");
    EXPECT_EQ(back->host.calls[16], "CheckSetts 8 off");
    // The password block kept in the run must still match the digest it was made with.
    EXPECT_TRUE(passwordBlockMatches(rig.run.PasswordBlock(), digest));
}

TEST(DocumentRoundTrip, LoadingTrimsAndDropsAsTheFileRulesSay) {
    ScratchDir dir;
    SessionRig rig(dir.file("trim.jtx"));
    rig.session.NewDocument(false, true);
    rig.document.tree.add("ROOT", "ROOT\\TRAILING_", "Trailing ", 2);
    rig.document.items.append("  ROOT padded both ways  ");
    // An item of blanks only is dropped on load, and the padded item is trimmed at both ends.
    rig.document.items.append("        ");
    rig.document.items.append("ROOT\\TRAILING_ ");    // empty body keeps its separator
    rig.document.items.append("ROOT\\TRAILING_    "); // so does one of blanks
    ASSERT_TRUE(rig.session.SaverX());

    auto back = loaded(rig);
    // The folder record carries its caption, trimmed on load, and the key follows it, so the node
    // is found as ROOT\\TRAILING. The items keep the ROOT\\TRAILING_ prefix they were saved with,
    // and a blank body collapses to one separator.
    EXPECT_EQ(nodeOf(back->document, "ROOT\\TRAILING").caption, "Trailing");
    EXPECT_EQ(back->document.items.texts(),
              (std::vector<std::string>{"ROOT padded both ways", "ROOT\\TRAILING_ ",
                                        "ROOT\\TRAILING_ "}));
}

TEST(DocumentRoundTrip, WrongDigestGivesWrongTextNotACrash) {
    ScratchDir dir;
    SessionRig rig(dir.file("locked.jtx"), code4EncodeWithSalt("a", "a", DigestLevel, 0));
    test::fillNotebook(rig);
    ASSERT_TRUE(rig.session.SaverX());
    auto back = loaded(rig, code4EncodeWithSalt("b", "b", DigestLevel, 0));
    // At least the six special folders must come back; the items must differ from what was saved,
    // and nothing may crash.
    EXPECT_EQ(back->document.tree.count() >= 6, true);
    EXPECT_NE(back->document.items.texts(), rig.document.items.texts());
}

TEST(DocumentLoading, SortedOptionOrdersSiblingsByCaptionElseFileOrder) {
    ScratchDir dir;
    for (bool sorted : {true, false}) {
        // Each pass writes a new notebook under the same file name.
        SessionRig rig(dir.file("sort.jtx"));
        rig.session.NewDocument(false, true);
        rig.document.tree.add("ROOT", "ROOT\\ZEBRA", "zebra", 2);
        rig.document.tree.add("ROOT", "ROOT\\APPLE", "Apple", 2);
        rig.document.tree.add("ROOT\\ZEBRA", "ROOT\\ZEBRA\\MID", "mid", 2);
        rig.document.tree.add("ROOT", "ROOT\\MANGO", "mango", 2);
        // The mark is saved with the behaviour options, and the loading rig acts on it when
        // placing folders.
        rig.options().setMark(OptionSet::Behaviour, SortFoldersItems, sorted);
        ASSERT_TRUE(rig.session.SaverX());
        auto back = loaded(rig);
        std::vector<std::string> order;
        // Nodes 1 to 6 are the special folders, so the ordinary ones start at 7.
        for (int i = 7; i <= back->document.tree.count(); ++i)
            order.push_back(back->document.tree.node(i).key);
        // Sorted, siblings go by caption (Apple, mango, zebra) and a child still follows its
        // parent. Unsorted, the order is the file's, which is creation order.
        const std::vector<std::string> want =
            sorted ? std::vector<std::string>{"ROOT\\APPLE", "ROOT\\MANGO", "ROOT\\ZEBRA",
                                              "ROOT\\ZEBRA\\MID"}
                   : std::vector<std::string>{"ROOT\\ZEBRA", "ROOT\\APPLE", "ROOT\\ZEBRA\\MID",
                                              "ROOT\\MANGO"};
        EXPECT_EQ(order, want) << "sorted " << sorted;
    }
}

TEST(DocumentLoading, ImagesOutsideTheListOrTheArchiveImageBecomeTheDefault) {
    ScratchDir dir;
    SessionRig rig(dir.file("img.jtx"));
    rig.session.NewDocument(false, true);
    // Node 2 is the SCHEDULER folder, given an image far beyond the list.
    rig.document.tree.setImage(2, 251, 0); // byte 250
    rig.document.tree.add("ROOT", "ROOT\\THREE", "three", 3);
    rig.document.tree.add("ROOT", "ROOT\\OK", "ok", 38);     // the last closed image
    rig.document.tree.add("ROOT", "ROOT\\OPEN", "open", 39); // an open-folder image
    // With default icon 21, refused images load as 22, one above the icon. SelectedImageFor(22,
    // 42) then gives the 41 checked for SCHEDULER.
    rig.run.DefaultFolderIcon = 21;
    ASSERT_TRUE(rig.session.SaverX());
    auto back = loaded(rig);
    EXPECT_EQ(nodeOf(back->document, "SCHEDULER").image, 22);
    EXPECT_EQ(nodeOf(back->document, "SCHEDULER").selectedImage, 41);
    EXPECT_EQ(nodeOf(back->document, "ROOT").image, 3); // a special folder may keep 3
    // Image 3 is the archive's, so on an ordinary folder it falls to the default.
    EXPECT_EQ(nodeOf(back->document, "ROOT\\THREE").image, 22);
    EXPECT_EQ(nodeOf(back->document, "ROOT\\OK").image, 38);
    // 39 is the open image of image 2 (SelectedImageFor(2, 42) gives 39), so as a folder's own
    // image it is refused.
    EXPECT_EQ(nodeOf(back->document, "ROOT\\OPEN").image, 22);
}

TEST(DocumentLoading, SmallTreesOpenEveryFolderLargerOnesOnlyTheArchive) {
    ScratchDir dir;
    for (int total : {17, 18}) {
        SessionRig rig(dir.file("expand.jtx"));
        rig.session.NewDocument(false, true);
        // Folders 7 up to total make trees of 17 and 18 nodes, one on each side of the limit.
        for (int i = 7; i <= total; ++i)
            rig.document.tree.add("ROOT", "ROOT\\F" + std::to_string(i), "f" + std::to_string(i),
                                  2);
        ASSERT_TRUE(rig.session.SaverX());
        auto back = loaded(rig);
        const FolderTree& t = back->document.tree;
        ASSERT_EQ(t.count(), total);
        // The archive, node 1, opens in both trees; the other nodes open only in the 17-node tree.
        EXPECT_TRUE(t.node(1).expanded);
        EXPECT_EQ(t.node(2).expanded, total == 17);
        EXPECT_EQ(t.node(total).expanded, total == 17);
    }
}

TEST(DocumentLoading, LongSoundPathAndLongItemLoadCompletely) {
    ScratchDir dir;
    SessionRig rig(dir.file("long.jtx"));
    rig.session.NewDocument(false, true);
    rig.run.ReminderSoundFile = std::string(40000, 'p');
    rig.document.items.append("ROOT " + std::string(40000, 'i'));
    ASSERT_TRUE(rig.session.SaverX());
    auto back = loaded(rig);
    EXPECT_EQ(back->run.ReminderSoundFile.size(), 40000u);
    ASSERT_EQ(back->document.items.count(), 1);
    // 40005 is the five characters of "ROOT " plus the 40000 of the body, so nothing is cut.
    EXPECT_EQ(back->document.items.at(1).size(), 40005u);
}

// A notebook laid out by hand; `version` is the fourth header byte (0x18 or 0x17).
std::string handNotebook(int version, const std::vector<std::string>& records,
                         const std::vector<std::string>& items, int firstImages) {
    // Encodes with no password and salt 0, so a hand-built file decodes with the default digest a
    // loading rig is given.
    auto enc = [](std::string_view t, int level) {
        return code4EncodeWithSalt(t, kNoPassword, static_cast<float>(level), 0);
    };
    std::string f = bytes({0x1A, 0x01, 0x00, version});
    // Two eight-digit counts, items first and then records written over the first eight
    // characters. 100000000 + n has nine digits, and dropping the first leaves n padded with
    // zeros; seven records and one item give 0000000700000001.
    std::string counts = "00000000" + std::to_string(100000000 + items.size()).substr(1);
    counts.replace(0, 8, std::to_string(100000000 + records.size()).substr(1));
    f += Code0Encode(counts, 0, 0);
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Each folder record gets an image byte and its length less one in a single char:
        // firstImages for the first five records, 1 for the rest.
        f += static_cast<char>(i < 5 ? firstImages : 1);
        f += static_cast<char>(records[i].size() - 1);
    }
    for (const std::string& item : items)
        f += bytes({0x00, static_cast<int>(item.size() - 1)});
    f += bytes({7, 9, 0, 0, 0x80, 0x40, 0x20, 5}); // splitters, S 0, options, icon 5
    // After the fixed bytes come the e-mail block, the password area, the sound path, the folder
    // and item records, and the notes last, each text at its own level.
    f += enc(std::string(40, ' '), EmailLevel);
    f += kNoPassword + std::string(16, '\x1A');
    f += enc("", SoundPathLevel);
    for (const std::string& r : records)
        f += enc(r, FolderRecordLevel);
    for (const std::string& item : items)
        f += enc(item, ItemRecordLevel);
    f += enc("old notes", SoundPathLevel);
    return f;
}

// A 1.0.23 notebook: five special folder records that are not read, then ordinary folders.
std::string earlierNotebook() {
    // Version 0x17 with image byte 40 on the first five records. The loader rebuilds the special
    // folders itself, so neither these captions nor these images appear.
    return handNotebook(
        0x17, {"Old1", "Old2", "Old3", "Old4", "Old5", "ROOT\\Letters", "ROOT\\Letters\\Old ones"},
        {"ROOT\\LETTERS hello"}, 40);
}

TEST(DocumentLoading, OrphanFoldersAndTheirChildrenAreLeftOutTheirItemsKept) {
    ScratchDir dir;
    SessionRig rig(dir.file("orphan.jtx"));
    // Eleven records: six special folders, one good folder, two whose parent ROOT\\Gone does not
    // exist, one without a backslash and one that starts with one.
    writeBytes(rig.run.DocumentPath(),
               handNotebook(0x18,
                            {"A", "S", "N", "F", "C", "T", "ROOT\\Here", "ROOT\\Gone\\Child",
                             "ROOT\\Gone\\Child\\Grand", "NOSLASH", "\\Top"},
                            {"ROOT\\GONE\\CHILD lost data"}, 2));
    EXPECT_FALSE(rig.session.LoadDocument());
    const FolderTree& t = rig.document.tree;
    // Only ROOT\\HERE joins the six special folders. The item under the dropped folder stays, and
    // no prompt is shown because this is not damage.
    EXPECT_EQ(t.count(), 7);
    EXPECT_TRUE(t.contains("ROOT\\HERE"));
    EXPECT_EQ(rig.document.items.count(), 1);
    EXPECT_TRUE(rig.prompter.shown.empty());
}

TEST(DocumentLoading, EarlierFormatRebuildsTheSpecialFolders) {
    ScratchDir dir;
    SessionRig rig(dir.file("old.jtx"));
    writeBytes(rig.run.DocumentPath(), earlierNotebook());
    EXPECT_FALSE(rig.session.LoadDocument());
    const Document& d = rig.document;
    // Six rebuilt special folders plus the two ordinary ones.
    ASSERT_EQ(d.tree.count(), 8);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(d.tree.node(i).key, kSpecialFolders[static_cast<std::size_t>(i - 1)].key);
        EXPECT_EQ(d.tree.node(i).caption,
                  kSpecialFolders[static_cast<std::size_t>(i - 1)].defaultCaption);
        // Special folder i gets image i + 2, whatever byte the file held.
        EXPECT_EQ(d.tree.node(i).image, i + 2);
    }
    EXPECT_EQ(nodeOf(d, "ROOT\\LETTERS\\OLD_ONES").caption, "Old ones");
    EXPECT_EQ(nodeOf(d, "ROOT\\LETTERS").image, 2); // the new document's default icon + 1
    // The splitter bytes 7 and 9 from the file do not come through; the earlier format loads 60
    // and 160.
    EXPECT_EQ(d.SplitterPosition, (std::array<std::uint8_t, 2>{60, 160}));
    // The icon byte 5 is not taken either, so the default icon stays 1.
    EXPECT_EQ(rig.run.DefaultFolderIcon, 1);
    EXPECT_TRUE(rig.options().layout(1)); // options read before stay
    EXPECT_TRUE(rig.options().behaviour(2));
    EXPECT_TRUE(rig.options().reminders());
    EXPECT_EQ(d.items.texts(), std::vector<std::string>{"ROOT\\LETTERS hello"});
    EXPECT_EQ(d.notes.text(), "old notes");
    // The host is told that an earlier format is being read, and no message is shown.
    EXPECT_TRUE(rig.host.called("progress earlier"));
    EXPECT_TRUE(rig.prompter.shown.empty());

    // Saved again, it is a current notebook with the six special folders.
    ASSERT_TRUE(rig.session.SaverX());
    EXPECT_EQ(documentVersion(fileBytes(rig.run.DocumentPath())), DocumentVersion::Current);
    auto back = loaded(rig);
    EXPECT_EQ(back->document.tree.count(), 8);
}

// Fills and saves `rig`'s notebook, then cuts its file short into the item records; the
// bytes left.
// The filled notebook saved and closed, ready to be damaged.
void saveFilledNotebook(SessionRig& rig) {
    test::fillNotebook(rig);
    ASSERT_TRUE(rig.session.SaverX());
    // Closing releases the lock so that another rig can open the file.
    rig.session.closeAllFiles();
}

std::string damagedNotebook(SessionRig& rig) {
    saveFilledNotebook(rig);
    std::string file = fileBytes(rig.run.DocumentPath());
    // Dropping the last 60 bytes cuts into the item records, so a load finds fewer items than were
    // saved. The damaged bytes are returned so they can be compared with the copy kept later.
    file.resize(file.size() - 60);
    writeBytes(rig.run.DocumentPath(), file);
    return file;
}

TEST(DocumentLoading, MissingFileBecomesANewDocumentMadeOnDiskOnceItHasItsPassword) {
    ScratchDir dir;
    SessionRig rig(dir.file("missing.jtx"));
    // A missing file gives a new document of six special folders, returns true, and asks for a new
    // password with no cancel.
    EXPECT_TRUE(rig.session.LoadDocument());
    EXPECT_EQ(rig.document.tree.count(), 6);
    EXPECT_TRUE(rig.host.called("PNEW without cancel"));
    // A run that ends now leaves nothing behind, and no save writes anything before.
    EXPECT_FALSE(std::filesystem::exists(rig.run.DocumentPath()));
    // A save before the password is set reports success but writes nothing.
    EXPECT_TRUE(rig.session.SaverX());
    EXPECT_FALSE(std::filesystem::exists(rig.run.DocumentPath()));

    rig.document.items.append("ROOT typed before the password");
    // makeNewDocumentWhole writes the new notebook, including the item typed meanwhile, and takes
    // its lock.
    ASSERT_TRUE(rig.session.makeNewDocumentWhole());
    EXPECT_TRUE(rig.session.documentLocked());
    EXPECT_EQ(loaded(rig)->document.items.count(), 1);
}

TEST(DocumentLoading, UnknownVersionEndsTheProgramSilently) {
    ScratchDir dir;
    SessionRig rig(dir.file("v.jtx"));
    // 0x16 is neither of the versions these tests write (0x17, 0x18), so the program ends without
    // a message.
    writeBytes(rig.run.DocumentPath(), bytes({0x1A, 0x01, 0x00, 0x16, 1, 2, 3}));
    EXPECT_FALSE(rig.session.LoadDocument());
    EXPECT_TRUE(rig.host.called("end"));
    EXPECT_TRUE(rig.prompter.shown.empty());
}

TEST(DocumentLoading, DocumentLockedByAnotherIsWriteProtected) {
    ScratchDir dir;
    SessionRig first(dir.file("busy.jtx"));
    first.session.NewDocument(false, true);
    ASSERT_TRUE(first.session.SaverX()); // holds the lock now
    const std::string before = fileBytes(first.run.DocumentPath());

    SessionRig second(first.run.DocumentPath());
    // The second rig finds the lock held, shows one error and ends the program.
    EXPECT_FALSE(second.session.LoadDocument());
    ASSERT_EQ(second.prompter.shown.size(), 1u);
    EXPECT_EQ(second.prompter.shown[0].title, "Error");
    EXPECT_EQ(second.prompter.shown[0].style, 48);
    EXPECT_TRUE(second.host.called("end"));

    // Nor does a new document truncate it.
    SessionRig third(first.run.DocumentPath());
    // NewDocument on a path locked by another ends the program and leaves the file byte for byte
    // as it was.
    third.session.NewDocument(true, true);
    EXPECT_TRUE(third.host.called("end"));
    EXPECT_EQ(fileBytes(first.run.DocumentPath()), before);
}

// The permission bits of path, including setuid, setgid and sticky, compared as an octal value.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST(DocumentLoading, DamagedFileAsksAndKeepsWhatFitsOrStartsNew) {
    ScratchDir dir;
    SessionRig rig(dir.file("damaged.jtx"));
    const std::string file = damagedNotebook(rig);
    const std::string path = rig.run.DocumentPath();
    // Mode 0644 lets the checks tell a kept user mode from the 0600 of files made private.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);

    SessionRig keep(path);
    // Answering No keeps what could be read from the damaged file.
    keep.prompter.answers = {AnswerNo};
    EXPECT_FALSE(keep.session.LoadDocument());
    ASSERT_EQ(keep.prompter.shown.size(), 1u);
    EXPECT_EQ(keep.prompter.shown[0].title, "Error");
    EXPECT_NE(keep.prompter.shown[0].text.find("File corrupted:"), std::string::npos);
    EXPECT_EQ(keep.prompter.shown[0].style, 20);
    // Folders come whole while the items are cut short, so some of the items load but not all.
    EXPECT_EQ(keep.document.tree.count(), rig.document.tree.count());
    EXPECT_GT(keep.document.items.count(), 0);
    EXPECT_LT(keep.document.items.count(), rig.document.items.count());
    EXPECT_FALSE(keep.host.called("end"));
    // The first save writes what could be read over the file: the file as it was is kept
    // beside it before, for its owner only. The notebook kept is the user's, with its mode.
    EXPECT_EQ(fileBytes(path + ".damaged"), file);
    EXPECT_EQ(modeOf(path + ".damaged"), 0600u);
    // After the save the notebook holds the recovered content, the copy still holds the damaged
    // bytes, and the notebook keeps the user's 0644.
    ASSERT_TRUE(keep.session.SaverX());
    keep.session.closeAllFiles();
    EXPECT_NE(fileBytes(path), file);
    EXPECT_EQ(fileBytes(path + ".damaged"), file);
    EXPECT_EQ(modeOf(path), 0644u);

    // Yes: a new notebook. The damaged file stays as it is until the new one has its
    // password, so a run that ends before changes nothing; then it is kept beside the new
    // one, which is written whole. The copy kept before keeps its name.
    writeBytes(path, file + "x");
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    SessionRig fresh(path);
    fresh.prompter.answers = {AnswerYes};
    // Yes starts a new notebook of six special folders and locks it. A save before its password
    // leaves the damaged file as it is and keeps no second copy.
    EXPECT_TRUE(fresh.session.LoadDocument());
    EXPECT_EQ(fresh.document.tree.count(), 6);
    EXPECT_EQ(fresh.document.items.count(), 0);
    EXPECT_TRUE(fresh.session.documentLocked());
    EXPECT_TRUE(fresh.session.SaverX());
    EXPECT_EQ(fileBytes(path), file + "x");
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged.2"));

    // With the password in place, the damaged file is kept as .damaged.2 because .damaged is
    // taken, and the new notebook is written whole.
    ASSERT_TRUE(fresh.session.makeNewDocumentWhole());
    EXPECT_EQ(fileBytes(path + ".damaged"), file);
    EXPECT_EQ(fileBytes(path + ".damaged.2"), file + "x");
    EXPECT_EQ(modeOf(path + ".damaged.2"), 0600u);
    // The new notebook is not the damaged file's: it is private, whatever that file allowed,
    // and stays so at the next save.
    EXPECT_EQ(modeOf(path), 0600u);
    ASSERT_TRUE(fresh.session.SaverX());
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_TRUE(fresh.session.documentLocked());
    EXPECT_EQ(loaded(fresh)->document.tree.count(), 6);
}

TEST(DocumentLoading, DamagedFileThatCannotBeKeptIsNeverReplaced) {
    ScratchDir dir;
    SessionRig rig(dir.file("damaged.jtx"));
    const std::string file = damagedNotebook(rig);
    // The longest name a folder takes: no copy can be named "<name>.damaged" beside it.
    const std::string path = dir.file(std::string(251, 'n') + ".jtx");
    writeBytes(path, file);

    // Neither answer may go on to a notebook that a save would write over it.
    for (const int answer : {AnswerYes, AnswerNo}) {
        SCOPED_TRACE(answer);
        SessionRig opened(path);
        opened.prompter.answers = {answer};
        EXPECT_FALSE(opened.session.LoadDocument());
        // A second message reports that no copy could be kept. The program ends, no new notebook
        // starts, nothing is locked and the file is untouched.
        ASSERT_EQ(opened.prompter.shown.size(), 2u);
        EXPECT_EQ(opened.prompter.shown[1].style, 48);
        EXPECT_TRUE(opened.host.called("end"));
        EXPECT_FALSE(opened.host.called("PNEW without cancel"));
        EXPECT_FALSE(opened.session.documentLocked());
        EXPECT_EQ(fileBytes(path), file);
    }
}

TEST(DocumentPaths, LoadLockAndSaveUseTheFileSystemsBytes) {
    // The path is opened, locked and written as the bytes it is, whatever they spell;
    // messages show it in the notebook's code page.
    struct Case {
        std::string folder, name, shown;
    };
    const Case cases[] = {
        {"Caf\xC3\xA9 notes", "caf\xC3\xA9.jtx", "Caf\xE9 notes/caf\xE9.jtx"},
        {"\xE6\x97\xA5\xE8\xA8\x98", "\xE6\x97\xA5.jtx", "?\?/?.jtx"},
        {"caf\xE9", "\xFF\x80.jtx", "caf?/??.jtx"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string folder = dir.file(c.folder);
        std::filesystem::create_directory(folder);
        const std::string path = folder + "/" + c.name;
        {
            // The writer is scoped so that it is gone before the path is loaded again.
            SessionRig writer(path);
            test::fillNotebook(writer);
            ASSERT_TRUE(writer.session.SaverX()) << c.shown;
        }
        auto rig = loaded(path);
        EXPECT_GT(rig->document.items.count(), 0) << c.shown;
        ASSERT_TRUE(rig->session.lockDocument());
        // The lock taken through the raw bytes is seen from outside by lockedByOther on the same
        // path.
        EXPECT_TRUE(lockedByOther(path)) << c.shown;
        rig->document.items.append("ROOT added");
        ASSERT_TRUE(rig->session.SaverX());
        rig->session.closeAllFiles();
        // One file in the folder, the one named: no second notebook beside it.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{c.name}) << c.shown;
        EXPECT_EQ(loaded(path)->document.items.texts().back(), "ROOT added") << c.shown;

        // A save that fails names the file as the user knows it.
        std::filesystem::remove_all(folder);
        rig->prompter.answers = {AnswerOk};
        EXPECT_FALSE(rig->session.SaverX());
        ASSERT_EQ(rig->prompter.shown.size(), 1u);
        EXPECT_NE(rig->prompter.shown[0].text.find(dir.path() + "/" + c.shown), std::string::npos)
            << rig->prompter.shown[0].text;
    }
}

TEST(DocumentLoading, NotesLongerThanAnyTypedAreDamageAndNotRead) {
    ScratchDir dir;
    SessionRig rig(dir.file("trailing.long"));
    saveFilledNotebook(rig);
    // The 2 GiB of bytes after the notes make them too long for typed notes, which counts as
    // damage.
    test::extendFile(rig.run.DocumentPath(), std::uint64_t{2} << 30); // 2 GiB of trailing bytes

    SessionRig keep(rig.run.DocumentPath());
    keep.prompter.answers = {AnswerNo};
    EXPECT_FALSE(keep.session.LoadDocument());
    ASSERT_EQ(keep.prompter.shown.size(), 1u);
    EXPECT_NE(keep.prompter.shown[0].text.find("File corrupted:"), std::string::npos);
    EXPECT_EQ(keep.document.tree.count(), rig.document.tree.count());
    // Folders and items load whole; only the notes are lost.
    EXPECT_EQ(keep.document.items.texts(), rig.document.items.texts());
    EXPECT_TRUE(keep.document.notes.text().empty());
    EXPECT_FALSE(keep.host.called("end"));
    // The notes are in the file as it was, kept whole beside it.
    EXPECT_EQ(std::filesystem::file_size(rig.run.DocumentPath() + ".damaged"),
              std::filesystem::file_size(rig.run.DocumentPath()));

    // Answering Yes still starts a new notebook of six special folders.
    SessionRig fresh(rig.run.DocumentPath());
    fresh.prompter.answers = {AnswerYes};
    EXPECT_TRUE(fresh.session.LoadDocument());
    EXPECT_EQ(fresh.document.tree.count(), 6);
}

TEST(DocumentSaving, EmptyTrashOnExitEmptiesTheTrashAndReturnsClipItems) {
    ScratchDir dir;
    for (bool option : {true, false}) {
        SessionRig rig(dir.file("trash.jtx"));
        rig.session.NewDocument(false, true);
        rig.document.items.append("TRASH old");
        rig.document.items.append("ROOT keep");
        rig.document.items.append("TRASHY not the trash");
        // Only the clip entries that start with 1 come back, as TRASH items with that first
        // character dropped; the entry that starts with 0 does not.
        rig.document.clipList = {"0ab\\ROOT\\FOLDER", "1 cut body", "1 copied body"};
        rig.options().setMark(OptionSet::Behaviour, EmptyTrashOnExit, option);
        ASSERT_TRUE(rig.session.SaverX());
        // With the option, items in the TRASH folder go and the clip bodies are appended under
        // TRASH; TRASHY is another folder, so its item stays. Without the option, the items are
        // unchanged.
        const std::vector<std::string> want =
            option ? std::vector<std::string>{"ROOT keep", "TRASHY not the trash", "TRASH cut body",
                                              "TRASH copied body"}
                   : std::vector<std::string>{"TRASH old", "ROOT keep", "TRASHY not the trash"};
        EXPECT_EQ(rig.document.items.texts(), want);
    }
}

TEST(DocumentSaving, MiniModeWritesNothing) {
    ScratchDir dir;
    SessionRig rig(dir.file("mini.jtx"));
    // In mini mode a save reports success but creates no file.
    rig.host.mini = true;
    rig.session.NewDocument(false, true);
    EXPECT_TRUE(rig.session.SaverX());
    EXPECT_FALSE(std::filesystem::exists(rig.run.DocumentPath()));
}

TEST(DocumentSaving, TwoSavesGiveEqualLengthsAndDifferentBytes) {
    ScratchDir dir;
    SessionRig rig(dir.file("twice.jtx"));
    rig.random.values = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7};
    test::fillNotebook(rig);
    // MinimiseFirst makes the host minimise before the file is written.
    ASSERT_TRUE(rig.session.SaverX("", SaverXFlag::MinimiseFirst));
    EXPECT_TRUE(rig.host.called("minimise"));
    const std::string first = fileBytes(rig.run.DocumentPath());
    ASSERT_TRUE(rig.session.SaverX());
    const std::string second = fileBytes(rig.run.DocumentPath());
    // Equal sizes but different bytes: the scripted random values make each save encode
    // differently.
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);
}

TEST(DocumentSaving, SavedDocumentStaysLockedUntilClosed) {
    ScratchDir dir;
    SessionRig rig(dir.file("lock.jtx"));
    rig.session.NewDocument(false, true);
    ASSERT_TRUE(rig.session.SaverX());
    // A second lock on the path is refused while the session holds it, and granted once the
    // session closes its files.
    DocumentFileLock other;
    EXPECT_FALSE(other.acquire(rig.run.DocumentPath()));
    rig.session.closeAllFiles();
    EXPECT_TRUE(other.acquire(rig.run.DocumentPath()));
}

TEST(DocumentSaving, FailedSaveReportsAndLeavesTheOldFileWhole) {
    ScratchDir dir;
    SessionRig rig(dir.file("full.jtx"));
    rig.session.NewDocument(false, true);
    ASSERT_TRUE(rig.session.SaverX());
    const std::string before = fileBytes(rig.run.DocumentPath());
    rig.document.items.append("ROOT " + std::string(100000, 'x'));

    bool saved = true;
    {
        // A 4096-byte file size limit, held for this scope only, makes writing the
        // 100000-character item fail.
        const test::FileSizeLimit limit(4096);
        saved = rig.session.SaverX();
    }

    EXPECT_FALSE(saved);
    ASSERT_EQ(rig.prompter.shown.size(), 1u);
    EXPECT_EQ(rig.prompter.shown[0].title, "Error saving file");
    // The path, then why.
    EXPECT_EQ(rig.prompter.shown[0].text,
              rig.run.DocumentPath() + "\r\ncannot write the new file: File too large");
    EXPECT_EQ(rig.prompter.shown[0].style, 16);
    EXPECT_EQ(fileBytes(rig.run.DocumentPath()), before);
    // The failed save keeps the old lock and the old file, and leaves no temporary in the folder.
    EXPECT_TRUE(rig.session.documentLocked()); // the old lock is still held
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1u); // no half-written file left behind
}

// A save shows that it works before the events it lets run, so the display shows it while the
// file is written, and no longer once it is done: never over the message of a failed save.
TEST(DocumentSaving, SaveShowsItWorksUntilTheFileIsWrittenAndNotOverItsError) {
    ScratchDir dir;
    SessionRig rig(dir.file("busy.jtx"));
    rig.session.NewDocument(false, true);
    rig.host.calls.clear();
    ASSERT_TRUE(rig.session.SaverX());
    // Exactly two host calls, saving before the write and saved after it, with one pass of events
    // in between.
    EXPECT_EQ(rig.host.calls, (std::vector<std::string>{"saving", "saved"}));
    EXPECT_EQ(rig.host.eventsWhileSaving, 1);
    EXPECT_EQ(rig.host.saving, 0);

    rig.document.items.append("ROOT " + std::string(100000, 'x'));
    int savingUnderTheMessage = -1;
    // The prompter records the host's saving count while the error is shown; zero means the busy
    // display ended before the message.
    rig.prompter.whileShown = [&](const ScriptedPrompter::Shown&) {
        savingUnderTheMessage = rig.host.saving;
    };
    {
        const test::FileSizeLimit limit(4096);
        EXPECT_FALSE(rig.session.SaverX());
    }
    ASSERT_EQ(rig.prompter.shown.size(), 1u);
    EXPECT_EQ(savingUnderTheMessage, 0);
    EXPECT_EQ(rig.host.saving, 0);
}

// The file is written while it is encoded: a write failing after whole pieces have reached
// the temporary still leaves the old notebook and no temporary.
TEST(DocumentSaving, SaveFailingPartWayThroughTheFileLeavesTheOldFileWhole) {
    ScratchDir dir;
    SessionRig rig(dir.file("part.jtx"));
    rig.session.NewDocument(false, true);
    ASSERT_TRUE(rig.session.SaverX());
    const std::string before = fileBytes(rig.run.DocumentPath());
    // Twenty items of 65005 characters make a file several pieces long, so whole pieces can reach
    // the temporary before a write fails.
    for (int i = 0; i < 20; ++i)
        rig.document.items.append("ROOT " + std::string(65000, static_cast<char>('a' + i)));

    bool saved = true;
    {
        // The limit lies just above two pieces, so at least two pieces are written before the
        // write fails.
        const test::FileSizeLimit limit(2 * kDocumentPieceSize + 1000);
        saved = rig.session.SaverX();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(rig.session.lastSaveError(), "cannot write the new file: File too large");
    EXPECT_EQ(fileBytes(rig.run.DocumentPath()), before);
    EXPECT_TRUE(rig.session.documentLocked());
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1u);
    // Without the limit the same notebook saves whole.
    ASSERT_TRUE(rig.session.SaverX());
    // Each item adds 2 bytes before the records and 65006 of record: 20 × 65008 = 1300160 bytes
    // more than the empty notebook.
    EXPECT_EQ(fileBytes(rig.run.DocumentPath()).size(), before.size() + 20 * (2 + 65006));
}

TEST(DocumentSaving, NewNotebooksArePrivateExistingOnesKeepTheirMode) {
    ScratchDir dir;
    const mode_t oldMask = ::umask(0); // what a careless session might have
    auto modeOf = [](const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mode & 07777;
    };
    SessionRig opened(dir.file("opened.jtx")); // a missing file opened: made with its password
    EXPECT_TRUE(opened.session.LoadDocument());
    ASSERT_TRUE(opened.session.makeNewDocumentWhole());
    // Both new notebooks are made 0600, even with a umask of 0.
    EXPECT_EQ(modeOf(opened.run.DocumentPath()), 0600u);
    ASSERT_TRUE(opened.session.SaverX());
    EXPECT_EQ(modeOf(opened.run.DocumentPath()), 0600u);

    SessionRig saved(dir.file("saved.jtx")); // made by the save itself
    saved.session.NewDocument(false, true);
    ASSERT_TRUE(saved.session.SaverX());
    EXPECT_EQ(modeOf(saved.run.DocumentPath()), 0600u);

    ::chmod(saved.run.DocumentPath().c_str(), 0640); // the user shares it with a group
    saved.document.items.append("ROOT shared");
    ASSERT_TRUE(saved.session.SaverX());
    // An existing notebook keeps the mode its user gave it across a save.
    EXPECT_EQ(modeOf(saved.run.DocumentPath()), 0640u);
    ::umask(oldMask);
}

TEST(DocumentSaving, SavingThroughASymbolicLinkReplacesTheLinkedFile) {
    ScratchDir dir;
    SessionRig rig(dir.file("real.jtx"));
    rig.session.NewDocument(false, true);
    ASSERT_TRUE(rig.session.SaverX());
    std::filesystem::create_symlink(dir.file("real.jtx"), dir.file("link.jtx"));
    rig.session.closeAllFiles();
    // The document path now names the link rather than the real file.
    rig.run.DocumentPath() = dir.file("link.jtx");
    rig.document.items.append("ROOT via link");
    ASSERT_TRUE(rig.session.SaverX());
    // The link is still a link after the save, and the real file has gained the item.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.jtx")));
    rig.session.closeAllFiles();
    auto back = loaded(dir.file("real.jtx"));
    EXPECT_EQ(back->document.items.count(), 1);
}

TEST(NewDocumentSkeleton, SixSpecialFoldersDefaultsAndPasswordSetup) {
    ScratchDir dir;
    SessionRig rig(dir.file("new.jtx"));
    // Stale items, notes and a clip list come first, so the new document can be seen to clear the
    // first two and keep the clip list.
    rig.document.items.append("ROOT stale");
    rig.document.notes.assign("stale");
    rig.document.clipList = {"1 kept"};
    // Every layout mark off and every behaviour mark on, so a reset to newDocumentOptions shows in
    // both sets.
    setOptionMarks(rig.options(), OptionSet::Layout, OptionMarks{});
    setOptionMarks(rig.options(), OptionSet::Behaviour,
                   {true, true, true, true, true, true, true, true});
    rig.session.NewDocument(true, true);
    const Document& d = rig.document;
    ASSERT_EQ(d.tree.count(), 6);
    EXPECT_EQ(d.tree.selected(), 1);
    EXPECT_TRUE(d.items.empty());
    EXPECT_TRUE(d.notes.text().empty());
    EXPECT_EQ(d.clipList.size(), 1u);
    EXPECT_EQ(d.SplitterPosition, kDefaultSplitter);
    EXPECT_EQ(rig.run.DefaultFolderIcon, 1);
    EXPECT_EQ(rig.options().marks(OptionSet::Layout), newDocumentOptions(OptionSet::Layout));
    EXPECT_EQ(rig.options().marks(OptionSet::Behaviour), newDocumentOptions(OptionSet::Behaviour));
    EXPECT_EQ(rig.host.calls[0], "CheckSetts 1 off"); // behaviour first, then layout
    EXPECT_EQ(rig.host.calls[8], "CheckLayout 1 on");
    // Reminders are reset and the password prompt comes with no cancel; the main window is left
    // disabled.
    EXPECT_TRUE(rig.host.called("NextReminder 0 0"));
    EXPECT_TRUE(rig.host.called("PNEW without cancel"));
    EXPECT_FALSE(rig.host.mainEnabled);
    // The file is made once the new document has its password.
    EXPECT_FALSE(std::filesystem::exists(rig.run.DocumentPath()));
}

TEST(NewDocumentSkeleton, CaptionsComeFromTheLanguageFileWithFallbacks) {
    ScratchDir dir;
    const std::string lng = dir.file("jotterix.LNG");
    // The folder captions are taken from the fifth line of the section on. The third caption line
    // is empty, and the fourth holds a backslash.
    writeBytes(lng, "[Jotterix 1.00]\r\n[Folder]\r\n1\r\n2\r\n3\r\n4\r\nArchiv\r\n"
                    "Termine\r\n\r\nSu\\che\r\nSammlung\r\nPapierkorb\r\n");
    LangFile texts;
    // CurrentLanguage makes texts the language in use for this scope; its path is cleared once the
    // new document is built.
    const CurrentLanguage language(texts);
    texts.setPath(lng);
    SessionRig rig;
    // With false as its second argument, NewDocument leaves the options alone, which shows as
    // fewer than 16 host calls.
    rig.session.NewDocument(false, false);
    texts.setPath({});
    const FolderTree& t = rig.document.tree;
    EXPECT_EQ(t.node(1).caption, "Archiv");
    EXPECT_EQ(t.node(2).caption, "Termine");
    EXPECT_EQ(t.node(3).caption, "Notes"); // empty line: the built-in caption
    EXPECT_EQ(t.node(4).caption, "Suche"); // a "\" would split the records
    EXPECT_EQ(t.node(6).caption, "Papierkorb");
    EXPECT_TRUE(rig.host.calls.size() < 16); // options untouched
}

TEST(SessionOptions, ReverseDateKeepsTheRunFlagBeforeAnyWindowAppliesIt) {
    SessionRig rig;
    struct Window : OptionObserver {
        const RunState& run;
        bool flagSeen = false;
        explicit Window(const RunState& r) : run(r) {}
        // The window records the run flag at the moment an option is applied, which shows that the
        // flag is set before observers hear of it.
        void optionApplied(OptionSet, int, bool) override { flagSeen = run.ReverseDateFlag; }
    } window(rig.run);
    rig.options().addObserver(&window);
    rig.options().CheckSetts(ReverseDate, OptionMode::On);
    EXPECT_TRUE(rig.run.ReverseDateFlag);
    EXPECT_TRUE(window.flagSeen);
    rig.options().CheckSetts(ReverseDate, OptionMode::Toggle);
    EXPECT_FALSE(rig.run.ReverseDateFlag);
    rig.options().setMark(OptionSet::Behaviour, ReverseDate, true); // the mark alone
    EXPECT_FALSE(rig.run.ReverseDateFlag);
}

TEST(ClosingIntoTheTray, PendingReminderWithRemindersOnKeepsTheProgramInTheTray) {
    struct Case {
        bool reminders;
        const char* pending;
        bool password;
        bool tray; // the desktop has a notification area
        // One of tray, end or minimise: the last host call SaverZ makes.
        const char* outcome;
    };
    const Case cases[] = {
        {true, "008:00|wake up", true, true, "tray"},
        {true, "008:00|wake up", false, true, "tray"},
        {true, "", false, true, "end"},
        {false, "008:00|wake up", true, true, "end"},
        // Nobody could reach it in a tray the desktop does not show: the window waits,
        // minimised, holding the notebook against a second copy.
        {true, "008:00|wake up", true, false, "minimise"},
        {true, "", false, false, "end"},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.outcome) + (c.tray ? "" : " without a tray"));
        const std::string digest =
            c.password ? code4EncodeWithSalt("pw", "pw", DigestLevel, 0) : kNoPassword;
        SessionRig rig(dir.file("close.jtx"), digest);
        rig.host.tray = c.tray;
        rig.session.NewDocument(false, true);
        ASSERT_TRUE(rig.session.SaverX());
        // Reminders and the pending reminder are set after the save, so SaverZ judges them as they
        // now stand.
        rig.options().setReminders(c.reminders);
        rig.run.PendingReminder = c.pending;
        const bool waits = std::string(c.outcome) == "minimise";
        // SaverZ returns false only when the window waits minimised, which keeps the lock; the
        // tray and the end both release it.
        EXPECT_EQ(rig.session.SaverZ(), !waits);
        EXPECT_EQ(rig.host.calls.back(), c.outcome);
        EXPECT_EQ(rig.session.documentLocked(), waits);
        // In the tray, a password notebook's digest is cleared to the empty string, which
        // hasPassword still counts as a password. A notebook without a password keeps its digest.
        const bool forgotten = std::string(c.outcome) == "tray" && c.password;
        EXPECT_EQ(rig.run.PasswordDigest(), forgotten ? "" : digest);
        EXPECT_EQ(hasPassword(rig.run), c.password);
    }
}

} // namespace
} // namespace jx
