/*
 * Follows an item through its cycle by running frames and watching its state, mesh, collider and
 * scale. Each test fills itemSpecs before Play, because the scene is built from them while
 * loading, and adjusts chances or bonuses afterwards. An item shrinks away, rolls for SPAWNING,
 * settles in IDLE, and leaves again when the player is too far off or Respawn is called. Pick and
 * Drop move and rescale it while it stays IDLE.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "game/family/ChildManager.h"

namespace ho::test {
namespace {

using ItemScriptTest = WorldFixture;

TEST_F(ItemScriptTest, AtTheStartEveryItemShrinksFromFullSizeAndThenSpawnsOnlyInsideTheRadius) {
    // The squirrel stands at the origin and the radius is 120: item 0 is just inside, item 1
    // exactly on the edge, item 2 outside along another axis. The edge counts as outside, so the
    // spawn test is a strict "closer than".
    itemSpecs = {{.at = {119.9f, 0.0f, 0.0f}}, {.at = {120.0f, 0.0f, 0.0f}}, {.at = {0.0f, 0.0f, 130.0f}}};
    Play();
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(mesh(i).enabled()) << "shown when the item manager has finished";
        EXPECT_NEAR(scale(i), 0.95f, 1e-5f) << "first shrink step";
        EXPECT_FALSE(collider(i).enabled());
    }
    EXPECT_GE(RunUntil(State::IDLE, 5.0), 0.0) << "closer than the radius: spawns";
    // The spawn chance is 1 for all three, so distance alone keeps the other two away during this
    // wait.
    g.Run(30.0);
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(item(i).state, State::DISABLED) << "item " << i << ": at or beyond the radius never spawns";
        EXPECT_FALSE(mesh(i).enabled());
    }
    EXPECT_TRUE(collider(0).enabled());
    EXPECT_FLOAT_EQ(scale(0), 1.0f);
    EXPECT_EQ(item(0).transform().position(), Vector3(119.9f, 0.0f, 0.0f));
}

TEST_F(ItemScriptTest, AnIdleItemVanishesOnlyWhenThePlayerIsFartherThanTheRadius) {
    itemSpecs = {{}};
    Play();
    ASSERT_GE(RunUntil(State::IDLE, 5.0), 0.0);
    // Exactly 120 still keeps an idle item, although a hidden one would not spawn there. At the
    // edge an item therefore stays as it is, which stops it from flickering.
    for (float distance : {100.0f, 120.0f}) {
        PlaceSquirrel({distance, 0.0f, 0.0f});
        g.Run(3.0);
        EXPECT_EQ(item().state, State::IDLE) << "player at " << distance;
    }
    PlaceSquirrel({120.5f, 0.0f, 0.0f});
    EXPECT_GE(RunUntil(State::DISABLED, 1.1), 0.0) << "tested once a second";
    EXPECT_FALSE(item().respawned);
    EXPECT_TRUE(item().isExisted) << "vanishing by distance is no consumption";
}

TEST_F(ItemScriptTest, ALostRollIsRetriedEverySpawnIntervalPlusOneSecond) {
    itemSpecs = {{.spawnChance = 0.0f}};
    Play();
    // Set while the first shrink is still running, so the wait after the lost roll already uses
    // it: 4 s plus 1 s gives the 5 s expected below.
    item().spawnInterval = 4.0f;
    // The mesh goes off when the shrink ends, and the roll with chance 0 is lost at that point;
    // raising the chance any earlier would let that first roll win.
    while (mesh().enabled())  // the first roll follows the shrink at once
        g.world.Frame(GameWorld::FRAME);
    item().spawnChance = 1.0f;  // the next roll wins
    EXPECT_NEAR(RunUntil(State::SPAWNING, 10.0), 5.0, 2 * GameWorld::FRAME);
}

TEST_F(ItemScriptTest, AConsumedSummerItemComesBackOnlyAfterSpawnIntervalAndANewRoll) {
    struct Case {
        float chanceAfterEating;
        bool returns;
    };
    for (const Case& c : {Case{1.0f, true}, Case{0.0f, false}}) {
        itemSpecs = {{.at = {3.0f, 0.0f, 0.0f}}};
        Play();
        ASSERT_GE(RunUntil(State::IDLE, 5.0), 0.0);
        item().Pick();  // eaten out of the mouth
        // Changed only after the item has reached IDLE, so the first spawn is certain and just the
        // roll after eating follows the case.
        item().spawnChance = c.chanceAfterEating;
        item().Respawn(false);
        EXPECT_FALSE(item().isExisted);
        EXPECT_FALSE(item().respawned) << "so the next spawn needs a roll";
        // Respawn also takes the item out of the mouth slot and puts it back under the container.
        EXPECT_EQ(item().transform().parent()->gameObject().name, "SlotToDrop");
        double back = RunUntil(State::SPAWNING, 30.0);
        if (!c.returns) {
            EXPECT_LT(back, 0.0) << "a lost roll keeps it away";
            continue;
        }
        EXPECT_GE(back, 10.0) << "hidden for spawnInterval";
        // The 1.5 s above the interval leave room for the shrink, 20 steps or about 0.4 s, and for
        // the roll.
        EXPECT_LT(back, 11.5);
        ASSERT_GE(RunUntil(State::IDLE, 1.0), 0.0);
        EXPECT_EQ(item().transform().position(), Vector3(3.0f, 0.0f, 0.0f)) << "at its spawn centre";
        EXPECT_NEAR(item().transform().eulerAngles().y, 30.0f, 1e-3f);
        EXPECT_FLOAT_EQ(scale(), 1.0f) << "its base scale, not the pick scale";
    }
}

TEST_F(ItemScriptTest, InWinterEatenFoodNeverReturnsButABranchDoes) {
    struct Case {
        Resource id;
        bool isFood;
        bool returns;
    };
    for (const Case& c : {Case{Resource::BERRY, true, false}, Case{Resource::BAD_FOOD, true, false},
                          Case{Resource::BRANCH, false, true}}) {
        itemSpecs = {{.id = c.id, .isFood = c.isFood}};
        Play("Winter");
        ASSERT_GE(RunUntil(State::IDLE, 5.0), 0.0);
        // With a certain roll, an item that stays away can only be held back by the winter rule.
        item().spawnChance = 1.0f;
        item().Respawn(false);
        // RunUntil returns a negative time when the state never came, so the comparison turns it
        // into the yes or no of the case.
        EXPECT_EQ(RunUntil(State::SPAWNING, 60.0) >= 0.0, c.returns) << "id " << static_cast<int>(c.id);
    }
}

TEST_F(ItemScriptTest, TheSpawnBonusIsTheFoodBonusBelowTenAndTheBranchBonusForEveryOtherId) {
    struct Case {
        Resource id;
        float foodInc, branchInc;
        bool spawns;
    };
    // The base chance is 0 and one bonus is 1, so an item spawns only if its id picks that bonus.
    // CORN gets 0 + 1 = 1 from the food bonus; BAD_FOOD gets nothing from it and needs the branch
    // bonus. isFood stays true in every case, BRANCH included, so the id decides and not that
    // flag.
    for (const Case& c :
         {Case{Resource::CORN, 1.0f, 0.0f, true}, Case{Resource::CORN, 0.0f, 1.0f, false},
          Case{Resource::BAD_FOOD, 1.0f, 0.0f, false}, Case{Resource::BAD_FOOD, 0.0f, 1.0f, true},
          Case{Resource::BRANCH, 0.0f, 1.0f, true}}) {
        itemSpecs = {{.id = c.id, .spawnChance = 0.0f}};
        Play();
        // Set while the first shrink still runs, so even the first roll includes them.
        player().foodChanceInc = c.foodInc;
        player().branchChanceInc = c.branchInc;
        EXPECT_EQ(RunUntil(State::SPAWNING, 15.0) >= 0.0, c.spawns)
            << "id " << static_cast<int>(c.id) << " food +" << c.foodInc << " branch +" << c.branchInc;
    }
}

TEST_F(ItemScriptTest, WhatTheChildEatsShrinksFromItsPickScaleInSmallerSteps) {
    struct Case {
        bool eating;
        float firstStep;
        int frames;  // 0.01 s steps end one per frame
    };
    // An ordinary item goes from 1.0 in steps of 0.05: 0.95 first, 20 steps in all. The child's
    // meal starts at 0.7 and loses 0.01 a step: 0.69 first, 70 steps in all.
    for (const Case& c : {Case{false, 0.95f, 20}, Case{true, 0.69f, 70}}) {
        itemSpecs = {{}};
        Play();
        ASSERT_GE(RunUntil(State::IDLE, 5.0), 0.0);
        if (c.eating)
            item().ChildPick();
        item().Respawn(c.eating);
        EXPECT_NEAR(scale(), c.firstStep, 1e-5f);
        // Respawn has already taken the first step before any frame ran, so the count starts at
        // one. The cap of 200 ends the loop if the mesh never goes off.
        int frames = 1;
        while (mesh().enabled() && frames < 200) {
            g.world.Frame(GameWorld::FRAME);
            ++frames;
        }
        EXPECT_NEAR(frames, c.frames, 2) << (c.eating ? "the child's meal" : "any other disappearance");
        EXPECT_FLOAT_EQ(scale(), 0.0f);
    }
    EXPECT_FLOAT_EQ(Managers::childManager->childPickScale, 0.7f);
}

TEST_F(ItemScriptTest, PickCarriesTheItemAndDropLeavesItWhereTheSquirrelStandsUntilItIsFarAway) {
    itemSpecs = {{.at = {2.0f, 0.0f, 0.0f}}};
    Play();
    ASSERT_GE(RunUntil(State::IDLE, 5.0), 0.0);
    // Both values differ from the item's base scale of 1 and its yaw of 30, so the checks can tell
    // the carried pose from the lying one.
    item().pickScale = 0.6f;
    item().pickRotateOverride = {0.0f, 90.0f, 0.0f};
    item().Pick();
    GameObject* slot = squirrel->FindChild("SlotToPick");
    EXPECT_EQ(&item().transform().parent()->gameObject(), slot);
    EXPECT_EQ(item().transform().position(), slot->transform().position());
    EXPECT_FLOAT_EQ(scale(), 0.6f);
    EXPECT_NEAR(item().transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(collider().enabled());
    EXPECT_EQ(item().state, State::IDLE) << "carrying changes no state";

    PlaceSquirrel({50.0f, 0.0f, 0.0f});
    g.Run(3.0);
    EXPECT_EQ(item().state, State::IDLE) << "a carried item goes along and never vanishes";
    item().Drop();
    EXPECT_EQ(item().transform().parent()->gameObject().name, "SlotToDrop");
    // Drop uses the squirrel's position with a height of 0.1, not the place of the mouth slot.
    EXPECT_EQ(item().transform().position(), Vector3(50.0f, 0.1f, 0.0f));
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_TRUE(collider().enabled());

    PlaceSquirrel({169.0f, 0.0f, 0.0f});  // 119 m from where it lies, 167 m from its centre
    g.Run(3.0);
    EXPECT_EQ(item().state, State::IDLE) << "it lies where it fell";
    EXPECT_EQ(item().transform().position(), Vector3(50.0f, 0.1f, 0.0f));
    // Now 121 m from where the item lies, just past the radius, so the next check hides it.
    PlaceSquirrel({171.0f, 0.0f, 0.0f});
    ASSERT_GE(RunUntil(State::DISABLED, 1.1), 0.0);
    // The new spawn is measured from the spawn centre, 2 m away, and the place where the item was
    // dropped is forgotten.
    PlaceSquirrel({0.0f, 0.0f, 0.0f});
    ASSERT_GE(RunUntil(State::IDLE, 5.0), 0.0);
    EXPECT_EQ(item().transform().position(), Vector3(2.0f, 0.0f, 0.0f)) << "back at its spawn centre";
}

}  // namespace
}  // namespace ho::test
