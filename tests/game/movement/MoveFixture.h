#pragma once
// The squirrel as the play scenes rig it (a 0.2 x 0.5 capsule, the probe origin "center",
// a ring of eight step objects below the feet and three feelers ahead, the wings, an
// animator) on a flat floor, booted through
// "Preload" and "Menu" into "Main" and stepped one physics step (0.02 s) per frame.
// The vertical values are the scenes' per-step tuning.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../GameWorld.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Animator.h"
#include "game/player/PlayerMove.h"
#include "game/player/RotationCorrector.h"

namespace ho::test {

inline GameObject* MakeSolidBox(const char* name, Vector3 at, Vector3 size, int layer,
                                Vector3 euler = Vec3::zero) {
    GameObject* o = GameObject::Create(name);
    o->layer = layer;
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles(euler);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

struct MoveFixture : ::testing::Test {
    GameWorld g;
    Handle<GameObject> squirrel;
    Vector3 start{0.0f, 0.0f, 0.0f};
    int floorLayer = Layers::GROUND;
    // Extra scene content, built after the floor.
    std::function<void()> buildExtras = [] {};

    void SetUp() override {
        g.world.AddSystem<InputSystem>();
        g.buildMain = [this] {
            MakeSolidBox("Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}, floorLayer);
            buildExtras();
            GameObject* s = MakeSquirrelWithBody();
            s->transform().SetPosition(start);
            s->GetComponent<CharacterController>()->stepOffset = 0.2f;
            GameObject* steps = GameObject::Create("Steps", s);
            for (int i = 0; i < 8; ++i) {
                float a = glm::radians(i * 45.0f);
                GameObject::Create("Step", steps)
                    ->transform()
                    .SetLocalPosition({0.45f * std::sin(a), -0.1f, 0.45f * std::cos(a)});
            }
            for (Vector3 feeler :
                 {Vector3{-0.2f, 0.25f, 0.6f}, Vector3{0.0f, 0.25f, 0.6f}, Vector3{0.2f, 0.25f, 0.6f},
                  Vector3{-0.1f, 0.55f, 0.55f}, Vector3{0.1f, 0.55f, 0.55f}})
                GameObject::Create("Step", steps)->transform().SetLocalPosition(feeler);
            GameObject::Create("wings", s);
            s->AddComponent<Animator>();
            auto* move = s->AddComponent<PlayerMove>();
            move->jumpSpeed = 0.27f;
            move->terminalVelocity = -0.1f;
            s->AddComponent<RotationCorrector>();
            squirrel = s;
        };
        g.Boot();
        g.Load("Main");
    }

    PlayerMove& move() { return *squirrel->GetComponent<PlayerMove>(); }
    RotationCorrector& corrector() { return *squirrel->GetComponent<RotationCorrector>(); }
    Animator& animator() { return *squirrel->GetComponent<Animator>(); }
    Transform& body() { return squirrel->transform(); }
    InputSystem& input() { return *g.world.GetSystem<InputSystem>(); }
    PlayerManager& player() { return g.player(); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            g.world.Frame(GameWorld::FRAME);
    }
    // Injected input reaches the game in the next frame's Input phase, after that frame's
    // physics step: one frame makes it visible to the steps that follow.
    void Axis(const char* name, float value) {
        input().SetInjectedAxis(name, value);
        Steps(1);
    }
    float Heading() const { return squirrel->transform().eulerAngles().y; }
    Vector2 Flat() const {
        Vector3 p = squirrel->transform().position();
        return {p.x, p.z};
    }
    float Tilt() const {
        Vector3 up = squirrel->transform().up();
        return glm::degrees(std::acos(glm::clamp(up.y, -1.0f, 1.0f)));
    }
    // Where the glide reports go: a start holds its position until the end comes.
    Achievements& achievements() { return *g.player().achieveScript; }
    // Lifts the squirrel to `height` above the floor, falling from there.
    void Lift(float height) {
        Vector3 p = body().position();
        body().SetPosition({p.x, height, p.z});
    }
};

// Signed change of heading in degrees, wrapped to -180..180.
inline float HeadingChange(float before, float after) {
    float d = std::fmod(after - before + 540.0f, 360.0f) - 180.0f;
    return d;
}

}  // namespace ho::test
