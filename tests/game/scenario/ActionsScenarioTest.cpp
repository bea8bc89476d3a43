#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "content/forest/ForestPlan.h"
#include "tests/game/ScenarioRun.h"

namespace ho::test {
namespace {

// The squirrel's actions in the summer forest, headless, driven by console scripts as a
// player would drive them with the HUD's buttons. Where items lie is read off the forest's
// plan; the first item of a kind in the plan is the scene's first object of that name.
struct ActionsScenario : ::testing::Test {
    ScenarioRun run{"actions"};
    ForestPlan plan = ForestPlan::Make(Season::SUMMER);

    void SetUp() override {
        run.seconds = 100.0;
        run.seed = 7;  // the items' spawn rolls come out the same on every run
    }
    int Play(const std::string& script) { return run.Play(script); }

    std::optional<Vector3> FirstItem(ItemKind kind) const {
        for (const ItemPlan& item : plan.items)
            if (item.kind == kind && !item.buried)
                return item.position;
        return std::nullopt;
    }
    // Whether the way from a to b keeps clear of trunks, rocks and logs by `clearance`
    // (bushes do not stop the squirrel).
    bool Clear(Vector3 a, Vector3 b, float clearance) const {
        auto near = [&](Vector3 p, float radius) {
            Vector2 pa{a.x, a.z}, ab{b.x - a.x, b.z - a.z}, q{p.x, p.z};
            float t = glm::clamp(glm::dot(q - pa, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            return glm::distance(q, pa + t * ab) < radius + clearance;
        };
        for (const TreePlan& tree : plan.trees)
            if (near(tree.base, tree.trunkRadius))
                return false;
        for (const DecorPlan& d : plan.decor) {
            if (d.kind == DecorKind::ROCK &&
                near(d.position, 0.5f * std::max({d.scale.x, d.scale.y, d.scale.z})))
                return false;
            // A log lies along its axis, scale.y long and scale.x thick.
            if (d.kind == DecorKind::LOG)
                for (float t = -0.5f; t <= 0.5f; t += 0.05f)
                    if (near(d.position + t * d.scale.y * d.axis, 0.5f * d.scale.x))
                        return false;
        }
        return true;
    }
    // Puts the squirrel `distance` short of `target` on a clear way, facing it.
    std::optional<std::string> Approach(Vector3 target, float distance) const {
        for (int eighth = 0; eighth < 8; ++eighth) {
            const float yaw = eighth * 45.0f;  // 0 faces +z, 90 faces +x
            const Vector3 heading{std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw))};
            Vector3 start = target - distance * heading;
            start = plan.terrain.GroundPoint(start.x, start.z);
            if (!Clear(start, target, 0.3f))
                continue;
            return fmt::format("teleport {} {} {}\nset Squirrel/Transform.eulerAngles (0,{},0)\n", start.x,
                               start.y + 0.05f, start.z, yaw);
        }
        return std::nullopt;
    }
};

TEST_F(ActionsScenario, WalkToABerryAndEatIt) {
    std::optional<Vector3> berry = FirstItem(ItemKind::BERRY);
    ASSERT_TRUE(berry);
    std::optional<std::string> place = Approach(*berry, 2.5f);
    ASSERT_TRUE(place) << "no clear way to the berry";
    // The berry grows in when the squirrel comes near; once eaten it comes back after its
    // spawn interval (20 s) and a won roll at the same spot, within reach again. Its rolls
    // always win here: what the shared generator gives depends on everything else that runs.
    EXPECT_EQ(Play(*place + "set Berry/ItemScript.spawnChance 1\n"
                            "set Managers.playerManager.curHungry 40\n"
                            "set Managers.playerManager.curHealth 40\n"
                            "wait 1.5\n"
                            "expect Squirrel/PlayerScript.foods.length == 0\n"
                            "axis Vertical 0.3\n"
                            "wait 0.6\n"
                            "axis Vertical 0\n"
                            "wait 0.3\n"
                            "expect Squirrel/PlayerScript.foods.length == 1\n"
                            "call Squirrel/PlayerScript.EatButton\n"
                            "expect Managers.playerManager.curHungry > 40\n"
                            "expect Managers.playerManager.curHealth > 40\n"
                            "expect Squirrel/PlayerScript.foods.length == 0\n"
                            "expect Managers.playerManager.actionPause == true\n"
                            "wait 2.2\n"
                            "expect Managers.playerManager.actionPause == false\n"
                            "expect Squirrel/PlayerScript.foods.length == 0\n"
                            "wait 25\n"
                            "expect Squirrel/PlayerScript.foods.length == 1\n"),
              0);
}

TEST_F(ActionsScenario, CarryAnAcornIntoAHollow) {
    std::optional<Vector3> acorn = FirstItem(ItemKind::ACORN);
    ASSERT_TRUE(acorn);
    std::optional<std::string> place = Approach(*acorn, 0.4f);
    ASSERT_TRUE(place) << "no clear way to the acorn";
    EXPECT_EQ(Play("set Acorn/ItemScript.spawnChance 1\n"
                   "call Acorn/ItemScript.Activate\n" +
                   *place +
                   "set Managers.playerManager.curExp 0\n"
                   "wait 1.5\n"
                   "expect Squirrel/PlayerScript.items.length == 1\n"
                   "call Squirrel/PlayerScript.PickButton\n"
                   "expect Squirrel/PlayerScript.picked == true\n"
                   "call Squirrel/PlayerScript.EnterHouseById 0\n"
                   "expect Managers.playerManager.insideHouse == true\n"
                   "expect Houses/House_0/House.playerVisited == true\n"
                   "wait 0.3\n"
                   "call Squirrel/PlayerScript.PickButton\n"
                   "expect Squirrel/PlayerScript.picked == false\n"
                   "expect Houses/House_0/House.curFood == 15\n"
                   "expect Managers.playerManager.curExp == 4\n"
                   // At home the heap feeds a hungry squirrel: ten units, 3 points each.
                   "set Managers.playerManager.curHungry 50\n"
                   "set Managers.playerManager.curHealth 50\n"
                   "call Squirrel/PlayerScript.EatButton\n"
                   "expect Managers.playerManager.curHungry == 80\n"
                   "expect Managers.playerManager.curHealth == 80\n"
                   "expect Houses/House_0/House.curFood == 5\n"
                   "wait 2.5\n"
                   "call Squirrel/PlayerScript.ExitHouseButton\n"
                   "expect Managers.playerManager.insideHouse == false\n"),
              0);
}

TEST_F(ActionsScenario, ComeHomeWalkToTheNestAndSleepWithTheKeys) {
    // In front of the first hollow's hole, facing it.
    const HollowPlan& hollow = plan.hollows.front();
    const TreePlan& tree = plan.trees[static_cast<size_t>(hollow.tree)];
    const Vector3 at = plan.terrain.GroundPoint(tree.base.x + hollow.outward.x * (tree.trunkRadius + 0.6f),
                                                tree.base.z + hollow.outward.z * (tree.trunkRadius + 0.6f));
    const float yaw = glm::degrees(std::atan2(-hollow.outward.x, -hollow.outward.z));
    // Coming in offers the way out; walking on into the room takes it back, and the nest
    // then offers sleep on the same key.
    EXPECT_EQ(Play(fmt::format("teleport {} {} {}\nset Squirrel/Transform.eulerAngles (0,{},0)\n", at.x,
                               at.y + 0.05f, at.z, yaw) +
                   "wait 0.3\n"
                   "expect Managers.windowManager.specialButtonState == 0\n"
                   "key e\n"
                   "wait 0.3\n"
                   "expect Managers.playerManager.insideHouse == true\n"
                   "expect Managers.windowManager.specialButtonState == 1\n"
                   "axis Vertical 1\n"
                   "wait 0.15\n"
                   "axis Vertical 0\n"
                   "wait 0.3\n"
                   "expect Managers.windowManager.specialButtonState == 2\n"
                   "key e\n"
                   "wait 0.1\n"
                   "expect Managers.playerManager.sleeping == true\n"),
              0);
}

TEST_F(ActionsScenario, StarveToDeathAndRespawnInTheHollow) {
    // Satiety 0 costs 1 health about every 3.2 s: 2 health last about 6.4 s. The block
    // screen fades out, holds and fades back; the squirrel rises as the fade-back begins.
    EXPECT_EQ(Play("call Squirrel/PlayerScript.EnterHouseById 2\n"
                   "call Squirrel/PlayerScript.ExitHouseButton\n"
                   "expect Managers.playerManager.insideHouse == false\n"
                   "set Houses/House_2/House.playerVisited false\n"
                   "set Managers.playerManager.curHungry 0\n"
                   "set Managers.playerManager.curHealth 2\n"
                   "wait 7\n"
                   "expect Managers.playerManager.curHealth == 0\n"
                   "expect Managers.playerManager.isDead == true\n"
                   "expect Managers.playerManager.sleeping == true\n"
                   "wait 8\n"
                   "expect Managers.playerManager.isDead == false\n"
                   "expect Managers.playerManager.curHealth == 50\n"
                   "expect Managers.playerManager.curHungry == 33\n"
                   "expect Managers.playerManager.curSleep >= 100\n"
                   "expect Managers.playerManager.insideHouse == true\n"
                   "expect Houses/House_2/House.playerVisited == true\n"),
              0);
}

TEST_F(ActionsScenario, BringTwentyBranchesToBuildTheNestAndSleepInIt) {
    std::optional<Vector3> branch = FirstItem(ItemKind::BRANCH);
    ASSERT_TRUE(branch);
    std::optional<std::string> place = Approach(*branch, 0.4f);
    ASSERT_TRUE(place) << "no clear way to the branch";
    // One branch carried home twenty times: each comes back to its spot after its spawn
    // interval (15 s), the roll made certain.
    std::string script = "set Branch/ItemScript.spawnChance 1\ncall Branch/ItemScript.Activate\n";
    for (int trip = 1; trip <= 20; ++trip) {
        script += *place +
                  "wait 1.5\n"
                  "expect Squirrel/PlayerScript.items.length == 1\n"
                  "call Squirrel/PlayerScript.PickButton\n"
                  "expect Squirrel/PlayerScript.picked == true\n"
                  "call Squirrel/PlayerScript.EnterHouseById 0\n"
                  "wait 0.3\n"
                  "call Squirrel/PlayerScript.PickButton\n" +
                  fmt::format("expect Houses/House_0/House.curNest == {}\n", trip % 20) +
                  "call Squirrel/PlayerScript.ExitHouseButton\n"
                  "wait 16\n";
    }
    script +=
        "expect Houses/House_0/House.haveNest == true\n"
        "call Squirrel/PlayerScript.EnterHouseById 0\n"
        "wait 0.3\n"
        "set Managers.playerManager.curSleep 0\n"
        "call Squirrel/PlayerScript.SleepButton\n"
        "expect Managers.playerManager.curSleep == 100\n"
        "expect Managers.playerManager.sleeping == true\n"
        // A finished nest holds 100; coming in wears 1 and a night 15.
        "expect Houses/House_0/House.nestDurability == 84\n"
        // The night is the black block screen: faded out, held, faded back, awake.
        "expect Canvas/WindowGame/WindowGame.blockScreenOn == true\n"
        "wait 2.5\n"
        "expect Canvas/WindowGame/BlockScreen/Image.color.w >= 1\n"
        "wait 5\n"
        "expect Managers.playerManager.sleeping == false\n"
        "expect Canvas/WindowGame/WindowGame.blockScreenOn == false\n"
        "expect Managers.playerManager.insideHouse == true\n";
    run.seconds = 600.0;
    EXPECT_EQ(Play(script), 0);
}

TEST_F(ActionsScenario, DigASnowHeapInWinterAndTakeTheIceAcornUnderIt) {
    plan = ForestPlan::Make(Season::WINTER);
    run.scene = "Winter";
    std::optional<Vector3> heap;
    for (const CollectiblePlan& c : plan.collectibles)
        if (c.buried && !heap)
            heap = c.position;
    ASSERT_TRUE(heap);
    std::optional<std::string> place = Approach(*heap, 2.5f);
    ASSERT_TRUE(place) << "no clear way to the snow heap";
    // The first buried ice acorn lies beside the first heap below "IceCorns". Walking into
    // the heap offers digging on the special button's key; the heap sinks by about twice
    // its scale (1) over the 2.5 s dig and is gone, and the acorn beneath can be taken. The
    // twentieth heap dug is an achievement.
    EXPECT_EQ(Play(*place + fmt::format("wait 1.5\n"
                                        "expect IceCorns/Buried/IceCorn/IceCornScript.isBurried == true\n"
                                        "expect Managers.itemManager.curIceCorns == 0\n"
                                        "set Managers.itemManager.curDigged 19\n"
                                        "axis Vertical 0.3\n"
                                        "wait 0.6\n"
                                        "axis Vertical 0\n"
                                        "wait 0.3\n"
                                        "expect Managers.windowManager.specialButtonState == 7\n"
                                        "key e\n"
                                        "frames 1\n"
                                        "expect Managers.itemManager.curDigged == 20\n"
                                        "expect Managers/GamesServices/Achievements.achieves."
                                        "achievement_snowthrower.completed == true\n"
                                        "expect Managers.playerManager.actionPause == true\n"
                                        "wait 1.25\n"
                                        "expect IceCorns/Buried/SnowHeap/Transform.position.y < {}\n"
                                        "expect IceCorns/Buried/SnowHeap/Transform.position.y > {}\n"
                                        "wait 1.4\n"
                                        "expect Managers.playerManager.actionPause == false\n"
                                        "expect Managers.itemManager.curIceCorns == 0\n"
                                        "axis Vertical 0.3\n"
                                        "wait 0.5\n"
                                        "axis Vertical 0\n"
                                        "wait 0.2\n"
                                        "expect Managers.itemManager.curIceCorns == 1\n",
                                        heap->y - 0.8f, heap->y - 1.2f)),
              0);
}

}  // namespace
}  // namespace ho::test
