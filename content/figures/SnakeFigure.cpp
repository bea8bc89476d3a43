/*
 * Builds a snake as a chain of parts and hands the joints to a SnakePose that moves them.
 * BuildSnake makes the root, animator and coat, places the middle segment, then grows one chain
 * forward to the head and one back to the tail, each part a child of the one before, so a turn at
 * one joint carries everything beyond it. The rig lists must be filled from the middle outward,
 * because SnakePose picks its angles by index.
 */
#include "content/figures/SnakeFigure.h"

#include <memory>

#include "content/figures/FigureKit.h"
#include "content/figures/ShapeBuilder.h"
#include "content/figures/SnakePose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshGenerator.h"

namespace ho {
namespace {

constexpr int FRONT = 4, BACK = 8;
constexpr float SEGMENT = 0.12f;  // length of each segment
constexpr float RADIUS = 0.06f;   // of the middle segment

const Color BROWN{0.55f, 0.45f, 0.24f, 1.0f};
const Color BLOTCH{0.18f, 0.13f, 0.08f, 1.0f};
const Color BELLY{0.9f, 0.82f, 0.5f, 1.0f};

// One segment reaching along `direction` (+1 forward, -1 back) from its pivot.
Mesh Segment(float radius, float direction, uint32_t index) {
    ShapeBuilder b;
    Vector3 center{0.0f, 0.0f, direction * SEGMENT * 0.5f};
    // The half-length is 0.72 of a segment while the next pivot lies 0.85 along, so neighbours
    // overlap and cover the joint as the chain bends.
    b.Add(FigureKit::Ellipsoid({radius, radius * 0.82f, SEGMENT * 0.72f}, 8, 5), center, Vec3::zero,
          Vec3::one, BROWN);
    b.Add(FigureKit::Ellipsoid({radius * 0.85f, radius * 0.45f, SEGMENT * 0.62f}, 7, 3),
          center + Vector3(0.0f, -radius * 0.42f, 0.0f), Vec3::zero, Vec3::one, BELLY);
    b.Add(FigureKit::Ellipsoid({radius * 0.55f, radius * 0.3f, SEGMENT * 0.25f}, 6, 3),
          center + Vector3(0.0f, radius * 0.62f, 0.0f), {0.0f, index % 2 ? 30.0f : -30.0f, 0.0f}, Vec3::one,
          BLOTCH);
    return b.Build("SnakeSegment");
}

Mesh Head() {
    ShapeBuilder b;
    b.Add(FigureKit::Ellipsoid({0.055f, 0.03f, 0.075f}, 8, 5), {0.0f, 0.005f, 0.06f}, Vec3::zero, Vec3::one,
          BROWN);
    b.Add(FigureKit::Ellipsoid({0.045f, 0.018f, 0.065f}, 7, 3), {0.0f, -0.012f, 0.06f}, Vec3::zero, Vec3::one,
          BELLY);
    for (float x : {-0.038f, 0.038f})
        b.Add(FigureKit::Ellipsoid(Vector3(0.011f), 5, 4), {x, 0.022f, 0.085f}, Vec3::zero, Vec3::one,
              {0.9f, 0.75f, 0.1f, 1.0f});
    // Each prong's offset is turned by the same yaw as the prong, so the two meet at the mouth and
    // part toward the tips.
    for (float yaw : {-14.0f, 14.0f})
        b.Add(MeshGenerator::Box({0.004f, 0.002f, 0.05f}),
              Quat::Euler(0.0f, yaw, 0.0f) * Vector3(0, 0, 0.02f) + Vector3(0.0f, -0.006f, 0.14f),
              {0.0f, yaw, 0.0f}, Vec3::one, {0.8f, 0.1f, 0.12f, 1.0f});
    return b.Build("SnakeHead");
}

// Thick in the middle, thin at the neck, a point at the tail.
float FrontRadius(int i) {
    return RADIUS * (1.0f - 0.08f * (i + 1));
}
// Falls from 0.89 of RADIUS at i = 0 to 0.12 at i = 7; the floor keeps the radius above zero if
// BACK grows.
float BackRadius(int i) {
    return RADIUS * std::max(0.12f, 1.0f - 0.11f * (i + 1));
}

}  // namespace

GameObject* BuildSnake(const AnimalDefinition& def) {
    GameObject* root = GameObject::Create(def.name.empty() ? "Snake" : def.name, def.parent);
    root->transform().SetLocalScale(Vector3(def.scale));
    auto* animator = root->AddComponent<Animator>();
    MaterialRef coat =
        FigureKit::NewMaterial(root->name + " coat", def.coatColor.value_or(Color(1.0f)), def.coatTexture);

    SnakeRig rig;
    rig.radius = RADIUS;
    // 0.12 * 13 + 0.15 = 1.71 before scaling; SnakePose makes its forward strike 0.18 of this.
    rig.length = SEGMENT * (FRONT + BACK + 1) + 0.15f;
    rig.attacks = def.attackTriggers;
    MeshRef middle = FigureKit::Shared("SnakeBody", [] {
        ShapeBuilder b;
        b.Add(FigureKit::Ellipsoid({RADIUS, RADIUS * 0.82f, SEGMENT * 0.7f}, 8, 5), Vec3::zero, Vec3::zero,
              Vec3::one, BROWN);
        b.Add(FigureKit::Ellipsoid({RADIUS * 0.85f, RADIUS * 0.45f, SEGMENT * 0.6f}, 7, 3),
              {0.0f, -RADIUS * 0.42f, 0.0f}, Vec3::zero, Vec3::one, BELLY);
        return b.Build("SnakeBody");
    });
    GameObject* body = FigureKit::AddPart(root, "Body", middle, coat, {0.0f, RADIUS * 0.8f, 0.0f});
    rig.body = FigureJoint::Of(body);

    GameObject* link = body;
    Vector3 at{0.0f, 0.0f, SEGMENT * 0.45f};
    for (int i = 0; i < FRONT; ++i) {
        // The shape depends only on i and constants, so the key needs the index but nothing from
        // `def`.
        MeshRef mesh = FigureKit::Shared("SnakeFront" + std::to_string(i), [i] {
            return Segment(FrontRadius(i), 1.0f, static_cast<uint32_t>(i));
        });
        link = FigureKit::AddPart(link, "Front." + std::to_string(i), mesh, coat, at);
        rig.front.push_back(FigureJoint::Of(link));
        at = {0.0f, 0.0f, SEGMENT * 0.85f};
    }
    GameObject* head = FigureKit::AddPart(link, "Head", FigureKit::Shared("SnakeHead", Head), coat, at);
    rig.head = FigureJoint::Of(head);

    link = body;
    at = {0.0f, 0.0f, -SEGMENT * 0.45f};
    for (int i = 0; i < BACK; ++i) {
        // Starting the index at 1 keeps the blotches alternating across the middle: Front.0 turns
        // its blotch -30 degrees, Back.0 +30.
        MeshRef mesh = FigureKit::Shared("SnakeBack" + std::to_string(i), [i] {
            return Segment(BackRadius(i), -1.0f, static_cast<uint32_t>(i + 1));
        });
        // Each thinner segment sits a little lower, so the tail lies on the ground.
        float drop = i == 0 ? RADIUS - BackRadius(0) : BackRadius(i - 1) - BackRadius(i);
        // Every step back loses 0.11 * 0.06 = 0.0066 of radius, so each pivot sits about 0.0053
        // lower than without the drop.
        link = FigureKit::AddPart(link, "Back." + std::to_string(i), mesh, coat,
                                  at - Vector3(0.0f, drop * 0.8f, 0.0f));
        rig.back.push_back(FigureJoint::Of(link));
        at = {0.0f, 0.0f, -SEGMENT * 0.85f};
    }
    // The rig is moved away here, so every joint must be in it by now.
    animator->SetPose(std::make_unique<SnakePose>(std::move(rig)));
    FigureKit::SetDrawDistance(root, 120.0f);
    return root;
}

}  // namespace ho
