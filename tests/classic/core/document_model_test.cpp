#include "classic/core/document_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace jx {
namespace {

TEST(FolderKeys, NameBecomesUpperCaseSegmentWithUnderscores) {
    EXPECT_EQ(keySegment("old letters"), "OLD_LETTERS");
    EXPECT_EQ(keySegment("\xe9t\xe9"), "\xc9T\xc9"); // Windows-1252 accents keep one byte
    EXPECT_EQ(parentKey("ROOT\\A\\B"), "ROOT\\A");
    EXPECT_EQ(parentKey("ROOT"), "");
    EXPECT_TRUE(inRootBranch("ROOT"));
    EXPECT_TRUE(inRootBranch("ROOT\\X"));
    EXPECT_FALSE(inRootBranch("TRASH"));
}

TEST(FolderKeys, SubtreeIsTheFolderAndWhatLiesBelowABackslash) {
    EXPECT_TRUE(inSubtree("ROOT\\A", "ROOT\\A"));
    EXPECT_TRUE(inSubtree("ROOT\\A\\B", "ROOT\\A"));
    EXPECT_FALSE(inSubtree("ROOT\\AB", "ROOT\\A"));
    EXPECT_FALSE(inSubtree("ROOT", "ROOT\\A"));
}

TEST(ItemTexts, FolderOfAnItemIsTheTextBeforeItsFirstBlank) {
    struct Case {
        const char* item;
        bool inA, inSubtreeOfA;
    };
    const Case cases[] = {
        {"ROOT\\A body", true, true},       {"ROOT\\A ", true, true}, // empty body
        {"ROOT\\A\\SUB body", false, true},                           // a subfolder's item
        {"ROOT\\AB body", false, false},                              // a longer sibling key
        {"ROOT\\A", false, false},                                    // no blank: belongs nowhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(itemInFolder(c.item, "ROOT\\A"), c.inA);
        EXPECT_EQ(itemInSubtree(c.item, "ROOT\\A"), c.inSubtreeOfA);
    }
    EXPECT_EQ(itemFolderKey("ROOT\\A two words"), "ROOT\\A");
    EXPECT_EQ(itemBody("ROOT\\A two words"), "two words");
    EXPECT_EQ(itemBody("ROOT\\A"), "");
}

TEST(FolderTreeModel, NodesKeepCreationOrderAndRefuseDuplicatesAndOrphans) {
    FolderTree t;
    EXPECT_EQ(t.add("", "ROOT", "Archive", 3), 1);
    EXPECT_EQ(t.add("ROOT", "ROOT\\LETTERS", "Letters", 2), 2);
    EXPECT_EQ(t.add("ROOT\\LETTERS", "ROOT\\LETTERS\\OLD_ONES", "Old ones", 2), 3);
    EXPECT_EQ(t.add("ROOT", "ROOT\\LETTERS", "letters", 2), 0); // key exists
    EXPECT_EQ(t.add("ROOT\\NONE", "ROOT\\NONE\\X", "X", 2), 0); // parent missing
    EXPECT_EQ(t.count(), 3);
    EXPECT_EQ(t.fullPath(3), "Archive\\Letters\\Old ones");
    EXPECT_EQ(t.parentOf(3), 2);
    EXPECT_EQ(t.parentOf(1), 0);

    t.select(3);
    t.remove(2);
    EXPECT_EQ(t.count(), 2);
    EXPECT_EQ(t.find("ROOT\\LETTERS\\OLD_ONES"), 2); // numbers close the gap
    EXPECT_EQ(t.find("ROOT\\LETTERS"), 0);
    EXPECT_EQ(t.selected(), 2);
}

TEST(FolderTreeModel, OnlyOrdinaryFoldersGetAnOpenImage) {
    struct Case {
        int image, count, expected;
    };
    const Case cases[] = {
        {2, 42, 39}, {12, 42, 40}, {22, 42, 41}, {32, 42, 42}, {3, 42, 0},
        {2, 44, 41}, {12, 44, 42}, {22, 44, 43}, {32, 44, 44}, {3, 44, 0},
        {42, 44, 0}, {0, 44, 0},   {-8, 44, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectedImageFor(c.image, c.count), c.expected) << c.image << " of " << c.count;
}

TEST(ItemStoreModel, RowsAreOneBasedInStoreOrder) {
    ItemStore s;
    s.append("ROOT a");
    s.append("TRASH b");
    s.append("ROOT c");
    EXPECT_EQ(s.at(1), "ROOT a");
    s.set(2, "ROOT\\X b");
    s.remove(1);
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(s.at(1), "ROOT\\X b");
    s.removeIf([](const std::string& t) { return itemInFolder(t, "ROOT"); });
    ASSERT_EQ(s.count(), 1);
    EXPECT_EQ(s.at(1), "ROOT\\X b");
}

// What is worked out from a store or a tree is kept while their stamps stand: every change
// renews a stamp; reading, reserving, captions and images do not; a copy holds the same; what
// was moved from holds something else and gets a new one.
TEST(ContentStamps, RenewedByEveryChangeOfTheTextsOrKeys) {
    ItemStore s;
    s.append("ROOT a");
    const struct {
        const char* change;
        std::function<void(ItemStore&)> apply;
        bool renews;
    } storeCases[] = {
        {"append", [](ItemStore& x) { x.append("ROOT b"); }, true},
        {"set", [](ItemStore& x) { x.set(1, "ROOT c"); }, true},
        {"remove", [](ItemStore& x) { x.remove(x.count()); }, true},
        {"removeIf", [](ItemStore& x) { x.removeIf([](const std::string&) { return false; }); },
         true},
        {"clear", [](ItemStore& x) { x.clear(); }, true},
        {"reserve", [](ItemStore& x) { x.reserve(100); }, false},
        {"read", [](ItemStore& x) { (void)x.texts(); }, false},
    };
    for (const auto& c : storeCases) {
        s.append("ROOT again");
        const std::uint64_t before = s.stamp();
        c.apply(s);
        EXPECT_EQ(s.stamp() != before, c.renews) << c.change;
    }
    ItemStore copy = s;
    EXPECT_EQ(copy.stamp(), s.stamp());
    ItemStore moved = std::move(copy);
    EXPECT_EQ(moved.stamp(), s.stamp());
    EXPECT_NE(copy.stamp(), s.stamp()); // emptied by the move, so renewed
    ItemStore other;
    EXPECT_NE(other.stamp(), ItemStore().stamp());

    FolderTree t;
    std::uint64_t stamp = t.keysStamp();
    const auto renewed = [&t, &stamp] {
        const bool changed = t.keysStamp() != stamp;
        stamp = t.keysStamp();
        return changed;
    };
    t.add("", "ROOT", "Archive", 0);
    EXPECT_TRUE(renewed());
    t.add("", "ROOT", "Twice", 0); // refused: no key came
    EXPECT_FALSE(renewed());
    t.add("ROOT", "ROOT\\A", "A", 2);
    EXPECT_TRUE(renewed());
    t.setCaption(2, "B");
    t.setImage(2, 3, 0);
    t.setExpanded(1, true);
    t.select(2);
    EXPECT_FALSE(renewed());
    t.remove(2);
    EXPECT_TRUE(renewed());
    t.clear();
    EXPECT_TRUE(renewed());
}

TEST(RunStateModel, PasswordMarkerIsOneZeroCharacter) {
    RunState r;
    r.PasswordDigest() = NoPasswordMarker();
    EXPECT_FALSE(hasPassword(r));
    r.PasswordDigest() = ""; // forgotten while in the tray: a password must be typed again
    EXPECT_TRUE(hasPassword(r));
}

} // namespace
} // namespace jx
