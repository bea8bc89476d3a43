/*
 * Checks ray casts and box overlaps against distances, normals and collider lists worked out by
 * hand, or against the height field's own sampling. Most tests use one small scene of ground,
 * trigger box and trunk, and run tables of cases over it. Queries go through static Physics calls
 * with no frame run in between, so they must see moved, scaled and disabled colliders at once. Ray
 * hits are ordered by distance, overlap results by registration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Fixtures.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace ho::test {
namespace {

// Ground at y = 0, a trigger box in front of a trunk.
struct Forest {
    // Must stay the first member: members are initialised in declaration order and the builders
    // below need a live World. The order of the other three is also the registration order that
    // the overlap tests expect.
    World world;
    HeightFieldCollider* ground = MakeGround(20, Flat);
    BoxCollider* box = MakeBox("Box", {0, 1, 2}, {2, 2, 2}, Layers::TRIGGERS, true);
    CylinderCollider* trunk = MakeTrunk("Trunk", {0, 0, 5});
};

// Joins names in the order of the hits, so one string comparison checks count, identity and order
// together.
std::string Names(const std::vector<RaycastHit>& hits) {
    std::string out;
    for (const auto& h : hits)
        out += (out.empty() ? "" : " ") + h.collider->name();
    return out;
}

TEST(Raycasts, ReturnEveryHitNearestFirstTriggersIncluded) {
    Forest f;
    constexpr float INF = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float maxDistance;
        int mask;
        std::string names;
        std::vector<float> distances;
    };
    // The box covers z from 1 to 3 and y from 0 to 2, and the trunk's near side is at z = 4.5.
    // From z = -5 that gives 1 + 5 = 6 and 4.5 + 5 = 9.5; from y = 5 downward, 5 - 2 = 3 for the
    // box and 5 for the ground. Distances are in world units whatever the length of the direction,
    // and unusable input yields no hits rather than an error.
    const Case cases[] = {
        {"through trigger then trunk", {0, 1, -5}, {0, 0, 1}, 50, Layers::ALL, "Box Trunk", {6, 9.5f}},
        {"down through trigger to ground", {0, 5, 2}, {0, -1, 0}, 50, Layers::ALL, "Box Ground", {3, 5}},
        {"direction need not be unit", {0, 5, 2}, {0, -7, 0}, 50, Layers::ALL, "Box Ground", {3, 5}},
        {"mask skips the trigger layer",
         {0, 5, 2},
         {0, -1, 0},
         50,
         Layers::Mask(Layers::GROUND, Layers::TRUNKS),
         "Ground",
         {5}},
        {"cut short by max distance", {0, 5, 2}, {0, -1, 0}, 4, Layers::ALL, "Box", {3}},
        {"infinite distance", {0, 5, 2}, {0, -1, 0}, INF, Layers::ALL, "Box Ground", {3, 5}},
        {"starting inside a shape skips it", {0, 1, 2}, {0, 0, 1}, 50, Layers::ALL, "Trunk", {2.5f}},
        {"ground is hit from below too", {3, -1, 3}, {0, 1, 0}, 50, Layers::ALL, "Ground", {1}},
        {"zero direction", {0, 5, 2}, {0, 0, 0}, 50, Layers::ALL, "", {}},
        {"zero distance", {0, 5, 2}, {0, -1, 0}, 0, Layers::ALL, "", {}},
        {"negative distance", {0, 5, 2}, {0, -1, 0}, -3, Layers::ALL, "", {}},
        {"non-finite origin", {NAN, 5, 2}, {0, -1, 0}, 50, Layers::ALL, "", {}},
    };
    for (const Case& c : cases) {
        auto hits = Physics::RaycastAll(c.origin, c.direction, c.maxDistance, c.mask);
        EXPECT_EQ(Names(hits), c.names) << c.what;
        // Bounded by both lists, so a wrong number of hits, already reported by the name check,
        // doesn't index past the shorter one.
        for (size_t i = 0; i < hits.size() && i < c.distances.size(); ++i) {
            EXPECT_NEAR(hits[i].distance, c.distances[i], 1e-3f) << c.what;
            Vector3 expected = c.origin + glm::normalize(c.direction) * c.distances[i];
            EXPECT_LT(glm::length(hits[i].point - expected), 1e-3f) << c.what;
            EXPECT_LT(glm::dot(hits[i].normal, c.direction), 0.0f) << c.what << ": normal faces the ray";
        }
        RaycastHit nearest;
        // The single-hit query must agree with the full list, both on whether anything was hit and
        // on what is nearest.
        EXPECT_EQ(Physics::Raycast(c.origin, c.direction, nearest, c.maxDistance, c.mask), !hits.empty())
            << c.what;
        if (!hits.empty()) {
            EXPECT_EQ(nearest.collider, hits.front().collider) << c.what;
        }
    }
}

TEST(Raycasts, SeeObjectsWhereTheyWereJustMoved) {
    Forest f;
    Vector3 origin{0, 1, -5}, forward{0, 0, 1};
    // The trunk now stands before the box, its near side at z = -2.5, which is 2.5 from the
    // origin.
    f.trunk->transform().SetPosition({0, 0, -2});
    auto hits = Physics::RaycastAll(origin, forward, 50);
    ASSERT_EQ(Names(hits), "Trunk Box");
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
    // Growing the box moves its face toward the ray's origin.
    f.box->transform().SetLocalScale({1, 1, 3});
    // With the trunk off, the box is first: scaled by 3 its half depth is 3, so its face lies at 2
    // - 3 = -1, 4 from the origin.
    f.trunk->SetEnabled(false);
    hits = Physics::RaycastAll(origin, forward, 50);
    ASSERT_EQ(Names(hits), "Box");
    EXPECT_NEAR(hits[0].distance, 4.0f, 1e-3f);
}

// Each cell is drawn from flat triangles, so a ray and a height lookup agree inside a cell only if
// both split it the same way. Random points test that across the whole field.
TEST(Raycasts, HitTheHeightFieldOnTheDocumentedTriangles) {
    World world;
    HeightFieldCollider* ground = MakeGround(30, Hills);
    Vector3 origin = ground->transform().position();
    RandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        float x = random.Range(0.0f, 30.0f), z = random.Range(0.0f, 30.0f);
        float expected = 0;
        ASSERT_TRUE(ground->SampleLocalHeight(x, z, expected));
        RaycastHit hit;
        // Starting at y = 20 clears the hills, which stay below 4.2 here.
        ASSERT_TRUE(Physics::Raycast(origin + Vector3(x, 20, z), {0, -1, 0}, hit, 100)) << x << "," << z;
        EXPECT_NEAR(hit.point.y, origin.y + expected, 2e-3f) << x << "," << z;
        EXPECT_GT(hit.normal.y, 0.0f);
    }
}

// Bodies are kept on trunks by probing the bark every step: a ray that misses a trunk it
// points at, or a normal a few degrees off, shakes them off. A standing trunk and a
// scaled log lying along x, each probed from all round.
TEST(Raycasts, HitTrunksWhereverAimedWithTheExactNormal) {
    World world;
    CylinderCollider* standing = MakeTrunk("Standing", {0, 0, 0}, 0.6f, 20.0f);
    CylinderCollider* log = MakeTrunk("Log", {10, 2, 0}, 0.5f, 1.0f);
    // MakeTrunk raised the centre by half the height; putting it back at the origin makes the log
    // turn and stretch about its own middle, at (10, 2, 0).
    log->SetCenter(Vec3::zero);
    log->transform().SetEulerAngles({0, 0, 90});
    log->transform().SetLocalScale({1.6f, 4.0f, 1.6f});  // radius 0.8, 4 long along x
    RandomGenerator random(11);
    for (int i = 0; i < 2000; ++i) {
        // The range for y stays 0.5 clear of both ends, so each ray meets the round side and not a
        // cap.
        float a = random.Range(0.0f, 6.2831853f), y = random.Range(0.5f, 19.5f);
        Vector3 out(std::sin(a), 0, std::cos(a));
        // Aimed at a point of the bark, from 0.3 outside it and a little askew.
        Vector3 bark = 0.6f * out + Vector3(0, y, 0);
        Vector3 from = bark + 0.3f * out + Vector3(0, random.Range(-0.1f, 0.1f), 0);
        RaycastHit hit;
        // The direction is left at its length of about 0.3, while the limit of 1 is still measured
        // in world units.
        ASSERT_TRUE(Physics::Raycast(from, bark - from, hit, 1.0f)) << "ray " << i;
        // The trunk's axis is the y axis, so dropping y leaves the exact outward direction at the
        // hit point.
        Vector3 radial(hit.point.x, 0, hit.point.z);
        EXPECT_NEAR(glm::length(radial), 0.6f, 1e-3f) << "ray " << i;
        // A cosine of 0.99999 allows an error of about a quarter of a degree.
        EXPECT_GT(glm::dot(hit.normal, glm::normalize(radial)), 0.99999f) << "ray " << i;
    }
    struct Case {
        const char* what;
        Vector3 origin, direction;
        Collider* collider;
        float distance;
        Vector3 normal;
    };
    // The standing trunk's top is at y = 20, so 25 - 20 = 5. The log's top is at 2 + 0.8 = 2.8, so
    // 5 - 2.8 = 2.2, and from the side 3 - 0.8 = 2.2. Its end is at x = 10 + 2 = 12, so 15 - 12 =
    // 3. These catch normals or distances left in the log's scaled local space.
    const Case cases[] = {
        {"the top of the standing trunk", {0.2f, 25, 0.1f}, {0, -1, 0}, standing, 5, {0, 1, 0}},
        {"the log's side from above", {10.5f, 5, 0}, {0, -1, 0}, log, 2.2f, {0, 1, 0}},
        {"the log's side askew", {11, 2, -3}, {0, 0, 1}, log, 2.2f, {0, 0, -1}},
        {"the log's end", {15, 2.3f, 0.2f}, {-1, 0, 0}, log, 3, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit, 50)) << c.what;
        EXPECT_EQ(hit.collider, c.collider) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        EXPECT_LT(glm::length(hit.normal - c.normal), 1e-4f) << c.what;
    }
    RaycastHit past;
    // At z = 0.8 the ray passes 0.2 outside the rim, and this world has no ground for it to hit
    // further down.
    EXPECT_FALSE(Physics::Raycast({0, 21, 0.8f}, {0, -1, 0}, past, 30)) << "past the standing trunk's rim";
}

TEST(OverlapBox, ReturnsTheCollidersTheBoxReallyTouches) {
    Forest f;
    struct Case {
        const char* what;
        Vector3 center, half;
        int mask;
        std::vector<Collider*> expected;
    };
    // The first box spans y from 2 to 4, clear of the ground, and z from 4 to 6, clear of the
    // trigger. In the corner case the nearest point is 0.4 from the axis in both x and z, a
    // distance of 0.566 against a radius of 0.5, so a test of bounding boxes alone would wrongly
    // report the trunk.
    const Case cases[] = {
        {"around the trunk", {0, 3, 5}, {1, 1, 1}, Layers::ALL, {f.trunk}},
        {"ground and trigger, in registration order",
         {0, 0.5f, 2},
         {0.5f, 1, 0.5f},
         Layers::ALL,
         {f.ground, f.box}},
        {"mask", {0, 0.5f, 2}, {0.5f, 1, 0.5f}, Layers::Mask(Layers::TRIGGERS), {f.box}},
        {"in the air", {0, 5, -3}, {1, 1, 1}, Layers::ALL, {}},
        // Inside the trunk's bounding box, beside its round side.
        {"bounding box corner only", {0.45f, 3, 5.45f}, {0.05f, 0.05f, 0.05f}, Layers::ALL, {}},
        {"zero extents", {0, 3, 5}, {0, 0, 0}, Layers::ALL, {}},
        {"non-finite", {0, NAN, 5}, {1, 1, 1}, Layers::ALL, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Physics::OverlapBox(c.center, c.half, c.mask), c.expected) << c.what;
}

TEST(OverlapBox, IgnoresCollidersThatAreOffAndFollowsMovedOnes) {
    Forest f;
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>();
    ball->transform().SetPosition({10, 5, 10});
    // Querying while the ball is far away first means that bounds kept from this call would make
    // the next one fail.
    EXPECT_TRUE(Physics::OverlapBox({0, 5, 0}, {1, 1, 1}).empty());
    // The query box reaches y = 6, so the ball's centre is now inside it.
    ball->transform().SetPosition({0, 5.9f, 0});
    EXPECT_EQ(Physics::OverlapBox({0, 5, 0}, {1, 1, 1}),
              std::vector<Collider*>{ball->GetComponent<SphereCollider>()});
    // Deactivating the object must hide its collider just as disabling the collider does.
    ball->SetActive(false);
    EXPECT_TRUE(Physics::OverlapBox({0, 5, 0}, {1, 1, 1}).empty());
}

}  // namespace
}  // namespace ho::test
