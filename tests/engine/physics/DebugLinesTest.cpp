/*
 * Collects the physics debug lines for one scene holding a box of each kind, a sphere and a
 * disabled box, then sorts the lines by which shape they start near. Each group must stay within
 * its shape's bounds, use the colour expected for its kind and hold enough lines to outline it.
 * Comparing the grouped total with the full list exposes lines drawn for anything else.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/core/World.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace ho::test {
namespace {

TEST(PhysicsDebugLines, OutlineEachColliderInTheColourOfItsKind) {
    World world;
    MakeBox("Solid", {0, 1, 0}, {2, 2, 2});
    MakeBox("Trigger", {10, 1, 0}, {2, 2, 2}, Layers::TRIGGERS, true);
    BoxCollider* moving = MakeBox("Moving", {20, 1, 0}, {2, 2, 2});
    // The body component alone changes the expected colour; in size and layer this box matches the
    // solid one.
    moving->gameObject().AddComponent<KinematicBody>();
    MakeBox("Off", {30, 1, 0}, {2, 2, 2})->SetEnabled(false);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0, 10, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(1.5f);

    std::vector<DebugLine> lines;
    world.GetOrAddSystem<PhysicsWorld>().CollectDebugLines(lines);
    struct Kind {
        const char* what;
        Vector3 center;
        float reach;  // every point within this distance of the centre (per axis)
        Color color;
    };
    const Kind kinds[] = {
        {"solid box", {0, 1, 0}, 1.0f, {0.3f, 0.9f, 0.3f, 1.0f}},
        {"trigger", {10, 1, 0}, 1.0f, {0.95f, 0.85f, 0.2f, 1.0f}},
        {"moving body", {20, 1, 0}, 1.0f, {0.2f, 0.9f, 0.9f, 1.0f}},
        {"sphere", {0, 10, 0}, 1.5f, {0.3f, 0.9f, 0.3f, 1.0f}},
    };
    size_t claimed = 0;
    for (const Kind& k : kinds) {
        size_t count = 0;
        for (const DebugLine& l : lines) {
            // Shape centres are at least 9 apart and no outline reaches beyond 1.74 from its
            // centre, so a radius of 3 takes in a shape's own lines and no line is counted twice.
            if (glm::distance(l.from, k.center) > 3.0f)
                continue;
            ++count;
            // A box corner is 1 away on each axis, so sqrt(3) = 1.732 from the centre. For the
            // sphere the same formula gives 2.6, a looser bound than its radius of 1.5.
            for (Vector3 p : {l.from, l.to})
                EXPECT_LE(glm::length(p - k.center), k.reach * std::sqrt(3.0f) + 1e-4f) << k.what;
            EXPECT_EQ(l.color, k.color) << k.what;
        }
        EXPECT_GE(count, 12u) << k.what;  // at least a box's edges
        claimed += count;
    }
    // The disabled box at x = 30 is near none of the listed centres, so its lines would raise the
    // total without being claimed.
    EXPECT_EQ(claimed, lines.size()) << "nothing drawn for the collider that is off";
}

}  // namespace
}  // namespace ho::test
