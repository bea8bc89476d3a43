#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include "content/forest/ForestPlan.h"
#include "tests/game/ScenarioRun.h"

namespace ho::test {
namespace {

// A family founded in the summer forest, headless, driven by a console script as a player
// would drive it: where the spouses sit and how the first hollow lies is read off the
// forest's plan.
struct FamilyScenario : ::testing::Test {
    ScenarioRun run{"family"};
    ForestPlan plan = ForestPlan::Make(Season::SUMMER);

    void SetUp() override {
        run.seconds = 60.0;
        run.seed = 7;
    }
    // A point on the ground `distance` out from the first spouse's seat, away from its
    // trunk, and the heading that faces the trunk from there.
    std::string FacingTheFirstSpouse(float distance) const {
        const SpousePlan& spouse = plan.spouses.front();
        const Vector3 out = glm::normalize(
            Vector3{spouse.seat.x - spouse.branchBase.x, 0.0f, spouse.seat.z - spouse.branchBase.z});
        const Vector3 at =
            plan.terrain.GroundPoint(spouse.seat.x + out.x * distance, spouse.seat.z + out.z * distance);
        const float yaw = glm::degrees(std::atan2(-out.x, -out.z));
        return fmt::format("teleport {} {} {}\nset Squirrel/Transform.eulerAngles (0,{},0)\n", at.x,
                           at.y + 0.05f, at.z, yaw);
    }
    // The heading from the first hollow's room centre to its spouse.
    float TowardTheHollowsSpouse() const {
        const Vector3 side = glm::cross(Vec3::up, plan.hollows.front().outward);
        return glm::degrees(std::atan2(-side.x, -side.z));
    }
};

TEST_F(FamilyScenario, FollowTheMarkerToASpouseTakeItFillTheHeapAndCreateAChild) {
    const std::string marker = "Canvas/WindowGame/NearWifeIcon";
    std::string script =
        // A first home: the family will live where the squirrel lives.
        "call Squirrel/PlayerScript.EnterHouseById 0\n"
        "wait 0.3\n"
        "call Squirrel/PlayerScript.ExitHouseButton\n"
        "wait 1.2\n"
        "expect " +
        marker +
        "/Image.enabled == false\n"
        "call Managers.playerManager.ExpGain 100\n"
        "expect Managers.playerManager.level == 2\n" +
        FacingTheFirstSpouse(15.0f) +
        "wait 1.2\n"
        "expect " +
        marker +
        "/Image.enabled == true\n"
        "expect " +
        marker + "/NearWifeIcon.curDistToWife < 16\n" +
        // At the foot of its tree the spouse is in plain sight: no marker. Up the trunk.
        FacingTheFirstSpouse(2.4f) +
        "wait 1.2\n"
        "expect " +
        marker +
        "/Image.enabled == false\n"
        "axis Vertical 1\n"
        "wait 1.4\n"
        "axis Vertical 0\n"
        "wait 0.5\n"
        "expect Squirrel/PlayerScript.haveFamilyObj == true\n"
        "expect Managers.windowManager.specialButtonState == 3\n"
        "key e\n"
        "wait 0.1\n"
        "expect Managers.playerManager.haveWife == true\n"
        "expect Managers.playerManager.familyHouseId == 0\n"
        "wait 1.2\n"
        "expect Managers.playerManager.insideHouse == true\n"
        "expect Houses/House_0/Wife/HouseWife.enableChild == false\n"
        "wait 6\n"
        "expect Canvas/WindowGame/WindowGame.blockScreenOn == false\n"
        // The heap one acorn short of 80 %, then at 80 %: only then the spouse offers a child.
        "set Houses/House_0/House.curFood 15\n"
        "call Houses/House_0/House.HouseStateUpdate\n" +
        fmt::format("set Squirrel/Transform.eulerAngles (0,{},0)\n", TowardTheHollowsSpouse()) +
        "axis Vertical 1\n"
        "wait 0.25\n"
        "axis Vertical 0\n"
        "wait 0.3\n"
        "expect Managers.windowManager.specialButtonState != 5\n"
        "set Houses/House_0/House.curFood 16\n"
        "call Houses/House_0/House.HouseStateUpdate\n"
        "expect Houses/House_0/Wife/HouseWife.enableChild == true\n"
        "wait 0.1\n"
        "expect Managers.windowManager.specialButtonState == 5\n"
        "key e\n"
        "wait 0.1\n"
        "expect Managers.childManager.childStage == 1\n"
        "expect Managers.childManager.curStageProgressValue == 1\n"
        "expect Managers.childManager.curScale == 0.302 0.0001\n"
        "expect Houses/House_0/House.curFood == 0\n"
        "expect Canvas/WindowGame/WindowGame.pauseType == 1002\n";
    EXPECT_EQ(run.Play(script), 0);
}

}  // namespace
}  // namespace ho::test
