/*
 * Drives the HUD through its own update methods and reads back fills, texts, colours and animation
 * state. A test writes values straight into the shared player, animal or season, calls the
 * matching update and then advances the simulated clock, because smoothing, fades and banners run
 * on over later steps. Checks made before any tick therefore cover what the call does at once, and
 * checks after it cover what the routines do. Many expected fills are plain fractions, such as 50
 * of 100 giving 0.5.
 */
#include <cmath>
#include <string>

#include "HudFixture.h"
#include "game/animals/AIScript.h"
#include "game/seasons/SeasonManager.h"

namespace ho::test {
namespace {

struct WindowGameTest : HudFixture {
    // Lets the refreshes of the load finish, so each test starts from settled bars.
    void SetUp() override {
        HudFixture::SetUp();
        Seconds(2.0);
    }
    UI_Bar& exp() { return hud().expBarUI; }
    float ExpFill() { return exp().mainFillImage->fillAmount; }
};

TEST_F(WindowGameTest, TheBorderPulsesAtOrBelowFifteenPercent) {
    struct Case {
        int value;
        bool pulses;
    };
    // The cases 16 and 15 sit on either side of the limit, and 0 shows that an empty bar still
    // pulses. 100 comes last, after a pulsing case, so it also proves that a running border is
    // stopped again.
    for (Case c : {Case{16, false}, Case{15, true}, Case{0, true}, Case{100, false}}) {
        player().curHealth = c.value;
        player().curHungry = c.value;
        player().curSleep = c.value;
        hud().HealthBarUpdate();
        hud().HungryBarUpdate();
        hud().SleepBarUpdate();
        EXPECT_EQ(hud().healthBorderAnim->isPlaying(), c.pulses) << c.value;
        EXPECT_EQ(hud().hungryBorderAnim->isPlaying(), c.pulses) << c.value;
        EXPECT_EQ(hud().sleepBorderAnim->isPlaying(), c.pulses) << c.value;
    }
}

TEST_F(WindowGameTest, ASatietyDropMovesTheTrailingFillDownInFiftySteps) {
    player().curHungry = 50;
    // The front fill is set to full by hand, so the update sees a drop from 1.0 to 0.5, which is
    // 50 steps of 0.01. The first step falls inside the call, hence 0.99 before any tick and 49
    // ticks still to go.
    hud().hungryBar->fillAmount = 1.0f;
    hud().HungryBarUpdate();
    EXPECT_FLOAT_EQ(hud().hungryBar->fillAmount, 0.5f) << "the front fill jumps";
    EXPECT_NEAR(hud().hungryBarAnim->fillAmount, 0.99f, 1e-5f) << "the first step is made at once";
    int ticks = 0;
    // The limit of 200 ticks turns a fill that never arrives into a failed check instead of an
    // endless loop.
    while (hud().hungryBarAnim->fillAmount > 0.5f && ticks < 200) {
        Ticks(1);
        ++ticks;
    }
    // The tolerance of one tick allows for rounding, since many small float steps can land just
    // before or just after 0.5.
    EXPECT_NEAR(ticks, 49, 1) << "50 steps of 0.01 s";
    EXPECT_FLOAT_EQ(hud().hungryBarAnim->fillAmount, 0.5f);
}

TEST_F(WindowGameTest, ARiseMovesTheFrontFillUpBehindATrailingFillAtTheTarget) {
    player().curHealth = 100;
    hud().healthBar->fillAmount = 0.5f;
    hud().HealthBarUpdate();
    EXPECT_FLOAT_EQ(hud().healthBarAnim->fillAmount, 1.0f);
    // The rise from 0.5 to 1.0 also takes 50 steps. One is made in the call and 24 here, so 25
    // steps of 0.01 give 0.75, and the tolerance allows one step either way. The next 30 ticks
    // outlast the 25 steps left.
    Ticks(24);
    EXPECT_NEAR(hud().healthBar->fillAmount, 0.75f, 0.011f);
    Ticks(30);
    EXPECT_FLOAT_EQ(hud().healthBar->fillAmount, 1.0f);
}

TEST_F(WindowGameTest, ATinyChangeStillEndsTheSmoothing) {
    hud().healthBar->fillAmount = 0.5f;
    // The gap is about 0.0000001, so a fiftieth of it is smaller than a float near 0.5 can
    // register and adding it changes nothing. The routine must therefore not depend on its steps
    // ever reaching the target, or it would run for good.
    RoutineHandle smoother = hud().StartRoutine(
        WindowGame::BarUpdateSmoother(hud().healthBar, hud().healthBarAnim, 0.5f, 0.4999999f, 50));
    Ticks(60);
    EXPECT_FALSE(g.world.scheduler().IsRunning(smoother));
    EXPECT_FLOAT_EQ(hud().healthBarAnim->fillAmount, hud().healthBar->fillAmount);
}

TEST_F(WindowGameTest, AnEnemyIncreaseShowsAtOnceAndADecreaseIsSmoothed) {
    GameObject* wolf = GameObject::Create("Wolf");
    wolf->SetActive(false);  // only its health is read
    AIScript* target = wolf->AddComponent<AIScript>();
    target->maxHealth = 200;
    target->curHealth = 200;
    player().aiTarget = target;
    // A low starting fill makes 200 of 200 health a rise, which has to show without a tick.
    hud().enemyHealthBar->fillAmount = 0.2f;
    hud().EnemyBarUpdate();
    EXPECT_FLOAT_EQ(hud().enemyHealthBar->fillAmount, 1.0f);
    // 120 of 200 is 0.6. The front fill takes it at once while the trailing fill starts from 1.0;
    // the loose bound of 0.9 leaves room for a first step made inside the call.
    target->curHealth = 120;
    hud().EnemyBarUpdate();
    EXPECT_FLOAT_EQ(hud().enemyHealthBar->fillAmount, 0.6f);
    EXPECT_GT(hud().enemyHealthBarAnim->fillAmount, 0.9f) << "the old value trails";
    Ticks(60);
    EXPECT_FLOAT_EQ(hud().enemyHealthBarAnim->fillAmount, 0.6f);
}

TEST_F(WindowGameTest, WhileClosedOnlyTheBordersAndTheRestBarFollow) {
    hud().BackClose();
    player().curHealth = 10;
    player().curSleep = 30;
    // Remembered before the update, because a closed HUD must leave this fill where it was
    // although health is now 10.
    float front = hud().healthBar->fillAmount;
    hud().HealthBarUpdate();
    hud().SleepBarUpdate();
    EXPECT_TRUE(hud().healthBorderAnim->isPlaying());
    EXPECT_FLOAT_EQ(hud().healthBar->fillAmount, front) << "no smoothing while closed";
    // The rest bar is written directly, 30 of 100, with no tick in between.
    EXPECT_FLOAT_EQ(hud().sleepBar->fillAmount, 0.3f);
    hud().Open(nullptr);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(hud().healthBar->fillAmount, 0.1f) << "opening refreshes every bar";
}

// The experience bar steps once per physics step (0.02 s): a plain gain runs for 1.5 s; a
// level-up runs to full in 0.7 s, starts again from empty and runs 0.7 s to the new fraction.
TEST_F(WindowGameTest, ExperienceRunsForItsDurationsAndWrapsOnALevelUp) {
    player().curExp = 50;
    hud().EXPBarUpdate();
    // 1.4 s is just short of the 1.5 s run and the next 0.2 s goes past it, so the two checks
    // enclose the duration.
    Seconds(1.4);
    EXPECT_LT(ExpFill(), 0.5f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(ExpFill(), 0.5f);

    player().ExpGain(80);  // 130 of 100: level 2 with 30 of 115
    ASSERT_EQ(player().level, 2);
    EXPECT_EQ(hud().levelText->text, "2");
    // At an even pace, 0.6 s of the 0.7 s run from 0.5 to 1.0 gives about 0.93. 0.2 s later the
    // second run is 0.1 s old and has covered about 0.04 of its way to 0.26.
    Seconds(0.6);
    EXPECT_GT(ExpFill(), 0.85f) << "running to full";
    Seconds(0.2);
    EXPECT_LT(ExpFill(), 0.1f) << "wrapped to empty";
    Seconds(0.75);
    EXPECT_FLOAT_EQ(ExpFill(), 30.0f / 115.0f);
}

TEST_F(WindowGameTest, ALevelUpShowsTheBannerUntilItsAnimationEnds) {
    player().ExpGain(100);
    ASSERT_TRUE(hud().levelUpPanel->activeSelf());
    EXPECT_EQ(hud().levelUpPanel->GetComponentInChildren<Text>(true)->text,
              "You have reached Level 2!\n(Health and damage increased)");
    Seconds(hud().levelUpAnim->clipLength() + 0.1);
    EXPECT_FALSE(hud().levelUpPanel->activeSelf());
}

TEST_F(WindowGameTest, TheMenuButtonStopsTheBordersAtTheirFirstFrameAndFinishesTheBanner) {
    player().curHealth = 5;
    hud().HealthBarUpdate();
    player().ExpGain(100);
    // Some time has to pass first, or a time of 0 would also hold for an animation that had never
    // moved.
    Seconds(0.2);
    hud().MenuButton();
    EXPECT_FALSE(hud().healthBorderAnim->isPlaying());
    EXPECT_FLOAT_EQ(hud().healthBorderAnim->time(), 0.0f);
    EXPECT_FALSE(hud().levelUpAnim->isPlaying());
    EXPECT_FALSE(hud().levelUpPanel->activeSelf());
    EXPECT_FALSE(hud().IsOpen());
}

TEST_F(WindowGameTest, TheColdBarShowsInWinterOnly) {
    // The record stays the same for both updates, so the season alone decides whether the bar
    // shows. A fill of 0.4 for 400 means a full scale of 1000.
    player().freezeStats.curFreeze = 400.0f;
    hud().FreezeBarUpdate(0.0f, true);
    EXPECT_FALSE(hud().freezeBar.IsEnable()) << "summer hides it whatever the record holds";
    Managers::seasonManager->curSeason = Season::WINTER;
    hud().FreezeBarUpdate(0.0f, true);
    EXPECT_TRUE(hud().freezeBar.IsEnable());
    EXPECT_FLOAT_EQ(hud().freezeBar.mainFillImage->fillAmount, 0.4f);
}

TEST_F(WindowGameTest, TheWarningFadesInHoldsFadesOutAndRestartsOnANewAggro) {
    hud().Aggro();
    GameObject* panel = hud().aggroText->gameObject().parent();
    EXPECT_TRUE(panel->activeSelf());
    Seconds(0.5);
    EXPECT_NEAR(hud().aggroText->color.a, 0.5f, 0.06f);
    Seconds(2.0);
    EXPECT_FLOAT_EQ(hud().aggroText->color.a, 1.0f);
    hud().Aggro();
    // Read without a tick, so the call itself must have put the alpha back from 1.0.
    EXPECT_FLOAT_EQ(hud().aggroText->color.a, 0.05f) << "restarted from transparent";
    // This is 7 s after the first warning but 4.5 s after the second. A first routine left running
    // would already have hidden the panel; the second hides it before 5.5 s.
    Seconds(4.5);
    EXPECT_TRUE(panel->activeSelf()) << "the restarted warning is still on";
    Seconds(1.0);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(hud().aggroText->color.r, 1.0f);
}

TEST_F(WindowGameTest, HoldingTheAttackButtonHoldsTheBite) {
    hud().AttackPressed(true);
    EXPECT_TRUE(script().attackButtonPressed);
    hud().AttackPressed(false);
    EXPECT_FALSE(script().attackButtonPressed);
}

TEST_F(WindowGameTest, TheVitalsPushTheirBars) {
    player().curHealth = 50;
    // No update is called here, so the damage itself has to refresh the bar: 50 less 30 leaves 20.
    script().Damage(30, false);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(hud().healthBar->fillAmount, 20.0f / static_cast<float>(player().maxHealth));
    // Set after the wait, so that second cannot change the starting value: 50 plus 25 gives 75.
    player().curSleep = 50;
    hud().SleepProgressButton(25);
    EXPECT_FLOAT_EQ(hud().sleepBar->fillAmount, 75.0f / static_cast<float>(player().maxSleep));
}

}  // namespace
}  // namespace ho::test
