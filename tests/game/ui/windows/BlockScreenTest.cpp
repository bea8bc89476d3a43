/*
 * Follows the block screen through fade to black, hold and fade back, and checks what happens to
 * the player and the HUD at each stage. A pause starts through the player's script or
 * hud().BlockScreen; the tests then let game time pass and read the alpha of the screen.
 * Consequences such as a respawn come before the fade back, while sleeping and `blockScreenOn`
 * last until its end, so the checks depend on the moment they are made.
 */
#include <string>

#include "HudFixture.h"

namespace ho::test {
namespace {

using Pause = PlayerManager::ActionPauseType;
using State = WindowManager::SpecialButtonState;

// Fades of 0.01 alpha per 0.01 s: about 1 s to black, 3 s held, about 1 s back.
struct BlockScreenTest : HudFixture {
    // Ticks until the fade-out has begun (alpha below 1 after the hold), at most `limit`.
    int TicksUntilFadeOut(int limit = 1000) {
        int ticks = 0;
        bool black = false;
        while (ticks < limit) {
            Ticks(1);
            ++ticks;
            // Alpha is below 1 while the screen darkens too, so black must have been seen once
            // before a lower value counts as the fade back.
            black = black || BlockAlpha() >= 1.0f;
            if (black && BlockAlpha() < 1.0f)
                break;
        }
        return ticks;
    }
    std::string Caption() { return hud().blockScreenText->text; }
    // The caption is shown and hidden through the parent of its text object, so the text itself
    // keeps its last value.
    bool CaptionShown() { return hud().blockScreenText->gameObject().parent()->activeSelf(); }
};

TEST_F(BlockScreenTest, SleepingOutsideFadesToBlackHoldsAndFadesBack) {
    script().SleepButton();
    ASSERT_TRUE(hud().blockScreenOn);
    EXPECT_TRUE(BlockShown());
    EXPECT_EQ(Caption(), "Sleeping");
    EXPECT_TRUE(CaptionShown());
    EXPECT_TRUE(hud().blockAdviceObj->activeSelf()) << "the advice to sleep inside shows outside";
    Seconds(0.5);
    EXPECT_NEAR(BlockAlpha(), 0.5f, 0.02f);
    // The waits add up: 1.05 s here is just past black, 3.95 s is still within the hold, 4.15 s is
    // past it and 5.15 s is past the end.
    Seconds(0.55);
    EXPECT_GE(BlockAlpha(), 1.0f) << "black after about 1 s";
    Seconds(2.9);
    EXPECT_GE(BlockAlpha(), 1.0f) << "held for 3 s";
    Seconds(0.2);
    EXPECT_LT(BlockAlpha(), 1.0f) << "fading back after about 4 s";
    EXPECT_FALSE(CaptionShown());
    EXPECT_TRUE(player().sleeping) << "still asleep while it fades back";
    EXPECT_TRUE(hud().blockScreenOn) << "on for the whole fade-out";
    Seconds(1.0);
    EXPECT_FALSE(hud().blockScreenOn);
    EXPECT_FALSE(player().sleeping);
    EXPECT_FALSE(BlockShown());
    EXPECT_FALSE(hud().blockAdviceObj->activeSelf());
}

TEST_F(BlockScreenTest, EachPauseTypeHasItsCaptionAndOthersKeepTheLastOne) {
    struct Case {
        Pause pause;
        const char* caption;
    };
    // The order matters: EAT has no caption of its own, so it keeps the one DIE has just set.
    for (Case c :
         {Case{Pause::SLEEP, "Sleeping"}, Case{Pause::TAKE_WIFE, "Home"},
          Case{Pause::TAKE_CHILD, "Creating child"}, Case{Pause::DIE, "Dying"}, Case{Pause::EAT, "Dying"}}) {
        hud().BlockScreen(c.pause);
        EXPECT_EQ(Caption(), c.caption) << static_cast<int>(c.pause);
    }
}

TEST_F(BlockScreenTest, DyingRespawnsBeforeTheFadeOutBegins) {
    // More damage than the player has health, so one call kills.
    script().Damage(1000, false);
    ASSERT_TRUE(player().isDead);
    EXPECT_EQ(hud().pauseType, Pause::DIE);
    EXPECT_EQ(Caption(), "Dying");
    TicksUntilFadeOut();
    EXPECT_FALSE(player().isDead) << "revealed by the fade";
    // Respawning gives back half the health, and the player stays asleep until the screen has
    // cleared.
    EXPECT_EQ(player().curHealth, player().maxHealth / 2);
    EXPECT_TRUE(player().sleeping);
    Seconds(1.1);
    EXPECT_FALSE(player().sleeping);
}

TEST_F(BlockScreenTest, AChildInAHollowWithoutANestHidesTheSpecialButton) {
    struct Case {
        bool nest;
        bool shownAfter;
        State stateAfter;
    };
    // The cases differ in the nest alone, so the change of the button can be put down to it.
    for (Case c : {Case{false, false, State::DISABLE}, Case{true, true, State::CHILD_CREATE}}) {
        player().house = hollow;
        hollow->haveNest = c.nest;
        wm().ShowSpecialButton(State::CHILD_CREATE);
        hud().BlockScreen(Pause::TAKE_CHILD);
        TicksUntilFadeOut();
        EXPECT_EQ(wm().SpecialButtonShown(), c.shownAfter) << "nest " << c.nest;
        EXPECT_EQ(wm().specialButtonState, c.stateAfter) << "nest " << c.nest;
        // Lets the fade back finish, so that the next case starts with the block screen off.
        Seconds(1.1);
        EXPECT_FALSE(hud().blockScreenOn);
    }
}

TEST_F(BlockScreenTest, OnlySleepAndDeathEndTheSleepingState) {
    player().sleeping = true;
    hud().BlockScreen(Pause::TAKE_WIFE);
    // A whole block lasts about 5 s, 1 to black, 3 held and 1 back; the rest is margin.
    Seconds(5.2);
    ASSERT_FALSE(hud().blockScreenOn);
    EXPECT_TRUE(player().sleeping);
}

TEST_F(BlockScreenTest, ClosingTheHudMidBlockLeavesItOnAndOpeningFinishesIt) {
    script().Damage(1000, false);
    // Half a second in, alpha is about 0.5, well before the point where the player would respawn.
    Seconds(0.5);
    hud().BackClose();
    // Long enough for a whole block, yet nothing moves on while the HUD is closed.
    Seconds(5.0);
    EXPECT_TRUE(hud().blockScreenOn);
    EXPECT_TRUE(player().isDead);
    hud().Open(nullptr);
    EXPECT_FALSE(player().isDead) << "the consequences come first";
    // From an alpha of about 0.5 the fade back needs some 0.5 s, where a full one would need 1 s
    // and fail here.
    Seconds(0.6);
    EXPECT_FALSE(hud().blockScreenOn) << "then the fade-out from where it stood";
    EXPECT_FALSE(player().sleeping);
}

TEST_F(BlockScreenTest, TheFadeStandsStillAtTimeScaleZero) {
    hud().BlockScreen(Pause::SLEEP);
    Seconds(0.3);
    float alpha = BlockAlpha();
    Time::SetTimeScale(0.0f);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(BlockAlpha(), alpha);
    // Going on afterwards shows that the fade was held and not cancelled.
    Time::SetTimeScale(1.0f);
    Seconds(0.3);
    EXPECT_GT(BlockAlpha(), alpha);
}

}  // namespace
}  // namespace ho::test
