// The second-generation programs differ only through their feature table: each one's row
// against what its build shows the user.

#include "variants/profile.h"

#include <gtest/gtest.h>

namespace jx {
namespace {

using S = SecondFeatures;

// One row per build profile, compared field by field with what features() returns; SCOPED_TRACE
// puts the program's name on any failing line.
TEST(SecondFeatures, EachProgramHasItsOwnRow) {
    struct Row {
        BuildProfile profile;
        std::string_view program;
        // Client width and height are in twips, as the field names say.
        int clientWidth, clientHeight;
        bool sizable;
        S::TopLeftStrip strip;
        S::Scheduler scheduler;
        S::CalcPanel calc;
        bool errorTexts, folderClipboard, itemClipboard, treeKeysAndDrag;
        S::ItemListKeys listKeys;
        S::Splash splash;
        S::SplashLabels labels;
    };
    const Row rows[] = {
        {BuildProfile::Second, "jotterix2", 8055, 5145, false, S::TopLeftStrip::InertStrip,
         S::Scheduler::Full, S::CalcPanel::StripAndPanel, true, false, true, true,
         S::ItemListKeys::DeleteOnly, S::Splash::SplashThenAbout, S::SplashLabels::Release},
        {BuildProfile::SecondBeta, "jotterix2-beta", 7635, 5130, true, S::TopLeftStrip::TreeHeader,
         S::Scheduler::None, S::CalcPanel::CollapsiblePanel, false, true, false, false,
         S::ItemListKeys::None, S::Splash::StaysOpen, S::SplashLabels::Beta},
        {BuildProfile::SecondBeta22, "jotterix2-beta22", 9375, 5130, true,
         S::TopLeftStrip::InertTextBox, S::Scheduler::InertPanel, S::CalcPanel::StripTogglesPanel,
         true, false, false, true, S::ItemListKeys::DeleteAndEnter, S::Splash::StaysOpenMaximised,
         S::SplashLabels::Beta},
    };
    for (const Row& r : rows) {
        const Features f = features(r.profile);
        const S& s = f.second;
        SCOPED_TRACE(std::string(r.program));
        EXPECT_EQ(f.programName, r.program);
        EXPECT_EQ(f.calcEngine, CalcEngine::Current);
        EXPECT_EQ(s.clientWidthTwips, r.clientWidth);
        EXPECT_EQ(s.clientHeightTwips, r.clientHeight);
        EXPECT_EQ(s.mainWindowSizable, r.sizable);
        EXPECT_EQ(s.topLeftStrip, r.strip);
        // Only the tree header has a tree panel to collapse.
        EXPECT_EQ(s.collapsibleTreePanel, r.strip == S::TopLeftStrip::TreeHeader);
        EXPECT_EQ(s.scheduler, r.scheduler);
        EXPECT_EQ(s.calcPanel, r.calc);
        EXPECT_EQ(s.calcErrorTexts, r.errorTexts);
        EXPECT_EQ(s.folderClipboard, r.folderClipboard);
        EXPECT_EQ(s.itemClipboard, r.itemClipboard);
        // itemDelete and emptyTrashWorks have no columns either; they must equal itemClipboard and
        // treeKeysAndDrag in every row.
        EXPECT_EQ(s.itemDelete, r.itemClipboard);
        EXPECT_EQ(s.treeKeysAndDrag, r.treeKeysAndDrag);
        EXPECT_EQ(s.emptyTrashWorks, r.treeKeysAndDrag);
        EXPECT_EQ(s.itemListKeys, r.listKeys);
        EXPECT_EQ(s.splash, r.splash);
        EXPECT_EQ(s.splashLabels, r.labels);
        // The betas share their bare menus and "&Delete" captions.
        const bool beta = r.profile != BuildProfile::Second;
        EXPECT_EQ(s.fileMenu == S::MenuEntries::SeparatorOnly, beta);
        EXPECT_EQ(s.textMenu == S::TextMenu::SeparatorOnly, beta);
        EXPECT_EQ(s.optionsMenu == S::MenuEntries::SeparatorOnly, beta);
        EXPECT_EQ(s.deleteCaptionNamesKey, !beta);
        EXPECT_EQ(s.menuAccessKeys, !beta);
    }
}

} // namespace
} // namespace jx
