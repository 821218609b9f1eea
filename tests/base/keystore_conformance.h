/*
 * Runs one set of key store checks against any store, each test getting a fresh store from its
 * StoreMaker's factory. Tests write through the RegSave, RegRead, RegDelete and RegDeleteNames
 * helpers, then inspect the store directly through value, valueNames and keyExists. They pin down
 * byte-exact round trips, which kinds store text, case-insensitive keys and names, key and value
 * deletion, and what happens with invalid roots or paths.
 */
#pragma once

// Behaviour every key store must show; instantiated for the in-memory and the INI store.

#include "base/keystore.h"
#include "base/registry.h"
#include "tests/support/casenames.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace jx::test {

// A named way to make a fresh store; the name is what test listings show.
struct StoreMaker {
    const char* name;
    std::function<std::unique_ptr<KeyStore>()> make;
};

class KeyStoreConformance : public ::testing::TestWithParam<StoreMaker> {
protected:
    // A new store per test, so nothing written in one test is seen by the next.
    void SetUp() override { store = GetParam().make(); }
    std::unique_ptr<KeyStore> store;
    static constexpr std::string_view Key = "Software\\zantel\\Jotterix";
};

// Builds the 256 byte values 0 to 255 in order, so a binary value that drops, maps or stops at any
// byte (zero included) fails.
inline std::string allBytes() {
    std::string s;
    for (int i = 0; i < 256; ++i)
        s += static_cast<char>(i);
    return s;
}

// Values saved with kind 4 and with kind 2 must read back unchanged, and kind 2 values must report
// ValueKind::Text.
TEST_P(KeyStoreConformance, BinaryAndTextValuesComeBackByteForByte) {
    RegSave(*store, HKEY_CURRENT_USER, Key, 4, "HighScore", allBytes());
    EXPECT_EQ(RegRead(*store, HKEY_CURRENT_USER, Key, "HighScore"), allBytes());
    // A binary value ending in a zero byte keeps it.
    RegSave(*store, HKEY_CURRENT_USER, Key, 4, "Bin", std::string("ab\0", 3));
    EXPECT_EQ(RegRead(*store, HKEY_CURRENT_USER, Key, "Bin"), std::string("ab\0", 3));
    // Mixes high bytes, INI-significant characters and leading and trailing blanks, so a store
    // that escapes, maps or trims any of them without undoing it fails.
    const std::string text = "  Caf\xE9 \x80 \x81\x8D\x8F\x90\x9D |x| ; = [s] \"q\" @at  ";
    RegSave(*store, HKEY_CURRENT_USER, Key, 2, "Text", text);
    EXPECT_EQ(RegRead(*store, HKEY_CURRENT_USER, Key, "Text"), text);
    // Text that looks like the INI file's own markup stays text.
    RegSave(*store, HKEY_CURRENT_USER, Key, 2, "Markup", "@ByteArray(abc)");
    EXPECT_EQ(RegRead(*store, HKEY_CURRENT_USER, Key, "Markup"), "@ByteArray(abc)");
    EXPECT_EQ(store->value(HKEY_CURRENT_USER, Key, "Markup")->kind, ValueKind::Text);
    const auto v = store->value(HKEY_CURRENT_USER, Key, "Text");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->kind, ValueKind::Text);
}

// Unlike the kind 4 value ending in a zero byte, which keeps that byte, a Text value stored
// through setValue gives up one trailing zero byte when read.
TEST_P(KeyStoreConformance, TextValueLosesOneTrailingZero) {
    ASSERT_TRUE(store->createKey(HKEY_CURRENT_USER, Key));
    ASSERT_TRUE(
        store->setValue(HKEY_CURRENT_USER, Key, "Sz", ValueKind::Text, std::string("path\0", 5)));
    EXPECT_EQ(RegRead(*store, HKEY_CURRENT_USER, Key, "Sz"), "path");
}

TEST_P(KeyStoreConformance, KindZeroChoosesFromTheTexts) {
    // Kind 0 with empty data creates the key but stores no value.
    RegSave(*store, HKEY_CLASSES_ROOT, ".jtx", 0, "Content Type", "");
    EXPECT_TRUE(store->keyExists(HKEY_CLASSES_ROOT, ".jtx"));
    EXPECT_TRUE(store->valueNames(HKEY_CLASSES_ROOT, ".jtx").empty());
    // Kind 0 with text stores it under the empty (default) name.
    RegSave(*store, HKEY_CLASSES_ROOT, ".jtx", 0, "", "JotterixFile");
    EXPECT_EQ(RegRead(*store, HKEY_CLASSES_ROOT, ".jtx", ""), "JotterixFile");
    // Kinds 1 and 9 under a non-empty name leave nothing readable, so the read gives "".
    RegSave(*store, HKEY_CLASSES_ROOT, ".jtx", 1, "Ignored", "text");
    RegSave(*store, HKEY_CLASSES_ROOT, ".jtx", 9, "Ignored", "text");
    EXPECT_EQ(RegRead(*store, HKEY_CLASSES_ROOT, ".jtx", "Ignored"), "");
    // Even with kind 1 and empty data, every key along the path is created.
    RegSave(*store, HKEY_CLASSES_ROOT, "JotterixFile\\shell\\open\\command", 1, "", "");
    EXPECT_TRUE(store->keyExists(HKEY_CLASSES_ROOT, "JotterixFile\\shell"));
}

TEST_P(KeyStoreConformance, ValueNamesHoldingSlashesAndBackslashes) {
    const std::string run = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    const std::string names[] = {"Jotterix - /HOME/ANN/NOTES.JTX", "Jotterix - C:\\DOC\\A.JTX",
                                 "50% off %2F", "a\\\\b//c", " [x]=y; #z "};
    for (const auto& n : names)
        RegSave(*store, HKEY_LOCAL_MACHINE, run, 2, n, n + " value");
    for (const auto& n : names)
        EXPECT_EQ(RegRead(*store, HKEY_LOCAL_MACHINE, run, n), n + " value") << n;
    auto listed = store->valueNames(HKEY_LOCAL_MACHINE, run);
    // Both lists are sorted because the store's listing order is not part of what is checked.
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected(std::begin(names), std::end(names));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    // Nothing of these names leaked into keys of their own.
    EXPECT_FALSE(store->keyExists(HKEY_LOCAL_MACHINE, run + "\\C:"));
}

TEST_P(KeyStoreConformance, NamesIgnoreLetterCaseAndKeepTheirOwn) {
    RegSave(*store, HKEY_CURRENT_USER, Key, 2, "HighScore", "1");
    // A key and name written in other letter case reach the same value, so the second save
    // overwrites the first. The listed name keeps the spelling of the first save.
    RegSave(*store, HKEY_CURRENT_USER, "SOFTWARE\\ZANTEL\\JOTTERIX", 2, "HIGHSCORE", "2");
    EXPECT_EQ(RegRead(*store, HKEY_CURRENT_USER, Key, "highscore"), "2");
    EXPECT_EQ(store->valueNames(HKEY_CURRENT_USER, Key), std::vector<std::string>{"HighScore"});
}

TEST_P(KeyStoreConformance, DeleteValueAndWholeKey) {
    RegSave(*store, HKEY_CLASSES_ROOT, "JotterixFile", 2, "", "Notebook");
    RegSave(*store, HKEY_CLASSES_ROOT, "JotterixFile", 2, "Other", "x");
    RegSave(*store, HKEY_CLASSES_ROOT, "JotterixFile\\shell\\open\\command", 2, "", "jotterix");
    RegSave(*store, HKEY_CLASSES_ROOT, "JotterixFileTwo", 2, "", "kept");

    // With a name, RegDelete removes only that value and leaves the key's other values.
    RegDelete(*store, HKEY_CLASSES_ROOT, "JotterixFile", "Other");
    EXPECT_EQ(RegRead(*store, HKEY_CLASSES_ROOT, "JotterixFile", "Other"), "");
    EXPECT_EQ(RegRead(*store, HKEY_CLASSES_ROOT, "JotterixFile", ""), "Notebook");

    // With an empty name, RegDelete removes the whole key and its subkeys, but not
    // JotterixFileTwo, whose name only begins the same way.
    RegDelete(*store, HKEY_CLASSES_ROOT, "JotterixFile", "");
    EXPECT_FALSE(store->keyExists(HKEY_CLASSES_ROOT, "JotterixFile"));
    EXPECT_FALSE(store->keyExists(HKEY_CLASSES_ROOT, "JotterixFile\\shell\\open\\command"));
    EXPECT_EQ(RegRead(*store, HKEY_CLASSES_ROOT, "JotterixFileTwo", ""), "kept");
    // Deleting what is not there is quietly nothing.
    RegDelete(*store, HKEY_CLASSES_ROOT, "JotterixFile", "");
    RegDelete(*store, HKEY_CLASSES_ROOT, "Missing", "Value");
}

TEST_P(KeyStoreConformance, DeleteNamesWithPrefix) {
    const std::string run = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    RegSave(*store, HKEY_LOCAL_MACHINE, run, 2, "Jotterix - /A.JTX", "a");
    RegSave(*store, HKEY_LOCAL_MACHINE, run, 2, "Jotterix - /B.JTX", "b");
    RegSave(*store, HKEY_LOCAL_MACHINE, run, 2, "Other program", "o");
    RegSave(*store, HKEY_LOCAL_MACHINE, run, 2, "Jotterix - /C.JTX", "c");
    RegSave(*store, HKEY_LOCAL_MACHINE, run, 2, "jotterix - lower", "l"); // case-sensitive
    // Only names starting with the prefix in the same letter case go; "jotterix - lower" survives.
    RegDeleteNames(*store, HKEY_LOCAL_MACHINE, run, "Jotterix - ");
    auto left = store->valueNames(HKEY_LOCAL_MACHINE, run);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Other program", "jotterix - lower"}));
    // A missing key must make this a no-op, not an error.
    RegDeleteNames(*store, HKEY_LOCAL_MACHINE, "No\\Such\\Key", "Jotterix - ");
}

TEST_P(KeyStoreConformance, MissingAndInvalidGiveNothing) {
    EXPECT_EQ(RegRead(*store, HKEY_CURRENT_USER, "No\\Such", "x"), "");
    // An unknown root handle makes saves do nothing and reads give "".
    RegSave(*store, 0x12345678u, "Key", 2, "n", "v");
    EXPECT_EQ(RegRead(*store, 0x12345678u, "Key", "n"), "");
    // A path with an empty part creates nothing, not even its first key.
    RegSave(*store, HKEY_CURRENT_USER, "Bad\\\\Path", 2, "n", "v");
    EXPECT_FALSE(store->keyExists(HKEY_CURRENT_USER, "Bad"));
    // setValue does not create the key; it must already exist.
    EXPECT_FALSE(store->setValue(HKEY_CURRENT_USER, "Never\\Created", "n", ValueKind::Text, "v"));
    EXPECT_FALSE(store->deleteKey(HKEY_CURRENT_USER, ""));
}

} // namespace jx::test
