/*
 * Checks Transform's rotation conventions, parenting and world-pose tracking against poses worked
 * out by hand. A World is constructed before the objects, since GameObject::Create receives none.
 * The later tests build small hierarchies, change one link and read the result through the child,
 * so a change that fails to travel down the chain shows as a wrong position or version.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace ho::test {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Transform, EulerRotationsTurnTheAxesTheWayTheGameExpects) {
    struct Case {
        Vector3 euler;
        Vector3 forward;
        Vector3 up;
    };
    for (Case c : {Case{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},  // yaw right
                   Case{{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // pitch down
                   Case{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},  // roll left
                   Case{{0, 180, 0}, {0, 0, -1}, {0, 1, 0}}}) {
        Quaternion q = Quat::Euler(c.euler);
        ExpectNear(q * Vec3::forward, c.forward);
        ExpectNear(q * Vec3::up, c.up);
        // Angles are not compared after the round trip, because different Euler triples can
        // describe one rotation, as at a pitch of 90. The direction they produce is compared
        // instead.
        ExpectNear(Quat::Euler(Quat::ToEuler(q)) * Vec3::forward, c.forward);
    }
}

TEST(Transform, ParentingKeepsOrResetsTheWorldPose) {
    World world;
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quat::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child");
    child->transform().SetPosition({10, 0, 5});

    child->SetParent(parent, true);
    ExpectNear(child->transform().position(), {10, 0, 5});
    ExpectNear(child->transform().lossyScale(), {1, 1, 1});
    // The child sits 5 along world z from the parent. Undoing the parent's yaw turns that into -5
    // along local x, and undoing its scale of 2 gives -2.5.
    ExpectNear(child->transform().localPosition(), {-2.5f, 0, 0});

    // Detaching with true matters: it makes the local position (10, 0, 5) again. Attaching with
    // false then keeps those numbers and reads them in the parent's space, so the child moves in
    // the world.
    child->SetParent(nullptr, true);
    child->SetParent(parent, false);
    ExpectNear(child->transform().localPosition(), {10, 0, 5});
    ExpectNear(child->transform().position(), parent->transform().TransformPoint({10, 0, 5}));
}

TEST(Transform, RotateAroundAndLookAt) {
    World world;
    Transform& t = GameObject::Create("t")->transform();
    t.SetPosition({1, 0, 0});
    t.RotateAround({0, 0, 0}, Vec3::up, 90);
    ExpectNear(t.position(), {0, 0, -1});
    ExpectNear(t.forward(), {1, 0, 0});

    // From (0, 0, -1) this target is straight overhead, so the view direction is parallel to the
    // up axis, where a look rotation has no unique roll.
    t.LookAt({0, 5, -1});
    ExpectNear(t.forward(), {0, 1, 0});
    t.LookAt({3, 0, 3});
    ExpectNear(t.forward(), glm::normalize(Vector3{3, 0, 4}));

    t.SetRotation(Quat::identity);
    t.Rotate(Vec3::up, 90, Space::Self);
    // After the yaw, forward is world x. A pitch about world x would leave it unchanged, so only a
    // turn about the object's own axis points it down.
    t.Rotate(Vec3::right, 90, Space::Self);  // pitch about the turned right axis
    ExpectNear(t.forward(), {0, -1, 0});
}

TEST(Transform, WorldVersionSeesAncestorsMove) {
    World world;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    uint64_t seen = Transform::currentVersion();
    EXPECT_LE(child->transform().worldVersion(), seen);
    parent->transform().SetPosition({0, 1, 0});
    EXPECT_GT(child->transform().worldVersion(), seen);
    seen = Transform::currentVersion();
    GameObject* other = GameObject::Create("other");
    child->SetParent(other, false);
    EXPECT_GT(child->transform().worldVersion(), seen);
}

// The world pose is remembered between questions: each change anywhere up the chain,
// and a new parent, must still show in it.
TEST(Transform, TheWorldPoseFollowsEveryAncestorAfterItWasAskedFor) {
    World world;
    GameObject* root = GameObject::Create("root");
    GameObject* middle = GameObject::Create("middle", root);
    GameObject* leaf = GameObject::Create("leaf", middle);
    leaf->transform().SetLocalPosition({0, 0, 1});
    // Reading between the writes is essential: each read can store a pose that the next write must
    // make stale.
    ExpectNear(leaf->transform().position(), {0, 0, 1});
    root->transform().SetPosition({5, 0, 0});
    ExpectNear(leaf->transform().position(), {5, 0, 1});
    middle->transform().SetLocalEulerAngles({0, 90, 0});
    ExpectNear(leaf->transform().position(), {6, 0, 0});
    root->transform().SetLocalScale(Vector3(2.0f));
    ExpectNear(leaf->transform().position(), {7, 0, 0});
    GameObject* other = GameObject::Create("other");
    other->transform().SetPosition({0, 3, 0});
    middle->SetParent(other, false);
    // The middle object keeps its local yaw but loses the old root's scale of 2, so the leaf is 1
    // along x from (0, 3, 0).
    ExpectNear(leaf->transform().position(), {1, 3, 0});
    ExpectNear(Vector3(leaf->transform().localToWorldMatrix()[3]), {1, 3, 0});
}

}  // namespace
}  // namespace ho::test
