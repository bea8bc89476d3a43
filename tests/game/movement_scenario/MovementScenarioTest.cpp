#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <optional>

#include "content/forest/ForestPlan.h"
#include "tests/game/ScenarioRun.h"

namespace ho::test {
namespace {

// The summer forest played headless under console scripts. Where to run, which trunk to
// climb and which tree to glide from are read off the forest's plan, so the scripts keep
// working when the generator changes: each needs a straight way along one of the four
// compass headings with no trunk, rock, log, bush or water near it.
struct MovementScenario : ::testing::Test {
    ScenarioRun run{"movement"};
    ForestPlan plan = ForestPlan::Make(Season::SUMMER);

    int Play(const std::string& script) { return run.Play(script); }

    static Vector2 Flat(Vector3 v) { return {v.x, v.z}; }
    static float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
        Vector2 ab = b - a;
        float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::distance(p, a + t * ab);
    }
    // Whether the ground from `a` to `b` is free of obstacles within `clearance` (ignoring
    // tree `except`) and no steeper than about 25 degrees anywhere.
    bool Clear(Vector2 a, Vector2 b, float clearance, int except = -1) const {
        for (size_t i = 0; i < plan.trees.size(); ++i)
            if (int(i) != except &&
                SegmentDistance(Flat(plan.trees[i].base), a, b) < plan.trees[i].trunkRadius + clearance)
                return false;
        for (const DecorPlan& d : plan.decor) {
            bool solid = d.kind == DecorKind::ROCK || d.kind == DecorKind::LOG || d.kind == DecorKind::BUSH;
            float size = std::max({d.scale.x, d.scale.y, d.scale.z});
            if (solid && SegmentDistance(Flat(d.position), a, b) < size + clearance)
                return false;
        }
        for (const WaterPlan& w : plan.water)
            if (SegmentDistance(Flat(w.center), a, b) < 0.5f * std::max(w.size.x, w.size.z) + clearance)
                return false;
        for (float t = 0.0f; t <= 1.0f; t += 0.02f) {
            Vector2 p = glm::mix(a, b, t);
            if (plan.terrain.NormalAt(p.x, p.y).y < 0.9f)
                return false;
        }
        return true;
    }
    static Vector2 Heading(int quarter) {
        const Vector2 headings[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        return headings[quarter];
    }
    static std::string Place(Vector3 at, int quarter, float lift = 0.05f) {
        return fmt::format("teleport {} {} {}\nset Squirrel/Transform.eulerAngles (0,{},0)\n", at.x,
                           at.y + lift, at.z, quarter * 90);
    }
    static const char* Axis(int quarter) { return quarter % 2 == 0 ? "z" : "x"; }
    static float Along(Vector3 p, int quarter) { return quarter % 2 == 0 ? p.z : p.x; }
    static float Sign(int quarter) { return quarter < 2 ? 1.0f : -1.0f; }
    // A clear, flat straight way of `length` near the player's start.
    std::optional<std::pair<Vector3, int>> StraightWay(float length) const {
        for (int ring = 0; ring < 40; ++ring)
            for (int quarter = 0; quarter < 4; ++quarter) {
                Vector2 start = Flat(plan.playerStart) + float(ring) * 3.0f * Heading((quarter + 1) % 4);
                if (Clear(start, start + length * Heading(quarter), 1.5f))
                    return std::pair{plan.terrain.GroundPoint(start.x, start.y), quarter};
            }
        return std::nullopt;
    }
};

TEST_F(MovementScenario, RunningForThreeSecondsCoversTheRunningSpeedTimesTheTime) {
    std::optional<std::pair<Vector3, int>> way = StraightWay(36.0f);
    ASSERT_TRUE(way) << "no clear straight way in the forest";
    auto [start, quarter] = *way;
    float expected = Along(start, quarter) + Sign(quarter) * 30.0f;
    EXPECT_EQ(Play(Place(start, quarter) +
                   "wait 0.5\n"
                   "axis Vertical 1\n"
                   "wait 3\n"
                   "axis Vertical 0\n"
                   "wait 0.1\n"
                   "expect Squirrel/PlayerMove.isMoved == false\n" +
                   // Hills shorten the way a little: the run follows the ground.
                   fmt::format("expect Squirrel/Transform.position.{} == {} 2.5\n", Axis(quarter), expected)),
              0);
}

TEST_F(MovementScenario, RunningIntoATrunkClimbsItStraightUp) {
    std::optional<std::pair<Vector3, int>> way;
    float groundY = 0.0f;
    for (size_t i = 0; i < plan.trees.size() && !way; ++i) {
        const TreePlan& tree = plan.trees[i];
        if (tree.hollow >= 0 || tree.trunkRadius < 0.5f || tree.trunkHeight < 8.0f)
            continue;
        for (int quarter = 0; quarter < 4 && !way; ++quarter) {
            // A short run-up, a little to the side of the trunk's centre: it meets the bark
            // 30 degrees round from head-on, as a player running at a trunk usually does.
            Vector2 start = Flat(tree.base) - (tree.trunkRadius + 1.5f) * Heading(quarter) +
                            0.5f * (tree.trunkRadius + 0.2f) * Heading((quarter + 1) % 4);
            if (Clear(start - 2.0f * Heading(quarter), start, 1.0f, int(i))) {
                way = {plan.terrain.GroundPoint(start.x, start.y), quarter};
                groundY = way->first.y;
            }
        }
    }
    ASSERT_TRUE(way);
    auto [start, quarter] = *way;
    // Half a second to reach the trunk and turn up it, then the climbing speed of 5 a
    // second; an 8 unit trunk at least, so 5 units up is on the bark.
    EXPECT_EQ(Play(Place(start, quarter) +
                   "axis Vertical 1\n"
                   "wait 1\n"
                   "expect Squirrel/PlayerMove.treeClimbEnabled == true\n"
                   "expect Squirrel/PlayerMove.saveDelta == 5\n"
                   "wait 1\n" +
                   fmt::format("expect Squirrel/Transform.position.y > {}\n", groundY + 5.0f) +
                   "expect Squirrel/PlayerMove.treeClimbEnabled == true\n"
                   // Let go: it holds on where it is.
                   "axis Vertical 0\n"
                   "wait 1\n"
                   "expect Squirrel/PlayerMove.treeClimbEnabled == true\n" +
                   fmt::format("expect Squirrel/Transform.position.y > {}\n", groundY + 5.0f)),
              0);
}

// The script's first line runs once the scene's load has placed the squirrel at its start,
// so a teleport there sticks, after the game's own start and after a script's `load`.
TEST_F(MovementScenario, ATeleportInTheFirstFrameAfterALoadSticks) {
    Vector3 away = plan.terrain.GroundPoint(plan.playerStart.x + 7.0f, plan.playerStart.z - 5.0f);
    std::string stays = fmt::format(
        "frames 3\n"
        "expect Squirrel/Transform.position.x == {} 0.01\n"
        "expect Squirrel/Transform.position.z == {} 0.01\n",
        away.x, away.z);
    std::string teleport = fmt::format("teleport {} {} {}\n", away.x, away.y + 0.5f, away.z);
    EXPECT_EQ(Play(teleport + stays + "load Main\n" + teleport + stays), 0);
}

TEST_F(MovementScenario, JumpingFromATreeTopWithOpenWingsLandsFarAway) {
    std::optional<std::pair<Vector3, int>> way;
    for (size_t i = 0; i < plan.trees.size() && !way; ++i) {
        const TreePlan& tree = plan.trees[i];
        if (tree.hollow >= 0 || tree.trunkRadius < 0.5f || tree.trunkHeight < 8.0f)
            continue;
        for (int quarter = 0; quarter < 4 && !way; ++quarter)
            if (Clear(Flat(tree.base), Flat(tree.base) + 45.0f * Heading(quarter), 2.0f, int(i)))
                way = {tree.top(), quarter};
    }
    ASSERT_TRUE(way) << "no tree with a clear glide path";
    auto [top, quarter] = *way;
    float far = Along(top, quarter) + Sign(quarter) * 20.0f;
    EXPECT_EQ(Play(Place(top, quarter) +
                   "wait 0.3\n"
                   "expect Squirrel/PlayerMove.grounded == true\n"
                   "axis Vertical 1\n"
                   "call Squirrel/PlayerMove.JumpButton\n"
                   "wait 0.4\n"
                   "call Squirrel/PlayerMove.OpenWings\n"
                   "expect Squirrel/PlayerMove.wingsOpen == true\n"
                   "wait 6\n"
                   "expect Squirrel/PlayerMove.wingsOpen == false\n"
                   "expect Squirrel/PlayerMove.grounded == true\n" +
                   fmt::format("expect Squirrel/Transform.position.{} {} {}\n", Axis(quarter),
                               quarter < 2 ? ">" : "<", far)),
              0);
}

TEST_F(MovementScenario, AGlideOfSixUnitsLeavesTheAceUnlockedInTheServicesFile) {
    std::optional<std::pair<Vector3, int>> way = StraightWay(36.0f);
    ASSERT_TRUE(way) << "no clear straight way in the forest";
    auto [start, quarter] = *way;
    EXPECT_EQ(Play(Place(start, quarter, 8.0f) +
                   "axis Vertical 1\n"
                   "frames 5\n"
                   "call Squirrel/PlayerMove.OpenWings\n"
                   "expect Squirrel/PlayerMove.wingsOpen == true\n"
                   "wait 5\n"
                   "expect Squirrel/PlayerMove.wingsOpen == false\n" +
                   fmt::format("expect Squirrel/Transform.position.{} {} {}\n", Axis(quarter),
                               quarter < 2 ? ">" : "<", Along(start, quarter) + Sign(quarter) * 6.0f)),
              0);
    std::ifstream in(run.dataDir() / "games-service.json");
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(file.is_object()) << "the service's file is there after the run";
    bool unlocked = false;
    for (const nlohmann::json& a : file["achievements"])
        if (a["id"] == "achievement_ace")
            unlocked = a["completed"].get<bool>();
    EXPECT_TRUE(unlocked);
}

}  // namespace
}  // namespace ho::test
