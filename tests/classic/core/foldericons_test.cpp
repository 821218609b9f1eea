#include "classic/core/foldericons.h"

#include <gtest/gtest.h>

namespace jx {
namespace {

constexpr int Images = 101;

// The six special folders as a new notebook has them, and two ordinary folders.
FolderTree sampleTree() {
    FolderTree t;
    const char* keys[] = {"ROOT", "SCHEDULER", "JOTTERIX", "SEARCH", "COLLECT", "TRASH"};
    for (int i = 0; i < 6; ++i)
        t.add("", keys[i], keys[i], i + 3);
    t.add("ROOT", "ROOT\\A", "A", 2, SelectedImageFor(2, Images));
    t.add("ROOT\\A", "ROOT\\A\\B", "B", 50);
    return t;
}

TEST(FolderIcons, IconNumbersAndStartRow) {
    EXPECT_EQ(iconNumberText(1), "000");
    EXPECT_EQ(iconNumberText(97), "096");
    struct Case {
        int picture, row;
    } cases[] = {{2, 2}, {97, 97}, {98, 1}, {0, 1}, {-3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(iconDialogStartRow(c.picture, 97), c.row) << c.picture;
}

TEST(FolderIcons, SchemeOneSetsEveryFolderByItsKey) {
    FolderTree t = sampleTree();
    int defaultIcon = 1;
    applyIconScheme(t, defaultIcon, 1, Images);
    const int expected[] = {13, 14, 15, 16, 17, 18, 12, 12};
    for (int i = 1; i <= t.count(); ++i)
        EXPECT_EQ(t.node(i).image, expected[i - 1]) << t.node(i).key;
    // Ordinary folders get scheme 1's open picture, the third from the end; special
    // folders keep theirs.
    EXPECT_EQ(t.node(7).selectedImage, Images - 2);
    EXPECT_EQ(t.node(8).selectedImage, Images - 2);
    EXPECT_EQ(t.node(1).selectedImage, 0);
    EXPECT_EQ(defaultIcon, 11);
}

TEST(FolderIcons, ResetGivesOrdinaryFoldersTheDefault) {
    struct Case {
        int defaultIcon, picture, open;
    } cases[] = {{7, 8, 0}, {1, 2, Images - 3}, {31, 32, Images}};
    for (const Case& c : cases) {
        FolderTree t = sampleTree();
        resetFolderIcons(t, c.defaultIcon, Images);
        EXPECT_EQ(t.node(7).image, c.picture);
        EXPECT_EQ(t.node(8).image, c.picture);
        EXPECT_EQ(t.node(8).selectedImage, c.open);
        EXPECT_EQ(t.node(1).image, 3); // special folders stay
        EXPECT_EQ(t.node(6).image, 8);
    }
}

TEST(FolderIcons, LayoutOfTheDesignSize) {
    // 5940 x 3585 client area and a 360 caption: the outer size of the design.
    const FolderIconLayout l = folderIconLayout(5940, 3585 + 360);
    const int w = (5940 - 360) / 4; // 1395
    EXPECT_EQ(l.list, (Box{120, 120, 3 * w - 120, 3585 - 375 - 360}));
    const int y = 120 + l.list.height + 375;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(l.schemes[std::size_t(i)], (Box{120 + 3 * w, 120 + i * y / 4, w, y / 4})) << i;
    EXPECT_EQ(l.close, (Box{120, 240 + l.list.height, w, 375}));
    EXPECT_EQ(l.setDefault, (Box{120 + w, l.close.top, w, 375}));
    EXPECT_EQ(l.reset, (Box{120 + 2 * w, l.close.top, w, 375}));
    // The button row ends where the column of scheme buttons ends.
    EXPECT_NEAR(l.close.top + l.close.height, l.schemes[3].top + l.schemes[3].height, 1);
}

TEST(FolderIcons, TinyWindowGivesZeroNotNegative) {
    const FolderIconLayout l = folderIconLayout(100, 100);
    EXPECT_EQ(l.list.width, 0);
    EXPECT_EQ(l.list.height, 0);
    EXPECT_EQ(l.close.width, 0);
    for (const Box& b : l.schemes)
        EXPECT_GE(b.height, 0);
}

} // namespace
} // namespace jx
