#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace ho::test {
namespace {

using AcornTest = PlayFixture;

TEST_F(AcornTest, AddCornFillsTheCurrentHollowFirstThenTheListInOrder) {
    struct Case {
        std::vector<int> food;
        int current;  // -1: none
        int amount;
        std::vector<int> expected;
    };
    for (const Case& c : {Case{{0, 0, 0}, 1, 30, {0, 30, 0}},             // the current hollow takes it all
                          Case{{0, 90, 0}, 1, 30, {20, 100, 0}},          // its overflow goes down the list
                          Case{{95, 0, 0}, -1, 30, {100, 25, 0}},         // no current hollow: list order
                          Case{{100, 100, 100}, 0, 30, {100, 100, 100}},  // all full: nothing stored
                          Case{{100, 99, 100}, -1, 30, {100, 100, 100}}}) {  // the rest is lost
        hollowFood = c.food;
        g.Load("Main");
        PlayerManager& p = player();
        p.house = c.current >= 0 ? hollows[c.current] : nullptr;
        int gainedBefore = p.totalCornForGame;
        p.AddCorn(c.amount);
        EXPECT_EQ(Food(), c.expected) << "current " << c.current;
        EXPECT_EQ(p.totalCornForGame, gainedBefore + c.amount) << "counted even when nothing fits";
    }
}

TEST_F(AcornTest, SpendCornTakesFromTheCurrentHollowFirst) {
    struct Case {
        std::vector<int> food;
        int current;
        int amount;
        std::vector<int> expected;
    };
    for (const Case& c : {Case{{40, 80, 40}, 1, 50, {40, 30, 40}},   // enough in the current hollow
                          Case{{25, 20, 40}, 1, 50, {0, 0, 35}},     // 20 from it, 30 more in list order
                          Case{{10, 0, 0}, 1, 5, {5, 0, 0}},         // an empty current hollow gives nothing
                          Case{{10, 10, 10}, -1, 50, {0, 0, 0}}}) {  // more than all hold empties them
        hollowFood = c.food;
        g.Load("Main");
        player().house = c.current >= 0 ? hollows[c.current] : nullptr;
        player().SpendCorn(c.amount);
        EXPECT_EQ(Food(), c.expected) << "spend " << c.amount;
    }
    player().UpdateTotalCorn();
    EXPECT_EQ(player().totalCornAmount, 0);
}

TEST_F(AcornTest, InTheMenuTheRecordInMemoryIsChanged) {
    PlayerManager& p = player();
    ASSERT_EQ(Managers::windowManager->levelName, "Menu");
    p.loadedData.houses =
        std::vector<HouseData>{{.curFood = 10, .maxFood = 20}, {.curFood = 5, .maxFood = 20}};
    p.loadedData.lastHouseId = 1;
    p.AddCorn(20);
    EXPECT_EQ((*p.loadedData.houses)[1].curFood, 20);
    EXPECT_EQ((*p.loadedData.houses)[0].curFood, 15);
    p.SpendCorn(25);
    EXPECT_EQ((*p.loadedData.houses)[1].curFood, 0);
    EXPECT_EQ((*p.loadedData.houses)[0].curFood, 10);
    p.UpdateTotalCorn();
    EXPECT_EQ(p.totalCornAmount, 10);

    // A record without hollows leaves everything as it was, whatever lastHouseId says.
    p.loadedData.houses.reset();
    p.loadedData.lastHouseId = 3;
    p.totalCornAmount = 7;
    p.AddCorn(5);
    p.SpendCorn(5);
    EXPECT_FALSE(p.loadedData.houses);
    p.UpdateTotalCorn();
    EXPECT_EQ(p.totalCornAmount, 0);
}

TEST_F(AcornTest, TheTotalIsTheFoodOfTheLiveHollowsInAPlayScene) {
    hollowFood = {3, 4, 5};
    g.Load("Main");
    player().UpdateTotalCorn();
    EXPECT_EQ(player().totalCornAmount, 12);
}

}  // namespace
}  // namespace ho::test
