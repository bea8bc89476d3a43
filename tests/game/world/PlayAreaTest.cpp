/*
 * Checks the play area's bounds, its clamping and its test for a lost position against a sloping
 * ground. The fixture builds the terrain first and then hands its collider to the area, and the
 * parameterised cases reuse that setup with one point each.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/HeightFieldCollider.h"
#include "game/world/PlayArea.h"

namespace ho::test {
namespace {

// A 10 x 10 play area from (0, 0) over ground that slopes up along x from height 2 (at
// x = 0) to 12 (at x = 10), laid out from a grid at (-5, 0, -5).
struct PlayAreaFixture : ::testing::Test {
    World world;
    Handle<PlayArea> area;

    void SetUp() override {
        GameObject* terrain = GameObject::Create("Terrain");
        terrain->transform().SetPosition({-5.0f, 0.0f, -5.0f});
        std::vector<float> heights;
        // Samples run along x first, then z. Each row reads -3, 2, 7, 12, 17 at x = -5, 0, 5, 10,
        // 15, so the ground height is x + 2.
        for (int z = 0; z < 5; ++z)
            for (int x = 0; x < 5; ++x)
                heights.push_back(-3.0f + 5.0f * static_cast<float>(x));  // cells of 5 units
        auto* ground = terrain->AddComponent<HeightFieldCollider>();
        ASSERT_TRUE(ground->SetHeights(5, 5, 5.0f, heights));
        GameObject* o = GameObject::Create("PlayArea");
        area = o->AddComponent<PlayArea>();
        // The second component bounds z, not height.
        area->areaMin = {0.0f, 0.0f};
        area->areaMax = {10.0f, 10.0f};
        area->ground = ground;
    }
};

TEST_F(PlayAreaFixture, KnowsWhatIsInsideAndTheNearestPointInside) {
    EXPECT_EQ(PlayArea::Current(), area.get());
    EXPECT_TRUE(area->Contains({5.0f, 0.0f, 5.0f}));
    EXPECT_TRUE(area->Contains({10.0f, 0.0f, 0.0f})) << "the edge is inside";
    EXPECT_FALSE(area->Contains({10.5f, 0.0f, 5.0f}));
    EXPECT_FALSE(area->Contains({9.5f, 0.0f, 5.0f}, 1.0f)) << "within the margin";
    EXPECT_EQ(area->ClampInside({-4.0f, 7.0f, 14.0f}), Vector3(0.0f, 7.0f, 10.0f)) << "height kept";
    // A margin of 2 narrows the range to 2..8, so x = 12 lands on 8. With 9 the limits would cross
    // at 9 and 1, hence the middle, 5.
    EXPECT_EQ(area->ClampInside({12.0f, 0.0f, 5.0f}, 2.0f), Vector3(8.0f, 0.0f, 5.0f));
    EXPECT_EQ(area->ClampInside({12.0f, 0.0f, 5.0f}, 9.0f), Vector3(5.0f, 0.0f, 5.0f))
        << "a margin wider than half the area leaves the middle";
}

struct LostCase {
    const char* name;
    Vector3 point;
    bool lost;
};

class PlayAreaLost : public PlayAreaFixture, public ::testing::WithParamInterface<LostCase> {};

TEST_P(PlayAreaLost, OutsideOrThroughTheGroundIsLost) {
    EXPECT_EQ(area->Lost(GetParam().point), GetParam().lost);
}

// The ground is 7 high at x = 5: a point at 5.5 is 1.5 below and still tolerated, one at 4.5 is
// 2.5 below and lost. At x = 0 the ground is 2, so -0.5 is again 2.5 below. Names become part of
// the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(PlayArea, PlayAreaLost,
                         ::testing::Values(LostCase{"OnTheGround", {5.0f, 7.0f, 5.0f}, false},
                                           LostCase{"HighAbove", {5.0f, 90.0f, 5.0f}, false},
                                           LostCase{"DippedIntoIt", {5.0f, 5.5f, 5.0f}, false},
                                           LostCase{"FallenThrough", {5.0f, 4.5f, 5.0f}, true},
                                           LostCase{"ThroughWhereItIsLow", {0.0f, -0.5f, 5.0f}, true},
                                           LostCase{"BeyondTheSide", {11.0f, 20.0f, 5.0f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ho::test
