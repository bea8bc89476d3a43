/*
 * Feeds experience to the PlayerManager through ExpGain and checks the levels, statistics and
 * spouse objects that follow. A gain is scaled, added to both the current and the total
 * experience, then spent level by level while it covers maxExp. Most checks need no play scene,
 * since the manager exists from the boot on.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace ho::test {
namespace {

using ProgressionTest = PlayFixture;

TEST_F(ProgressionTest, ExperienceGainsAreTruncatedAfterTheMultiplier) {
    struct Case {
        float multiplier;
        int gain, expected;
    };
    // 2 x 1.15 = 2.3 gives 2, 30 x 1.15 = 34.5 gives 34, and -3 x 1.15 = -3.45 cut toward zero
    // gives -3. The gains stay below the 100 of level 1, so no level-up spends them.
    for (Case c : {Case{1.0f, 30, 30}, Case{1.15f, 2, 2}, Case{1.15f, 30, 34}, Case{1.15f, -3, -3}}) {
        PlayerManager& p = player();
        p.expMultiplier = c.multiplier;
        p.curExp = 0;
        p.totalExp = 0;
        p.ExpGain(c.gain);
        EXPECT_EQ(p.curExp, c.expected) << c.multiplier << " x " << c.gain;
        EXPECT_EQ(p.totalExp, c.expected);
    }
}

TEST_F(ProgressionTest, AGainOverSeveralLevelsAppliesThemAllAndKeepsTheRest) {
    PlayerManager& p = player();
    p.ExpGain(1000);  // 100 + 115 + 130 + 145 + 160 + 175 = 825 spent on six levels
    EXPECT_EQ(p.level, 7);
    // 1000 - 825 = 175 is less than the 190 level 7 asks for, so the levelling stops there.
    EXPECT_EQ(p.curExp, 175);
    EXPECT_EQ(p.maxExp, 190);
    EXPECT_EQ(p.totalExp, 1000);
    EXPECT_EQ(p.maxHealth, 160);
    EXPECT_EQ(p.curHealth, 50 + 60) << "every level-up also heals by healthPerLevel";
}

TEST_F(ProgressionTest, LevelStatisticsFollowTheLevel) {
    // Experience from level 1 to level L: 100(L-1) + 7.5(L-1)(L-2).
    struct Case {
        int totalToReach, level, maxExp, maxHealth, attackDamage;
    };
    // The rows fit maxExp = 100 + 15(L-1), maxHealth = 100 + 10(L-1) and attackDamage = 10 + L/3
    // in whole numbers: level 5 gives 160, 140 and 11.
    for (Case c : {Case{100, 2, 115, 110, 10}, Case{215, 3, 130, 120, 11}, Case{490, 5, 160, 140, 11},
                   Case{825, 7, 190, 160, 12}, Case{1440, 10, 235, 190, 13}}) {
        // A new world for each row, because the totals count from level 1.
        GameWorld fresh;
        fresh.Boot();
        PlayerManager& p = fresh.player();
        p.ExpGain(c.totalToReach - 1);
        EXPECT_EQ(p.level, c.level - 1) << "one short of level " << c.level;
        p.ExpGain(1);
        EXPECT_EQ(p.level, c.level);
        EXPECT_EQ(p.curExp, 0);
        EXPECT_EQ(p.maxExp, c.maxExp);
        EXPECT_EQ(p.maxHealth, c.maxHealth);
        EXPECT_EQ(p.attackDamage, c.attackDamage) << "level " << c.level;
    }
}

TEST_F(ProgressionTest, TheSpouseAppearsInSummerFromTheRequiredLevel) {
    g.Load("Main");
    PlayerManager& p = player();
    ASSERT_TRUE(p.wifeObjs);
    EXPECT_FALSE(p.wifeObjs->activeSelf()) << "level 1 is below levelRequiredForWife";
    p.ExpGain(100);
    EXPECT_TRUE(p.wifeObjs->activeSelf());

    // The winter scene's spouse objects are left alone.
    g.Load("Winter");
    GameObject* winterSpouses = g.world.activeScene().FindRoot("wifes");
    // Exactly one more level, as the 100 before left curExp at 0.
    p.ExpGain(p.maxExp);
    EXPECT_FALSE(winterSpouses->activeSelf());

    // Back in summer the level shows them at once; with a spouse they are gone.
    g.Load("Main");
    EXPECT_TRUE(p.wifeObjs->activeSelf());
    p.haveWife = true;
    g.Load("Main");
    // The load removes the objects, so the handle is empty and not merely inactive.
    EXPECT_FALSE(p.wifeObjs);
}

}  // namespace
}  // namespace ho::test
