/*
 * Tests of the desktop services. They run a memory key store through the shared key store
 * conformance suite and check key name escaping and key path splitting. They check the tray icon
 * records that a recording tray receives, and that links go to the given opener. They also check
 * parsing of the available memory line, the free memory text, and that the first exit code given
 * to an ender is kept.
 */
#include "keystore_conformance.h"

#include "base/desktopservices.h"
#include "base/shell.h"
#include "base/tray.h"
#include "tests/support/desktopservices.h"
#include "tests/support/shell.h"

namespace jx::test {

// Each case gets a fresh MemoryKeyStore from the maker, and the case is named after
// StoreMaker::name.
INSTANTIATE_TEST_SUITE_P(Memory, KeyStoreConformance,
                         ::testing::Values(StoreMaker{
                             "memory", [] { return std::make_unique<MemoryKeyStore>(); }}),
                         caseNames(&StoreMaker::name));

TEST(KeyNameEscaping, RoundTripsAndKeepsSeparatorsOut) {
    // The slash, the backslash and the percent sign become percent escapes. Escaping "%" makes
    // "%2F" come back as the literal "%2F", not as "/".
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"}, {"a/b", "a%2Fb"}, {"a\\b", "a%5Cb"},
        {"100%", "100%25"}, {"%2F", "%252F"}, {"", ""},
    };
    for (const auto& [name, escaped] : cases) {
        EXPECT_EQ(escapeKeyName(name), escaped);
        EXPECT_EQ(unescapeKeyName(escaped), name);
    }
    // Escapes that are not valid hex, or that are cut short, are left as they stand when
    // unescaped.
    EXPECT_EQ(unescapeKeyName("%zz%2"), "%zz%2"); // unknown escapes stay
}

TEST(KeyPath, EmptySegmentsAreInvalid) {
    // An empty path succeeds with zero segments, and a space does not split a segment. A leading,
    // trailing or doubled backslash leaves an empty segment, so the split fails.
    EXPECT_EQ(splitKeyPath("")->size(), 0u);
    EXPECT_EQ(splitKeyPath("a\\b c\\d")->size(), 3u);
    EXPECT_FALSE(splitKeyPath("\\a"));
    EXPECT_FALSE(splitKeyPath("a\\"));
    EXPECT_FALSE(splitKeyPath("a\\\\b"));
}

// Keeps every add as '+' and every remove as '-', each with the record it was given.
class RecordingTray : public TrayService {
public:
    std::vector<std::pair<char, TrayIconData>> calls;
    void add(const TrayIconData& d) override { calls.push_back({'+', d}); }
    void remove(const TrayIconData& d) override { calls.push_back({'-', d}); }
};

TEST(TrayIcon, RecordIsFilledAndTipCutToItsField) {
    RecordingTray tray;
    TrayIconAdd(tray, 7, 99, "Jotterix - next reminder");
    ASSERT_EQ(tray.calls.size(), 1u);
    const TrayIconData& d = tray.calls[0].second;
    EXPECT_EQ(d.size, 88u);
    EXPECT_EQ(d.window, 7u);
    EXPECT_EQ(d.id, 99u);
    // The four-argument add uses its one number as both the id and the icon.
    EXPECT_EQ(d.icon, 99u);
    EXPECT_EQ(d.flags, 7u);
    EXPECT_EQ(d.callbackMessage, 512u);
    EXPECT_EQ(d.tipText(), "Jotterix - next reminder");
    // The tip is padded with blanks after its terminator, up to its last slot.
    EXPECT_EQ(d.tip[63], ' '); // blank-padded behind the NUL

    const std::string seventy(70, 'x');
    TrayIconAdd(tray, 7, 99, seventy + "tail");
    // A 74-character tip is cut to 64 characters, leaving no room for a terminator.
    EXPECT_EQ(trayIconData().tipText(), std::string(64, 'x')); // no NUL fits

    // The five-argument add takes the id and the icon apart.
    TrayIconAdd(tray, 7, 3, 99, "earlier form");
    EXPECT_EQ(tray.calls.back().second.id, 3u);
    EXPECT_EQ(tray.calls.back().second.icon, 99u);

    TrayIconDelete(tray, 55);
    ASSERT_EQ(tray.calls.back().first, '-');
    EXPECT_EQ(tray.calls.back().second.id, 55u);
    // The delete reuses the window of the last add, so the window stays 7.
    EXPECT_EQ(tray.calls.back().second.window, 7u); // kept from the last add
}

TEST(Links, OpenLinkGoesToTheGivenOpener) {
    RecordingLinkOpener opener;
    // The opener refuses every link, yet both links are still recorded in order.
    opener.result = false; // a refusal is ignored
    OpenLink(opener, "mailto:ann@example.org");
    OpenLink(opener, "/home/ann/a.txt");
    EXPECT_EQ(opener.opened,
              (std::vector<std::string>{"mailto:ann@example.org", "/home/ann/a.txt"}));
}

TEST(MemAvailable, ParsesTheLineInKibibytes) {
    // Only a MemAvailable line with a number and "kB" counts. A missing line, a word instead of a
    // number, a missing unit or empty text each give 0.
    const std::pair<std::string_view, std::uint64_t> cases[] = {
        {"MemTotal:  100 kB\nMemFree: 5 kB\nMemAvailable:    2048 kB\n", 2048u * 1024},
        {"MemAvailable: 7 kB", 7u * 1024},
        {"MemTotal: 100 kB\n", 0},
        {"MemAvailable: lots\n", 0},
        {"MemAvailable: 12\n", 0},
        {"", 0},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(parseMemAvailable(text), bytes) << text;
    // Reads the running system, which must report some available memory.
    EXPECT_GT(ProcMemoryStatus().availablePhysical(), 0u);
}

TEST(FreeMemory, TemplateTakesTheWholeMegabytes) {
    const std::uint64_t mb = 1024 * 1024;
    const struct {
        std::string_view templ;
        std::uint64_t bytes;
        std::string_view text;
    } cases[] = {
        {"$ MB physical ram free", 1536 * mb, "1536 MB physical ram free"},
        {"$ MB physical ram free", 1536 * mb - 1, "1535 MB physical ram free"},
        {"free: $ MB ($)", 2 * mb, "free: 2 MB ($)"}, // only the first "$"
        {"free MB: ", 3 * mb, "free MB: 3"},          // no "$": the number follows
        {"$", 0, "0"},
        {"$ MB", 64ull * 1024 * 1024 * mb, "67108864 MB"}, // 64 TiB needs 64 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(freeMemoryText(c.templ, c.bytes), c.text) << c.templ;
}

TEST(Ender, FirstCodeWins) {
    RecordingEnder e;
    // The second end is ignored, so the code stays 3.
    e.end(3);
    e.end(0);
    EXPECT_TRUE(e.ended);
    EXPECT_EQ(e.code, 3);
}

} // namespace jx::test
