#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include "content/forest/ForestMap.h"
#include "content/forest/ForestPlan.h"
#include "tests/game/ScenarioRun.h"

namespace ho::test {

// An older child out in the summer forest, headless, driven by a console script as a
// player would drive it (the child's keys: C calls it, V sends it home, B feeds it).
// Where the stream is crossed is read off the forest's map: the stretch between its
// fourth and fifth points, well away from the fords and the lake.
struct ChildScenario : ::testing::Test {
    ScenarioRun run{"child"};
    ForestPlan plan = ForestPlan::Make(Season::SUMMER);
    Vector2 mid, across;  // the stream's middle there, and the way across it (northward)

    void SetUp() override {
        run.seconds = 40.0;
        run.seed = 7;
        const forest::MapPoint a = forest::kStreamIn[3], b = forest::kStreamIn[4];
        const Vector2 along = glm::normalize(Vector2{b.x - a.x, b.z - a.z});
        across = Vector2{-along.y, along.x};
        if (across.y < 0.0f)
            across = -across;
        mid = Vector2{a.x + b.x, a.z + b.z} * 0.5f;
    }
    // The ground `offset` units across the stream from its middle (negative: the south bank).
    Vector3 Bank(float offset) const {
        return plan.terrain.GroundPoint(mid.x + across.x * offset, mid.y + across.y * offset);
    }
    static std::string Teleport(Vector3 at, float yaw) {
        return fmt::format("teleport {} {} {}\nset Squirrel/Transform.eulerAngles (0,{},0)\n", at.x,
                           at.y + 0.05f, at.z, yaw);
    }
    float AcrossYaw() const { return glm::degrees(std::atan2(across.x, across.y)); }
};

namespace {

TEST_F(ChildScenario, CalledOutItFollowsAcrossTheClearingRidesOverTheStreamAndEatsTheAcornItIsGiven) {
    const Vector3 start = plan.playerStart;
    const Vector3 farBank = Bank(7.0f);
    const Vector3 acorn = Bank(8.0f);
    std::string script =
        // A child of stage 2, grown the way the game grows it.
        "call Managers.childManager.AddStageProgress 1 false\n"
        "call Managers.childManager.AddStageProgress 109 false\n"
        "expect Managers.childManager.childStage == 2\n"
        "expect Managers.childManager.curStageProgressValue == 10\n"
        "wait 0.3\n"
        "expect childCallButton/Button.interactable == true\n"
        "key c\n"
        "wait 0.5\n"
        "expect Squirrel_Child/ChildScript.bodyShown == true\n"
        "expect Managers.childManager.state == 3\n"  // beside the squirrel, which stands: it wanders
        // East across the start clearing: it follows.
        "set Squirrel/Transform.eulerAngles (0,90,0)\n"
        "axis Vertical 1\n"
        "wait 1\n"
        "expect Managers.childManager.state == 0\n"
        "axis Vertical 0\n"
        "wait 1.5\n" +
        fmt::format("expect Squirrel_Child/Transform.position.x > {}\n", start.x + 5.0f) +
        // Home, and out again on the stream's south bank; then across.
        "key v\n"
        "wait 0.5\n"
        "expect Managers.childManager.state == 4\n" +
        Teleport(Bank(-6.0f), AcrossYaw()) +
        "wait 0.5\n"
        "key c\n"
        "wait 0.5\n"
        "expect Squirrel_Child/ChildScript.bodyShown == true\n"
        "axis Vertical 1\n"
        "wait 0.9\n"
        "expect Managers.childManager.state == 1\n"  // in the water it rides on the back
        "expect Squirrel/PlayerBody/ChildSeat/Squirrel_Child/Transform.localPosition.y == 0\n"
        "wait 0.7\n"
        "axis Vertical 0\n"
        "wait 2.5\n"
        "expect Managers.childManager.state != 1\n"  // off again on the far bank
        + fmt::format("expect Squirrel_Child/Transform.position.z > {}\n", mid.y + 2.0f) +
        // An acorn in front of the squirrel, offered to the child, which eats it.
        Teleport(farBank, AcrossYaw()) +
        fmt::format("set Acorn/ItemScript.spawnCenter ({},{},{})\n", acorn.x, acorn.y + 0.1f, acorn.z) +
        "set Acorn/ItemScript.spawnChance 1\n"
        "call Acorn/ItemScript.Activate\n"
        "wait 1.5\n"
        "expect childEatButton/Button.interactable == true\n"
        "key b\n"
        "wait 0.1\n"
        "expect Managers.childManager.state == 8\n"
        "wait 4\n"
        "expect Managers.childManager.state != 8\n"
        "expect Managers.childManager.curStageProgressValue > 10\n";
    EXPECT_EQ(run.Play(script), 0);
}

}  // namespace
}  // namespace ho::test
