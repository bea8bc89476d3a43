/*
 * Runs short console scripts against the summer forest and checks where the squirrel ends up, what
 * it may do there and what the HUD shows. Each test puts its script together as text, and the
 * expect lines inside it do the checking, so the C++ side compares the returned status with 0.
 * Coordinates and heights come from a forest plan the fixture makes itself, so they fit as long as
 * the running scene lays out the same forest. Script lines take effect in order, which makes a
 * wait between an action and its expect part of the check.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/forest/ForestMap.h"
#include "content/forest/ForestPlan.h"
#include "tests/game/ScenarioRun.h"

namespace ho::test {
namespace {

// What a new player meets in the summer forest in the first minutes, headless, driven by
// console scripts as a player drives the squirrel.
struct FirstMinutes : ::testing::Test {
    ScenarioRun run{"first-minutes"};
    // Made apart from the run and never handed to it; the tests read terrain heights, water, trees
    // and the start position from here to write numbers into their scripts.
    ForestPlan plan = ForestPlan::Make(Season::SUMMER);

    // A fixed seed keeps the run repeatable, so exact positions and timings can be expected.
    void SetUp() override { run.seed = 7; }
    int Play(const std::string& script) { return run.Play(script); }
    // Returns a whole script line with its newline, ready to be joined between others. Yaw is in
    // degrees: 0 faces +z, 90 +x, 180 -z and 270 -x.
    static std::string Face(float yaw) {
        return fmt::format("set Squirrel/Transform.eulerAngles (0,{},0)\n", yaw);
    }
};

struct EdgeCase {
    const char* name;
    float x, z;  // a start near one side
    float yaw;   // facing out of the map
};

class WorldEdge : public FirstMinutes, public ::testing::WithParamInterface<EdgeCase> {};

// Running at the rim for six seconds and then waiting stops the squirrel at the barrier,
// on the ground inside the play area; nothing had to bring it back.
TEST_P(WorldEdge, RunningOffASideEndsAtTheBarrierOnTheGround) {
    const EdgeCase& c = GetParam();
    const float ground = plan.terrain.HeightAt(c.x, c.z);
    // Half a unit of slack on both sides of the play area lets the squirrel come to rest touching
    // the barrier without failing the bounds.
    const float low = forest::kPlayMargin - 0.5f, high = forest::kMapSize - forest::kPlayMargin + 0.5f;
    // The start is 0.1 above the plan's ground, so the squirrel drops onto the terrain instead of
    // starting inside it. The height bound is loose, 6 units below the starting ground, because
    // the land at the barrier may lie lower than where the run began; it still catches a fall
    // through the world. Expecting no rescues matters because a squirrel that fell and was carried
    // home would pass the other checks too.
    EXPECT_EQ(Play(fmt::format("teleport {} {} {}\n", c.x, ground + 0.1f, c.z) + Face(c.yaw) +
                   "axis Vertical 1\n"
                   "wait 6\n"
                   "axis Vertical 0\n"
                   "wait 20\n" +
                   fmt::format("expect Squirrel/Transform.position.x >= {}\n"
                               "expect Squirrel/Transform.position.x <= {}\n"
                               "expect Squirrel/Transform.position.z >= {}\n"
                               "expect Squirrel/Transform.position.z <= {}\n"
                               "expect Squirrel/Transform.position.y > {}\n",
                               low, high, low, high, ground - 6.0f) +
                   "expect Squirrel/PlayerMove.grounded == true\n"
                   "expect Squirrel/PlayAreaGuard.rescues == 0\n"),
              0);
}

// On each side the yaw points at the nearer rim: West starts at x = 15 and faces 270, towards
// smaller x. The names become part of the test names, so they must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(FirstMinutes, WorldEdge,
                         ::testing::Values(EdgeCase{"West", 15.0f, 300.0f, 270.0f},
                                           EdgeCase{"East", 385.0f, 120.0f, 90.0f},
                                           EdgeCase{"South", 250.0f, 15.0f, 180.0f},
                                           EdgeCase{"North", 150.0f, 385.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstMinutes, ASquirrelUnderTheGroundIsBroughtHome) {
    const Vector3 start = plan.playerStart;
    // A height of -20 puts the squirrel under the terrain, and one rescue must have happened
    // within 0.1 s. The count is read again a second later: still 1 means the start position does
    // not set off another rescue. Health staying at 50 shows that being brought home costs
    // nothing.
    EXPECT_EQ(Play("teleport 150 -20 150\n"
                   "wait 0.1\n"
                   "expect Squirrel/PlayAreaGuard.rescues == 1\n" +
                   fmt::format("expect Squirrel/Transform.position.x == {} 0.01\n"
                               "expect Squirrel/Transform.position.z == {} 0.01\n",
                               start.x, start.z) +
                   "wait 1\n"
                   "expect Squirrel/PlayAreaGuard.rescues == 1\n"
                   "expect Managers.playerManager.curHealth == 50\n"),
              0);
}

// Walking from the southern shore into the lake, the squirrel swims with its back out of
// the water, slower than it runs and without a jump, and walks out again on the shore.
TEST_F(FirstMinutes, IntoTheLakeTheSquirrelSwimsAtTheSurface) {
    const auto& lake = forest::kPlaces[forest::WATER];
    // The start is 15 units south of the lake's edge, so running with yaw 0, towards +z, leads
    // straight into the water.
    const Vector3 shore = plan.terrain.GroundPoint(lake.center.x, lake.center.z - lake.radius - 15.0f);
    const float level = forest::kWaterLevel;
    // After 6 s the squirrel must be 5 units past the edge, 20 from where it started, which covers
    // both the run and the first strokes. The height band from 0.3 below the water level up to the
    // level itself rules out walking on the bed and walking on the water. The jump is called while
    // swimming, and 0.2 s later the squirrel must still be below the level. It then turns round
    // and has 8 s to get back onto dry land.
    EXPECT_EQ(
        Play(fmt::format("teleport {} {} {}\n", shore.x, shore.y + 0.1f, shore.z) + Face(0.0f) +
             "axis Vertical 1\n"
             "wait 6\n" +
             fmt::format("expect Squirrel/Transform.position.z > {}\n", lake.center.z - lake.radius + 5.0f) +
             "expect Squirrel/PlayerMove.swimming == true\n" +
             fmt::format("expect Squirrel/Transform.position.y > {}\n"
                         "expect Squirrel/Transform.position.y < {}\n",
                         level - 0.3f, level) +
             "expect Squirrel/PlayerMove.saveDelta == 4 0.01\n"
             "call Squirrel/PlayerMove.JumpButton\n"
             "wait 0.2\n" +
             fmt::format("expect Squirrel/Transform.position.y < {}\n", level) + "axis Vertical 0\n" +
             Face(180.0f) +
             "axis Vertical 1\n"
             "wait 8\n"
             "expect Squirrel/PlayerMove.swimming == false\n" +
             fmt::format("expect Squirrel/Transform.position.y > {}\n", level)),
        0);
}

// In a stream the squirrel floats at the surface too, never on the bed under the water.
TEST_F(FirstMinutes, AStreamDoesNotHideTheSquirrel) {
    const WaterPlan* stream = nullptr;
    // Keeps the first stream of the plan; the pointer goes into the plan's own list, which stays
    // unchanged during the test.
    for (const WaterPlan& w : plan.water)
        if (w.name == "Stream" && !stream)
            stream = &w;
    // Has to abort the test rather than just record a failure, since the script below dereferences
    // the pointer.
    ASSERT_TRUE(stream);
    // Dropped from 3 units above the water, the squirrel has 2 s to fall in and settle. The
    // stream's center height serves as its surface, with the same 0.3 allowance as in the lake.
    EXPECT_EQ(
        Play(fmt::format("teleport {} {} {}\n", stream->center.x, stream->center.y + 3.0f, stream->center.z) +
             "wait 2\n"
             "expect Squirrel/PlayerMove.swimming == true\n" +
             fmt::format("expect Squirrel/Transform.position.y > {}\n", stream->center.y - 0.3f)),
        0);
}

TEST_F(FirstMinutes, ALevelUpPlaysTheSparkles) {
    // The particles are checked before the experience is given as well, so the last line cannot
    // pass just because they were playing from the start.
    EXPECT_EQ(Play("expect Squirrel/LevelParticle/ParticleSystem.isPlaying == false\n"
                   "call Managers.playerManager.ExpGain 100\n"
                   "expect Managers.playerManager.level == 2\n"
                   "expect Squirrel/LevelParticle/ParticleSystem.isPlaying == true\n"),
              0);
}

TEST_F(FirstMinutes, TheEatAndPickButtonsFollowWhatIsInReachAndAtHome) {
    // With the heap's limit set to 20, 5 corn shows as 5/20 and 3 more as 8/20. Spending all 8
    // must disable the eat button again, and new corn must bring it back. The last 5 are left in
    // the heap on purpose: leaving the house has to disable the button although there is still
    // food at home.
    EXPECT_EQ(Play("expect Canvas/WindowGame/eatButton/Button.interactable == false\n"
                   "expect Canvas/WindowGame/pickButton/Button.interactable == false\n"
                   "call Squirrel/PlayerScript.EnterHouseById 0\n"
                   "set Houses/House_0/House.maxFood 20\n"
                   "call Managers.playerManager.AddCorn 5\n"
                   "expect FoodHeapText/Text.text == \"5/20\"\n"
                   "expect Canvas/WindowGame/eatButton/Button.interactable == true\n"
                   "call Managers.playerManager.AddCorn 3\n"
                   "expect FoodHeapText/Text.text == \"8/20\"\n"
                   "call Managers.playerManager.SpendCorn 8\n"
                   "expect Canvas/WindowGame/eatButton/Button.interactable == false\n"
                   "call Managers.playerManager.AddCorn 5\n"
                   "expect Canvas/WindowGame/eatButton/Button.interactable == true\n"
                   "call Squirrel/PlayerScript.ExitHouseButton\n"
                   "expect Canvas/WindowGame/eatButton/Button.interactable == false\n"),
              0);
}

TEST_F(FirstMinutes, ASkinsBonusCountsOnceHoweverOftenTheSceneLoads) {
    // Three loads in a row expose a bonus that piles up: multiplying 1.15 in again would give
    // 1.3225 after the second load.
    EXPECT_EQ(Play("set Managers.playerManager.skinStore.curSkinSelected 1\n"
                   "load Main\n"
                   "expect Managers.playerManager.expMultiplier == 1.15\n"
                   "load Main\n"
                   "expect Managers.playerManager.expMultiplier == 1.15\n"
                   "load Main\n"
                   "expect Managers.playerManager.expMultiplier == 1.15\n"),
              0);
}

TEST_F(FirstMinutes, NoChildIsSeenBeforeThereIsOne) {
    EXPECT_EQ(Play("expect Squirrel_Child/Body/MeshRenderer.enabled == false\n"
                   "expect Squirrel_Child/Body/Head/MeshRenderer.enabled == false\n"),
              0);
}

TEST_F(FirstMinutes, LeavingAHollowTheSquirrelFacesAwayFromItsTree) {
    // The script enters house 0, so this relies on the plan's first hollow being that house.
    const HollowPlan& hollow = plan.hollows.front();
    const TreePlan& tree = plan.trees[static_cast<size_t>(hollow.tree)];
    // Running on for half a second after leaving carries it five units out from the trunk
    // along the hole's direction, on the ground, not up the bark.
    const Vector3 out = tree.base + hollow.outward * (tree.trunkRadius + 3.4f + 4.0f);
    // The script can compare one coordinate at a time, so the check uses the axis on which the
    // hole's direction is strongest. With an outward of (-0.8, 0, 0.6) that is x, and because the
    // direction is negative the squirrel must end at a smaller x than the target.
    const bool alongX = std::abs(hollow.outward.x) > std::abs(hollow.outward.z);
    const float beyond = alongX ? out.x : out.z;
    const char* axis = alongX ? "x" : "z";
    const char* op = (alongX ? hollow.outward.x : hollow.outward.z) > 0.0f ? ">" : "<";
    // The direction is never set by the script, so running forward tests the facing the exit gave.
    // The height limit of 2 above the tree's base fails a squirrel that ran up the trunk.
    EXPECT_EQ(Play("call Squirrel/PlayerScript.EnterHouseById 0\n"
                   "wait 0.2\n"
                   "call Squirrel/PlayerScript.ExitHouseButton\n"
                   "axis Vertical 1\n"
                   "wait 0.5\n"
                   "axis Vertical 0\n" +
                   fmt::format("expect Squirrel/Transform.position.{} {} {}\n", axis, op, beyond) +
                   fmt::format("expect Squirrel/Transform.position.y < {}\n", tree.base.y + 2.0f)),
              0);
}

}  // namespace
}  // namespace ho::test
