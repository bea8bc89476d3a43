/*
 * Builds navigation meshes from simple colliders and checks paths, nearest-point queries, obstacle
 * cutting, failed builds and mesh reuse. The tests set up a NavScene, place boxes or a cylinder
 * and call Build before asking NavMesh anything. Queries name no mesh and answer from the active
 * one, so order matters: an obstacle added later has no effect until a new build. Expected
 * positions allow for the agent radius kept from obstacles and for the coarseness of the mesh
 * cells.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NavFixture.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/KinematicBody.h"

namespace ho::test {
namespace {

constexpr float INF = std::numeric_limits<float>::infinity();

// True if any point of the path's segments lies inside the (x, z) rectangle.
bool EntersRect(const NavMeshPath& path, Vector2 lo, Vector2 hi) {
    // Starting at 1 means a path with no corners or just one has no segments and gives false. The
    // y of lo and hi holds z, and the strict comparisons let a path touch the edge without
    // counting as inside.
    for (size_t i = 1; i < path.corners.size(); ++i)
        for (int k = 0; k <= 200; ++k) {
            Vector3 p = glm::mix(path.corners[i - 1], path.corners[i], float(k) / 200.0f);
            if (p.x > lo.x && p.x < hi.x && p.z > lo.y && p.z < hi.y)
                return true;
        }
    return false;
}

TEST(NavMesh, PathsGoAroundObstaclesAndSayWhetherTheyArrive) {
    NavScene s;
    s.Box("Wall", {0, 1.5f, 0}, {16, 3, 1});  // across the middle, x -8..8
    // A fenced yard, 8 across: its inside is walkable but cannot be reached.
    s.Box("FenceW", {8, 1.5f, 12}, {0.5f, 3, 8.5f});
    s.Box("FenceE", {16, 1.5f, 12}, {0.5f, 3, 8.5f});
    s.Box("FenceS", {12, 1.5f, 8}, {8.5f, 3, 0.5f});
    s.Box("FenceN", {12, 1.5f, 16}, {8.5f, 3, 0.5f});
    ASSERT_TRUE(s.Build().success);
    struct Case {
        const char* what;
        Vector3 from, to;
        NavMeshPathStatus status;
        float minLength, maxLength;  // along the corners
    };
    // The detour passes the wall's end at about (8.5, -1) and (8.5, 1), so it is roughly 9.4 + 2 +
    // 9.4 = 20.8 long. The partial path runs from x = 0 to about 7.25.
    const Case cases[] = {
        {"open ground, straight", {-12, 0, -5}, {-12, 0, 5}, NavMeshPathStatus::PATH_COMPLETE, 9.99f, 10.01f},
        {"around the wall", {0, 0, -5}, {0, 0, 5}, NavMeshPathStatus::PATH_COMPLETE, 19.0f, 22.5f},
        {"start a little above the ground",
         {-12, 1, -5},
         {-12, 0, 5},
         NavMeshPathStatus::PATH_COMPLETE,
         9.9f,
         10.1f},
        {"into the fenced yard", {0, 0, 12}, {10, 0, 12}, NavMeshPathStatus::PATH_PARTIAL, 6.5f, 8.0f},
        {"end far off the mesh", {0, 0, -5}, {0, 0, 60}, NavMeshPathStatus::PATH_INVALID, 0, 0},
        {"start high above the mesh", {0, 10, -5}, {0, 0, 5}, NavMeshPathStatus::PATH_INVALID, 0, 0},
        {"non-finite end", {0, 0, -5}, {NAN, 0, 5}, NavMeshPathStatus::PATH_INVALID, 0, 0},
    };
    for (const Case& c : cases) {
        NavMeshPath path = NavMesh::CalculatePath(c.from, c.to);
        EXPECT_EQ(path.status, c.status) << c.what;
        // An invalid path has no corners, so the checks on its first and last ones must be
        // skipped.
        if (c.status == NavMeshPathStatus::PATH_INVALID) {
            EXPECT_TRUE(path.corners.empty()) << c.what;
            continue;
        }
        ASSERT_GE(path.corners.size(), 2u) << c.what;
        EXPECT_GE(path.Length(), c.minLength) << c.what;
        EXPECT_LE(path.Length(), c.maxLength) << c.what;
        EXPECT_NEAR(path.corners.front().x, c.from.x, 0.01f) << c.what;
        EXPECT_NEAR(path.corners.front().z, c.from.z, 0.01f) << c.what;
        // The path begins on the mesh below the given start, so a start at y = 1 still yields a
        // first corner near 0.
        EXPECT_NEAR(path.corners.front().y, 0.0f, 0.2f) << c.what << ": on the ground";
        if (c.status == NavMeshPathStatus::PATH_COMPLETE) {
            EXPECT_NEAR(path.corners.back().x, c.to.x, 0.01f) << c.what;
            EXPECT_NEAR(path.corners.back().z, c.to.z, 0.01f) << c.what;
        }
        if (c.status == NavMeshPathStatus::PATH_PARTIAL) {
            // Stops outside the fence, an agent's radius from it, nearest the end.
            EXPECT_NEAR(path.corners.back().x, 7.75f - 0.5f, 0.6f) << c.what;
            EXPECT_NEAR(path.corners.back().z, 12.0f, 0.6f) << c.what;
        }
        // Keeps an agent's radius (less a cell) from the wall and out of the box.
        EXPECT_FALSE(EntersRect(path, {-8.0f, -0.5f - 0.5f + 0.25f}, {8.0f, 0.5f + 0.5f - 0.25f})) << c.what;
        EXPECT_FALSE(EntersRect(path, {7.75f, 7.75f}, {16.25f, 16.25f})) << c.what;
    }
}

TEST(NavMesh, SamplePositionFindsTheNearestPointWithinTheDistance) {
    NavScene s;
    s.Box("Rock", {0, 1, 0}, {4, 2, 4});  // the mesh keeps 0.5 away: its edge near x = 2.5
    ASSERT_TRUE(s.Build().success);
    struct Case {
        const char* what;
        Vector3 point;
        float maxDistance;
        bool found;
        Vector3 expected;
    };
    // From (1, 2, 0) the nearest mesh point is near (2.5, 0, 0), a distance of sqrt(1.5² + 2²) =
    // 2.5, so a reach of 3 finds it and 1 does not. That miss also shows that the rock's top is
    // not walkable. A distance of 0 finds nothing, even for a point lying on the ground.
    const Case cases[] = {
        {"on the ground", {5, 0, 5}, 0.5f, true, {5, 0, 5}},
        {"above, within reach", {5, 1.5f, 5}, 2.0f, true, {5, 0, 5}},
        {"above, out of reach", {5, 1.5f, 5}, 1.0f, false, {}},
        {"on top of the rock, reaching the ground", {1, 2, 0}, 3.0f, true, {2.5f, 0, 0}},
        {"on top of the rock, out of reach", {1, 2, 0}, 1.0f, false, {}},
        {"beside the mesh", {23, 0, 0}, 5.0f, true, {19.25f, 0, 0}},
        {"far beside the mesh", {30, 0, 0}, 4.0f, false, {}},
        {"infinite reach", {0, 50, 0}, INF, true, {0, 0, 0}},
        {"zero distance", {5, 0, 5}, 0.0f, false, {}},
        {"negative distance", {5, 0, 5}, -1.0f, false, {}},
        {"non-finite point", {NAN, 0, 5}, 1.0f, false, {}},
    };
    for (const Case& c : cases) {
        std::optional<NavMeshHit> hit = NavMesh::SamplePosition(c.point, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.found) << c.what;
        if (!hit)
            continue;
        EXPECT_LE(hit->distance, c.maxDistance) << c.what;
        // The distance is measured in three dimensions from the asked point, so height counts
        // against the reach as much as sideways offset does.
        EXPECT_NEAR(hit->distance, glm::distance(hit->position, c.point), 1e-4f) << c.what;
        EXPECT_NEAR(hit->position.y, 0.0f, 0.2f) << c.what;
        // The infinite case starts above the centre of the rock, where points on all four sides
        // are about equally near. No single x and z can be expected.
        if (c.maxDistance != INF) {
            // Within a cell or so: the mesh's outline is simplified.
            EXPECT_NEAR(hit->position.x, c.expected.x, 0.75f) << c.what;
            EXPECT_NEAR(hit->position.z, c.expected.z, 0.75f) << c.what;
        }
    }
}

TEST(NavMesh, CutsOutObstacleLayersAndTheirInsideButNotWhatMovesOrIsOff) {
    struct Case {
        const char* what;
        int layer;
        bool trigger;
        bool disabled;
        bool moving;
        bool cut;
    };
    for (const Case& c :
         {Case{"rock", Layers::ROCKS, false, false, false, true},
          Case{"water trigger", Layers::WATER, true, false, false, true},
          Case{"trunk layer", Layers::TRUNKS, false, false, false, true},
          Case{"disabled rock", Layers::ROCKS, false, true, false, false},
          Case{"rock carried by a moving body", Layers::ROCKS, false, false, true, false},
          Case{"box on a layer the build does not name", Layers::DEFAULT, false, false, false, false}}) {
        // A fresh scene for each case, because a scene that already has a mesh for the same
        // settings would reuse it and ignore the new box.
        NavScene s;
        // Tall and wide enough that the floor inside would be a walkable island.
        BoxCollider* box = s.Box("Volume", {0, 2.5f, 0}, {6, 5, 6}, c.layer, c.trigger);
        box->SetEnabled(!c.disabled);
        if (c.moving)
            box->gameObject().AddComponent<KinematicBody>();
        ASSERT_TRUE(s.Build().success) << c.what;
        // The box reaches 3 from the centre and its top is at 5, so with a reach of 2 the only
        // floor that can be found is the one inside it.
        EXPECT_EQ(NavMesh::SamplePosition({0, 0.1f, 0}, 2.0f).has_value(), !c.cut) << c.what;
        // Guards against a build that passes the check above by losing the ground altogether.
        EXPECT_TRUE(NavMesh::SamplePosition({8, 0, 0}, 0.5f).has_value()) << c.what << ": outside stays";
    }
}

TEST(NavMesh, AWalkableBoxIsWalkableOnTopButNotInside) {
    NavScene s;
    s.Box("Platform", {0, 2.5f, 0}, {6, 5, 6}, Layers::GROUND);
    ASSERT_TRUE(s.Build().success);
    // The top is 4.9 above this point and the ground outside at least 3 away, so a hit within 2
    // could only be floor inside the box.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0.1f, 0}, 2.0f).has_value()) << "no floor inside";
    std::optional<NavMeshHit> top = NavMesh::SamplePosition({0, 5.1f, 0}, 0.5f);
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(top->position.y, 5.0f, 0.25f);  // within a cell height
    EXPECT_TRUE(NavMesh::SamplePosition({8, 0, 0}, 0.5f).has_value()) << "the ground beside it";
}

TEST(NavMesh, ATrunkKeepsPathsAnAgentRadiusAway) {
    NavScene s;
    GameObject* trunk = GameObject::Create("Trunk");
    trunk->layer = Layers::TRUNKS;
    auto* cylinder = trunk->AddComponent<CylinderCollider>();
    cylinder->SetRadius(1.0f);
    cylinder->SetHeight(12.0f);
    // With a height of 12 the cylinder spans y from -0.5 to 11.5, so it passes through the ground
    // instead of merely touching it.
    cylinder->SetCenter({0, 5.5f, 0});
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.3f;
    settings.cellSize = 0.15f;
    ASSERT_TRUE(s.Build(settings).success);
    // The straight line between these points runs through the trunk's axis, which forces a detour.
    NavMeshPath path = NavMesh::CalculatePath({0, 0, -6}, {0, 0, 6});
    ASSERT_EQ(path.status, NavMeshPathStatus::PATH_COMPLETE);
    // Distance is sampled along the segments and not just at the corners, because a segment
    // between two corners comes nearer to the trunk than its ends. The result must lie between
    // 1.15 and 1.8.
    float closest = INF;
    for (size_t i = 1; i < path.corners.size(); ++i)
        for (int k = 0; k <= 400; ++k) {
            Vector3 p = glm::mix(path.corners[i - 1], path.corners[i], float(k) / 400.0f);
            closest = std::min(closest, glm::length(Vector2(p.x, p.z)));
        }
    EXPECT_GE(closest, 1.0f + 0.3f - 0.15f);
    EXPECT_LE(closest, 1.0f + 0.3f + 0.5f) << "hugs the trunk rather than a wide detour";
}

TEST(NavMesh, BuildFailuresAreReportedAndLeaveNoMesh) {
    struct Case {
        const char* what;
        bool ground;
        NavMeshBuildSettings settings;
        const char* error;
    };
    NavMeshBuildSettings badHeight, badCell, tinyCell;
    badHeight.agentHeight = 0;
    badCell.cellSize = NAN;
    // The ground is 40 across, so this size would need 8000 cells along each side.
    tinyCell.cellSize = 0.005f;
    for (const Case& c : {Case{"no ground", false, {}, "nothing walkable"},
                          Case{"zero agent height", true, badHeight, "agent height"},
                          Case{"non-finite cell size", true, badCell, "cell size"},
                          Case{"too many cells", true, tinyCell, "raise the cell size"}}) {
        // A half size of 0 makes NavScene create no ground at all.
        NavScene s(c.ground ? 20 : 0);
        if (c.ground) {
            ASSERT_TRUE(s.Build().success) << c.what;  // a failed rebuild drops this one
        }
        // Must exist before the build so that it sees the message the build logs.
        LogCapture log;
        NavMeshBuildResult result = s.Build(c.settings);
        EXPECT_FALSE(result.success) << c.what;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.what << ": " << result.error;
        EXPECT_TRUE(log.Contains(c.error)) << c.what;
        // Where a good mesh was built first, this shows that the failed build removed it and did
        // not leave outdated data to answer queries.
        EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 5.0f).has_value()) << c.what;
    }
}

TEST(NavMesh, ASceneKeepsItsMeshUntilForgotten) {
    NavScene s;
    NavMeshBuildResult first = s.Build();
    ASSERT_TRUE(first.success);
    EXPECT_FALSE(first.reused);
    EXPECT_GT(first.polygonCount, 0);
    // Moving a rock after the build changes nothing until the mesh is built again.
    s.Box("Rock", {5, 1, 5}, {2, 2, 2});
    NavMeshBuildResult again = s.Build();
    EXPECT_TRUE(again.reused);
    // The rock now covers this point, but the reused mesh was made before it and still has floor
    // here.
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, 0.5f).has_value());

    NavMeshBuildSettings other;
    other.agentRadius = 0.3f;
    EXPECT_FALSE(s.Build(other).reused) << "other settings build anew";
    // The rebuilt mesh keeps 1 + 0.3 away from the rock's centre, beyond the reach of 0.5.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, 0.5f).has_value());

    auto& navigation = s.world.GetOrAddSystem<NavigationWorld>(s.world);
    navigation.Forget(s.world.activeScene().name());
    // With no mesh left, the queries below have to answer with an empty result and an invalid
    // path.
    EXPECT_EQ(navigation.activeMesh(), nullptr);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1.0f).has_value());
    EXPECT_EQ(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}).status, NavMeshPathStatus::PATH_INVALID);
}

TEST(NavMesh, TheDebugViewOutlinesTheMesh) {
    NavScene s;
    ASSERT_TRUE(s.Build().success);
    std::vector<DebugLine> lines;
    s.world.GetOrAddSystem<NavigationWorld>(s.world).CollectDebugLines(lines);
    ASSERT_FALSE(lines.empty());
    for (const DebugLine& l : lines) {
        // The ground spans -20 to 20 on both axes, so the larger of |x| and |z| must not pass 20
        // apart from rounding.
        EXPECT_LE(std::max(std::fabs(l.from.x), std::fabs(l.from.z)), 20.01f);
        // Lines are expected slightly above the ground, around 0.05, with room for the mesh's
        // height error.
        EXPECT_NEAR(l.from.y, 0.05f, 0.25f);
    }
}

}  // namespace
}  // namespace ho::test
