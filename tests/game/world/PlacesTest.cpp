/*
 * Drives water, regions and a gold corn by calling their trigger handlers directly, with either
 * the squirrel's body or its wider reach volume, and checks what each one accepts. The derived
 * fixtures choose the sign-in and the stored achievements in their constructors, which GoogleTest
 * runs before SetUp. Regions settle over the following frames, so those tests run the clock before
 * looking at the handles.
 */
#include <gtest/gtest.h>

#include "FindsFixture.h"
#include "game/services/Achievements.h"

namespace ho::test {
namespace {

using State = WindowManager::SpecialButtonState;
using PlacesTest = FindsFixture;

// ---- water ------------------------------------------------------------------------------

TEST_F(PlacesTest, WaterOffersADrinkOnlyToAThirstySquirrelWhenNoOtherActionIsOffered) {
    struct Case {
        bool thirsty;
        bool otherOffer;  // the nest's sleep already holds the button
        bool offered;
    };
    PlayFinds("Main");
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        // The cases share one scene, so the button is put back to nothing offered before each of
        // them.
        windows().specialButtonState = State::DISABLE;
        windows().HideSpecialButton();
        if (c.otherOffer)
            windows().ShowSpecialButton(State::SLEEP);
        player().thirsty = c.thirsty;
        water->OnTriggerStay(Reach());
        EXPECT_NE(windows().specialButtonState, State::DRINK) << "the reach volume does not drink";
        water->OnTriggerStay(Body());
        // Both the state and the visibility must agree. In the third case the squirrel is thirsty,
        // but SLEEP holds the button and has to stay on it.
        EXPECT_EQ(windows().specialButtonState == State::DRINK && windows().SpecialButtonShown(), c.offered)
            << "thirsty " << c.thirsty << ", other offer " << c.otherOffer;
        water->OnTriggerExit(Body());
        EXPECT_EQ(windows().SpecialButtonShown(), c.otherOffer) << "leaving takes back only the drink";
    }
}

// ---- regions ----------------------------------------------------------------------------

TEST_F(PlacesTest, ARegionIsExploredOnceByTheBodyOfASignedInPlayer) {
    PlayFinds("Main");
    // Time for a region that is already explored to remove itself; one still here afterwards is
    // really open.
    g.Run(0.1);
    ASSERT_TRUE(swamp) << "not yet explored";
    swamp->OnTriggerEnter(Reach());
    g.Run(0.05);
    EXPECT_TRUE(swamp) << "the reach volume explores nothing";
    swamp->OnTriggerEnter(Body());
    g.Run(0.05);
    EXPECT_FALSE(swamp);
    EXPECT_TRUE(lake);
    EXPECT_TRUE(player().achieveScript->Find(GPGSIds::achievement_explorer_swamp)->completed)
        << "the achievements heard of it";
}

struct UnlockedRegion : FindsFixture {
    UnlockedRegion() {
        storeText = R"({"achievements": [{"id": "achievement_explorer_swamp", "percentCompleted": 100,
                                          "completed": true}]})";
    }
};

TEST_F(UnlockedRegion, ARegionAlreadyUnlockedIsGoneAtStart) {
    // Straight into the forest: the table may come after the scene, and the region waits for it.
    g.Load("Main");
    g.Run(0.2);
    // Checked first because a region waits for this table: without it, a swamp still standing
    // would say nothing about the unlock.
    ASSERT_TRUE(player().achieveScript->achievesLoaded);
    EXPECT_FALSE(swamp);
    EXPECT_TRUE(lake);
}

struct OfflinePlaces : FindsFixture {
    OfflinePlaces() { offline = true; }
};

TEST_F(OfflinePlaces, WithoutSignInEveryRegionIsGoneAtStart) {
    PlayFinds("Winter");
    g.Run(0.05);
    EXPECT_FALSE(swamp);
    EXPECT_FALSE(lake);
    // The sign-in attempt has ended without success, which is different from one still under way.
    EXPECT_TRUE(player().gpScript->authEnd);
    EXPECT_FALSE(player().gpScript->authenticated);
}

struct DamagedStore : FindsFixture {
    // The text breaks off after the id key, so it cannot be parsed as JSON.
    DamagedStore() { storeText = "{\"achievements\": [{\"id\": "; }
};

TEST_F(DamagedStore, TheDamagedFileIsKeptAsBadAndPlayGoesOn) {
    PlayFinds("Main");
    // An assert rather than an expect, since the next line indexes the first kept file.
    ASSERT_EQ(folder.Kept().size(), 1u);
    EXPECT_EQ(ServiceFolder::Read(folder.Kept()[0]), storeText);
    EXPECT_TRUE(player().gpScript->authenticated);
    EXPECT_TRUE(goldCorns[0]->gameObject().activeSelf());
    EXPECT_TRUE(swamp) << "a fresh start: nothing explored yet";
    goldCorns[0]->OnTriggerEnter(Body());
    EXPECT_EQ(player().curGoldCorns, 1);
}

}  // namespace
}  // namespace ho::test
