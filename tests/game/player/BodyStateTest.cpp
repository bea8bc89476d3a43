/*
 * Drives the squirrel's vitals step by step and checks health, satiety, rest, thirst and warmth
 * around the step where each should change. Starting values go into the PlayerManager before
 * Enter, because that object outlives a scene load, while the squirrel with its PlayerScript and
 * PlayerMove is built anew. Timers and ground contact belong to those components, so they are set
 * after Enter. Step counts within a test are totals from its load, and the code advances by the
 * difference to the previous total.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace ho::test {
namespace {

// The vitals step every 0.1 s of game time and count in sums of 0.1f, so a 3 s interval
// takes 31 additions (30 of them sum to just under 3) and acts on the step after: satiety
// 0 costs health at steps 31, 63, 95 ... counted from the first step, when the squirrel starts.
struct BodyStateTest : PlayFixture {
    // Loads `scene` and stands on the first vitals step.
    void Enter(const char* scene) { g.Load(scene); }
};

TEST_F(BodyStateTest, SatietyZeroCostsHealthOncePerIntervalWithoutTouchingSatiety) {
    player().curHungry = 0;
    Enter("Main");
    struct Check {
        int steps;  // steps after the first
        int health;
    };
    int done = 0;
    // The totals sit on both sides of each interval's end: the loop advances by 30, 1, 31, 1 and
    // 32 steps, so a loss one step early or late fails.
    for (Check c : {Check{30, 50}, Check{31, 49}, Check{62, 49}, Check{63, 48}, Check{95, 47}}) {
        g.Steps(c.steps - done);
        done = c.steps;
        EXPECT_EQ(player().curHealth, c.health) << "after " << c.steps << " steps";
    }
    // Satiety must stay at its floor of 0 and not go negative while hunger keeps costing health.
    EXPECT_EQ(player().curHungry, 0);
}

TEST_F(BodyStateTest, SatietyAndRestDrainAtTheirIntervals) {
    Enter("Main");
    g.Steps(31);
    EXPECT_EQ(player().curHungry, 49);
    EXPECT_EQ(player().curSleep, 50);
    // 30 more steps reach the end of the first rest interval; satiety's second drop is not due
    // until step 63.
    g.Steps(61 - 31);
    EXPECT_EQ(player().curSleep, 49) << "rest drops once per 6 s";
}

TEST_F(BodyStateTest, HealthRunningOutKillsTheSquirrelAndStopsTheVitals) {
    player().curHungry = 0;
    player().curHealth = 1;
    Enter("Main");
    // The first hunger loss, at step 31, takes the last health point.
    g.Steps(31);
    PlayerManager& p = player();
    EXPECT_EQ(p.curHealth, 0);
    EXPECT_TRUE(p.isDead);
    EXPECT_TRUE(p.sleeping);
    // Thirst's timer stands in for the vitals here: 50 steps would move it by 5 s if they still
    // ran.
    float thirst = script().drinkWaterCooldown;
    g.Steps(50);
    EXPECT_FLOAT_EQ(script().drinkWaterCooldown, thirst) << "nothing ticks while the squirrel lies dead";
}

TEST_F(BodyStateTest, RestZeroFallsAsleepOnlyOnTheGroundAndWithoutAnAction) {
    player().curSleep = 0;
    Enter("Main");
    // Rest intervals end at steps 61, 123, 185 ...
    move().hitGround = false;
    // The interval ends with rest at 0 but the squirrel airborne, so falling asleep has to wait
    // for a later interval.
    g.Steps(61);
    EXPECT_FALSE(player().sleeping) << "in the air";

    move().hitGround = true;
    // Starting the pause at step 103 lets its roughly 31 steps cover the interval's end at 123 and
    // finish by 134, well before the next one at 185.
    g.Steps(103 - 61);
    script().StartPause(static_cast<int>(PlayerManager::ActionPauseType::DRINKING));  // 3.001 s
    g.Steps(123 - 103);
    EXPECT_TRUE(player().actionPause);
    EXPECT_FALSE(player().sleeping) << "during an action";
    g.Steps(11);
    EXPECT_FALSE(player().actionPause);

    g.Steps(185 - 134);
    EXPECT_TRUE(player().sleeping) << "on the ground, with no action";
    // Sleep that starts outside a hollow sets rest to sleepOutside, so it no longer stands at 0.
    EXPECT_EQ(player().curSleep, player().sleepOutside);
}

TEST_F(BodyStateTest, ThirstComesAfterTwentySeconds) {
    Enter("Main");
    // Steps 199 and 200 pin the change to one step: 200 x 0.1 s = 20 s.
    g.Steps(199);
    EXPECT_FALSE(player().thirsty);
    g.Steps(1);
    EXPECT_TRUE(player().thirsty);
}

TEST_F(BodyStateTest, ColdOnlyInWinterAndWarmthInsideAHollow) {
    PlayerManager& p = player();
    p.freezeStats.freezeIncValue = -10.0f;

    Enter("Main");
    g.Steps(50);
    EXPECT_FLOAT_EQ(p.freezeStats.curFreeze, 1000.0f) << "summer";

    // The season must be winter before the load, so that the squirrel starts up in the cold.
    Managers::seasonManager->curSeason = Season::WINTER;
    Enter("Winter");
    g.Steps(11 * 4);  // a cooling step every 1.1 s (10 additions reach 1)
    EXPECT_FLOAT_EQ(p.freezeStats.curFreeze, 960.0f);

    // Resistance is added to the step and does not scale it: -10 + 0.5 = -9.5, hence 960 - 9.5 =
    // 950.5.
    p.freezeResist = 0.5f;
    g.Steps(11);
    EXPECT_FLOAT_EQ(p.freezeStats.curFreeze, 950.5f) << "cold resistance softens each step";

    p.insideHouse = true;
    g.Steps(10);
    EXPECT_FLOAT_EQ(p.freezeStats.curFreeze, 960.5f) << "+1 per step inside";

    // Frozen: every cooling step then also costs health.
    p.insideHouse = false;
    p.freezeResist = 0.0f;
    p.freezeStats.curFreeze = 5.0f;
    int health = p.curHealth;
    // Restarts the cooling timer, so that 33 steps are three whole intervals whatever was left in
    // it.
    script().freezeIncCooldown = 0.0f;
    g.Steps(11 * 3);
    // The first step takes 5 down to 0 and not to -5, and it already costs health, which makes
    // three losses in three steps.
    EXPECT_FLOAT_EQ(p.freezeStats.curFreeze, 0.0f);
    EXPECT_EQ(p.curHealth, health - 3);
}

TEST_F(BodyStateTest, FrostStagesFollowTheColdness) {
    Managers::seasonManager->curSeason = Season::WINTER;
    // Each call makes a new texture, so a body and a wing texture of one stage are different
    // objects and a mix-up shows.
    auto frost = [](int stage) {
        return std::make_shared<Texture2D>(1, 1, "frost " + std::to_string(stage));
    };
    for (int stage = 0; stage < 5; ++stage) {
        player().freezeStats.freezeBodyTextures.push_back(frost(stage));
        player().freezeStats.freezeWingsTextures.push_back(frost(stage));
    }
    Enter("Winter");
    // Looked up after the load, since the load builds the squirrel and its renderers.
    MeshRenderer* body = &Part("PlayerBody");
    MeshRenderer* head = &Part("PlayerBody/Head");
    MeshRenderer* wings = &Part("PlayerBody/wings");
    EXPECT_EQ(body->material().GetTexture("_DecalTex"), player().freezeStats.freezeBodyTextures[0])
        << "the winter squirrel takes its stage when it starts";

    struct Case {
        float warmth;
        int stage;
        bool changed;
    };
    // Row order matters: `changed` compares with the stage the row before left behind. 450 twice
    // reports a change once, and 905 stays in stage 0 after 1000.
    for (Case c : {Case{450.0f, 2, true}, Case{450.0f, 2, false}, Case{50.0f, 4, true},
                   Case{1000.0f, 0, true}, Case{905.0f, 0, false}, Case{850.0f, 1, true}}) {
        player().freezeStats.curFreeze = c.warmth;
        EXPECT_EQ(script().CheckFreezeTextureIndex(), c.changed) << c.warmth;
        EXPECT_EQ(player().freezeStats.curFreezeTextureIndex, c.stage) << c.warmth;
        // The check just stores the new stage; this call puts its textures on the renderers.
        script().UpdateFreezeTexture();
        EXPECT_EQ(body->material().GetTexture("_DecalTex"), player().freezeStats.freezeBodyTextures[c.stage]);
        EXPECT_EQ(head->material().GetTexture("_DecalTex"), player().freezeStats.freezeBodyTextures[c.stage]);
        // The fixture gives body and wings one shared material, yet they must show different
        // textures here, so each needs a material of its own.
        EXPECT_EQ(wings->material().GetTexture("_DecalTex"),
                  player().freezeStats.freezeWingsTextures[c.stage]);
    }

    Managers::seasonManager->curSeason = Season::SUMMER;
    player().freezeStats.curFreeze = 50.0f;
    EXPECT_FALSE(script().CheckFreezeTextureIndex()) << "no frost outside winter";
    // The index is still 1 from the 850 row, although a warmth of 50 gave stage 4 in winter.
    EXPECT_EQ(player().freezeStats.curFreezeTextureIndex, 1);
}

}  // namespace
}  // namespace ho::test
