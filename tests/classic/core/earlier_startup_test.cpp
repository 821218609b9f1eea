// What the earlier builds' start-up takes from a notebook before loading it: the header
// alone, checked against the file's length, and the messages of a refused file.

#include "classic/core/earlier_format.h"
#include "classic/core/message.h"
#include "classic/core/startup.h"

#include <gtest/gtest.h>

#include <string>

namespace jx {
namespace {

// The same two rule sets as in the format tests: kB9 with option flags and scrambled notes, kB2
// without either.
constexpr EarlierFormatRules kB9{true, true};
constexpr EarlierFormatRules kB2{false, false};

// Serves a string and remembers how far any read reached.
class WatchedSource : public ByteSource {
public:
    explicit WatchedSource(std::string bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t size() const override { return bytes_.size(); }
    bool read(std::uint64_t offset, std::size_t count, std::string& out) override {
        // Recorded before the read is passed on, so even a refused read past the end shows in
        // reachedEnd.
        reachedEnd = std::max<std::uint64_t>(reachedEnd, offset + count);
        // A fresh StringByteSource over the same bytes performs each read.
        return StringByteSource(bytes_).read(offset, count, out);
    }
    std::uint64_t reachedEnd = 0;

private:
    std::string bytes_;
};

// One folder, one item and three bytes of notes, under kB9, with the given password and options.
std::string savedNotebook(std::string_view password, const EarlierOptions& options) {
    FolderTree tree;
    tree.add("", "HOME", "Home", 2);
    ItemStore items;
    items.append("HOME an item");
    const EarlierHeader header{earlierPasswordField(password), options};
    return encodeEarlierDocument(tree, items, "pad", header, kB9);
}

TEST(EarlierHead, StartUpReadsOnlyTheHeaderAndKeepsThePasswordFieldAsStored) {
    WatchedSource source(savedNotebook("Key 1", {true, false, true, true, false}));
    const EarlierHead head = readEarlierHead(source, kB9);
    ASSERT_EQ(head.result, EarlierRead::Ok);
    // Reading stops at the header. The folder and item counts are known, yet no record or note
    // byte is read.
    EXPECT_EQ(source.reachedEnd, kEarlierHeaderSize);
    EXPECT_EQ(head.folders, 1u);
    EXPECT_EQ(head.items, 1u);
    EXPECT_EQ(head.header.passwordField, earlierPasswordField("Key 1"));
    EXPECT_TRUE(earlierPasswordAccepts("Key 1", head.header.passwordField));
    EXPECT_FALSE(earlierPasswordAccepts("key 1", head.header.passwordField));
    EXPECT_EQ(earlierPasswordText(head.header.passwordField), "Key 1");
    const EarlierOptions& o = head.header.options;
    EXPECT_TRUE(o.showButtons && !o.reverseDate && o.search && o.sorted && !o.taskBar);

    // The build without option flags takes byte 32 alone.
    const EarlierHead b2 = readEarlierHead(source, kB2);
    EXPECT_TRUE(b2.header.options.showButtons);
    EXPECT_FALSE(b2.header.options.search || b2.header.options.sorted);
}

TEST(EarlierHead, ShortFilesAreCheckedWithoutReadingPastTheirEnd) {
    const std::string file = savedNotebook("", {});
    // Every size falls short of the header plus the one folder and one item record; the largest is
    // one byte short.
    for (const std::size_t size : {0, 3, 4, 47, 48, 48 + 256 + 1023}) {
        WatchedSource source(file.substr(0, size));
        EXPECT_EQ(readEarlierHead(source, kB9).result, EarlierRead::Corrupted) << size;
        // A reach within each size shows the checks use size() before any read beyond the end.
        EXPECT_LE(source.reachedEnd, size);
    }
}

TEST(EarlierHead, RefusalsShowTheirMessages) {
    // A current-format signature followed by zeros; kB2 refuses it just as kB9 does.
    WatchedSource current(std::string("\x1A\x01\x00\x18", 4) + std::string(100, '\0'));
    const EarlierHead head = readEarlierHead(current, kB2);
    ASSERT_EQ(head.result, EarlierRead::CurrentFormat);
    const EarlierMessage refusal = earlierRefusalMessage(head.result);
    const LangMessage shown =
        buildLangMessage(refusal.text, versionText(head.signature), "https://example.org/");
    EXPECT_EQ(shown.title, "Version Error");
    // The body names the version and build the signature calls for.
    EXPECT_NE(shown.body.find("Jotterix 1.00 [beta / built 24] or higher"), std::string::npos);
    EXPECT_EQ(refusal.style, StyleYesNoWarning);

    const EarlierMessage corrupted = earlierRefusalMessage(EarlierRead::Corrupted);
    // The path is placed between two line breaks in the body.
    EXPECT_EQ(buildLangMessage(corrupted.text, "/tmp/a.jtx").body,
              "File corrupted:\r\n/tmp/a.jtx\r\nCreate it new?");
    EXPECT_EQ(corrupted.style, StyleYesNoStop);
    const LangMessage missing = buildLangMessage(earlierNotFoundMessage().text, "/tmp/a.jtx");
    EXPECT_EQ(missing.title, "File not found");
    EXPECT_EQ(missing.body, "File not found: \r\n/tmp/a.jtx\r\nCreate it now?");
    EXPECT_EQ(earlierNotFoundMessage().style, StyleYesNoStop);
}

} // namespace
} // namespace jx
