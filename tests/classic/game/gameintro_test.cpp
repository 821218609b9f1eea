#include "classic/game/model/gameintro.h"

#include <gtest/gtest.h>

namespace jx::game {
namespace {

void run(GameIntro& intro, int ticks) {
    for (int i = 0; i < ticks; ++i)
        intro.SPL_Timer();
}

TEST(Intro, PagesFadeInAndOutEvery128Ticks) {
    GameIntro intro;
    intro.Form_Load();
    run(intro, 127);
    EXPECT_EQ(intro.I1, "");
    EXPECT_EQ(intro.I2, "");
    EXPECT_EQ(intro.grey, 0x010101u * 15); // the last tick of page 0 fades at v = 1
    intro.SPL_Timer();                     // page 1 begins at black
    EXPECT_EQ(intro.IntroPage, 1);
    EXPECT_EQ(intro.IntroTick, 0);
    EXPECT_NE(intro.I1, "");
    EXPECT_EQ(intro.I2, "");
    EXPECT_EQ(intro.grey, 0u);
    const struct {
        int tick;
        unsigned g;
    } fade[] = {{1, 15}, {8, 127}, {15, 239}, {16, 255}, {112, 255}, {113, 239}, {127, 15}};
    int at = 0;
    for (const auto& f : fade) {
        run(intro, f.tick - at);
        at = f.tick;
        EXPECT_EQ(intro.grey, 0x010101u * f.g) << f.tick;
    }
}

TEST(Intro, LabelTextsPerPageAndTheEnd) {
    GameIntro intro;
    intro.Form_Load();
    std::string lastI1;
    for (int page = 1; page <= 9; ++page) {
        run(intro, 128);
        SCOPED_TRACE(page);
        EXPECT_EQ(intro.IntroPage, page);
        EXPECT_EQ(intro.I1.empty(), page == 9);
        EXPECT_EQ(intro.I2.empty(), page < 3 || page > 7);
        EXPECT_NE(intro.I1, lastI1);
        lastI1 = intro.I1;
        EXPECT_TRUE(intro.SPL);
    }
    run(intro, 127);
    const auto grey = intro.grey;
    intro.SPL_Timer(); // tick 1280: page 10 switches the timer off, colour untouched
    EXPECT_EQ(intro.IntroPage, 10);
    EXPECT_FALSE(intro.SPL);
    EXPECT_EQ(intro.grey, grey);
    EXPECT_EQ(intro.I1, "");
    EXPECT_EQ(intro.I2, "");
}

TEST(Intro, ReopeningResumesWhereItStopped) {
    GameIntro intro;
    intro.Form_Load();
    run(intro, 3 * 128 + 40); // closed during page 3
    intro.Form_Load();
    EXPECT_TRUE(intro.SPL);
    EXPECT_EQ(intro.I1, "");
    run(intro, 87);
    EXPECT_EQ(intro.I1, "");
    intro.SPL_Timer();
    EXPECT_EQ(intro.IntroPage, 4);
    EXPECT_NE(intro.I1, "");
    EXPECT_NE(intro.I2, "");
}

TEST(Intro, AfterItsEndLaterOpeningsShowNothing) {
    GameIntro intro;
    intro.Form_Load();
    run(intro, 1280);
    intro.Form_Load();
    run(intro, 128 * 3);
    EXPECT_EQ(intro.IntroPage, 13);
    EXPECT_EQ(intro.I1, "");
    EXPECT_EQ(intro.I2, "");
    EXPECT_TRUE(intro.SPL);
}

// The window's intro timer wakes once for the ticks up to the next one that shows something
// new. Ticked one by one beside it, the intro must show nothing new before that tick, and
// be the same intro after it, from a first opening and from one in the middle of a page.
TEST(Intro, TicksUntilShownGroupsOnlyTicksThatShowNothingNew) {
    for (const int startTick : {0, 300}) {
        SCOPED_TRACE(startTick);
        GameIntro single, grouped;
        single.Form_Load();
        run(single, startTick);
        grouped = single;
        int wakes = 0;
        while (grouped.SPL) {
            const int k = grouped.ticksUntilShown(128);
            ASSERT_GE(k, 1);
            ASSERT_LE(k, 128);
            for (int i = 1; i < k; ++i) {
                single.SPL_Timer();
                const bool texts = !single.I1.empty() || !single.I2.empty();
                ASSERT_TRUE(single.SPL);
                ASSERT_EQ(single.I1, grouped.I1);
                ASSERT_EQ(single.I2, grouped.I2);
                if (texts) {
                    ASSERT_EQ(single.grey, grouped.grey);
                }
            }
            single.SPL_Timer();
            run(grouped, k);
            ++wakes;
            ASSERT_EQ(grouped.IntroTick, single.IntroTick);
            ASSERT_EQ(grouped.IntroPage, single.IntroPage);
            ASSERT_EQ(grouped.I1, single.I1);
            ASSERT_EQ(grouped.I2, single.I2);
            ASSERT_EQ(grouped.grey, single.grey);
            ASSERT_EQ(grouped.SPL, single.SPL);
        }
        EXPECT_EQ(single.IntroPage, 10);
        EXPECT_LT(wakes, 400); // the fades wake it per tick, the rest seldom
    }
}

} // namespace
} // namespace jx::game
