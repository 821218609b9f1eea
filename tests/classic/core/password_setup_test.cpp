/*
 * Tests acceptPasswordSetup, which checks two password entries and an email, then stores a
 * password digest and an email block in the RunState. SetupRig supplies a fixed clock and fixed
 * random values so the results can be repeated. Each test checks what is stored, what is refused,
 * and that a refusal writes nothing.
 */
#include "classic/core/document_format.h"
#include "classic/core/password_setup.h"
#include "classic/core/scramble.h"
#include "tests/support/services.h"

#include <gtest/gtest.h>

namespace jx {
namespace {

struct SetupRig {
    RunState run;
    FixedClock clock;
    FixedRandom random{{0.25, 0.75}};
    PasswordSetupResult accept(std::string_view a, std::string_view b, std::string_view mail) {
        return acceptPasswordSetup(a, b, mail, run, clock, random);
    }
};

TEST(PasswordSetup, AcceptedEntriesSetDigestAndEmailBlock) {
    SetupRig rig;
    ASSERT_EQ(rig.accept("secret", "secret", "ann@example.org"), PasswordSetupResult::Accepted);
    // The digest is the password encoded with itself as key at salt 0, so the same entry gives the
    // same digest each time, as a later test relies on.
    EXPECT_EQ(rig.run.PasswordDigest(), code4EncodeWithSalt("secret", "secret", DigestLevel, 0));
    // The block is 41 bytes: the email padded with blanks to 40, plus the one extra byte the codec
    // adds; the stored digest is the key that reads it back.
    ASSERT_EQ(rig.run.EmailBlock().size(), 41u);
    EXPECT_EQ(Code4Decode(rig.run.EmailBlock(), rig.run.PasswordDigest(), EmailLevel),
              "ann@example.org" + std::string(25, ' '));
    EXPECT_EQ(storedEmail(rig.run), "ann@example.org");
}

TEST(PasswordSetup, EmptyPasswordMeansNoPasswordAndEmptyEmailIsFortyBlanks) {
    SetupRig rig;
    ASSERT_EQ(rig.accept("", "", ""), PasswordSetupResult::Accepted);
    // Even with no password an email block is written, and it still decodes with the stored digest
    // as key.
    EXPECT_FALSE(hasPassword(rig.run));
    EXPECT_EQ(Code4Decode(rig.run.EmailBlock(), rig.run.PasswordDigest(), EmailLevel),
              std::string(40, ' '));
    EXPECT_EQ(storedEmail(rig.run), "");
}

TEST(PasswordSetup, RefusalsChangeNothing) {
    struct Case {
        const char *pw1, *pw2, *mail;
        PasswordSetupResult result;
    };
    // The entries must match exactly, case included. A tab or DEL in the email, and byte 0x1F or
    // 0xFF in the password, are refused.
    const Case cases[] = {
        {"abc", "abd", "", PasswordSetupResult::EntriesDiffer},
        {"abc", "ABC", "", PasswordSetupResult::EntriesDiffer},
        {"abc", "abc", "tab\there", PasswordSetupResult::EmailRefused},
        {"abc", "abc", "del\x7f", PasswordSetupResult::EmailRefused},
        {"a\xff", "a\xff", "", PasswordSetupResult::PasswordRefused},
        {"a\x1f", "a\x1f", "", PasswordSetupResult::PasswordRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pw1);
        SetupRig rig;
        // Presetting both fields shows that a refusal leaves the earlier values as they were.
        rig.run.PasswordDigest() = "old";
        rig.run.EmailBlock() = "old block";
        EXPECT_EQ(rig.accept(c.pw1, c.pw2, c.mail), c.result);
        EXPECT_EQ(rig.run.PasswordDigest(), "old");
        EXPECT_EQ(rig.run.EmailBlock(), "old block");
    }
}

TEST(PasswordSetup, OnlyTheFirstSixteenAndFortyCharactersCount) {
    SetupRig rig;
    const std::string longPassword = "0123456789abcdefXYZ";
    // The password is cut to 16 characters and the email to 40 before either is checked, so the
    // tab, as the 46th character, is never seen.
    ASSERT_EQ(rig.accept(longPassword, longPassword, std::string(45, 'm') + "\t"),
              PasswordSetupResult::Accepted); // the tab lies beyond the 40 kept
    EXPECT_EQ(rig.run.PasswordDigest(),
              code4EncodeWithSalt("0123456789abcdef", "0123456789abcdef", DigestLevel, 0));
    EXPECT_EQ(storedEmail(rig.run), std::string(40, 'm'));
}

TEST(PasswordSetup, ChangingOnlyTheEmailKeepsTheDigestAndGivesANewBlock) {
    SetupRig rig;
    ASSERT_EQ(rig.accept("pw", "pw", "a@b"), PasswordSetupResult::Accepted);
    const std::string digest = rig.run.PasswordDigest();
    const std::string block = rig.run.EmailBlock();
    // The block's salt follows the clock, so a changed second gives a different block, while the
    // digest, always salted with 0, stays the same.
    rig.clock.time.second = 7; // a later moment: another salt
    ASSERT_EQ(rig.accept("pw", "pw", "a@b"), PasswordSetupResult::Accepted);
    EXPECT_EQ(rig.run.PasswordDigest(), digest);
    EXPECT_NE(rig.run.EmailBlock(), block);
    EXPECT_EQ(storedEmail(rig.run), "a@b");
}

TEST(PasswordSetup, TheSavedBlockLetsTheNewPasswordIn) {
    SetupRig rig;
    ASSERT_EQ(rig.accept("Open Sesame", "Open Sesame", ""), PasswordSetupResult::Accepted);
    FixedRandom shuffle({0.9, 0.1, 0.6});
    // The block is built with other random values than the setup used, yet it still matches the
    // digest it was built from and not the no-password marker.
    const std::string block = buildPasswordBlock(rig.run.PasswordDigest(), shuffle);
    EXPECT_TRUE(passwordBlockMatches(block, rig.run.PasswordDigest()));
    EXPECT_FALSE(passwordBlockMatches(block, NoPasswordMarker()));
}

} // namespace
} // namespace jx
