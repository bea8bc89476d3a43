/*
 * Checks the things found once in the world: golden acorns, ice acorns, and what lies under snow
 * heaps. Each test loads a scene built by the fixture, places the squirrel at a measured distance,
 * runs game time and reads the mesh, halo and collider of the find. Trigger handlers are called
 * directly with either the squirrel's body or its wider reach, since only the body may collect or
 * dig. Saved records are filled in before the scene is loaded, because they decide which finds are
 * present. The last tests follow the counts into achievements and skins.
 */
#include <gtest/gtest.h>

#include "FindsFixture.h"

namespace ho::test {
namespace {

using CollectiblesTest = FindsFixture;

struct OfflineCollectibles : FindsFixture {
    // Set in the constructor because the fixture's SetUp reads the flag when it installs the games
    // service.
    OfflineCollectibles() { offline = true; }
};

// ---- golden acorns ----------------------------------------------------------------------

TEST_F(CollectiblesTest, AGoldenAcornShowsWithin120UnitsTestedOnceASecond) {
    PlayFinds("Main");
    GoldCorn& corn = *goldCorns[0];
    const Vector3 at = goldCornsAt[0];
    PlaceSquirrel(at + Vector3{121.0f, 0.0f, 0.0f});
    // Slightly longer than the one-second interval, so at least one distance test has run before
    // the acorn is expected to be hidden.
    g.Run(1.05);
    EXPECT_FALSE(Shown(corn)) << "121 units away";
    EXPECT_FALSE(Glows(corn));
    PlaceSquirrel(at + Vector3{120.0f, 0.0f, 0.0f});
    // 1.05 + 0.2 = 1.25 seconds lies between two tests, so the nearer position has not been
    // noticed yet. Another 0.85 makes 2.1 seconds and passes the next test.
    g.Run(0.2);
    EXPECT_FALSE(Shown(corn)) << "not tested again yet";
    g.Run(0.85);
    EXPECT_TRUE(Shown(corn)) << "120 units away";
    EXPECT_TRUE(Glows(corn));
}

TEST_F(CollectiblesTest, TakingAGoldenAcornCountsItGivesExperienceAndRemovesIt) {
    PlayFinds("Main");
    GoldCorn& corn = *goldCorns[1];
    player().curExp = 0;
    // The reach is the squirrel's sphere trigger and the body its character controller. Both can
    // enter the acorn's volume, so the handler has to tell them apart.
    corn.OnTriggerEnter(Reach());
    EXPECT_EQ(player().curGoldCorns, 0) << "the reach volume does not take it";
    corn.OnTriggerEnter(Body());
    EXPECT_EQ(player().curGoldCorns, 1);
    EXPECT_EQ(player().curExp, 15);
    EXPECT_TRUE(corn.isPiked);
    EXPECT_FALSE(corn.gameObject().activeSelf());
    EXPECT_TRUE(goldCorns[0]->gameObject().activeSelf()) << "the others stay";
}

TEST_F(CollectiblesTest, GoldenAcornsAreNumberedAndOnWhileFewerThanThirtyAreFound) {
    struct Case {
        int found;
        std::vector<bool> picked;  // the record's list
        std::vector<bool> active;
    };
    // With 29 found, the list decides and only the unpicked middle acorn stays on. With 30 found,
    // all are off even though the list marks none as picked. The last list has two entries for
    // three acorns, so it is ignored and all stay on.
    for (const Case& c : {Case{0, {false, false, false}, {true, true, true}},
                          Case{29, {true, false, true}, {false, true, false}},
                          Case{30, {false, false, false}, {false, false, false}},
                          Case{0, {true, true}, {true, true, true}}}) {  // another layout's list
        // The record has to be in place before Play, since the acorns are switched on or off while
        // the scene loads.
        player().haveData = true;
        player().loadedData.curGoldCorns = c.found;
        player().loadedData.goldCornsState = c.picked;
        Play("Main");
        ASSERT_EQ(player().goldCorns.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(player().goldCorns[i].get(), goldCorns[i].get());
            // The id is the acorn's position in the list, which is also its position in the saved
            // flags.
            EXPECT_EQ(goldCorns[i]->cornId, static_cast<int>(i));
            EXPECT_EQ(goldCorns[i]->gameObject().activeSelf(), c.active[i])
                << c.found << " found, acorn " << i;
        }
    }
}

TEST_F(OfflineCollectibles, WithoutSignInNoGoldenAcornIsOutUntilASignInSucceeds) {
    PlayFinds("Main");
    for (const auto& corn : goldCorns)
        EXPECT_FALSE(corn->gameObject().activeSelf());
    // The service comes back and the player signs in (the menu's buttons ask again).
    GamesService::Install(std::make_shared<LocalGamesService>(LocalGamesServiceDefinition{folder.file()}));
    // Installing the new service does not sign anyone in by itself; the request does, and the
    // short run lets its answer arrive.
    player().gpScript->Authenticate();
    g.Run(0.1);
    for (const auto& corn : goldCorns)
        EXPECT_TRUE(corn->gameObject().activeSelf()) << "the binding rule runs again on the answer";
}

// ---- ice acorns and snow heaps ----------------------------------------------------------

TEST_F(CollectiblesTest, AFreeIceAcornShowsWithinItsRadiusAndCanBeTaken) {
    PlayFinds("Winter");
    PlaceSquirrel(freeIceCornAt + Vector3{130.0f, 0.0f, 0.0f});
    IceCornScript& corn = *freeIceCorn;
    g.Run(1.1);
    // Distance governs only the mesh and the halo of a free acorn. Its collider is on even at 130
    // units, where nothing is shown.
    EXPECT_TRUE(Takeable(corn));
    EXPECT_FALSE(Shown(corn)) << "130 units away";
    EXPECT_FALSE(Glows(corn));
    PlaceSquirrel(freeIceCornAt + Vector3{100.0f, 0.0f, 0.0f});
    g.Run(1.1);
    EXPECT_TRUE(Shown(corn));
    EXPECT_TRUE(Glows(corn));
    EXPECT_FLOAT_EQ(corn.distance, 100.0f);
    player().curExp = 0;
    corn.OnTriggerEnter(Body());
    EXPECT_EQ(Managers::itemManager->curIceCorns, 1);
    EXPECT_EQ(player().curExp, 15);
    EXPECT_TRUE(corn.isPicked);
    EXPECT_FALSE(corn.gameObject().activeSelf());
}

TEST_F(CollectiblesTest, ABuriedIceAcornGlowsThroughItsHeapAndIsTakenOnlyOnceTheHeapIsDug) {
    PlayFinds("Winter");
    PlaceSquirrel(buriedIceCornAt + Vector3{100.0f, 0.0f, 0.0f});
    IceCornScript& corn = *buriedIceCorn;
    SnowHeapScript& heap = *iceCornHeap;
    // For a buried acorn the halo alone reacts to distance; the mesh and collider stay off until
    // the heap is dug.
    g.Run(1.1);
    EXPECT_TRUE(Glows(corn)) << "within 120 units";
    EXPECT_FALSE(Shown(corn));
    EXPECT_FALSE(Takeable(corn));
    EXPECT_TRUE(heap._mesh->enabled()) << "the heap covers it";
    EXPECT_TRUE(heap.GetComponent<BoxCollider>()->enabled());
    // The heap and the acorn are siblings under one parent, and the heap has found the acorn there
    // without being given a reference.
    EXPECT_EQ(heap.diggedObj.get(), &corn.gameObject());
    PlaceSquirrel(buriedIceCornAt + Vector3{125.0f, 0.0f, 0.0f});
    g.Run(1.0);
    EXPECT_FALSE(Glows(corn)) << "beyond 120 units";

    PlaceSquirrel(buriedIceCornAt + Vector3{1.0f, 0.0f, 0.0f});
    g.Run(1.0);
    // Digging turns the collider on at once, but the mesh waits for the next distance test, hence
    // the further second before it is checked.
    heap.Disable();
    EXPECT_TRUE(Takeable(corn)) << "dug out";
    g.Run(1.0);
    EXPECT_TRUE(Shown(corn));
    corn.OnTriggerEnter(Body());
    EXPECT_EQ(Managers::itemManager->curIceCorns, 1);
}

TEST_F(CollectiblesTest, ADugHeapSinksByTwiceItsScaleOverTheDiggingTimeAndIsGone) {
    PlayFinds("Winter");
    // A handle rather than a reference, because the heap is destroyed during the test and the
    // handle then tests false.
    Handle<SnowHeapScript> heap = iceCornHeap;
    const float startY = heap->transform().position().y;
    heap->Disable();
    // The heap sinks 2 * 1.3 = 2.6 units in 2.5 seconds, so 1.25 seconds give 1.3. At 2.45 seconds
    // it has sunk about 2.55, within the tolerance of 0.1, and at 2.65 seconds it is gone.
    g.Run(1.25);
    ASSERT_TRUE(heap);
    EXPECT_NEAR(startY - heap->transform().position().y, HEAP_SCALE, 0.05f) << "half way after half the time";
    g.Run(1.2);
    ASSERT_TRUE(heap);
    EXPECT_NEAR(startY - heap->transform().position().y, 2.0f * HEAP_SCALE, 0.1f);
    g.Run(0.2);
    EXPECT_FALSE(heap) << "destroyed once dug";
}

TEST_F(CollectiblesTest, TheHeapOffersDiggingToTheBodyAndTakesTheOfferBackWhenLeft) {
    PlayFinds("Winter");
    SnowHeapScript& heap = *iceCornHeap;
    heap.OnTriggerEnter(Reach());
    EXPECT_FALSE(windows().SpecialButtonShown());
    heap.OnTriggerEnter(Body());
    EXPECT_TRUE(windows().SpecialButtonShown());
    EXPECT_EQ(windows().specialButtonState, WindowManager::SpecialButtonState::SNOW_HEAP);
    EXPECT_EQ(script().snowHeap.get(), &heap);
    // The squirrel stands at one heap while the other reports an exit. A heap may withdraw only
    // its own offer, otherwise overlapping volumes would cancel each other's button.
    berryHeap->OnTriggerExit(Body());
    EXPECT_TRUE(windows().SpecialButtonShown()) << "another heap's exit changes nothing";
    heap.OnTriggerExit(Body());
    EXPECT_FALSE(windows().SpecialButtonShown());
    EXPECT_EQ(windows().specialButtonState, WindowManager::SpecialButtonState::DISABLE);
    EXPECT_FALSE(script().snowHeap);
}

TEST_F(CollectiblesTest, AHeapWithNothingUnderItIsNeverThere) {
    PlayFinds("Winter");
    // Created without a parent, so there is no sibling for it to cover. The short run lets the
    // heap find that out and switch itself off.
    SnowHeapScript* empty = Heap(nullptr, {60.0f, 0.0f, 30.0f});
    g.Run(0.5);
    EXPECT_FALSE(empty->_mesh->enabled());
    for (const auto& c : empty->_colliders)
        EXPECT_FALSE(c->enabled());
}

TEST_F(CollectiblesTest, AnIceAcornTakenBeforeStaysGoneAndItsFlagIsSaved) {
    // The flags follow the order of the acorns in the scene: the free one is still to be found,
    // the buried one is already taken.
    Managers::itemManager->LoadData(
        ItemManager::SaveDataClass{std::vector<bool>(2, true), std::vector<bool>{false, true}, 0});
    PlayFinds("Winter");
    ASSERT_EQ(Managers::itemManager->iceCorns.size(), 2u);
    EXPECT_EQ(Managers::itemManager->iceCorns[0].get(), freeIceCorn.get());
    EXPECT_TRUE(freeIceCorn->gameObject().activeSelf());
    EXPECT_FALSE(buriedIceCorn->gameObject().activeSelf()) << "taken in an earlier run";
    EXPECT_FALSE(iceCornHeap->_mesh->enabled()) << "no heap over an acorn already taken";
    freeIceCorn->OnTriggerEnter(Body());
    auto saved = Managers::itemManager->SaveData();
    // Stops the test before the pointer-like results below are dereferenced while empty.
    ASSERT_TRUE(saved && saved->isIceCornPicked);
    // The flag from the loaded record must survive next to the new one; saving only this run's
    // finds would lose the second entry.
    EXPECT_EQ(*saved->isIceCornPicked, (std::vector<bool>{true, true}));
}

TEST_F(CollectiblesTest, ABerryUnderAHeapComesOutWhereItLayAndIsBuriedAgainNextWinter) {
    PlayFinds("Winter");
    EXPECT_FALSE(buriedBerry->gameObject().activeSelf()) << "under its heap";
    EXPECT_TRUE(berryHeap->_mesh->enabled());
    // The berry is released as soon as digging starts, while the heap is still sinking; the heap
    // itself is gone after the 3 seconds run below.
    berryHeap->Disable();
    ItemScript& berry = *buriedBerry;
    EXPECT_TRUE(berry.gameObject().activeSelf());
    EXPECT_TRUE(berry._mesh->enabled());
    EXPECT_TRUE(berry._collider->enabled()) << "pickable";
    EXPECT_EQ(berry.transform().position(), buriedBerryAt);
    g.Run(3.0);
    EXPECT_FALSE(berryHeap);

    // Loading the scene again runs the fixture's build function, which points the berry and heap
    // handles at the new objects.
    Play("Winter");
    EXPECT_FALSE(buriedBerry->gameObject().activeSelf()) << "buried again";
    EXPECT_TRUE(berryHeap->_mesh->enabled());
}

// ---- what the achievements hear of ---------------------------------------------------------

struct FindsAchievements : FindsFixture {
    // An achievement the service does not know counts as locked, so a false result does not prove
    // that the id exists.
    bool Unlocked(const char* id) {
        const ServiceAchievement* a = player().achieveScript->Find(id);
        return a && a->completed;
    }
};

TEST_F(FindsAchievements, TheLastGoldenAndIceAcornsTakenAreTheirAchievements) {
    PlayFinds("Main");
    // One short of the full thirty, so that a single pickup crosses the threshold: 29 + 1 = 30.
    // The ice acorns below do the same with 19 + 1 = 20.
    player().curGoldCorns = 29;
    goldCorns[0]->OnTriggerEnter(Body());
    EXPECT_TRUE(Unlocked(GPGSIds::achievement_gold_rush));
    EXPECT_TRUE(player().skinsState["skin_gold"]);

    PlayFinds("Winter");
    Managers::itemManager->curIceCorns = 19;
    freeIceCorn->OnTriggerEnter(Body());
    EXPECT_TRUE(Unlocked(GPGSIds::achievement_ice_rush));
}

TEST_F(FindsAchievements, AWinterLoadedWithEveryIceAcornHeldIsTheIceRush) {
    PlayFinds("Winter");
    EXPECT_FALSE(Unlocked(GPGSIds::achievement_ice_rush));
    // The count is raised without any pickup, so the achievement can only come from the check made
    // when winter loads. The first load, with fewer held, has to leave it locked.
    Managers::itemManager->curIceCorns = 20;
    Play("Winter");
    EXPECT_TRUE(Unlocked(GPGSIds::achievement_ice_rush));
    EXPECT_TRUE(player().skinsState["skin_ice"]);
}

}  // namespace
}  // namespace ho::test
