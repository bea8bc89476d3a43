#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Math.h"
#include "tests/game/movement/MoveFixture.h"

namespace ho::test {
namespace {

// A squirrel running at a trunk centred at (0, 0, 2) from 1.5 units short of it.
struct ClimbCase {
    const char* name;
    bool hollow;      // a ring of twelve box staves instead of one cylinder
    float offCentre;  // degrees round the trunk from head-on at which the body meets it
    float trunkHeight;
    float trunkRadius = 0.6f;  // of a cylinder; a hollow trunk's is 2.2
};

constexpr Vector3 kAxis{0.0f, 0.0f, 2.0f};

class Climb : public MoveFixture, public ::testing::WithParamInterface<ClimbCase> {
protected:
    float radius = 0.0f;

    void SetUp() override { Build(GetParam()); }

    // Sets the scene up with the trunk of `c`, or loads it again with that trunk when it is
    // set up already.
    void Build(const ClimbCase& c) {
        radius = c.hollow ? 2.2f : c.trunkRadius;
        buildExtras = [c, this] {
            GameObject* trunk = GameObject::Create("Trunk");
            trunk->layer = Layers::TRUNKS;
            trunk->transform().SetPosition(kAxis);
            if (!c.hollow) {
                auto* cylinder = trunk->AddComponent<CylinderCollider>();
                cylinder->SetRadius(radius);
                cylinder->SetHeight(c.trunkHeight);
                cylinder->SetCenter({0.0f, c.trunkHeight * 0.5f, 0.0f});
                return;
            }
            // As the forest builds a hollow oak: staves a little wider than their share.
            const float inner = 1.4f, middle = (inner + radius) * 0.5f;
            const float width = TAU * radius / 12.0f + 0.2f;
            for (int i = 0; i < 12; ++i) {
                float yaw = i * 30.0f + 15.0f;
                GameObject* stave = GameObject::Create("Stave", trunk);
                stave->layer = Layers::TRUNKS;
                float a = glm::radians(yaw);
                stave->transform().SetLocalPosition(
                    {middle * std::sin(a), c.trunkHeight * 0.5f, middle * std::cos(a)});
                stave->transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
                stave->AddComponent<BoxCollider>()->SetSize({width, c.trunkHeight, radius - inner});
            }
        };
        if (squirrel) {
            Axis("Vertical", 0.0f);
            g.Load("Main");
        } else {
            MoveFixture::SetUp();
        }
        float lateral = (radius + 0.2f) * std::sin(glm::radians(c.offCentre));
        body().SetPosition({lateral, 0.0f, kAxis.z - radius - 1.5f});
    }

    float FromAxis() const {
        Vector3 p = squirrel->transform().position();
        return glm::distance(Vector2(p.x, p.z), Vector2(kAxis.x, kAxis.z));
    }
    float Round() const {
        Vector3 p = squirrel->transform().position();
        return glm::degrees(std::atan2(p.x - kAxis.x, p.z - kAxis.z));
    }
    float Height() const { return squirrel->transform().position().y; }
    // Holds on for `steps` physics steps, failing the test at the first step off the bark.
    void StaysOnTheTrunkFor(int steps) {
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            ASSERT_TRUE(move().treeClimbEnabled) << "off the trunk after " << i << " steps";
            ASSERT_LT(FromAxis(), radius + 0.5f) << "away from the bark after " << i << " steps";
        }
    }
};

TEST_P(Climb, HoldingForwardClimbsStraightUpAtTheClimbingSpeed) {
    Axis("Vertical", 1.0f);
    Steps(50);  // the run-up and the turn onto the bark
    ASSERT_TRUE(move().treeClimbEnabled);
    float round = Round();
    // Then every half second a climbing speed's worth higher, without slipping round.
    for (int half = 0; half < 4; ++half) {
        float before = Height();
        StaysOnTheTrunkFor(25);
        EXPECT_NEAR(Height() - before, 2.5f, 0.4f) << "half second " << half;
    }
    EXPECT_GT(Height(), 10.0f);
    // A heading that drifted would wind round the trunk by far more.
    EXPECT_LT(std::abs(HeadingChange(round, Round())), 20.0f) << "straight up, not round the trunk";
    EXPECT_GT(body().forward().y, 0.99f);
    EXPECT_GT(Tilt(), 85.0f) << "the body lies along the bark";
}

INSTANTIATE_TEST_SUITE_P(Movement, Climb,
                         ::testing::Values(ClimbCase{"HeadOn", false, 0.0f, 30.0f},
                                           ClimbCase{"ThirtyDegreesOffCentre", false, 30.0f, 30.0f},
                                           ClimbCase{"ThirtyDegreesTheOtherWay", false, -30.0f, 30.0f},
                                           ClimbCase{"HollowTrunkStaves", true, 0.0f, 30.0f},
                                           ClimbCase{"HollowTrunkOffCentre", true, 20.0f, 30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClimbOnATrunk : Climb {
    void SetUp() override {}
    void Climbed(float trunkHeight, float trunkRadius = 0.6f) {
        Build({"", false, 0.0f, trunkHeight, trunkRadius});
        Axis("Vertical", 1.0f);
        Steps(75);
        ASSERT_TRUE(move().treeClimbEnabled);
    }
};

TEST_F(ClimbOnATrunk, SteeringSidewaysCirclesTheTrunkAndTheHeadingIsKept) {
    Climbed(30.0f);
    Axis("Horizontal", 1.0f);
    Steps(20);  // about a quarter turn on the bark
    Axis("Horizontal", 0.0f);
    float heading = body().forward().y;
    EXPECT_LT(heading, 0.5f) << "turned off straight up";
    float round = Round(), height = Height();
    StaysOnTheTrunkFor(50);
    EXPECT_GT(std::abs(HeadingChange(round, Round())), 90.0f) << "went round the trunk";
    EXPECT_NEAR(body().forward().y, heading, 0.1f) << "the steered heading is kept";
    EXPECT_GT(Height(), height - 1.0f) << "level or rising, not falling";
}

// On a thin trunk as on a thick one, and with tops a little apart, so that the climb comes
// to the top at every point of a physics step's rise.
TEST_F(ClimbOnATrunk, AtTheTopItHoldsOnInsteadOfRunningOffTheEnd) {
    for (float trunkRadius : {0.3f, 0.6f})
        for (int i = 0; i < 10; ++i) {
            float top = 6.0f + 0.01f * float(i);
            SCOPED_TRACE(fmt::format("a trunk {} thick and {} tall", 2.0f * trunkRadius, top));
            Climbed(top, trunkRadius);
            StaysOnTheTrunkFor(100);
            EXPECT_NEAR(Height(), top, 0.3f);
            EXPECT_GT(Tilt(), 80.0f);
        }
}

TEST_F(ClimbOnATrunk, BackingOffClimbsDownAtHalfTheSpeedAndLeavesItAtTheFoot) {
    Climbed(30.0f);
    float height = Height();
    Axis("Vertical", -1.0f);
    StaysOnTheTrunkFor(50);
    EXPECT_NEAR(Height(), height - 2.5f - 0.05f, 0.2f);
    EXPECT_GT(body().forward().y, 0.99f) << "still facing up the trunk";
    // Down at the foot it stands up on the ground and backs away from the trunk.
    Steps(150);
    EXPECT_FALSE(move().treeClimbEnabled);
    EXPECT_LT(Height(), 0.1f);
    EXPECT_LT(Tilt(), 5.0f);
    EXPECT_GT(FromAxis(), radius + 2.0f);
}

TEST_F(ClimbOnATrunk, InsideAHollowItKeepsItsHeadingAgainstTheWall) {
    Build({"", false, 30.0f, 30.0f});
    move().needCorrection = false;  // as inside a hollow
    float heading = Heading();
    Axis("Vertical", 1.0f);
    Steps(50);
    EXPECT_NEAR(HeadingChange(heading, Heading()), 0.0f, 0.5f) << "not turned to face the trunk";
    EXPECT_LT(Tilt(), 1.0f);
}

// A squirrel running straight at a trunk from each of 36 sides, on level ground or up and
// down a slope: whatever the side, it climbs to the top and holds on there. The trunk is
// built as the forest builds one: a unit cylinder scaled to its size, on a turned tree.
struct EverySideCase {
    const char* name;
    float radius;
    float slope;  // degrees; the trunk's foot stays where the ground meets it
};

class ClimbFromEverySide : public MoveFixture, public ::testing::WithParamInterface<EverySideCase> {
protected:
    static constexpr float kRunUp = 1.5f;  // from the bark
    // About 8, a little different on every side, so that the climb comes to the top at
    // every point of a physics step's rise.
    float trunkHeight = 8.0f;
    const Vector3 foot{0.0f, 5.0f, 0.0f};
    Quaternion ground = Quat::Euler({GetParam().slope, 20.0f, 0.0f});

    void SetUp() override {
        buildExtras = [this] {
            GameObject* slope = GameObject::Create("Slope");
            slope->layer = Layers::GROUND;
            slope->transform().SetPosition(foot - ground * Vec3::up * 0.5f);
            slope->transform().SetRotation(ground);
            slope->AddComponent<BoxCollider>()->SetSize({30.0f, 1.0f, 30.0f});
            GameObject* tree = GameObject::Create("Birch");
            tree->transform().SetEulerAngles({0.0f, 37.0f, 0.0f});
            GameObject* trunk = GameObject::Create("Trunk", tree);
            trunk->layer = Layers::TRUNKS;
            // Down into the ground on the lower side of the slope.
            float height = foot.y + trunkHeight;
            trunk->transform().SetLocalPosition({0.0f, height * 0.5f, 0.0f});
            trunk->transform().SetLocalScale({2.0f * GetParam().radius, height, 2.0f * GetParam().radius});
            auto* cylinder = trunk->AddComponent<CylinderCollider>();
            cylinder->SetRadius(0.5f);
            cylinder->SetHeight(1.0f);
        };
        MoveFixture::SetUp();
    }

    // Runs for `seconds` at the trunk from `side` (tens of degrees of heading toward it),
    // on a fresh squirrel.
    void RunAt(int side, float seconds) {
        float degrees = side * 10.0f;
        trunkHeight = 8.0f + 0.01f * float(side % 10);
        Vector3 toward{std::sin(glm::radians(degrees)), 0.0f, std::cos(glm::radians(degrees))};
        Vector3 start = foot - toward * (GetParam().radius + kRunUp);
        Vector3 normal = ground * Vec3::up;
        start.y = foot.y - (normal.x * start.x + normal.z * start.z) / normal.y + 0.05f;
        Axis("Vertical", 0.0f);
        g.Load("Main");  // a fresh squirrel; the managers carry on
        body().SetPosition(start);
        body().SetRotation(Quat::LookRotation(toward, Vec3::up));
        Axis("Vertical", 1.0f);
        Steps(int(seconds / float(GameWorld::FRAME)));
    }
};

TEST_P(ClimbFromEverySide, RunningStraightAtTheTrunkClimbsToItsTopAndHoldsOnThere) {
    std::string missed;
    for (int side = 0; side < 36; ++side) {
        RunAt(side, 3.5f);
        float height = body().position().y - foot.y;
        if (!move().treeClimbEnabled || std::abs(height - trunkHeight) > 0.5f)
            missed +=
                fmt::format(" {}° ({} at {:.1f})", side * 10, move().treeClimbEnabled ? "on" : "off", height);
    }
    EXPECT_EQ(missed, "") << "headings that did not end at the top of the trunk";
}

INSTANTIATE_TEST_SUITE_P(Movement, ClimbFromEverySide,
                         ::testing::Values(EverySideCase{"ThinBirch", 0.28f, 0.0f},
                                           EverySideCase{"BirchOnASlope", 0.32f, 12.0f},
                                           EverySideCase{"SpruceOnASteepSlope", 0.45f, 22.0f},
                                           EverySideCase{"OakOnASteepSlope", 0.7f, 22.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ho::test
