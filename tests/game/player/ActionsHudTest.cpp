/*
 * Presses the squirrel's action buttons through PlayerScript and reads from WindowGame what the
 * real HUD then shows: the progress bar, the pick icon, the nest panel and the blocked screen. The
 * effect of a press is checked at once, and the world runs on only where a display has to advance
 * or end with time.
 */
#include <gtest/gtest.h>

#include "ActionsFixture.h"
#include "engine/ui/Image.h"

namespace ho::test {
namespace {

// What the actions show on the real HUD.
struct ActionsHud : ActionsFixture {
    ActionsHud() {
        // Both are set in the constructor because SetUp reads withHud before it boots the world,
        // and Build reads layout when the scene loads.
        withHud = true;
        layout = {{ItemScript::ItemResource::BERRY, 10}};
    }
    WindowGame& hud() { return *Managers::windowManager->windowGame; }
    bool ProgressShown() { return hud().actionProgressObj->activeSelf(); }
    const Sprite& PickIcon() {
        return pickButton->gameObject().FindChild("Icon")->GetComponent<Image>()->sprite;
    }
};

TEST_F(ActionsHud, EatingShowsItsProgressUntilTheEnd) {
    ASSERT_FALSE(ProgressShown());
    script().EatButton();
    EXPECT_TRUE(ProgressShown());
    EXPECT_EQ(hud().actionProgressText->text, "Eating");
    EXPECT_FLOAT_EQ(hud().actionProgressBar->fillAmount, 0.0f);
    g.Run(1.0);
    // One second into the 2 s eating pause the bar stands at 1 / 2 = 0.5. The tolerance of 0.02 is
    // two frames of 0.02 s.
    EXPECT_NEAR(hud().actionProgressBar->fillAmount, 0.5f, 0.02f);
    g.Run(1.1);
    EXPECT_FALSE(ProgressShown());
    EXPECT_FALSE(player().actionPause);
}

TEST_F(ActionsHud, DrinkingNamesItsProgressAndDyingHidesIt) {
    script().DrinkingButton();
    EXPECT_TRUE(ProgressShown());
    EXPECT_EQ(hud().actionProgressText->text, "Drinking");
    script().Damage(1000, false);
    EXPECT_FALSE(ProgressShown()) << "death replaces the drinking pause";
    EXPECT_TRUE(hud().blockScreenOn);
    EXPECT_EQ(hud().pauseType, Pause::DIE);
}

TEST_F(ActionsHud, ThePickButtonShowsWhetherItPicksOrDrops) {
    ASSERT_GE(hud().pickSprites.size(), 2u);
    script().PickButton();
    EXPECT_EQ(PickIcon(), hud().pickSprites[1]);
    script().PickButton();
    EXPECT_EQ(PickIcon(), hud().pickSprites[0]);
}

TEST_F(ActionsHud, TheNestPanelIsShownInsideAHollowOnly) {
    Inside();
    EXPECT_TRUE(hud().houseNestPanel->activeSelf());
    script().ExitHouseButton();
    EXPECT_FALSE(hud().houseNestPanel->activeSelf());
}

TEST_F(ActionsHud, SleepingBlocksTheScreenAndWakesWhenItLifts) {
    script().SleepButton();
    EXPECT_TRUE(player().sleeping);
    EXPECT_TRUE(hud().blockScreenOn);
    EXPECT_EQ(hud().pauseType, Pause::SLEEP);
    g.Run(8.0);
    EXPECT_FALSE(hud().blockScreenOn);
    EXPECT_FALSE(player().sleeping);
}

}  // namespace
}  // namespace ho::test
