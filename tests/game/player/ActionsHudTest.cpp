/*
 * Presses the squirrel's action buttons and reads back what the player would see on the real HUD:
 * the progress bar and its label, the pick icon, the nest panel, the black screen and the special
 * button. The fixture turns the HUD on before the scene is built, and its tests share one squirrel
 * with a berry nearby. A winter variant loads the snow scene and adds a heap to dig. The last,
 * parameterised test starts a death or a sleep, tries the buttons behind the black screen, then
 * repeats some of them once it has lifted.
 */
#include <gtest/gtest.h>

#include "ActionsFixture.h"
#include "engine/ui/Image.h"
#include "game/world/ItemManager.h"
#include "game/world/SnowHeapScript.h"

namespace ho::test {
namespace {

// What the actions show on the real HUD.
struct ActionsHud : ActionsFixture {
    // GoogleTest runs the constructor before SetUp, so both settings are in place by the time the
    // scene is set up.
    ActionsHud() {
        withHud = true;
        layout = {{ItemScript::ItemResource::BERRY, 10}};
    }
    WindowGame& hud() { return *Managers::windowManager->windowGame; }
    bool ProgressShown() { return hud().actionProgressObj->activeSelf(); }
    // Returns a reference to the sprite the Icon child holds now, so call it again after each
    // press. The button must have an Icon child with an Image, as neither is checked here.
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
    // Half of the 2 s eating pause, hence a fill of 0.5. The 1.1 s below then carry it just past
    // the end.
    g.Run(1.0);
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
    // An assertion that stops the test, because the lines below index entries 0 and 1.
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

struct WinterHud : ActionsHud {
    void SetUp() override {
        // Has to be set before Load("Winter") asks for the winter scene. The ground flag is set by
        // hand after the load, as digging is refused in the air.
        g.buildWinter = [this] { Build(); };
        ActionsFixture::SetUp();
        g.Load("Winter");
        move().hitGround = true;
    }
    // A heap within reach, covering a stone.
    SnowHeapScript& HeapWithinReach() {
        // Every call builds a new heap and stone, which the test below needs because a finished
        // dig destroys the heap it was given.
        GameObject* under = GameObject::Create("Buried");
        GameObject* heap = GameObject::Create("SnowHeap", under);
        heap->AddComponent<MeshRenderer>();
        heap->AddComponent<BoxCollider>()->SetTrigger(true);
        auto* script = heap->AddComponent<SnowHeapScript>();
        script->Activate(*GameObject::Create("Stone", under));
        return *script;
    }
};

TEST_F(WinterHud, TheSpecialButtonDigsTheHeapWithinReachWarmingTheSquirrel) {
    WindowManager& wm = *Managers::windowManager;
    FreezeStats& cold = player().freezeStats;
    // A handle turns false when its object is destroyed, so it can still be tested after the dig,
    // where a plain reference would dangle.
    Handle<SnowHeapScript> heap = &HeapWithinReach();
    const int digged = Managers::itemManager->curDigged;
    script().snowHeap = heap;
    wm.ShowSpecialButton(WindowManager::SpecialButtonState::SNOW_HEAP);
    // The refused press must also leave the special button as it is: it is not shown again before
    // the second press, which has to dig.
    move().hitGround = false;
    hud().SpecialButton();
    EXPECT_FALSE(player().actionPause) << "not in the air";
    EXPECT_EQ(Managers::itemManager->curDigged, digged);

    move().hitGround = true;
    cold.curFreeze = 500.0f;
    hud().SpecialButton();
    EXPECT_TRUE(player().actionPause);
    EXPECT_FLOAT_EQ(script().curActionInterval, player().diggingSpeed);
    EXPECT_TRUE(animator().GetBool("dig"));
    EXPECT_EQ(Managers::itemManager->curDigged, digged + 1);
    EXPECT_FLOAT_EQ(cold.curFreeze, 500.0f + cold.freezeForDigging);
    EXPECT_FALSE(wm.SpecialButtonShown());
    EXPECT_TRUE(ProgressShown());
    EXPECT_EQ(hud().actionProgressText->text, "Digging");
    // 1.25 s of the 2.5 s dig fills half the bar; another 1.35 s makes 2.6 s, just past the end.
    g.Run(1.25);
    EXPECT_NEAR(hud().actionProgressBar->fillAmount, 0.5f, 0.02f);
    g.Run(1.35);
    EXPECT_FALSE(player().actionPause) << "the dig lasts diggingSpeed (2.5 s)";
    EXPECT_FALSE(animator().GetBool("dig"));
    EXPECT_FALSE(ProgressShown());
    EXPECT_FALSE(heap) << "dug away";

    // Close enough to the maximum that the warmth for digging would overshoot it.
    cold.curFreeze = 950.0f;
    script().snowHeap = &HeapWithinReach();
    script().SnowHeapButton();
    EXPECT_FLOAT_EQ(cold.curFreeze, cold.maxFreeze) << "warmth within its maximum";
    g.Run(2.6);
    script().SnowHeapButton();
    EXPECT_EQ(Managers::itemManager->curDigged, digged + 2) << "nothing left within reach to dig";
}

// Behind the black screen of a death or a sleep in its hollow the squirrel does nothing,
// whatever the player presses: it neither eats from the heap, nor jumps, nor bites, nor
// leaves or sleeps again; once the screen has lifted the same presses act.
struct Blocker {
    const char* name;
    // A plain function pointer, so only lambdas without captures fit; the running fixture is
    // handed in instead.
    void (*start)(ActionsHud&);
};

class ActionsBlocked : public ActionsHud, public ::testing::WithParamInterface<Blocker> {};

TEST_P(ActionsBlocked, NoActionButtonActsUntilTheScreenLifts) {
    Inside();
    hollow->curFood = 10;
    player().foodFromHeapMultiplier = 3;  // a portion is eaten below 70 satiety
    // Hungry enough for a portion to fit, so an untouched heap shows that the screen blocked the
    // meal, not a full stomach.
    player().curHungry = 20;
    GetParam().start(*this);
    g.Run(1.5);  // the death's own pause is over, the screen is still up
    ASSERT_TRUE(hud().blockScreenOn);
    ASSERT_FALSE(player().actionPause);
    // Read after the start, because falling asleep raises curSleep by itself.
    const int sleep = player().curSleep, hungry = player().curHungry;

    hud().EatButton();
    hud().JumpButton();
    hud().AttackButton();
    WindowManager& wm = *Managers::windowManager;
    wm.ShowSpecialButton(WindowManager::SpecialButtonState::SLEEP);
    hud().SpecialButton();
    wm.ShowSpecialButton(WindowManager::SpecialButtonState::EXIT_HOME);
    hud().SpecialButton();
    g.Run(0.1);
    EXPECT_EQ(hollow->curFood, 10) << "ate from the heap";
    EXPECT_EQ(player().curHungry, hungry);
    EXPECT_FALSE(move().jumping);
    EXPECT_FALSE(player().actionPause) << "bit";
    EXPECT_EQ(player().curSleep, sleep) << "slept again";
    EXPECT_TRUE(player().insideHouse) << "left the hollow";

    g.Run(8.0);
    ASSERT_FALSE(hud().blockScreenOn);
    ASSERT_FALSE(player().sleeping);
    // Lowered again so that a portion fits whatever the wait did to satiety.
    player().curHungry = 20;
    hud().EatButton();
    EXPECT_LT(hollow->curFood, 10) << "awake, the squirrel eats again";
    // Leaving is refused during an action pause, so the meal has to be over first.
    Settle();
    wm.ShowSpecialButton(WindowManager::SpecialButtonState::EXIT_HOME);
    hud().SpecialButton();
    EXPECT_FALSE(player().insideHouse) << "awake, it leaves again";
}

INSTANTIATE_TEST_SUITE_P(
    Hud, ActionsBlocked,
    ::testing::Values(Blocker{"Dead", [](ActionsHud& t) { t.script().Damage(1000, false); }},
                      Blocker{"Asleep", [](ActionsHud& t) { t.script().SleepButton(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ho::test
