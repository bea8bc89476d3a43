/*
 * Checks how the item manager takes a saved record into a scene and hands it back. LoadData comes
 * before Play, because the fixture builds the items during the scene load and the flags are
 * matched to them by index at that point. Winter applies the flags and other scenes leave the
 * items alone, while loading the menu counts the picked ice acorns. SaveData then shows what would
 * be stored.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/core/Log.h"

namespace ho::test {
namespace {

using ItemManagerTest = WorldFixture;

ItemManager& manager() {
    return *Managers::itemManager;
}

TEST_F(ItemManagerTest, TheWinterSceneTakesItsItemsInOrderWithTheSavedFlags) {
    // Each index is its own case: food with a true flag, a branch that is not food with a false
    // flag, and food with a false flag. The branch keeps the default spawnChance of 1, so its roll
    // is expected to succeed.
    itemSpecs = {{}, {.id = Resource::BRANCH, .isFood = false}, {}};
    manager().LoadData(
        ItemManager::SaveDataClass{std::vector<bool>{true, false, false}, std::vector<bool>{}, 7});
    EXPECT_TRUE(manager().haveData);
    EXPECT_EQ(manager().curDigged, 7) << "the dig counter carries over";
    Play("Winter");
    ASSERT_EQ(manager().items.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(manager().items[i].get(), &item(i));
    EXPECT_TRUE(item(0).isExisted);
    EXPECT_FALSE(item(1).isExisted);
    EXPECT_FALSE(item(2).isExisted);
    g.Run(5.0);
    EXPECT_EQ(item(0).state, State::IDLE);
    EXPECT_EQ(item(1).state, State::IDLE) << "a branch is no winter food: it spawns by its roll";
    EXPECT_EQ(item(2).state, State::DISABLED) << "food eaten this winter stays away";

    item(0).Respawn(false);
    manager().curDigged = 9;
    auto saved = manager().SaveData();
    ASSERT_TRUE(saved);
    // Item 1 is IDLE by now but its flag still reads false, so a spawn by the roll does not count
    // as existing in the record.
    EXPECT_EQ(*saved->isItemExists, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(saved->curDigged, 9);
    EXPECT_EQ(saved->isIceCornPicked, std::vector<bool>{}) << "one flag per ice acorn: none here";
}

// The record holds what was eaten last winter: a new winter (the season has just changed)
// brings all its food back, a later load of the same winter keeps it eaten.
TEST_F(ItemManagerTest, OnlyTheFirstLoadOfANewWinterLeavesTheSavedFlagsAside) {
    for (bool newWinter : {true, false}) {
        itemSpecs = {{}, {}};
        // Both flags are false, so an item can exist after the load only if the record was set
        // aside.
        manager().LoadData(
            ItemManager::SaveDataClass{std::vector<bool>{false, false}, std::vector<bool>{}, 0});
        Managers::seasonManager->isSeasonChanged = newWinter;
        Play("Winter");
        for (size_t i = 0; i < 2; ++i)
            EXPECT_EQ(item(i).isExisted, newWinter) << (newWinter ? "a new winter" : "the same winter");
    }
}

TEST_F(ItemManagerTest, OutsideWinterTheRecordIsHandedBackAsItWas) {
    EXPECT_FALSE(manager().SaveData()) << "no record ever read";
    ItemManager::SaveDataClass record{std::vector<bool>{false}, std::vector<bool>{true}, 2};
    manager().LoadData(record);
    itemSpecs = {{}};
    Play("Main");
    EXPECT_TRUE(manager().items.empty());
    EXPECT_TRUE(item().isExisted) << "summer items ignore the winter flags";
    // The live counter moves to 5, yet the record still compares equal with its 2: outside winter
    // changes made in play do not reach it.
    manager().curDigged = 5;
    EXPECT_EQ(manager().SaveData(), record);
}

TEST_F(ItemManagerTest, ARecordShorterThanTheSceneIsReportedAndItsItemsKeepWaiting) {
    itemSpecs = {{}, {}};
    // One flag for two items: item 0 has a flag of its own, yet it is left waiting as well.
    manager().LoadData(ItemManager::SaveDataClass{std::vector<bool>{false}, std::vector<bool>{}, 0});
    manager().dataLoadComplete = false;  // as before any load had finished
    LogCapture log;
    Play("Winter");
    EXPECT_TRUE(log.Contains(" itemManager Load()"));
    EXPECT_THAT(Managers::windowManager->errorText, testing::EndsWith(" itemManager Load()"))
        << "the main menu's error text shows it";
    EXPECT_FALSE(manager().dataLoadComplete);
    g.Run(3.0);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(mesh(i).enabled()) << "waiting, showing nothing";
        EXPECT_EQ(item(i).state, State::IDLE);
    }
    g.Load("Menu");
    EXPECT_TRUE(manager().dataLoadComplete) << "a later load succeeds";
}

TEST_F(ItemManagerTest, TheMenuCountsThePickedIceAcornsAndTwentyGiveTheIceSkin) {
    struct Case {
        std::optional<std::vector<bool>> picked;
        int count;
    };
    for (const Case& c : {Case{std::nullopt, 0}, Case{std::vector<bool>{true, false, true}, 2},
                          Case{std::vector<bool>(20, true), 20}}) {
        // Cleared so that a count left by the previous case cannot pass for this one's.
        manager().curIceCorns = 0;
        manager().LoadData(ItemManager::SaveDataClass{std::vector<bool>{}, c.picked, 0});
        g.Load("Menu");
        EXPECT_EQ(manager().curIceCorns, c.count);
    }
    g.Load("Menu");  // the count of the load before reaches the total
    EXPECT_TRUE(player().skinsState.at("skin_ice"));

    // The last record still has twenty picked flags, so the total alone must not bring the skin
    // back.
    std::erase(player().skinStore.skinNames, "skin_ice");
    player().skinsState.erase("skin_ice");
    g.Load("Menu");
    EXPECT_FALSE(player().skinsState.contains("skin_ice")) << "a missing skin is not added";
}

}  // namespace
}  // namespace ho::test
